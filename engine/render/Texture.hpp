#pragma once
// A CPU image (RGBA8 or RGB8, rows top to bottom) with a changed-rectangle record, so that a back
// end uploads only what was painted since its last upload. Headless runs keep the pixels only.
// Texture coordinates address it with v = 0 at the first (top) row, as the renderer samples it.
#include "engine/render/RenderId.hpp"

#include <algorithm>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

namespace atelier {
enum class TextureFormat { RGBA8, RGB8 };
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA8)
        : m_name(std::move(name)), m_width(width), m_height(height), m_format(format),
          m_pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format), 0) {
        m_dirty = {0, 0, width, height};
    }

    // A texture that cameras render into. Its image lives on the GPU: the pixels here stay as
    // they were until a back end reads the target back (RenderBackend::ReadRenderTarget).
    static Texture RenderTarget(std::string name, int width, int height) {
        Texture t(std::move(name), width, height, TextureFormat::RGBA8);
        t.m_renderTarget = true;
        t.m_dirty = {};
        return t;
    }
    bool IsRenderTarget() const { return m_renderTarget; }
    // Names this texture in the back end's GPU cache; a copy is another texture there.
    std::uint64_t RenderKey() const { return m_renderId.Value(); }

    static int BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGBA8 ? 4 : 3; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    int Channels() const { return BytesPerPixel(m_format); }
    TextureFilter Filter() const { return m_filter; }
    void SetFilter(TextureFilter f) { m_filter = f; }
    TextureWrap Wrap() const { return m_wrap; }
    void SetWrap(TextureWrap w) { m_wrap = w; }

    std::vector<std::uint8_t>& Pixels() { return m_pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    std::uint8_t* PixelAt(int x, int y) { return &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * Channels()]; }
    const std::uint8_t* PixelAt(int x, int y) const {
        return &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * Channels()];
    }

    // Records a changed area (clipped to the image).
    void MarkDirty(PixelRect r) {
        int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        int x1 = std::min(m_width, r.x + r.w), y1 = std::min(m_height, r.y + r.h);
        if (x1 <= x0 || y1 <= y0) return;
        m_dirty = m_dirty.Union({x0, y0, x1 - x0, y1 - y0});
        ++m_version;
    }
    void MarkAllDirty() { MarkDirty({0, 0, m_width, m_height}); }
    // The area changed since the last call, which clears it (the back end's upload).
    PixelRect TakeDirty() { return std::exchange(m_dirty, PixelRect{}); }
    const PixelRect& Dirty() const { return m_dirty; }
    std::uint64_t Version() const { return m_version; }

private:
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA8;
    TextureFilter m_filter = TextureFilter::Bilinear;
    TextureWrap m_wrap = TextureWrap::Clamp;
    std::vector<std::uint8_t> m_pixels;
    PixelRect m_dirty;
    std::uint64_t m_version = 1;
    bool m_renderTarget = false;
    RenderId m_renderId;
};
} // namespace atelier
