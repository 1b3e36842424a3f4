#pragma once
// Reads the three unlockables lists once at start-up and holds them for the whole run. A missing or
// malformed list stops the start-up with an AssetError naming the asset, the key path and the line:
// there is no fallback content.
#include "engine/assets/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/IInitializable.hpp"
#include "game/meta/UnlockObjConfig.hpp"

#include <map>
#include <string_view>

namespace atelier {
class UnlockObjConfigRead : public IInitializable {
public:
    static constexpr std::string_view ProgressBarAssetName = "UnlockObjConfigWithProgressBar";
    static constexpr std::string_view ModelsTakeAssetName = "UnlockObjConfigWithModelsTake";
    static constexpr std::string_view OneOf3AssetName = "UnlockObjConfigWith1Of3";

    UnlockObjConfigRead(AssetCache& cache, Logger& log);

    // Loads and parses the three text assets through an own loader, then releases it.
    void Initialize() override;
    // Takes lists already in hand (tests, tools).
    void Adopt(UnlockObjConfigWithProgressBar progressBar, UnlockObjConfigWithModelsTake modelsTake,
               UnlockObjConfigWith1Of3 oneOf3);

    // Each parse checks the whole text: an object "m_SingleUnlockObjs" keyed 1..N without gaps,
    // every entry with a non-empty "m_Id" and, in the first two lists, the placement vectors
    // "m_PosOnUI", "m_RotOnUI", "m_ScaOnUI" of numbers "x", "y", "z".
    static UnlockObjConfigWithProgressBar ParseWithProgressBar(std::string_view text,
                                                               std::string_view assetName = ProgressBarAssetName);
    static UnlockObjConfigWithModelsTake ParseWithModelsTake(std::string_view text,
                                                             std::string_view assetName = ModelsTakeAssetName);
    static UnlockObjConfigWith1Of3 ParseWith1Of3(std::string_view text, std::string_view assetName = OneOf3AssetName);

    const std::map<int, SingleUnlockObjWithTransform>& M_ListOfSingleUnlockObjsWithProgressBar() const {
        return m_progressBar.m_SingleUnlockObjs;
    }
    const std::map<int, SingleUnlockObjWithTransform>& M_ListOfSingleUnlockObjsWithModelsTake() const {
        return m_modelsTake.m_SingleUnlockObjs;
    }
    const std::map<int, SingleUnlockObjWithOutTransform>& M_ListOfSingleUnlockObjsWith1Of3() const {
        return m_oneOf3.m_SingleUnlockObjs;
    }

private:
    AssetCache& m_cache;
    Logger& m_log;
    UnlockObjConfigWithProgressBar m_progressBar;
    UnlockObjConfigWithModelsTake m_modelsTake;
    UnlockObjConfigWith1Of3 m_oneOf3;
};
} // namespace atelier
