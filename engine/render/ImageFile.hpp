#pragma once
// PNG in and out for textures (stb_image / stb_image_write; their implementation lives in
// ImageFile.cpp, so no other file defines STB_IMAGE_IMPLEMENTATION or
// STB_IMAGE_WRITE_IMPLEMENTATION). Rows are top first on both sides.
#include "engine/core/Log.hpp"
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace atelier {
// Writes an RGB8 or RGBA8 texture; false (and an error line) when the file cannot be written.
bool WritePng(const Texture& texture, const std::filesystem::path& file, Logger& log);
// PNG (or any format stb_image reads) bytes to an RGBA8 texture; throws std::runtime_error
// naming the image when they do not decode.
std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);
std::shared_ptr<Texture> ReadImageFile(const std::filesystem::path& file);
} // namespace atelier
