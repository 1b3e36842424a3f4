/*
 * Moves textures between memory and encoded images. ReadImageFile loads a file's bytes and hands
 * them to DecodeImage, which has stb_image expand them to four channels and copies the result into
 * a new texture. WritePng goes the other way. Writing reports failure through the log and its
 * result, decoding by exception.
 */
#include "engine/render/ImageFile.hpp"

#include <fmt/format.h>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNING
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace atelier {
bool WritePng(const Texture& texture, const std::filesystem::path& file, Logger& log) {
    const int w = texture.Width(), h = texture.Height(), c = texture.Channels();
    // The encoder reads through a bare pointer, so the array must hold exactly w * h * c bytes: a
    // 4 x 2 RGBA8 texture needs 32.
    if (w <= 0 || h <= 0 || texture.Pixels().size() != static_cast<std::size_t>(w) * h * c) {
        log.Error(fmt::format("render: texture '{}' ({} x {}) has no image to write to '{}'", texture.Name(),
                              w, h, file.string()));
        return false;
    }
    // An error here is not reported by itself; a missing folder shows up as the failed write
    // below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), w, h, c, texture.Pixels().data(), w * c)) {
        log.Error(fmt::format("render: cannot write PNG '{}'", file.string()));
        return false;
    }
    return true;
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the source has; `channels` only receives
    // the source's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
        throw std::runtime_error(
            fmt::format("render: image '{}' does not decode: {}", name, stbi_failure_reason()));
    auto tex = std::make_shared<Texture>(name, w, h, TextureFormat::RGBA8);
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, tex->Pixels().begin());
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<Texture> ReadImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("render: cannot read image '{}'", file.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The texture is named after the file without folder or extension: "art/wood.png" gives
    // "wood".
    return DecodeImage(bytes, file.stem().string());
}
} // namespace atelier
