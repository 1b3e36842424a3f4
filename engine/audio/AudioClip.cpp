/*
 * Finds a clip's WAV file through the asset database and walks its chunks just far enough to learn
 * the format and the length; no sample data is read. Load opens the file and hands the stream to
 * ReadWavHeader, which returns as soon as it meets the data chunk, so the fmt chunk has to come
 * earlier. A refusal on either path is thrown as an AssetError, so a caller never gets a
 * half-filled clip.
 */
#include "engine/audio/AudioClip.hpp"

#include <array>
#include <fmt/format.h>
#include <fstream>

namespace atelier {
namespace {
// Assembles little-endian bytes whatever the host's byte order. The casts come before the shifts
// so that a top byte of 0x80 or more is not shifted into the sign bit of an int.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
bool Read(std::istream& in, unsigned char* to, std::size_t n) {
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
} // namespace

AudioClip AudioClip::ReadWavHeader(std::istream& in, std::string name) {
    auto fail = [&name](std::string_view why) -> AudioClip {
        throw AssetError(fmt::format("audio: clip \"{}\" is no usable WAV file: {}", name, why));
    };
    std::array<unsigned char, 12> riff{};
    if (!Read(in, riff.data(), riff.size())) return fail("shorter than a RIFF header");
    if (std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
        return fail("no RIFF/WAVE signature");

    AudioClip clip;
    clip.name = name; // `name` stays for the messages below
    bool haveFormat = false;
    std::uint16_t blockAlign = 0;
    for (;;) {
        std::array<unsigned char, 8> head{};
        if (!Read(in, head.data(), head.size())) return fail(haveFormat ? "no data chunk" : "no fmt chunk");
        const std::string_view id(reinterpret_cast<const char*>(head.data()), 4);
        const std::uint32_t size = U32(head.data() + 4);
        if (id == "fmt ") {
            if (size < 16) return fail("fmt chunk too short");
            std::array<unsigned char, 16> fmtChunk{};
            if (!Read(in, fmtChunk.data(), fmtChunk.size())) return fail("fmt chunk cut short");
            const std::uint16_t format = U16(fmtChunk.data());
            if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible)
                return fail(fmt::format("compressed format {} is not supported", format));
            clip.channels = U16(fmtChunk.data() + 2);
            clip.sampleRate = static_cast<int>(U32(fmtChunk.data() + 4));
            blockAlign = U16(fmtChunk.data() + 12);
            clip.bitsPerSample = U16(fmtChunk.data() + 14);
            // A zero block would divide by zero at the data chunk. A rate too large for int turns
            // negative in the cast above and is refused here as well.
            if (clip.channels <= 0 || clip.sampleRate <= 0 || blockAlign == 0)
                return fail(fmt::format("{} channel(s) at {} Hz, block {}", clip.channels, clip.sampleRate, blockAlign));
            haveFormat = true;
            // Skips what is left of the chunk, 16 bytes being read already, plus the pad byte of
            // an odd size: size 18 skips 2, size 19 skips 3 + 1.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) return fail("data chunk before the fmt chunk");
            // The block is the bytes of one sample across all channels, so 176400 bytes in blocks
            // of 4 are 44100 frames; an incomplete last block is dropped.
            clip.frames = static_cast<std::int64_t>(size / blockAlign);
            return clip;
        } else {
            // Chunks are padded to an even size.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
        if (!in) return fail("cut short inside a chunk");
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const AssetDatabase& database, std::string_view name) {
    auto file = database.FileOf(name);
    if (!file) throw AssetError(fmt::format("asset not found: {}", name));
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw AssetError(fmt::format("audio: cannot read clip \"{}\" ({})", name, file->string()));
    auto clip = std::make_shared<AudioClip>(ReadWavHeader(in, std::string(name)));
    // The header reader sees only a stream, so the path that the back end opens for playing is
    // filled in here.
    clip->file = *file;
    return clip;
}
} // namespace atelier
