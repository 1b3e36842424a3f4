#pragma once
// An audio clip asset: a PCM WAV file found by its name. Only the header is read here (format and
// length); the back end that plays a clip decodes the file itself. The length is what lets the
// silent player end a one-shot at the same moment the real one would.
#include "engine/assets/AssetDatabase.hpp"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace atelier {
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::int64_t frames = 0; // samples per channel

    double Duration() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    // The decoder of the asset kind: throws AssetError "asset not found: NAME" when the name is
    // absent, and an AssetError naming the clip when its file is no readable PCM WAV.
    static std::shared_ptr<AudioClip> Load(const AssetDatabase& database, std::string_view name);
    // Reads the RIFF header of a WAV stream (chunks in any order, unknown chunks skipped); `name`
    // only goes into error messages and the result.
    static AudioClip ReadWavHeader(std::istream& in, std::string name);
};
} // namespace atelier
