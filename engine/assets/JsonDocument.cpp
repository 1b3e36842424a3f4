// Parses a JSON asset through nlohmann's SAX interface, building the value tree and noting where
// each value starts. The SAX events do not carry positions, so a shadow cursor walks the same text:
// the parser only reports a token after checking it, so everything the cursor steps over is valid
// JSON and a tiny scanner suffices. Columns count UTF-8 code points (a tab is one column).
#include "engine/assets/JsonDocument.hpp"

#include <fmt/format.h>
#include <vector>

namespace atelier {
namespace {
using json = nlohmann::json;

void AppendEscapedToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    for (char c : token) {
        if (c == '~') pointer += "~0";
        else if (c == '/') pointer += "~1";
        else pointer += c;
    }
}

// "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error while parsing
// object key - unexpected '}'; expected string literal" -> "unexpected '}'; expected string literal
// (while reading an object key)". Our own position and key path replace the library's.
std::string PlainExplanation(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        auto close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.starts_with("parse error")) {
        auto colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    constexpr std::string_view syntax = "syntax error while parsing ";
    if (what.starts_with(syntax)) {
        auto rest = what.substr(syntax.size());
        auto dash = rest.find(" - ");
        if (dash != std::string_view::npos) {
            std::string_view context = rest.substr(0, dash);
            std::string problem(rest.substr(dash + 3));
            // For a bad literal the library's "last read" runs back over earlier tokens; our
            // line and column say where it is.
            constexpr std::string_view lastRead = "; last read: '";
            if (problem.starts_with("invalid literal")) {
                if (auto from = problem.find(lastRead); from != std::string::npos) {
                    auto to = problem.find("'; ", from + lastRead.size());
                    problem.erase(from, to == std::string::npos ? std::string::npos : to + 1 - from);
                }
            }
            std::string article = (!context.empty() && std::string_view("aeiou").find(context[0]) != std::string_view::npos)
                                      ? "an "
                                      : "a ";
            return fmt::format("{} (while reading {}{})", problem, article, context);
        }
    }
    return std::string(what);
}

class PositionSax final : public nlohmann::json_sax<json> {
public:
    PositionSax(std::string_view text, json& root, std::unordered_map<std::string, JsonPosition>& positions)
        : m_text(text), m_root(root), m_positions(positions) {
        if (m_text.starts_with("\xEF\xBB\xBF")) m_cursor = m_trackedOffset = 3; // the parser skips a BOM too
    }

    bool null() override { return Scalar(json(nullptr)); }
    bool boolean(bool v) override { return Scalar(json(v)); }
    bool number_integer(number_integer_t v) override { return Scalar(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(json(v)); }
    bool string(string_t& v) override { return Scalar(json(std::move(v))); }
    bool binary(binary_t&) override { return false; } // not produced by the text parser

    bool start_object(std::size_t) override { return Open(json::object(), false); }
    bool start_array(std::size_t) override { return Open(json::array(), true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        SkipFiller();
        SkipString();
        Frame& f = m_stack.back();
        f.key = k;
        f.haveKey = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& ex) override {
        // `position` counts the characters the lexer read, the offending one (or the end) included.
        std::size_t offset = position == 0 ? 0 : position - 1;
        if (offset > m_text.size()) offset = m_text.size();
        m_errorText = PlainExplanation(ex.what());
        // A well-formed token in the wrong place is reported at its end; point at its start.
        if (m_errorText.starts_with("unexpected ") && !m_errorText.starts_with("unexpected end"))
            offset = TokenStart(offset);
        // A misspelt true/false/null breaks on the character after its good part.
        if (m_errorText.starts_with("invalid literal") && offset < m_text.size()) {
            if (IsWordChar(m_text[offset])) offset = TokenStart(offset);
            else if (offset > 0 && IsWordChar(m_text[offset - 1])) offset = TokenStart(offset - 1);
        }
        if (offset < m_trackedOffset) offset = m_trackedOffset; // never behind a value already seen
        m_errorAt = Track(offset);
        m_errorPath = ErrorPointer();
        return false;
    }

    JsonPosition ErrorAt() const { return m_errorAt; }
    const std::string& ErrorPath() const { return m_errorPath; }
    const std::string& ErrorText() const { return m_errorText; }

private:
    struct Frame {
        json* value;
        std::size_t parentLength; // length of m_path without this container's own token
        bool isArray;
        std::size_t nextIndex = 0;
        std::string key;
        bool haveKey = false;
    };

    // Where the next value goes, with its pointer appended to m_path; returns the slot.
    json* Place(json&& v) {
        if (m_stack.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Frame& f = m_stack.back();
        if (f.isArray) {
            AppendEscapedToken(m_path, std::to_string(f.nextIndex++));
            f.value->push_back(std::move(v));
            return &f.value->back();
        }
        if (f.value->contains(f.key)) {
            // A repeated key would silently replace the first value; a designer meant one of them.
            m_errorAt = Track(m_cursor);
            m_errorPath = ErrorPointer();
            m_errorText = fmt::format("duplicate key \"{}\"", f.key);
            return nullptr;
        }
        AppendEscapedToken(m_path, f.key);
        json& slot = (*f.value)[f.key];
        slot = std::move(v);
        return &slot;
    }

    bool Scalar(json&& v) {
        SkipFiller();
        std::size_t start = m_cursor;
        if (m_cursor < m_text.size() && m_text[m_cursor] == '"') SkipString();
        else SkipWord();
        std::size_t parentLength = m_path.size();
        if (!Place(std::move(v))) return false;
        m_positions[m_path] = Track(start);
        m_path.resize(parentLength);
        return true;
    }

    bool Open(json&& v, bool isArray) {
        SkipFiller();
        std::size_t start = m_cursor;
        if (m_stack.size() >= JsonDocument::MaxDepth) {
            m_errorAt = Track(start);
            m_errorPath = ErrorPointer();
            m_errorText = fmt::format("nested deeper than {} levels", JsonDocument::MaxDepth);
            return false;
        }
        ++m_cursor; // '{' or '['
        std::size_t parentLength = m_path.size();
        json* slot = Place(std::move(v));
        if (!slot) return false;
        m_positions[m_path] = Track(start);
        m_stack.push_back(Frame{slot, parentLength, isArray});
        return true;
    }

    bool Close() {
        SkipFiller();
        ++m_cursor; // '}' or ']'
        m_path.resize(m_stack.back().parentLength);
        m_stack.pop_back();
        return true;
    }

    // The pointer of the member being read when the text broke: the last key of the innermost
    // object, or the element in progress of the innermost array.
    std::string ErrorPointer() const {
        if (m_stack.empty()) return {};
        const Frame& f = m_stack.back();
        std::string pointer = m_path;
        if (f.isArray) AppendEscapedToken(pointer, std::to_string(f.nextIndex));
        else if (f.haveKey) AppendEscapedToken(pointer, f.key);
        return pointer;
    }

    // The start of the token whose last character is at `last`.
    std::size_t TokenStart(std::size_t last) const {
        if (last >= m_text.size()) return last;
        if (m_text[last] == '"') {
            for (std::size_t i = last; i-- > 0;) {
                if (m_text[i] != '"') continue;
                std::size_t slashes = 0;
                while (i > slashes && m_text[i - slashes - 1] == '\\') ++slashes;
                if (slashes % 2 == 0) return i;
            }
            return last;
        }
        std::size_t start = last;
        while (start > 0 && IsWordChar(m_text[start - 1]) && IsWordChar(m_text[start])) --start;
        return start;
    }
    static bool IsWordChar(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' ||
               c == '.';
    }

    void SkipFiller() {
        while (m_cursor < m_text.size()) {
            char c = m_text[m_cursor];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':') ++m_cursor;
            else break;
        }
    }
    void SkipString() {
        ++m_cursor; // opening quote
        while (m_cursor < m_text.size()) {
            char c = m_text[m_cursor++];
            if (c == '\\') ++m_cursor;
            else if (c == '"') break;
        }
    }
    void SkipWord() { // numbers, true, false, null
        while (m_cursor < m_text.size() && IsWordChar(m_text[m_cursor])) ++m_cursor;
    }

    // Line and column of an offset at or after the last one asked for: offsets only grow.
    JsonPosition Track(std::size_t offset) {
        for (; m_trackedOffset < offset && m_trackedOffset < m_text.size(); ++m_trackedOffset) {
            auto b = static_cast<unsigned char>(m_text[m_trackedOffset]);
            if (b == '\n') {
                ++m_line;
                m_column = 1;
            } else if ((b & 0xC0) != 0x80) {
                ++m_column;
            }
        }
        return JsonPosition{m_line, m_column};
    }

    std::string_view m_text;
    json& m_root;
    std::unordered_map<std::string, JsonPosition>& m_positions;
    std::vector<Frame> m_stack;
    std::string m_path;
    std::size_t m_cursor = 0;
    std::size_t m_trackedOffset = 0;
    int m_line = 1;
    int m_column = 1;
    JsonPosition m_errorAt;
    std::string m_errorPath;
    std::string m_errorText;
};

std::optional<JsonDocument::Pointer> ParentOf(const JsonDocument::Pointer& at) {
    if (at.empty()) return std::nullopt;
    return at.parent_pointer();
}
} // namespace

JsonDocument JsonDocument::Parse(std::string_view text, std::string assetName) {
    JsonDocument doc;
    doc.m_asset = std::move(assetName);
    PositionSax sax(text, doc.m_root, doc.m_positions);
    bool ok = json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, true, false);
    if (!ok) {
        JsonPosition at = sax.ErrorAt();
        std::string path = KeyPath(Pointer(sax.ErrorPath()));
        throw AssetError(fmt::format("{}: line {}, column {}, at {}: {}", doc.m_asset, at.line, at.column, path,
                                     sax.ErrorText()));
    }
    return doc;
}

std::optional<JsonPosition> JsonDocument::PositionOf(const Pointer& at) const {
    auto it = m_positions.find(at.to_string());
    if (it == m_positions.end()) return std::nullopt;
    // A key given twice leaves positions of the replaced value's members behind; they only count
    // while the final tree still has the value.
    try {
        if (!m_root.contains(at)) return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return it->second;
}

std::string JsonDocument::KeyPath(const Pointer& at) {
    if (at.empty()) return "(root)";
    std::string path;
    Pointer rest = at;
    std::vector<std::string> tokens;
    while (!rest.empty()) {
        tokens.push_back(rest.back());
        rest.pop_back();
    }
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (!path.empty()) path += '.';
        path += *it;
    }
    return path;
}

std::string JsonDocument::Describe(const Pointer& at, std::string_view explanation) const {
    std::optional<Pointer> probe = at;
    while (probe) {
        if (auto pos = PositionOf(*probe))
            return fmt::format("{}: {} (line {}, column {}): {}", m_asset, KeyPath(at), pos->line, pos->column,
                               explanation);
        probe = ParentOf(*probe);
    }
    return fmt::format("{}: {}: {}", m_asset, KeyPath(at), explanation);
}
} // namespace atelier
