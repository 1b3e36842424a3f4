// Lays the success photos of a run of the built-in player out on one sheet: a grid of cells, each
// the level's photo with the order card its customer showed in the corner and the level number
// below, so a designer sees at a glance whether every finished outfit is the one that was ordered.
//
//   compose_contact_sheet OUT.png PHOTO_DIR [LEVELS]
//
// The photos are PHOTO_DIR/photo_NNNN.png as `atelier --offscreen --autoplay N --screenshot-dir
// PHOTO_DIR` writes them; the order cards are the "LevelTarget_N" sprites of the shipped atlas.
#include "engine/core/Log.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/ui/FontLibrary.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
using namespace atelier;
namespace fs = std::filesystem;

// Builds the sheet in memory and writes it as one PNG. For each level, main works out a cell, then
// draws into a Canvas the photo or a plain block, the order card cut from an atlas page, and the
// label rendered as text. That order matters, because each draw blends over what is already there
// and the card must end up on top of the photo. Missing photos don't stop the run: they are
// counted and turn the exit code to 1 after the sheet is written.
constexpr int Columns = 6, PhotoW = 212, PhotoH = 286, CardSize = 88, Label = 34, Gap = 10;
// A cell includes the gap to its right and below: 212 + 10 = 222 wide and 286 + 34 + 10 = 330
// high. The margin at the left and top is added by main.
constexpr int CellW = PhotoW + Gap, CellH = PhotoH + Label + Gap;

// An opaque picture with rows from the top, four bytes per pixel. The constructor sets alpha to
// 255 and neither drawing method touches it, so the sheet stays opaque.
struct Canvas {
    int w, h;
    std::vector<std::uint8_t> px; // RGBA
    Canvas(int w_, int h_, std::uint32_t rgb) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_ * 4) {
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(rgb >> 16);
            px[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
            px[i + 2] = static_cast<std::uint8_t>(rgb);
            px[i + 3] = 255;
        }
    }
    // Draws the source rectangle scaled into the target rectangle (box filter), blending by alpha.
    // With a tint, only the source's coverage counts and the tint is its colour (text).
    void Draw(const Texture& src, int sx, int sy, int sw, int sh, int tx, int ty, int tw, int th, const std::uint8_t* tint = nullptr) {
        // Four channels means the last is alpha; otherwise the source counts as fully opaque.
        // Three colour bytes are read per pixel either way, so the source needs at least three
        // channels. The source rectangle isn't clipped and must lie inside the texture.
        const int ch = src.Channels();
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // The block of source pixels that falls on this target column. Shrinking 424 to
                // 212 gives two columns per target pixel; when enlarging, the max keeps the block
                // at least one pixel wide, so source pixels are repeated.
                const int x0 = sx + x * sw / tw, x1 = std::max(x0 + 1, sx + (x + 1) * sw / tw);
                const int y0 = sy + y * sh / th, y1 = std::max(y0 + 1, sy + (y + 1) * sh / th);
                float c[4] = {0, 0, 0, 0};
                int n = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx) {
                        const std::uint8_t* p = &src.Pixels()[(static_cast<std::size_t>(yy) * src.Width() + xx) * ch];
                        const float a = ch == 4 ? p[3] / 255.0f : 1.0f;
                        // Colour is weighted by its alpha, so the hidden colour of transparent
                        // pixels doesn't bleed into the edges.
                        for (int k = 0; k < 3; ++k) c[k] += p[k] * a;
                        c[3] += a;
                        ++n;
                    }
                const int X = tx + x, Y = ty + y;
                // Clips against the canvas, so a target rectangle may hang over the border.
                if (X < 0 || Y < 0 || X >= w || Y >= h || n == 0) continue;
                const float a = c[3] / n;
                std::uint8_t* d = &px[(static_cast<std::size_t>(Y) * w + X) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Dividing by the summed alpha undoes the weighting, and the test avoids
                    // dividing by zero in an empty block. One opaque pixel of 255 and one
                    // transparent give a = 0.5 and s = 255; over a background of 100 that is 127.5
                    // + 50, stored as 177.
                    const float s = tint ? tint[k] : c[3] > 0 ? c[k] / c[3] : 0;
                    d[k] = static_cast<std::uint8_t>(std::clamp(s * a + d[k] * (1 - a), 0.0f, 255.0f));
                }
            }
    }
    // Overwrites without blending. The loop bounds do the clipping, so a rectangle wholly outside
    // draws nothing.
    void Fill(int x0, int y0, int fw, int fh, std::uint32_t rgb) {
        for (int y = std::max(0, y0); y < std::min(h, y0 + fh); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x0 + fw); ++x) {
                std::uint8_t* d = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                d[0] = static_cast<std::uint8_t>(rgb >> 16);
                d[1] = static_cast<std::uint8_t>(rgb >> 8);
                d[2] = static_cast<std::uint8_t>(rgb);
            }
    }
};

// Throws when the file can't be opened, which main turns into a message and exit code 1.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("compose_contact_sheet: cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

// Exits with 2 for a wrong argument count, 1 for an error or a missing photo, and 0 when every
// level had its photo.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: compose_contact_sheet OUT.png PHOTO_DIR [LEVELS]\n");
        return 2;
    }
    try {
        const fs::path out = argv[1], photos = argv[2];
        // std::stoi throws on text that isn't a number, which ends in the handler below.
        const int levels = argc == 4 ? std::stoi(argv[3]) : 30;
        const fs::path sprites = fs::path(ATELIER_SOURCE_ASSET_DIR) / "sprites";
        const auto atlas = nlohmann::json::parse(ReadText(sprites / "SpriteAtlas_UI.json"));
        std::map<int, std::shared_ptr<Texture>> pages;
        // Loads an atlas page at its first use and keeps it, since many cards can share a page.
        // The map owns the textures, so the returned reference stays valid for the whole run.
        auto page = [&](int n) -> const Texture& {
            auto& t = pages[n];
            if (!t) t = ReadImageFile(sprites / fmt::format("SpriteAtlas_UI_{}.png", n));
            return *t;
        };
        FontLibrary fonts;
        // Rounds up, so a part-filled row still gets its space: 30 levels need 5 rows, 31 need 6.
        const int rows = (levels + Columns - 1) / Columns;
        Canvas sheet(Columns * CellW + Gap, rows * CellH + Gap, 0xF6EEF3);
        int missing = 0;
        for (int level = 1; level <= levels; ++level) {
            // Levels count from 1 and cells from 0. Level 8 lands in column 1 of row 1, at x = 10
            // + 222 = 232 and y = 10 + 330 = 340.
            const int cx = Gap + ((level - 1) % Columns) * CellW, cy = Gap + ((level - 1) / Columns) * CellH;
            const fs::path photo = photos / fmt::format("photo_{:04}.png", level);
            if (fs::exists(photo)) {
                const auto t = ReadImageFile(photo);
                // The whole photo is stretched to the cell's photo size, whatever its own
                // proportions.
                sheet.Draw(*t, 0, 0, t->Width(), t->Height(), cx, cy, PhotoW, PhotoH);
            } else {
                sheet.Fill(cx, cy, PhotoW, PhotoH, 0xB0A4AE);
                ++missing;
            }
            const std::string card = fmt::format("LevelTarget_{}", level);
            // A level without a card is left without one and isn't counted as missing. The test
            // has to come first, because indexing a const json object with an absent key is
            // undefined.
            if (atlas["sprites"].contains(card)) {
                const auto& s = atlas["sprites"][card];
                sheet.Draw(page(s["page"].get<int>()), s["x"].get<int>(), s["y"].get<int>(), s["w"].get<int>(), s["h"].get<int>(),
                           cx + 2, cy + 2, CardSize, CardSize);
            }
            TextRaster style;
            style.pixelSize = 24;
            style.bold = true;
            static const std::uint8_t ink[3] = {0x5B, 0x3F, 0x63};
            std::shared_ptr<Texture> text;
            const Vec2 used = fonts.Render(fmt::format("Level {}", level), style, text);
            // Source and target have the same size, so the text isn't rescaled. It is centred
            // under the photo: a label 90 wide starts (212 - 90) / 2 = 61 pixels in.
            sheet.Draw(*text, 0, 0, static_cast<int>(used.x), static_cast<int>(used.y), cx + (PhotoW - static_cast<int>(used.x)) / 2,
                       cy + PhotoH + 4, static_cast<int>(used.x), static_cast<int>(used.y), ink);
        }
        Texture result("ContactSheet", sheet.w, sheet.h);
        result.Pixels() = sheet.px;
        Logger log;
        // A failed write returns before the summary, so that line appears only for a sheet that
        // was written.
        if (!WritePng(result, out, log)) return 1;
        std::printf("contact sheet: %d levels, %d without a photo -> %s\n", levels, missing, out.string().c_str());
        return missing ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compose_contact_sheet: %s\n", e.what());
        return 1;
    }
}
