/*
 * Turns UTF-8 text into pixels in a texture, using SDL_ttf fonts that are opened on demand and
 * kept in a cache. Text is first cut into lines, and each line into runs that share one font, main
 * or fallback; measuring and rendering both go through these same steps, so their sizes follow the
 * same rules. Rendering gathers the glyphs as coverage values in float buffers and only then
 * converts them to RGBA bytes. The cached fonts live as long as the library object, and runs point
 * straight into that cache.
 */
#include "engine/ui/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// Decodes one UTF-8 code point at `i`, advancing it; malformed bytes come out as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    // A bad or cut-off sequence uses up just one byte, so callers' loops always move forward and
    // decoding can pick up again at the next byte.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the first byte; each further byte adds six. For C3 A9 the first
    // gives 3, and 3 << 6 | 0x29 is U+00E9.
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

// A plain threshold: everything from U+2E80 up counts, including the U+FFFD that stands for a
// malformed byte.
bool IsWideScript(char32_t cp) { return cp >= 0x2E80; }

// Adds the alpha of a white blended surface into a coverage buffer at (x, y).
void Accumulate(SDL_Surface* s, std::vector<float>& cov, int width, int height, int x, int y) {
    // A failed render arrives here as null and simply adds nothing. The caller keeps ownership of
    // s; only a converted copy is freed below.
    if (!s) return;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height) continue;
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
        // visible width.
        const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            const float a = static_cast<float>((px[col] >> 24) & 0xFF) / 255.0f;
            float& c = cov[static_cast<std::size_t>(ty) * width + tx];
            // Adds and caps at 1, so neighbouring runs that overlap join up instead of one erasing
            // the other.
            c = std::min(1.0f, c + a);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
}

// The added 0.5 rounds to nearest, since the cast truncates: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

struct FontLibrary::Font {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

const std::vector<std::string>& FontLibrary::FallbackCandidates() {
    // Order is priority: the constructor takes the first file that exists.
    static const std::vector<std::string> kCandidates = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
    return kCandidates;
}

FontLibrary::FontLibrary(std::string regularFile, std::string boldFile) {
    if (TTF_Init() != 0) throw std::runtime_error(fmt::format("ui: text rendering unavailable: {}", TTF_GetError()));
    m_files[0] = std::move(regularFile);
    m_files[1] = std::move(boldFile);
    for (const auto& f : FallbackCandidates()) {
        std::error_code ec;
        // The error_code overload keeps an unreadable path from throwing; it just counts as
        // absent.
        if (std::filesystem::exists(f, ec)) {
            m_fallbackFile = f;
            break;
        }
    }
    // Stays empty when no candidate was found, so slot 2 may be requested only after checking
    // m_fallbackFile.
    m_files[2] = m_fallbackFile;
}

FontLibrary::~FontLibrary() {
    // The fonts must close before TTF_Quit. Left to the member's own destruction, they would close
    // after this body, with the library already shut down.
    m_fonts.clear();
    TTF_Quit();
}

// Returns the font for a slot (0 regular, 1 bold, 2 fallback), opening it on first use and
// throwing if that fails. References stay valid as the map grows, because each Font sits behind
// its own unique_ptr.
FontLibrary::Font& FontLibrary::M_Font(int which, int pixelSize, int outline) {
    auto key = std::make_tuple(which, pixelSize, outline);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return *it->second;
    const std::string& file = m_files[which];
    auto font = std::make_unique<Font>();
    font->font = TTF_OpenFont(file.c_str(), std::max(1, pixelSize));
    if (!font->font) throw std::runtime_error(fmt::format("ui: cannot open font '{}': {}", file, TTF_GetError()));
    // The outline is a setting of the opened font itself, which is why it is part of the key:
    // plain and outlined text use separate instances.
    if (outline > 0) TTF_SetFontOutline(font->font, outline);
    font->ascent = TTF_FontAscent(font->font);
    font->lineSkip = TTF_FontLineSkip(font->font);
    return *m_fonts.emplace(key, std::move(font)).first->second;
}

bool FontLibrary::HasGlyph(char32_t cp, bool bold) {
    // Uses one fixed size, so repeated queries share the same cached instances.
    if (TTF_GlyphIsProvided32(M_Font(bold ? 1 : 0, 16, 0).font, cp)) return true;
    return !m_fallbackFile.empty() && TTF_GlyphIsProvided32(M_Font(2, 16, 0).font, cp);
}

// Splits a line wherever the font has to change. If the main font lacks the two CJK characters in
// "Hi 世界!", the runs are "Hi ", "世界" and "!".
std::vector<FontLibrary::Run> FontLibrary::M_Runs(std::string_view line, const TextRaster& style) {
    std::vector<Run> runs;
    Font& main = M_Font(style.bold ? 1 : 0, style.pixelSize, 0);
    Font* fallback = m_fallbackFile.empty() ? nullptr : &M_Font(2, style.pixelSize, 0);
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(line, i);
        Font* f = &main;
        // The fallback is used only if it really has the glyph; otherwise the character stays with
        // the main font and shows its missing-glyph box.
        if (fallback && !TTF_GlyphIsProvided32(main.font, cp) && TTF_GlyphIsProvided32(fallback->font, cp)) f = fallback;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
        // Copies the original bytes, not the decoded value, so the run remains UTF-8 for SDL_ttf.
        runs.back().text.append(line.substr(start, i - start));
    }
    return runs;
}

int FontLibrary::M_LineWidth(const std::vector<Run>& runs, int outline) {
    int w = 0;
    for (const auto& r : runs) {
        int rw = 0, rh = 0;
        if (!r.text.empty() && TTF_SizeUTF8(r.font->font, r.text.c_str(), &rw, &rh) == 0) w += rw;
    }
    // The outline counts once per side of the whole line, not per run: runs of 40 and 25 with an
    // outline of 2 give 69.
    return w + 2 * outline;
}

// Splits at newlines first, then wraps each paragraph on its own. There is at least one line in
// the result, and a trailing newline adds an empty one.
std::vector<std::string> FontLibrary::M_Lines(std::string_view utf8, const TextRaster& style) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        const std::size_t nl = utf8.find('\n', pos);
        const std::string_view para = utf8.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (style.wrapWidthPixels <= 0) {
            lines.emplace_back(para);
        } else {
            // Greedy wrap at spaces; wide-script characters may break anywhere.
            std::vector<std::string> tokens;
            std::size_t i = 0;
            std::string word;
            while (i < para.size()) {
                const std::size_t s = i;
                const char32_t cp = NextCodePoint(para, i);
                word.append(para.substr(s, i - s));
                // A space stays at the end of its word, so joining the tokens restores the
                // paragraph exactly.
                if (cp == U' ' || IsWideScript(cp)) {
                    tokens.push_back(std::move(word));
                    word.clear();
                }
            }
            if (!word.empty()) tokens.push_back(std::move(word));
            std::string current;
            for (auto& t : tokens) {
                std::string candidate = current + t;
                // Measures the whole candidate again, as its runs may differ from those of its
                // parts. With 10-pixel characters and a limit of 60, "aa bb " fits exactly, adding
                // "cc" makes 80, and the line breaks as "aa bb" and "cc". A token wider than the
                // limit is not split: the empty check gives it a line of its own, which then
                // overflows.
                if (!current.empty() && M_LineWidth(M_Runs(candidate, style), 0) > style.wrapWidthPixels) {
                    while (!current.empty() && current.back() == ' ') current.pop_back();
                    lines.push_back(std::move(current));
                    current = t;
                } else {
                    current = std::move(candidate);
                }
            }
            // Pushed even when empty, so a blank paragraph keeps its height.
            lines.push_back(std::move(current));
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

Vec2 FontLibrary::Measure(std::string_view utf8, const TextRaster& style) {
    if (utf8.empty()) return {0, 0};
    Font& main = M_Font(style.bold ? 1 : 0, style.pixelSize, 0);
    int width = 0;
    const auto lines = M_Lines(utf8, style);
    for (const auto& l : lines) width = std::max(width, M_LineWidth(M_Runs(l, style), style.outlinePixels));
    // Line spacing comes from the main font alone, whatever fallback glyphs a line holds. Three
    // lines at a skip of 38 with an outline of 2 make 118.
    const int height = static_cast<int>(lines.size()) * main.lineSkip + 2 * style.outlinePixels;
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Draws each run into a fill buffer and, if outlined, an edge buffer, then composes them into the
// texture. The layout comes first because alignment and buffer size need the widest line.
Vec2 FontLibrary::Render(std::string_view utf8, const TextRaster& style, std::shared_ptr<Texture>& target) {
    const int o = std::max(0, style.outlinePixels);
    Font& main = M_Font(style.bold ? 1 : 0, style.pixelSize, 0);
    const auto lines = M_Lines(utf8, style);
    std::vector<std::vector<Run>> runs;
    int width = 0;
    for (const auto& l : lines) {
        runs.push_back(M_Runs(l, style));
        width = std::max(width, M_LineWidth(runs.back(), 0));
    }
    const int lineSkip = main.lineSkip;
    const int w = std::max(1, width + 2 * o);
    const int h = utf8.empty() ? 1 : std::max(1, static_cast<int>(lines.size()) * lineSkip + 2 * o);
    std::vector<float> fill(static_cast<std::size_t>(w) * h, 0.0f), edge;
    if (o > 0) edge.assign(fill.size(), 0.0f);

    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < runs.size(); ++li) {
        const int lineW = M_LineWidth(runs[li], 0);
        // For a widest line of 200 and a line of 120, the start is 0 for left, 80 for right and 40
        // for centre.
        int x = style.lineAlign == TextLineAlign::Left ? 0
              : style.lineAlign == TextLineAlign::Right ? width - lineW
                                                        : (width - lineW) / 2;
        const int y = static_cast<int>(li) * lineSkip;
        for (const auto& r : runs[li]) {
            if (r.text.empty()) continue;
            // With ascents of 30 for the main font and 26 for the fallback, the fallback run moves
            // down by 4.
            const int baseline = main.ascent - r.font->ascent; // align the fonts' baselines
            SDL_Surface* s = TTF_RenderUTF8_Blended(r.font->font, r.text.c_str(), white);
            if (o > 0) {
                // A run stores only its font pointer, so the slot is worked out from it to find
                // the outlined twin of the same font.
                const int which = r.font == &main ? (style.bold ? 1 : 0) : 2;
                Font& of = M_Font(which, style.pixelSize, o);
                SDL_Surface* so = TTF_RenderUTF8_Blended(of.font, r.text.c_str(), white);
                Accumulate(so, edge, w, h, x, y + baseline);
                if (so) SDL_FreeSurface(so);
            }
            // The outlined glyphs reach o pixels further out on each side, so the fill shifts by o
            // both ways to sit in the middle of its edge.
            Accumulate(s, fill, w, h, x + o, y + o + baseline);
            int rw = 0, rh = 0;
            TTF_SizeUTF8(r.font->font, r.text.c_str(), &rw, &rh);
            // Advances by the same measured width that M_LineWidth sums, so the runs fill exactly
            // the space the alignment allowed for.
            x += rw;
            if (s) SDL_FreeSurface(s);
        }
    }

    // Room to grow a little, so a counter ticking up does not reallocate every frame. The size
    // follows from this text alone, never from an earlier, larger one: where the text sits in its
    // texture changes how it is filtered, and a picture must not depend on what came before.
    const int cw = (w + 63) / 64 * 64, ch = (h + 15) / 16 * 16;
    // A needed size of 65 x 38 rounds up to 128 x 48. A size change creates a new texture under
    // the old name, and other holders of the previous pointer keep the old one.
    if (!target || target->Width() != cw || target->Height() != ch || target->Format() != TextureFormat::RGBA8) {
        target = std::make_shared<Texture>(target ? target->Name() : std::string("Text"), cw, ch, TextureFormat::RGBA8);
    } else {
        // Clearing matters: the loop below skips empty outlined pixels and never touches the
        // padding, so old text would show through.
        std::fill(target->Pixels().begin(), target->Pixels().end(), std::uint8_t{0});
    }
    Texture& out = *target;
    for (std::size_t i = 0; i < fill.size(); ++i) {
        std::uint8_t* p = out.PixelAt(static_cast<int>(i % w), static_cast<int>(i / w));
        if (o == 0) {
            // White coverage: the graphic's colour tints it at draw time.
            p[0] = p[1] = p[2] = 255;
            p[3] = ToByte(fill[i]);
            continue;
        }
        // Puts the fill over the outline, which shows only where the fill leaves room. The colours
        // are divided by the total alpha, so they are stored unpremultiplied. Fill 0.5 over edge
        // 1, with opaque white on opaque black, gives alpha 1 and grey 128.
        const float af = fill[i] * style.color.a;
        const float ao = edge[i] * style.outlineColor.a * (1 - af);
        const float a = af + ao;
        // Also prevents a division by zero just below.
        if (a <= 0) continue;
        p[0] = ToByte((style.color.r * af + style.outlineColor.r * ao) / a);
        p[1] = ToByte((style.color.g * af + style.outlineColor.g * ao) / a);
        p[2] = ToByte((style.color.b * af + style.outlineColor.b * ao) / a);
        p[3] = ToByte(a);
    }
    out.MarkAllDirty();
    // This is the area the text uses, not the rounded texture size, so a caller needs it to pick
    // the right part of the texture.
    return {static_cast<float>(w), static_cast<float>(h)};
}
} // namespace atelier
