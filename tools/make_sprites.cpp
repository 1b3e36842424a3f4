// Draws every UI sprite procedurally and packs them into the atlas "SpriteAtlas_UI": PNG pages and a
// JSON index under assets/sprites/. The numbered families (order cards, accessories, polish
// bottles, poses) follow the shipped configuration, so run this again after adding levels:
//     build/<dir>/make_sprites [output-dir]
#include "engine/ui/FontLibrary.hpp"
#include "make_sprites/Items.hpp"
#include "make_sprites/OrderCard.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace sprites;

namespace {
// Side of a square page in pixels. The padding goes on both sides of a sprite, so the largest one
// that fits is 2048 - 2 * 2 = 2044 pixels each way.
constexpr int kPage = 2048;
constexpr int kPad = 2; // extruded edge pixels around every sprite

// One finished picture waiting to be packed. Its index in the entry list doubles as the packer's
// rectangle id, so the list must keep its order once the rectangles exist.
struct Entry {
    std::string name;
    Raster image;
    float border[4] = {0, 0, 0, 0}; // left, bottom, right, top
};

// White coverage from the engine's text renderer, coloured and outlined here.
Raster TextArt(atelier::FontLibrary& fonts, const std::string& text, int px, Rgba fill, Rgba outline, int outlinePx) {
    // Both colours go into the style, so the texture comes back already coloured. Their alpha is
    // dropped: fill and outline are passed as opaque.
    atelier::TextRaster style;
    style.pixelSize = px;
    style.bold = true;
    style.outlinePixels = outlinePx;
    style.color = atelier::Color(fill.r, fill.g, fill.b, 1);
    style.outlineColor = atelier::Color(outline.r, outline.g, outline.b, 1);
    std::shared_ptr<atelier::Texture> tex;
    const atelier::Vec2 used = fonts.Render(text, style, tex);
    // The raster takes the size that Render reports, and the loop reads just that area from the
    // texture's first pixel on.
    Raster r(static_cast<int>(used.x), static_cast<int>(used.y));
    for (int y = 0; y < r.H(); ++y)
        for (int x = 0; x < r.W(); ++x) {
            const std::uint8_t* p = tex->PixelAt(x, y);
            const float a = p[3] / 255.0f;
            // Raster pixels hold colour multiplied by alpha, while the texture's bytes are taken
            // as plain colour. A red byte of 255 with alpha 128 gives a = 0.502 and a stored red
            // of 0.502. Without the product, soft glyph edges would blend too bright.
            r.At(x, y) = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        }
    return r;
}

// Draws a ribbon with notched tails and centres the text on it. The text is not shrunk to fit, so
// the caller has to pick a px that suits w and h.
Raster Banner(atelier::FontLibrary& fonts, const std::string& text, int w, int h, Rgba c, int px) {
    Raster r(w, h);
    const float m = h * 0.5f;
    // The tails overlap the body, so the union has no gap. With w = 384 the body starts at x = 26
    // and the left tail runs from 6 to 34, sharing 8 pixels; the point at x = 18 cuts the notch.
    const Sdf ribbon = Union(Box({w * 0.5f, m}, {w * 0.5f - 26, m - 10}, 10),
                             Union(Polygon({{6, 14}, {34, 14}, {34, h - 14.0f}, {6, h - 14.0f}, {18, m}}),
                                   Polygon({{w - 6.0f, 14}, {w - 34.0f, 14}, {w - 34.0f, h - 14.0f}, {w - 6.0f, h - 14.0f}, {w - 18.0f, m}})));
    Styled(r, ribbon, c, 10, h - 10.0f);
    const Raster t = TextArt(fonts, text, px, pal::White, Darker(c, 0.55f), 3);
    r.Blit(t, (w - t.W()) / 2, (h - t.H()) / 2 - 2);
    return r;
}

// Reads the whole file as raw bytes. A file that can't be opened throws, which ends the run
// through the handler in main.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("make_sprites: cannot read {}", p.string()));
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keeps empty parts and returns at least one: "a,,b" gives three parts and an empty string gives
// one empty part. Callers rely on this when they read element 0 without a size check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    out.push_back(cur);
    return out;
}

// What the config asks to have drawn. The sets drop duplicates, since many levels may need the
// same item, and with the maps they iterate in ascending order, which keeps the sprite order the
// same from run to run.
struct ConfigNumbers {
    int levels = 0, vipLevels = 0;
    std::set<int> makeup, polish, poses, colors;
    std::map<int, Order> orders, vipOrders; // by level key
};

// The gems' colours as the necklace kit makes them.
Rgba GemColour(int n) {
    // A number that isn't in this table comes out white.
    static const std::map<int, unsigned> gems = {{1, 0xFAF5ED}, {2, 0xFAC7D6}, {3, 0x73B3FA}, {4, 0xF25473}, {5, 0xFAD159},
                                                 {6, 0x80E0B3}, {7, 0xCCB8F2}, {8, 0xC79EF2}, {901, 0xB8E6FF}, {902, 0xF5CC73}};
    const auto it = gems.find(n);
    return Hex(it == gems.end() ? 0xFFFFFF : it->second);
}

// What the finished customer of one level wears, read from her step list: the first need of a
// choice step is her wish.
Order OrderOf(const nlohmann::json& level, const nlohmann::json& colors) {
    Order o;
    // The sign of ClothIndex carries a flag: -3001 means garment 3001, already finished, and 3001
    // means the same garment unfinished.
    const int cloth = level.value("ClothIndex", 0);
    o.garment = std::abs(cloth);
    o.finished = cloth < 0;
    // Takes the first of the "_"-separated numbers in field i, so "901_5" gives 901. A missing
    // field or an empty first part gives 0, which the callers treat as no wish. Text that isn't a
    // number makes stoi throw.
    const auto first = [](const std::vector<std::string>& fields, std::size_t i) {
        if (fields.size() <= i) return 0;
        const auto parts = Split(fields[i], '_');
        return parts.empty() || parts[0].empty() ? 0 : std::stoi(parts[0]);
    };
    // StepStr nests three separators: "," between steps, "+" between a step's fields and "_"
    // between the choices in a field. Field 0 is the step code. When a code occurs twice, single
    // values such as the print keep the later step's, while accessories and gems add up.
    for (const auto& entry : Split(level.value("StepStr", std::string()), ',')) {
        const auto fields = Split(entry, '+');
        const std::string& code = fields[0];
        // Either of these steps marks the garment as finished even when ClothIndex is positive.
        if (code == "1" || code == "13") o.finished = true;
        if (code == "2" && first(fields, 2)) {
            const std::string key = std::to_string(first(fields, 2));
            // Colors maps a number to hexadecimal text, hence base 16. A number that isn't listed
            // leaves the top at its default colour.
            if (colors.contains(key)) o.top = Hex(static_cast<unsigned>(std::stoul(colors[key].get<std::string>(), nullptr, 16)));
        }
        if (code == "3") o.print = first(fields, 2);
        if (code == "4" && first(fields, 2)) o.accessories.push_back(first(fields, 2));
        if (code == "6" && fields.size() > 2) {
            const auto targets = Split(fields[1], '_');
            const auto needs = Split(fields[2], '_');
            // One gem per target, reusing the needs in turn when there are fewer of them: targets
            // "1_2_3" with needs "4_5" give gems 4, 5, 4.
            for (std::size_t i = 0; i < targets.size() && !needs.empty(); ++i) o.gems.push_back(GemColour(std::stoi(needs[i % needs.size()])));
        }
        if (code == "7") o.keepsake = first(fields, 1);
        if (code == "8") o.polish = first(fields, 2);
        if (code == "14") o.catwalk = true;
    }
    // The card can only be drawn for a garment that has a style, so an unknown number falls back
    // to 3001.
    if (!atelier::GarmentStyles::Has(o.garment)) o.garment = 3001;
    return o;
}

// Gathers each number that needs a sprite. A missing table makes at() throw, so a broken config
// stops the run before anything is drawn.
ConfigNumbers ReadConfig(const std::filesystem::path& configDir) {
    ConfigNumbers n;
    const auto game = nlohmann::json::parse(ReadFile(configDir / "GameConfig.json"));
    n.levels = static_cast<int>(game.at("Levels").size());
    n.vipLevels = static_cast<int>(game.at("VipLevels").size());
    for (auto& [k, v] : game.at("Colors").items()) n.colors.insert(std::stoi(k));
    for (const char* table : {"Levels", "VipLevels"})
        for (auto& [k, level] : game.at(table).items()) {
            (std::string(table) == "Levels" ? n.orders : n.vipOrders)[std::stoi(k)] = OrderOf(level, game.at("Colors"));
            if (!level.contains("StepStr")) continue;
            for (const auto& entry : Split(level["StepStr"].get<std::string>(), ',')) {
                const auto fields = Split(entry, '+');
                // Steps with fewer than three fields name no needs, and fields[2] is read below.
                if (fields.size() < 3) continue;
                // Unlike OrderOf, which takes just the first need, this collects each choice,
                // because the player is shown the others too and they need pictures.
                if (fields[0] == "4" || fields[0] == "8")
                    for (const auto& need : Split(fields[2], '_'))
                        if (!need.empty()) (fields[0] == "4" ? n.makeup : n.polish).insert(std::stoi(need));
                // Poses nest one level deeper, with "|" between rounds: "5_6|7" adds 5, 6 and 7.
                if (fields[0] == "14")
                    for (const auto& round : Split(fields[2], '|'))
                        for (const auto& pose : Split(round, '_'))
                            if (!pose.empty()) n.poses.insert(std::stoi(pose));
            }
        }
    const auto poses = nlohmann::json::parse(ReadFile(configDir / "PoseConfig.json"));
    // Poses in the pose table are drawn as well, even if no level's steps mention them.
    for (auto& [k, v] : poses.at("m_PoseValue").items()) n.poses.insert(std::stoi(k));
    return n;
}

// Builds the sprites in a fixed order and returns them unpacked. Names become keys of the JSON
// index, so they have to be unique: a second sprite of the same name would replace the first one's
// record.
std::vector<Entry> DrawAll(const ConfigNumbers& cfg, atelier::FontLibrary& fonts) {
    std::vector<Entry> e;
    // The border arguments run left, bottom, right, top, the same order as Entry::border and the
    // JSON.
    const auto add = [&](std::string name, Raster img, float l = 0, float b = 0, float r = 0, float t = 0) {
        e.push_back({std::move(name), std::move(img), {l, b, r, t}});
    };
    const Rgba shadow = Hex(0x8E7FA3, 0.55f);

    // UI kit
    const std::pair<const char*, Rgba> buttons[] = {{"Pink", pal::Pink}, {"Mint", pal::Mint}, {"Sky", pal::Sky}, {"Lemon", pal::Lemon},
                                                   {"Lilac", pal::Lilac}, {"Coral", pal::Coral}};
    for (auto& [n, c] : buttons) {
        add(fmt::format("Btn_{}", n), RoundedButton(96, 96, c, 26), 40, 44, 40, 38);
        add(fmt::format("BtnCircle_{}", n), CircleButton(112, c));
    }
    add("Panel_Bg", PanelCard(128, pal::Cream, pal::Pink), 50, 52, 50, 48);
    add("Panel_BgSky", PanelCard(128, Hex(0xF3FAFF), pal::Sky), 50, 52, 50, 48);
    add("ProgressBar_Frame", BarFrame(96, 48), 24, 24, 24, 24);
    add("ProgressBar_Fill", BarFill(64, 32, pal::Rose), 16, 16, 16, 16);
    // The distance is -10 at each point, which counts as inside, so the whole 8 by 8 raster turns
    // white.
    add("White", [] { Raster r(8, 8); r.Fill([](V2) { return -10.0f; }, pal::White); return r; }(), 3, 3, 3, 3);
    add("Icon_Coin", Coin(96));
    add("Icon_Star", StarIcon(96));
    add("Icon_Gift", Gift(96));
    add("Icon_Settings", Cog(96));
    add("Icon_Close", Cross(80));
    add("Icon_Play", Play(96));
    add("Icon_Tick", Tick(64));
    add("Icon_Lock", Lock(96));
    add("Icon_Heart", HeartIcon(96));
    add("Icon_Store", Bag(96));
    add("Icon_Furniture", Sofa(96));
    add("Icon_Sparkle", Sparkle(64));
    add("Light_Glow", Glow(256, pal::Lemon));
    add("TouchLight", TouchLight(128));
    add("Title_Atelier", TextArt(fonts, "Atelier", 96, pal::White, Darker(pal::Rose, 0.45f), 6));
    add("Illust_Awning", [] {
        Raster r(512, 112);
        // Eight stripes of 64 pixels fill the 512 width. Each ends in a half circle reaching down
        // to y = 76 + 32 = 108, within the 112 pixel height.
        for (int i = 0; i < 8; ++i) {
            const float x0 = i * 64.0f;
            const Sdf stripe = Union(Box({x0 + 32, 40}, {32, 36}), Circle({x0 + 32, 76}, 32));
            r.Fill(stripe, i % 2 ? pal::White : pal::Pink);
        }
        // Drawn last, so the bar covers the stripes' upper ends, which start at y = 4.
        r.Fill(Box({256, 8}, {256, 8}), Darker(pal::Pink, 0.25f));
        return r;
    }());
    add("Illust_Dress", [] {
        // At scale 2 around y = 176 the dress runs from about y = 18 at the hanger's loop to 176 +
        // 2 * 68 = 312, so it just fits the 320 pixel height.
        Raster r(256, 320);
        DrawDress(r, {128, 176}, 2.0f, pal::Pink, Lighter(pal::Lemon, 0.3f), 0);
        return r;
    }());

    // The tutorial hands and the level display
    add("小手-1", Hand(false));
    add("小手-2", Hand(true));
    add("已通关卡-图标", Dot(48, pal::Mint, true));
    add("LevelDot_Idle", Dot(48, pal::Grey, false));
    for (const auto& [i, order] : cfg.orders) add(fmt::format("LevelTarget_{}", i), OrderCardFor(order, i, false));
    // VIP cards pass 100 + i as their number, so key 3 goes in as 103 while the sprite's name
    // keeps the plain key.
    for (const auto& [i, order] : cfg.vipOrders) add(fmt::format("VipLevelTarget_{}", i), OrderCardFor(order, 100 + i, true));

    // Advertisement indicators
    const Rgba adColors[4] = {pal::Mint, pal::Sky, pal::Pink, pal::Lemon};
    for (int i = 1; i <= 4; ++i) add(fmt::format("AdLoaded_{}", i), AdBadge(64, adColors[i - 1]));
    add("AdsLoading", Spinner(64));

    // Playing panel
    add("选中框", Frame(128, pal::Rose, 8, true));
    add("未选中框", Frame(128, pal::Grey, 4, false));
    for (int n : cfg.makeup) add(fmt::format("Makeup_{}", n), Accessory(n));
    for (int n : cfg.polish) add(fmt::format("NailPolish_{}", n), PolishBottle(n));
    for (int k = 1; k <= 3; ++k) add(fmt::format("装饰框_{}", k), DecoFrame(k));

    // Catwalk
    for (int n : cfg.poses) add(fmt::format("CatwalkPose_{}", n), Pose(n));
    const Rgba metals[3] = {pal::Gold, Hex(0xD8DEE6), Hex(0xE6B38A)};
    for (int k = 1; k <= 3; ++k)
        add(fmt::format("CatwalkRank{}", k), Medal(metals[k - 1], TextArt(fonts, std::to_string(k), 56, pal::White, Darker(metals[k - 1], 0.5f), 4)));

    // Furniture room
    add("FurnitureBg_Max", PanelCard(128, Lighter(pal::Gold, 0.3f), pal::Gold), 50, 52, 50, 48);
    add("FurnitureBg_Money", PanelCard(128, Lighter(pal::Mint, 0.4f), pal::Mint), 50, 52, 50, 48);
    add("FurnitureBg_Ads", PanelCard(128, Lighter(pal::Sky, 0.4f), pal::Sky), 50, 52, 50, 48);
    const char* sides[3] = {"Left", "Middle", "Right"};
    for (int i = 0; i < 3; ++i)
        for (int v = 0; v <= 1; ++v) add(fmt::format("Furniture_{}_{}", sides[i], v), Furniture(i, v == 0));

    // Store and unlock
    const char* titles[5] = {"NEW TOOL", "NEW DYE", "NEW PATTERN", "NEW BEADS", "NEW STICKER"};
    // The names count from 4, so the title index is k - 4: NewTitle_4 reads "NEW TOOL".
    for (int k = 4; k <= 8; ++k) add(fmt::format("NewTitle_{}", k), Banner(fonts, titles[k - 4], 384, 96, PastelOf(k), 40));
    const char* tools[9] = {"SCISSORS", "SPRAY CAN", "ROLLER", "JEWELRY RACK", "SHREDDER", "NAIL BREAKER", "WAX STICK", "SHAVER", "IRON"};
    for (int k = 1; k <= 9; ++k) add(fmt::format("NewTools_{}", k), Banner(fonts, tools[k - 1], 320, 72, pal::Lilac, 30));
    add("StoreCategoriesButton_Press", Tab(true), 36, 30, 36, 34);
    add("StoreCategoriesButton_Idle", Tab(false), 36, 30, 36, 34);
    add("未解锁底框", LockedSlot(128));

    // Settings
    add("SettingsButton_开", Toggle(true));
    add("SettingsButton_关", Toggle(false));

    // Collectables and their shadows; decoys draw item numbers 1 to 9, so every family has them.
    std::set<int> paint = cfg.colors;
    for (int i = 1; i <= 9; ++i) paint.insert(i);
    for (int n : paint) {
        // The blob's colour comes from its number through PastelOf, not from the hex value in the
        // config.
        const Rgba c = PastelOf(n);
        add(fmt::format("PaintColor_{}", n), PaintBlob(c));
    }
    // A single shadow serves all paint blobs because their outline doesn't depend on the colour.
    // Beads and tools change shape, so they get shadows of their own.
    add("ShadowPaintColor", PaintBlob(pal::White).Silhouette(shadow));
    for (int n = 1; n <= 9; ++n) add(fmt::format("BrushTexture_{}", n), PatternSwatch(n));
    add("ShadowBrushTexture", PatternSwatch(1).Silhouette(shadow));
    for (int n = 1; n <= 9; ++n) {
        Raster bead = Bead(n);
        // The silhouette has to be taken first: the next line moves the bead's pixels away. The
        // tools below follow the same order.
        add(fmt::format("ShadowPearl_{}", n), bead.Silhouette(shadow));
        add(fmt::format("Pearl_{}", n), std::move(bead));
    }
    for (int n = 1; n <= 9; ++n) add(fmt::format("NailTexture_{}", n), NailSticker(n));
    add("ShadowNailTexture", NailSticker(1).Silhouette(shadow));
    const char* toolPrefix[9] = {"工具_剪刀_", "工具_喷漆罐_", "工具_滚刷_", "工具_支架_", "工具_衣服破碎器_",
                                 "工具_指甲破碎器_", "工具_脱毛棒_", "工具_剃须套装_", "工具_熨斗_"};
    for (int kind = 1; kind <= 9; ++kind)
        for (int v = 1; v <= 3; ++v) {
            Raster t = Tool(kind, v);
            add(fmt::format("Shadow_{}{}", toolPrefix[kind - 1], v), t.Silhouette(shadow));
            add(fmt::format("{}{}", toolPrefix[kind - 1], v), std::move(t));
        }
    return e;
}

// Copies the sprite into the page and repeats its edge pixels into the padding, so bilinear
// sampling at a sprite's border never picks up its neighbour.
void Place(std::vector<unsigned char>& page, const Entry& e, int x, int y) {
    // Both page and sprite are rows of four-byte pixels, and (x, y) is the sprite's own corner,
    // without padding. The image must not be empty, since the clamp needs w - 1 and h - 1 to be at
    // least 0.
    const auto bytes = e.image.Bytes();
    const int w = e.image.W(), h = e.image.H();
    for (int py = -kPad; py < h + kPad; ++py)
        for (int px = -kPad; px < w + kPad; ++px) {
            // Clamping is what repeats the edge: in a sprite 10 wide, px = -2 reads column 0 and
            // px = 11 reads column 9.
            const int sx = std::clamp(px, 0, w - 1), sy = std::clamp(py, 0, h - 1);
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= kPage || ty >= kPage) continue;
            std::copy_n(&bytes[(static_cast<std::size_t>(sy) * w + sx) * 4], 4, &page[(static_cast<std::size_t>(ty) * kPage + tx) * 4]);
        }
}
} // namespace

int main(int argc, char** argv) {
    try {
        const std::filesystem::path assets = ATELIER_SOURCE_ASSET_DIR;
        // The argument changes only where the output goes; the config is still read from the
        // source assets.
        const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1]) : assets / "sprites";
        std::filesystem::create_directories(out);
        atelier::FontLibrary fonts;
        const ConfigNumbers cfg = ReadConfig(assets / "config");
        std::vector<Entry> entries = DrawAll(cfg, fonts);

        // Each rectangle includes the padding on both sides. The vector must not grow after this,
        // because `left` keeps pointers into it.
        std::vector<stbrp_rect> rects(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            rects[i] = {static_cast<int>(i), entries[i].image.W() + 2 * kPad, entries[i].image.H() + 2 * kPad, 0, 0, 0};
        nlohmann::ordered_json atlas;
        atlas["name"] = "SpriteAtlas_UI";
        atlas["pages"] = nlohmann::ordered_json::array();
        atlas["sprites"] = nlohmann::ordered_json::object();
        std::vector<stbrp_rect*> left;
        for (auto& r : rects) left.push_back(&r);
        int pageIndex = 0;
        // Each turn fills one page and carries the sprites that didn't fit over to the next.
        while (!left.empty()) {
            // One node per pixel of page width lets the packer use exact widths instead of
            // rounding them up. The context keeps a pointer to the nodes, so they must live as
            // long as it does.
            std::vector<stbrp_node> nodes(kPage);
            stbrp_context ctx;
            stbrp_init_target(&ctx, kPage, kPage, nodes.data(), static_cast<int>(nodes.size()));
            // The order cards, one a level, are packed after everything else, so that a longer road
            // never pushes the panels' own sprites onto another page (one page, one draw batch).
            const auto isCard = [&](const stbrp_rect* r) {
                const std::string& name = entries[static_cast<std::size_t>(r->id)].name;
                return name.rfind("LevelTarget_", 0) == 0 || name.rfind("VipLevelTarget_", 0) == 0;
            };
            // The loading screen's pictures go first of all: it is drawn before anything else is loaded.
            const auto isLoading = [&](const stbrp_rect* r) {
                const std::string& name = entries[static_cast<std::size_t>(r->id)].name;
                for (const char* prefix : {"Icon_", "Illust_", "ProgressBar_", "Light_", "White"})
                    if (name.rfind(prefix, 0) == 0) return true;
                return false;
            };
            // Two stable partitions give the order loading pictures, other sprites, cards, each
            // group keeping its inner order. The searches and offsets below depend on that
            // grouping.
            std::stable_partition(left.begin(), left.end(), [&](const stbrp_rect* r) { return !isCard(r); });
            std::stable_partition(left.begin(), left.end(), [&](const stbrp_rect* r) { return isLoading(r); });
            // The packer works on copies, and stb_rect_pack hands them back in the order given, so
            // batch[i] still belongs to left[i].
            std::vector<stbrp_rect> batch;
            for (auto* r : left) batch.push_back(*r);
            const auto loading = std::find_if(batch.begin(), batch.end(), [&](const stbrp_rect& r) { return !isLoading(&r); });
            const auto cards = std::find_if(batch.begin(), batch.end(), [&](const stbrp_rect& r) { return isCard(&r); });
            // Group boundaries as offsets. With 15 loading pictures, 200 others and 40 cards,
            // first is 15 and others is 215, so the calls pack 15, 200 and 40 rectangles. An empty
            // group gives a count of 0.
            const int first = static_cast<int>(loading - batch.begin()), others = static_cast<int>(cards - batch.begin());
            // The three calls share one context, so each group gets only the space that the groups
            // before it left free.
            stbrp_pack_rects(&ctx, batch.data(), first);
            stbrp_pack_rects(&ctx, batch.data() + first, others - first);
            stbrp_pack_rects(&ctx, batch.data() + others, static_cast<int>(batch.size()) - others);
            std::vector<unsigned char> page(static_cast<std::size_t>(kPage) * kPage * 4, 0);
            std::vector<stbrp_rect*> next;
            int placed = 0;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (!batch[i].was_packed) {
                    next.push_back(left[i]);
                    continue;
                }
                const Entry& e = entries[static_cast<std::size_t>(batch[i].id)];
                // Skips the padding, so the index points at the sprite's own pixels.
                const int x = batch[i].x + kPad, y = batch[i].y + kPad;
                Place(page, e, x, y);
                atlas["sprites"][e.name] = {{"page", pageIndex}, {"x", x}, {"y", y}, {"w", e.image.W()}, {"h", e.image.H()},
                                            {"border", {e.border[0], e.border[1], e.border[2], e.border[3]}}, {"pivot", {0.5, 0.5}}};
                ++placed;
            }
            // An empty page that takes nothing would take nothing next time either, and the loop
            // would never end.
            if (placed == 0) throw std::runtime_error("make_sprites: a sprite is larger than an atlas page");
            // A last, partly filled page is cut to the height it uses.
            int height = 0;
            // r.h already includes the padding, so the cut keeps the lowest sprites' repeated
            // edges.
            for (auto& r : batch)
                if (r.was_packed) height = std::max(height, r.y + r.h);
            // Rounds up to a multiple of 64: 1000 becomes 1063 / 64 * 64 = 1024 in integer
            // arithmetic. The width stays at kPage, so the row stride doesn't change.
            height = std::min(kPage, (height + 63) / 64 * 64);
            const std::string pageName = fmt::format("SpriteAtlas_UI_{}", pageIndex);
            const std::string file = (out / (pageName + ".png")).string();
            if (!stbi_write_png(file.c_str(), kPage, height, 4, page.data(), kPage * 4))
                throw std::runtime_error("make_sprites: cannot write " + file);
            atlas["pages"].push_back(pageName);
            std::printf("page %s: %d sprites\n", pageName.c_str(), placed);
            left = std::move(next);
            ++pageIndex;
        }
        // Written after the last page, so a run that throws earlier doesn't replace the old index,
        // though some pages may already be new.
        std::ofstream(out / "SpriteAtlas_UI.json") << atlas.dump(1) << "\n";
        std::printf("%zu sprites in SpriteAtlas_UI (%d pages)\n", entries.size(), pageIndex);
        return 0;
    } catch (const std::exception& e) {
        // Failures in reading, parsing, packing and page writing all arrive here, and the exit
        // code of 1 lets a calling script notice them.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
