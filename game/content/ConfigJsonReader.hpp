#pragma once
// Strict reading of the configuration assets: every value must have the type the game expects, and
// every complaint names the asset, the key path and the line (through JsonDocument).
#include "engine/assets/JsonDocument.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atelier {
class ConfigJsonReader {
public:
    using Pointer = JsonDocument::Pointer;

    explicit ConfigJsonReader(const JsonDocument& document) : m_document(document) {}

    const JsonDocument& Document() const { return m_document; }
    const nlohmann::json& At(const Pointer& at) const { return m_document.Root().at(at); }
    bool Has(const Pointer& at) const { return m_document.Root().contains(at); }
    [[noreturn]] void Fail(const Pointer& at, std::string_view explanation) const { m_document.Fail(at, explanation); }

    // The value must be a JSON object / an integer within int / a string.
    const nlohmann::json& Object(const Pointer& at) const;
    int Int(const Pointer& at) const;
    std::string String(const Pointer& at) const;

    // An object whose keys are integers written as strings ("1", "2", ...); `read` is called with
    // the key and the pointer of each value. Keys that are not integers, or two spellings of the
    // same integer ("1" and "01"), fail at the offending key.
    template <class T>
    std::map<int, T> IntKeyMap(const Pointer& at, const std::function<T(int key, const Pointer& value)>& read) const {
        std::map<int, T> result;
        for (const auto& [key, pointer] : IntKeys(at)) result.emplace(key, read(key, pointer));
        return result;
    }
    // Keys of an IntKeyMap must be exactly 1..N.
    void RequireContiguousKeys(const Pointer& at, const std::vector<int>& sortedKeys) const;

private:
    std::vector<std::pair<int, Pointer>> IntKeys(const Pointer& at) const;
    const JsonDocument& m_document;
};
} // namespace atelier
