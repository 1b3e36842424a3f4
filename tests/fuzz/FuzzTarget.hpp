#pragma once
// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput. Built with libFuzzer (./fuzz) or
// with ReplayMain.cpp, which runs a corpus through the same function in the normal and sanitizer
// builds, so every input ever found keeps being checked by ./check.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
