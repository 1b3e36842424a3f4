#pragma once
// The coroutine names in std. Standard libraries that still keep them in std::experimental (the
// web toolchain's) get them brought into std here, so the sequences compile unchanged on both.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
