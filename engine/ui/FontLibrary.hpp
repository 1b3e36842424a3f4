#pragma once
// Text rasterisation for the canvas (SDL2_ttf behind this header). Renders UTF-8 text into RGBA
// textures at a pixel size, with an optional outline, wrapping and per-line alignment. Characters
// the main font lacks are taken from a fallback font with CJK glyphs when one is installed; when
// none is, they come out as the main font's missing-glyph box (never a crash).
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace atelier {
enum class TextLineAlign { Left, Center, Right };

struct TextRaster {
    int pixelSize = 32;
    bool bold = false;
    int outlinePixels = 0;      // 0: no outline
    Color color{1, 1, 1, 1};    // baked only when outlined; otherwise white coverage for tinting
    Color outlineColor{0, 0, 0, 1};
    int wrapWidthPixels = 0;    // 0: no wrapping
    TextLineAlign lineAlign = TextLineAlign::Center;
    bool operator==(const TextRaster&) const = default;
};

class FontLibrary {
public:
    static constexpr const char* DefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit FontLibrary(std::string regularFile = DefaultRegular, std::string boldFile = DefaultBold);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Size in pixels of the rendered text (outline included).
    Vec2 Measure(std::string_view utf8, const TextRaster& style);
    // Renders into the top-left corner of `target` and returns the pixel size used. The texture is
    // reused (cleared, marked dirty, so its version grows) while the text needs the same size,
    // rounded up to 64 x 16 pixels; otherwise a new one of that size replaces it. Empty text uses 1 x 1 transparent pixel.
    Vec2 Render(std::string_view utf8, const TextRaster& style, std::shared_ptr<Texture>& target);

    // The installed font used for characters the main font lacks, or empty when there is none.
    const std::string& FallbackFile() const { return m_fallbackFile; }
    // Whether some font here has a glyph for the code point.
    bool HasGlyph(char32_t codePoint, bool bold = false);
    static const std::vector<std::string>& FallbackCandidates();

private:
    struct Font;
    struct Run {
        Font* font;
        std::string text;
    };
    Font& M_Font(int which, int pixelSize, int outline);
    std::vector<Run> M_Runs(std::string_view line, const TextRaster& style);
    int M_LineWidth(const std::vector<Run>& runs, int outline);
    std::vector<std::string> M_Lines(std::string_view utf8, const TextRaster& style);

    std::string m_files[3]; // regular, bold, fallback
    std::string m_fallbackFile;
    std::map<std::tuple<int, int, int>, std::unique_ptr<Font>> m_fonts;
};
} // namespace atelier
