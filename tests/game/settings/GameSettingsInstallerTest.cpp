// The designers' settings asset: defaults when a value is left out, overrides, the errors that stop
// a designer's typo, and the shipped asset itself.
#include "game/settings/GameSettingsInstaller.hpp"

#include "engine/assets/AssetError.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace atelier {
namespace {
using ::testing::HasSubstr;

// Parses under the real asset name, because the error messages begin with it and the tests below
// look for that prefix.
GameSettingsInstaller Load(std::string_view text) {
    return LoadGameSettings(JsonDocument::Parse(text, std::string(GameSettingsInstaller::AssetName)));
}

// Turns a refusal into its message. Only AssetError is caught, so an exception of another type
// escapes and fails the test. When loading succeeds, the fixed text comes back; it contains none
// of the expected fragments, so the caller's check fails with a readable reason.
std::string ErrorOf(std::string_view text) {
    try {
        Load(text);
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(loaded without error)";
}

TEST(GameSettingsInstaller, EmptyAssetKeepsEveryDefault) {
    // This overload of LoadGameSettings also fills a list with the dotted path of each value the
    // asset did not state. The empty object therefore yields the defaults and the list of
    // everything missing in one call.
    std::vector<std::string> absent;
    GameSettingsInstaller s = LoadGameSettings(JsonDocument::Parse("{}", "GameSettingsInstaller"), absent);
    const PlayProcessSettings& p = s.PlayProcessSettings;
    // One row per number keeps the check to a single loop. Integers are cast to float so that they
    // fit the same column, and the field text serves only to name the row when it fails. A changed
    // default has to be changed here too.
    const struct {
        const char* field;
        float actual;
        float expected;
    } numbers[] = {
        {"Module_SceneIndex.InitScene", float(s.Module_SceneIndex.InitScene), 0},
        {"Module_SceneIndex.MainScene", float(s.Module_SceneIndex.MainScene), 1},
        {"Module_DataReadOnly.InitialCoin", float(s.Module_DataReadOnly.InitialCoin), 100},
        {"GameMainSettings.IdleBasePos_Y", s.GameMainSettings.IdleBasePos_Y, 100},
        {"GameMainSettings.GameBasePos_Y", s.GameMainSettings.GameBasePos_Y, 0},
        {"GameMainSettings.CatwalkBasePos_Y", s.GameMainSettings.CatwalkBasePos_Y, -100},
        {"Cut.CutSpeed", p.Cut.CutSpeed, 1},
        {"Cut.m_VibrationInterval", p.Cut.m_VibrationInterval, 0.5f},
        {"NewCut.CutSpeed", p.NewCut.CutSpeed, 1},
        {"NewCut.m_TouchScissorOffsetY", p.NewCut.m_TouchScissorOffsetY, 0.4f},
        {"NewCut.m_ScissorNeedCheckSeconds", p.NewCut.m_ScissorNeedCheckSeconds, 0.1f},
        {"NewCut.m_JoystickMin", p.NewCut.m_JoystickMin, 0.02f},
        {"NewCut.m_JoystickMax", p.NewCut.m_JoystickMax, 0.2f},
        {"NewCut.ResetTime", p.NewCut.ResetTime, 0},
        {"Iron.m_VibrationInterval", p.Iron.m_VibrationInterval, 0.2f},
        {"Shave.m_VibrationInterval", p.Shave.m_VibrationInterval, 0.2f},
        {"Sticky.m_VibrationInterval", p.Sticky.m_VibrationInterval, 0.2f},
        {"Erase.m_VibrationInterval", p.Erase.m_VibrationInterval, 0.2f},
        {"Erase.CameraDistance", p.Erase.CameraDistance, 0},
        {"Paint.CameraDistance_PaintShowObj", p.Paint.CameraDistance_PaintShowObj, 5},
        {"Paint.PaintFollowLerp", p.Paint.PaintFollowLerp, 0.2f},
        {"Paint.ResetPaintTransformTime", p.Paint.ResetPaintTransformTime, 0.5f},
        {"Brush.CameraDistance", p.Brush.CameraDistance, 5},
        {"Brush.ResetBrushTransformTime", p.Brush.ResetBrushTransformTime, 0},
        {"Brush.RotateSpeedParam_ChooseModel", p.Brush.RotateSpeedParam_ChooseModel, 0},
        {"Brush.BrushFollowLerp", p.Brush.BrushFollowLerp, 0.1f},
        {"Brush.RotateParam_BrushAll_Y", p.Brush.RotateParam_BrushAll_Y, -0.05f},
        {"DyeNails.BrushRotateTime", p.DyeNails.BrushRotateTime, 0.3f},
        {"DyeNails.BrushMoveSpeed", p.DyeNails.BrushMoveSpeed, 1},
        {"DyeNails.m_VibrationInterval", p.DyeNails.m_VibrationInterval, 0.7f},
        {"DyeNails.Pos_Y", p.DyeNails.Pos_Y, 0},
        {"MakeNecklace.Pos_Z", p.MakeNecklace.Pos_Z, -0.63f},
        {"MakeNecklace.JointBreakForce", p.MakeNecklace.JointBreakForce, 200},
        {"MakeNecklace.PearlMoveSpeed", p.MakeNecklace.PearlMoveSpeed, 0.2f},
        {"Puzzle.SuccessDistance", p.Puzzle.SuccessDistance, 0.05f},
        {"Puzzle.Pos_Y", p.Puzzle.Pos_Y, 0},
        {"Pendant.CameraDistance", p.Pendant.CameraDistance, 5},
    };
    // EXPECT does not stop the loop, so one run reports all wrong defaults. The float comparison
    // allows a few units in the last place, as values such as 0.1 have no exact binary form.
    for (const auto& n : numbers)
        EXPECT_FLOAT_EQ(n.actual, n.expected) << n.field;
    EXPECT_EQ(p.Paint.StartPaintPos, Vec3(0.15f, 0.54f, -2.05f));
    EXPECT_EQ(p.Paint.StartRotate_PaintModel, Vec3(25, -85, 0));
    EXPECT_EQ(p.Brush.StartBrushPos, Vec3(0.15f, 0.54f, -2.05f));
    EXPECT_EQ(p.MakeNecklace.InHandForward, Vec3(0, 0, -1));
    EXPECT_EQ(p.DyeNails.Brush_Rot_End, glm::identity<Quat>()); // not the degenerate zero rotation
    // A curve without keys is the default; no straight line is put in its place.
    EXPECT_TRUE(p.Cut.OutCurveMove.Empty());
    EXPECT_FALSE(s.DebugSettings.DebugMode);
    EXPECT_EQ(s.LayerAndTagSettings.Module_LayerIndex.Model, 9);

    // Every value was left out, nested ones included.
    EXPECT_THAT(absent, ::testing::Contains("PlayProcessSettings.NewCut.m_JoystickMax"));
    // Paths run through every level of nesting, so a group that is absent as a whole is still
    // listed by its separate values and not just by its own name.
    EXPECT_THAT(absent, ::testing::Contains("LayerAndTagSettings.Module_LayerIndex.BodyCollider"));
    EXPECT_THAT(absent, ::testing::Contains("DebugSettings.DebugMode"));
}

TEST(GameSettingsInstaller, GivenValuesReplaceOnlyTheirFields) {
    // States a few fields at different depths and leaves their neighbours out, so that the checks
    // below can tell a field-by-field merge from the replacement of a whole group. An override of
    // Cut.CutSpeed, for example, must not reset Cut.m_VibrationInterval.
    GameSettingsInstaller s = Load(R"({
        "PlayProcessSettings": {
            "Cut": {"CutSpeed": 1.5, "OutCurveMove": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]},
            "DyeNails": {"Brush_Rot_End": [0, 0.7071068, 0, 0.7071068]},
            "Shave": {"All_StartPos": [0.1, 0.2, -1.5], "ResetTime": 0.25}
        },
        "LayerAndTagSettings": {"Module_LayerIndex": {"Model": 21}},
        "Module_DataReadOnly": {"InitialCoin": 250},
        "DebugSettings": {"DebugMode": true}
    })");
    const PlayProcessSettings& p = s.PlayProcessSettings;
    EXPECT_FLOAT_EQ(p.Cut.CutSpeed, 1.5f);
    EXPECT_FLOAT_EQ(p.Cut.m_VibrationInterval, 0.5f); // neighbour untouched
    // The length is asserted before the curve is evaluated, since the midpoint means nothing
    // unless both keys were read.
    ASSERT_EQ(p.Cut.OutCurveMove.Length(), 2u);
    // Cubic Hermite at the midpoint: the end value 1 contributes 0.5 and the start tangent 2
    // contributes 2 * 0.125 = 0.25, which gives 0.75. Had outTangent been ignored, the result
    // would be 0.5.
    EXPECT_FLOAT_EQ(p.Cut.OutCurveMove.Evaluate(0.5f), 0.75f); // out-quad: tangents read, missing ones flat
    EXPECT_TRUE(p.Cut.OutCurveRotate.Empty());
    // The given numbers are a quarter turn about y. Were the first number taken as w, both y and w
    // would come out as 0, so this check and the next one pin the component order.
    EXPECT_NEAR(p.DyeNails.Brush_Rot_End.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(p.DyeNails.Brush_Rot_End.w, 0.7071068f, 1e-6f); // read as [x, y, z, w]
    EXPECT_EQ(p.DyeNails.Brush_Rot_Start, glm::identity<Quat>());
    EXPECT_EQ(p.Shave.All_StartPos, Vec3(0.1f, 0.2f, -1.5f));
    EXPECT_FLOAT_EQ(p.Shave.ResetTime, 0.25f);
    EXPECT_FLOAT_EQ(p.Shave.m_VibrationInterval, 0.2f);
    EXPECT_EQ(s.LayerAndTagSettings.Module_LayerIndex.Model, 21);
    // Only Model was given, so the other layers keep their defaults even inside the group that was
    // touched.
    EXPECT_EQ(s.LayerAndTagSettings.Module_LayerIndex.Background, 8);
    EXPECT_EQ(s.Module_DataReadOnly.InitialCoin, 250);
    EXPECT_TRUE(s.DebugSettings.DebugMode);
}

TEST(GameSettingsInstaller, MistakesNameAssetKeyPathAndLine) {
    const struct Case {
        const char* text;
        const char* where; // "key.path (line N"
        const char* why;
    } cases[] = {
        {"{\n  \"PlayProcessSetings\": {}\n}", "PlayProcessSetings (line 2", "unknown key"},
        {"{\"PlayProcessSettings\": {\n \"Cut\": {\n  \"CutSpeeed\": 2\n }}}",
         "PlayProcessSettings.Cut.CutSpeeed (line 3", "known keys: "},
        {"{\"PlayProcessSettings\": {\n \"Makeup\": {\"Speed\": 1}}}",
         "PlayProcessSettings.Makeup.Speed (line 2", "this record has no fields"},
        {"{\"PlayProcessSettings\": {\"Cut\":\n {\"CutSpeed\": \"fast\"}}}",
         "PlayProcessSettings.Cut.CutSpeed (line 2", "expected a number, found string \"fast\""},
        {"{\n\"Module_DataReadOnly\": {\"InitialCoin\": 100.5}}", "Module_DataReadOnly.InitialCoin (line 2",
         "expected a whole number"},
        {"{\"DebugSettings\":\n\n {\"DebugMode\": 1}}", "DebugSettings.DebugMode (line 3",
         "expected true or false"},
        {"{\"PlayProcessSettings\": {\"Paint\": {\"StartPaintPos\": [1, 2]}}}",
         "PlayProcessSettings.Paint.StartPaintPos (line 1", "expected [x, y, z]"},
        {"{\"PlayProcessSettings\": {\"Paint\": {\n\"StartPaintPos\": [1,\n \"a\", 3]}}}",
         "PlayProcessSettings.Paint.StartPaintPos.1 (line 3", "expected a number"},
        {"{\n\"PlayProcessSettings\": []}", "PlayProcessSettings (line 2", "expected an object"},
        {"[]", "(root) (line 1", "expected an object"},
        {"{\"PlayProcessSettings\": {\"DyeNails\": {\n\"Brush_Rot_End\": [0, 0, 0, 0]}}}",
         "PlayProcessSettings.DyeNails.Brush_Rot_End (line 2", "must have length 1"},
        {"{\"PlayProcessSettings\": {\"Cut\": {\"OutCurveMove\": [\n{\"time\": 1, \"value\": 1},\n{\"time\": "
         "0.5, \"value\": 0}]}}}",
         "PlayProcessSettings.Cut.OutCurveMove.1.time (line 3", "must not fall"},
        {"{\"PlayProcessSettings\": {\"Cut\": {\"OutCurveRotate\": [\n{\"time\": 1}]}}}",
         "PlayProcessSettings.Cut.OutCurveRotate.0 (line 2", "needs \"time\" and \"value\""},
        {"{\"PlayProcessSettings\": {\"Cut\": {\"OutCurveRotate\": [\n{\"time\": 1, \"value\": 1, \"slope\": "
         "2}]}}}",
         "PlayProcessSettings.Cut.OutCurveRotate.0.slope (line 2", "unknown key"},
        {"{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Model\": 8}}}",
         "LayerAndTagSettings.Module_LayerIndex.Model (line 2", "layer 8 is already used by Background"},
        {"{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Glue\": 32}}}",
         "LayerAndTagSettings.Module_LayerIndex.Glue (line 2", "outside 0..31"},
        {"{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Rope\": -1}}}",
         "LayerAndTagSettings.Module_LayerIndex.Rope (line 2", "outside 0..31"},
        {"{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Cloth\": 0}}}",
         "LayerAndTagSettings.Module_LayerIndex.Cloth (line 2", "default layer"},
        {"{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Line\": 5}}}",
         "LayerAndTagSettings.Module_LayerIndex.Line (line 2", "UI layer"},
        {"{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Model\": 14}}}",
         "LayerAndTagSettings.Module_LayerIndex.Model (line 2", "razor"},
        {"{\"LayerAndTagSettings\": {\n\"Module_TagIndex\": {\"Player\": \"Player\"}}}",
         "LayerAndTagSettings.Module_TagIndex.Player (line 2", "unknown key"},
        {"{\"Module_SceneIndex\": {\n\"MainScene\": 0}}", "Module_SceneIndex.MainScene (line 2",
         "start-up scene"},
        {"{\"Module_SceneIndex\": {\n\"InitScene\": -1}}", "Module_SceneIndex.InitScene (line 2", "negative"},
        {"{\"Module_DataReadOnly\": {\n\"InitialCoin\": -5}}", "Module_DataReadOnly.InitialCoin (line 2",
         "-5 coins"},
        {"{\"Module_DataReadOnly\": {\n\"InitialCoin\": 3000000000}}",
         "Module_DataReadOnly.InitialCoin (line 2", "out of range"},
    };
    // Place and reason are checked separately, so the wording between them may change freely. The
    // input is printed on failure because the rows have no names.
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.text);
        EXPECT_THAT(error, HasSubstr(std::string("GameSettingsInstaller: ") + c.where)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.why)) << c.text;
    }
}

TEST(GameSettingsInstaller, LayerLeftAtItsDefaultIsStillCheckedAgainstTheOthers) {
    // Background is absent and keeps 8; giving Glue the same number is refused even so, and the
    // message points at the key the designer wrote.
    std::string error = ErrorOf("{\"LayerAndTagSettings\": {\"Module_LayerIndex\": {\n\"Glue\": 8}}}");
    // Background has no line in this text, so the only position the message can give is that of
    // Glue; Background appears just as the owner of the number.
    EXPECT_THAT(error, HasSubstr("Module_LayerIndex.Glue (line 2"));
    EXPECT_THAT(error, HasSubstr("already used by Background"));
}

TEST(GameSettingsInstaller, ShippedAssetSpellsOutEveryValueAndLoads) {
    // The directory macro is joined to the path as adjacent string literals, so the build has to
    // define it as a quoted literal. The file is read directly, without the asset database.
    std::ifstream file(ATELIER_SOURCE_ASSET_DIR "/settings/GameSettingsInstaller.json");
    // Stops here, because an unopened stream would go on as empty text and hide the cause behind a
    // parse error.
    ASSERT_TRUE(file) << "the shipped settings asset is missing";
    std::stringstream text;
    text << file.rdbuf();

    std::vector<std::string> absent;
    GameSettingsInstaller s =
        LoadGameSettings(JsonDocument::Parse(text.str(), "GameSettingsInstaller"), absent);
    // Defaults fill any gap without complaint, so a value dropped from the shipped file would
    // otherwise pass unnoticed. A new setting therefore has to be added to the JSON as well, or
    // this fails with its path.
    EXPECT_THAT(absent, ::testing::IsEmpty()) << "the designers' asset should state every value";

    const Module_LayerIndex& l = s.LayerAndTagSettings.Module_LayerIndex;
    // Written out by hand: a layer added to the settings is covered by the range and duplicate
    // checks only once it is listed here.
    const int layers[] = {l.Background,  l.Model,     l.Cloth, l.HandleObj,
                          l.BrushCloth,  l.Line,      l.Rope,  l.EraseCloth,
                          l.ColliderObj, l.IronCloth, l.Glue,  l.BodyCollider};
    std::set<int> distinct;
    for (int layer : layers) {
        EXPECT_GE(layer, 0);
        EXPECT_LT(layer, 32);
        distinct.insert(layer);
    }
    // A set drops repeats, so two layers sharing one number would leave it smaller than the array.
    EXPECT_EQ(distinct.size(), std::size(layers));
    // The start-up scene and the main scene must be different scenes; the loader refuses equal
    // indices as well.
    EXPECT_NE(s.Module_SceneIndex.InitScene, s.Module_SceneIndex.MainScene);

    // A tween eased by these curves must start where it is and end at its target.
    for (const AnimationCurve* curve :
         {&s.PlayProcessSettings.Cut.OutCurveMove, &s.PlayProcessSettings.Cut.OutCurveRotate,
          &s.PlayProcessSettings.NewCut.OutCurveMove, &s.PlayProcessSettings.NewCut.OutCurveRotate}) {
        // Only the two ends are pinned, so designers may shape the curve between them as they
        // like. A curve ending at 0.9 would leave the tween short of its target.
        EXPECT_FLOAT_EQ(curve->Evaluate(0), 0);
        EXPECT_FLOAT_EQ(curve->Evaluate(1), 1);
    }
}
} // namespace
} // namespace atelier
