#pragma once
// Compile-time type names, used by the trace and by composition errors to name a type.
#include <string_view>

namespace atelier {
template <class T> constexpr std::string_view TypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    // "... TypeName() [with T = ns::Foo; std::string_view = ...]" (gcc) or "[T = ns::Foo]" (clang)
    auto start = p.find("T = ") + 4;
    auto end = p.find_first_of(";]", start);
    std::string_view full = p.substr(start, end - start);
    // Strip namespaces outside template arguments: the game's names are unique without them.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}
} // namespace atelier
