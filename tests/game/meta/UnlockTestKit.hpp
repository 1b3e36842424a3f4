/*
 * Builds an unlockables facade whose lists come straight from the test rather than from
 * configuration files. Three builders turn plain id lists into the configuration structs, and the
 * kit's constructor passes their results to the config reader between initialising the save and
 * the facade. Members are built in declaration order, each from ones declared above it, so
 * reordering them would hand out objects that do not exist yet.
 */
#pragma once
// A saved progress in memory, the unlockables lists adopted ready-made, and the facade over them.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockObjFacade.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace atelier::unlock_test {
// The folder name is fixed, so kits share it; create_directories accepts a folder that already
// exists, which lets repeated calls succeed.
inline std::filesystem::path EmptyAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_meta_no_assets";
    std::filesystem::create_directories(dir);
    return dir;
}

// Keys start at 1 while the vector starts at 0. The first vector grows by 0.1 per entry, so the
// third id gets key 3 and 0.2.
inline UnlockObjConfigWithProgressBar ProgressBarList(const std::vector<std::string>& ids) {
    UnlockObjConfigWithProgressBar list;
    for (std::size_t i = 0; i < ids.size(); ++i)
        list.m_SingleUnlockObjs[static_cast<int>(i) + 1] = SingleUnlockObjWithTransform{ids[i], Vec3(0.1f * static_cast<float>(i)), Vec3(0.0f), Vec3(1.0f)};
    return list;
}
// Numbered like the progress bar list, but here entries differ by id alone.
inline UnlockObjConfigWithModelsTake ModelsTakeList(const std::vector<std::string>& ids) {
    UnlockObjConfigWithModelsTake list;
    for (std::size_t i = 0; i < ids.size(); ++i)
        list.m_SingleUnlockObjs[static_cast<int>(i) + 1] = SingleUnlockObjWithTransform{ids[i], Vec3(0.0f), Vec3(0.0f), Vec3(1.0f)};
    return list;
}
inline UnlockObjConfigWith1Of3 OneOf3List(const std::vector<std::string>& ids) {
    UnlockObjConfigWith1Of3 list;
    for (std::size_t i = 0; i < ids.size(); ++i) list.m_SingleUnlockObjs[static_cast<int>(i) + 1] = SingleUnlockObjWithOutTransform{ids[i]};
    return list;
}

// Four objects per route by default, of different categories.
inline const std::vector<std::string> DefaultProgressBar = {"4_2_2", "5_3", "6_3", "7_3"};
inline const std::vector<std::string> DefaultModelsTake = {"4_3_3", "5_6", "6_5", "8_6"};
inline const std::vector<std::string> DefaultOneOf3 = {"6_6", "7_6", "8_7", "5_8"};

// A test can replace one route's list and keep the rest, though the arguments are positional:
// changing the last means passing the first two as well.
struct UnlockKit {
    explicit UnlockKit(const std::vector<std::string>& progressBar = DefaultProgressBar,
                       const std::vector<std::string>& modelsTake = DefaultModelsTake,
                       const std::vector<std::string>& oneOf3 = DefaultOneOf3) {
        save->Initialize();
        configRead.Adopt(ProgressBarList(progressBar), ModelsTakeList(modelsTake), OneOf3List(oneOf3));
        facade.Initialize();
    }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    std::unique_ptr<Module_DataSave> save = std::make_unique<Module_DataSave>(prefs, readOnly, logger);
    AssetDatabase database{EmptyAssetFolder()};
    AssetCache cache{database};
    UnlockObjConfigRead configRead{cache, logger};
    // The fixed argument makes each kit start from the same random sequence, so results repeat
    // between runs.
    Random random{7};
    Module_IdConvertResName names{random};
    UnlockObjFacade facade{*save, configRead, names, logger};
};
} // namespace atelier::unlock_test
