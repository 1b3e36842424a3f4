/*
 * Checks what the step registry accepts, how a step is looked up and what a named settings record
 * brings with it. Most tests fill an empty registry with bare descriptors and query it, so they do
 * not depend on which steps the game registers. The last one takes the filled registry and checks
 * the cutting step in it. The table of settings records is tested as well, because a descriptor's
 * settings key is looked up there.
 */
#include "game/play/StepRegistry.hpp"

#include "engine/assets/JsonDocument.hpp"
#include "engine/di/Container.hpp"
#include "game/settings/PlayProcessRecords.hpp"
#include "game/settings/PlayProcessSettings.hpp"
#include "game/settings/SettingsReader.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace atelier {
namespace {
// Fills in only the table row for the code; a test then sets the single field it is about.
StepDescriptor Step(const char* code) {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find(code);
    return d;
}

TEST(StepRegistry, RefusesADescriptorItCannotServe) {
    StepRegistry registry;
    // Code 2 is taken here so that adding it again below is a duplicate.
    registry.Add(Step("2"));
    StepDescriptor badLight = Step("6");
    badLight.Light.config = 4;
    StepDescriptor badKey = Step("3");
    badKey.SettingsKey = "Brushes";
    const struct {
        const char* what;
        StepDescriptor d;
    } cases[] = {{"no table row", StepDescriptor{}}, {"code twice", Step("2")}, {"light 4", badLight}, {"unknown record", badKey}};
    for (const auto& c : cases) EXPECT_THROW(registry.Add(c.d), std::invalid_argument) << c.what;
    // A refused descriptor leaves nothing behind, so only the first step is there.
    EXPECT_EQ(registry.All().size(), 1u);
}

// All forms of lookup lead to the same stored descriptor, which is why addresses are compared.
TEST(StepRegistry, FindsAStepByCodeKindAndStateAndNothingElse) {
    StepRegistry registry;
    registry.Add(Step("2"));
    registry.Add(Step("13"));
    const StepDescriptor* paint = registry.Find("2");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(registry.Find(2), paint);
    EXPECT_EQ(registry.Find(StepKind::Paint), paint);
    EXPECT_EQ(registry.Find(PlayProcessStates::Paint), paint);
    EXPECT_EQ(registry.Find(PlayProcessStates::NewCut), registry.Find("13"));
    // Codes given as text must match exactly: the number 2 finds the step, but "02" does not.
    EXPECT_EQ(registry.Find("02"), nullptr);
    // Code 1 is a valid step, but it was not added to this registry.
    EXPECT_EQ(registry.Find(1), nullptr);
    EXPECT_EQ(registry.Find(PlayProcessStates::Start), nullptr);
}

// The test sets just the key; the reading and binding functions are there after Add. Reading fills
// the matching member of the settings, and binding offers that member to the container.
TEST(StepRegistry, ANamedSettingsRecordIsReadAndBoundByItsFieldTable) {
    StepRegistry registry;
    StepDescriptor iron = Step("11");
    iron.SettingsKey = "Iron";
    registry.Add(iron);
    const StepDescriptor& d = *registry.Find("11");
    ASSERT_NE(d.ReadSettings, nullptr);
    ASSERT_NE(d.BindSettings, nullptr);

    // The shared tool fields come first, then the record's own.
    const JsonDocument asset = JsonDocument::Parse(R"({"ResetTime": 0.75, "m_VibrationInterval": 0.4})", "Iron");
    PlayProcessSettings settings;
    SettingsReader reader(asset, JsonDocument::Pointer(), nullptr);
    d.ReadSettings(reader, settings);
    reader.Finish();
    EXPECT_FLOAT_EQ(settings.Iron.ResetTime, 0.75f);
    EXPECT_FLOAT_EQ(settings.Iron.m_VibrationInterval, 0.4f);

    Container c;
    d.BindSettings(c, settings);
    // The same address means the record is bound in place and not copied, so settings must outlive
    // the container.
    EXPECT_EQ(&c.Resolve<PlayProcessState_IronSettings>(), &settings.Iron);
}

TEST(StepRegistry, EveryRecordOfTheTableIsFoundByItsKey) {
    // Comparing addresses also catches a repeated key, since a lookup can return only one of the
    // two records.
    for (const PlayProcessRecord& record : PlayProcessRecords()) EXPECT_EQ(FindPlayProcessRecord(record.Key), &record);
    // Adding or removing a record means changing this count.
    EXPECT_EQ(PlayProcessRecords().size(), 15u);
    EXPECT_EQ(FindPlayProcessRecord("cut"), nullptr);
}

TEST(StepRegistry, TheFilledRegistryHoldsTheCuttingStepWithItsHooksAndPlace) {
    const StepRegistry filled = StepRegistry::Filled();
    const StepDescriptor* cut = filled.Find("1");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->State(), PlayProcessStates::Cut);
    EXPECT_EQ(cut->EnterCamera, CameraType::Game_FocusWomanDefault);
    EXPECT_EQ(cut->Height, PlayHeight::GameBase);
    EXPECT_EQ(cut->Row, PlayingPanelRow::None);
    EXPECT_FALSE(cut->NextButton);
    EXPECT_EQ(cut->PhotoPose, nullptr);
    const struct {
        const char* hook;
        bool set;
    } hooks[] = {{"ReadSettings", cut->ReadSettings != nullptr}, {"BindSettings", cut->BindSettings != nullptr},
                 {"RegisterAssets", cut->RegisterAssets != nullptr}, {"Install", cut->Install != nullptr},
                 {"Plug", cut->Plug != nullptr},                 {"CreateState", cut->CreateState != nullptr},
                 {"Autoplay", cut->Autoplay != nullptr},         {"WantedNames", cut->WantedNames != nullptr}};
    // The loop goes on after a miss, so one run names every hook that is not set.
    for (const auto& h : hooks) EXPECT_TRUE(h.set) << h.hook;
}
} // namespace
} // namespace atelier
