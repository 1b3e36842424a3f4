/*
 * Checks that vibration requests published on the event bus reach the haptics back end only while
 * the saved vibration switch is on and the module has not been disposed. A recording back end
 * keeps the kinds it was asked to play, in order.
 */
#include "game/presentation/Module_Vibration.hpp"

#include "engine/storage/MemoryKeyValueStore.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace atelier {
namespace {
class RecordingHaptics final : public HapticsBackend {
public:
    void Play(HapticTypes type) override { Played.push_back(type); }
    std::vector<HapticTypes> Played;
};

class Module_VibrationTest : public ::testing::Test {
protected:
    // The save data is initialised first, because the module consults its switch. Requests count
    // only once the module itself is initialised.
    Module_VibrationTest() {
        save.Initialize();
        vibration.Initialize();
    }
    void Request(HapticTypes type) { bus.Publish(Event_PlayVibration{type}); }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    EventBus bus;
    RecordingHaptics haptics;
    Module_Vibration vibration{bus, save, haptics};
};
} // namespace

TEST_F(Module_VibrationTest, EveryKindReachesTheHapticsWhileVibrationIsOn) {
    const HapticTypes all[] = {HapticTypes::Selection,   HapticTypes::Success,      HapticTypes::Warning,
                               HapticTypes::Failure,     HapticTypes::LightImpact,  HapticTypes::MediumImpact,
                               HapticTypes::HeavyImpact};
    for (HapticTypes type : all) Request(type);
    // Comparing the whole list also catches reordered or doubled requests.
    EXPECT_EQ(haptics.Played, std::vector<HapticTypes>(std::begin(all), std::end(all)));
}

TEST_F(Module_VibrationTest, NothingReachesTheHapticsWhileVibrationIsOff) {
    save.VibrationOn() = false;
    Request(HapticTypes::HeavyImpact);
    EXPECT_TRUE(haptics.Played.empty());
    save.VibrationOn() = true;
    Request(HapticTypes::Success);
    // The earlier HeavyImpact is missing: a request made while the switch is off is dropped, not
    // held back for later.
    EXPECT_EQ(haptics.Played, std::vector<HapticTypes>{HapticTypes::Success});

    // The switch is still on here, so only the disposal can keep the count at 1.
    vibration.Dispose();
    Request(HapticTypes::Success);
    EXPECT_EQ(haptics.Played.size(), 1u);
}
} // namespace atelier
