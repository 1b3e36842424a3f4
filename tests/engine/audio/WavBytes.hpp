#pragma once
// Small PCM WAV images for the audio tests: silence of a given length, optionally with an extra
// chunk before the data (as some editors write).
#include <cstdint>
#include <string>
#include <string_view>

namespace atelier::test {
inline void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

inline std::string WavBytes(int sampleRate, int channels, std::uint32_t frames, std::string_view extraChunk = {}) {
    const std::uint16_t block = static_cast<std::uint16_t>(channels * 2);
    std::string body = "WAVE";
    if (!extraChunk.empty()) {
        body += "LIST";
        PutU32(body, static_cast<std::uint32_t>(extraChunk.size()));
        body += extraChunk;
        if (extraChunk.size() & 1) body.push_back('\0');
    }
    body += "fmt ";
    PutU32(body, 16);
    PutU16(body, 1);
    PutU16(body, static_cast<std::uint16_t>(channels));
    PutU32(body, static_cast<std::uint32_t>(sampleRate));
    PutU32(body, static_cast<std::uint32_t>(sampleRate) * block);
    PutU16(body, block);
    PutU16(body, 16);
    body += "data";
    PutU32(body, frames * block);
    body.append(static_cast<std::size_t>(frames) * block, '\0');
    std::string out = "RIFF";
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}
} // namespace atelier::test
