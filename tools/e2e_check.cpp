// The checks of the end-to-end scripts (tests/e2e/run_script.cmake):
//   e2e_check order TRACE ORDER   the trace holds the records ORDER lists, in that order;
//   e2e_check colours FILE        the picture is not one colour all over (a blank frame);
//   e2e_check same A B            two pictures are the same, else where and by how much they differ.
// Each prints what failed and exits 1; 2 for a file it cannot read.
#include "engine/automation/Script.hpp"
#include "engine/automation/TraceOrder.hpp"
#include "engine/render/ImageFile.hpp"

#include <fstream>
#include <sstream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {
// Runs one of three checks chosen by the first argument and reports through the exit code. Order,
// Colours and Same each return 0 when the check holds, or print the reason and return 1.
// Unreadable or malformed input is thrown as an exception instead, by this reader among others,
// and main turns it into 2, so a script can tell a failed check from one that couldn't be made.
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads the trace as one JSON record per line and leaves the comparison to TraceOrder, whose Check
// gives an empty text when the order holds.
int Order(const std::string& traceFile, const std::string& orderFile) {
    const auto order = atelier::TraceOrder::Parse(ReadText(orderFile));
    std::vector<nlohmann::json> records;
    std::istringstream trace(ReadText(traceFile));
    std::string line;
    int lineNo = 0;
    while (std::getline(trace, line)) {
        // Counted before blank lines are skipped, so the number in the error matches the line in
        // the file.
        ++lineNo;
        if (line.empty()) continue;
        // The false turns parse exceptions off: a bad line comes back as a discarded value, and
        // the error can name the file and line.
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded()) throw std::runtime_error(traceFile + ": line " + std::to_string(lineNo) + " is not JSON");
        records.push_back(std::move(record));
    }
    const std::string problem = order.Check(records);
    if (problem.empty()) return 0;
    std::printf("%s: %s\n", orderFile.c_str(), problem.c_str());
    return 1;
}

// Passes at the first pixel that differs from pixel 0, so a normal picture is settled early. An
// empty or one-pixel picture has nothing to compare and counts as blank.
int Colours(const std::string& file) {
    const auto image = atelier::ReadImageFile(file);
    const auto& px = image->Pixels();
    // Starts at the second pixel and compares all four bytes, so a difference in alpha alone is
    // enough.
    for (std::size_t i = 4; i + 3 < px.size(); i += 4)
        if (!std::equal(px.begin() + static_cast<std::ptrdiff_t>(i), px.begin() + static_cast<std::ptrdiff_t>(i + 4), px.begin())) {
            std::printf("%s: more than one colour\n", file.c_str());
            return 0;
        }
    std::printf("%s: blank, one colour (%d, %d, %d) over %d x %d pixels\n", file.c_str(), px.empty() ? 0 : px[0],
                px.empty() ? 0 : px[1], px.empty() ? 0 : px[2], image->Width(), image->Height());
    return 1;
}

int Same(const std::string& a, const std::string& b) {
    const auto x = atelier::ReadImageFile(a);
    const auto y = atelier::ReadImageFile(b);
    // Sizes come first, because the loop below reads both pictures at the same positions.
    if (x->Width() != y->Width() || x->Height() != y->Height()) {
        std::printf("%s is %d x %d, %s is %d x %d\n", a.c_str(), x->Width(), x->Height(), b.c_str(), y->Width(),
                    y->Height());
        return 1;
    }
    int differing = 0, worst = 0;
    // The box starts inside out, so the first differing pixel sets all four sides. Differences at
    // (3, 5) and (7, 2) give x 3..7, y 2..5.
    int x0 = x->Width(), y0 = x->Height(), x1 = -1, y1 = -1;
    for (int row = 0; row < x->Height(); ++row)
        for (int col = 0; col < x->Width(); ++col) {
            const std::uint8_t* p = x->PixelAt(col, row);
            const std::uint8_t* q = y->PixelAt(col, row);
            int d = 0;
            // A pixel's difference is that of its worst channel, alpha included. The bytes are
            // widened to int before subtracting, so the result can be negative and abs works.
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(p[c] - q[c]));
            if (d == 0) continue;
            ++differing;
            worst = std::max(worst, d);
            x0 = std::min(x0, col), y0 = std::min(y0, row), x1 = std::max(x1, col), y1 = std::max(y1, row);
        }
    if (differing == 0) return 0;
    std::printf("%s and %s differ in %d pixels within x %d..%d, y %d..%d (top first), by up to %d of 255\n",
                a.c_str(), b.c_str(), differing, x0, x1, y0, y1, worst);
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    try {
        // Without arguments this is empty, matches no check and falls through to the usage text,
        // as does a known name with the wrong number of files.
        const std::string what = argc > 1 ? argv[1] : "";
        if (what == "order" && argc == 4) return Order(argv[2], argv[3]);
        if (what == "colours" && argc == 3) return Colours(argv[2]);
        if (what == "same" && argc == 4) return Same(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "e2e_check: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: e2e_check order TRACE ORDER | colours FILE | same A B\n");
    return 2;
}
