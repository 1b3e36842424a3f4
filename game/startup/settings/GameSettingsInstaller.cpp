/*
 * Turns the settings asset, a JSON document, into one GameSettingsInstaller value. Both public
 * loaders run the range check on the raw document first and then hand over to Load, which walks
 * the sections through nested SettingsReader objects and writes straight into the fields of a
 * default-made result. Layers, scene indexes and the starting coins are checked further here, once
 * their values are in place. The key strings are the contract with the asset, so a key renamed
 * here must be renamed there too.
 */
#include "game/startup/settings/GameSettingsInstaller.hpp"

#include "game/startup/settings/SettingRanges.hpp"
#include "game/startup/settings/SettingsReader.hpp"

#include <fmt/format.h>
#include <map>

namespace atelier {
namespace {
// Reads the fields that several step records inherit. Their keys lie in the same JSON object as
// the step's own keys, not in a nested one, because the callers pass on the reader they already
// hold.
void ReadControlObj(SettingsReader& r, ControlObjSettings& s) {
    r.Read("All_StartPos", s.All_StartPos);
    r.Read("All_StartRot", s.All_StartRot);
    r.Read("Model_StartRot", s.Model_StartRot);
    r.Read("CameraDistance", s.CameraDistance);
    r.Read("ResetTime", s.ResetTime);
    r.Read("ControlObjFollowLerp", s.ControlObjFollowLerp);
    r.Read("RotateSpeedParam_ChooseModel", s.RotateSpeedParam_ChooseModel);
    r.Read("RotateSpeedParam_ChooseControlObj", s.RotateSpeedParam_ChooseControlObj);
    r.Read("RotateParam_ControlObj_X", s.RotateParam_ControlObj_X);
    r.Read("RotateParam_ControlObj_Y", s.RotateParam_ControlObj_Y);
}

// Iron, Shave, Sticky and Erase share one shape.
template <class T> void ReadToolStep(SettingsReader& r, T& s) {
    // The call sees s only as its ControlObjSettings base. The vibration interval is declared in
    // the derived records, so the template is needed to reach it.
    ReadControlObj(r, s);
    r.Read("m_VibrationInterval", s.m_VibrationInterval);
}

// This record has its own start position and rotation for the scissors and does not use
// ReadControlObj; ReadNewCut takes the shared start pose instead.
void ReadCut(SettingsReader& r, PlayProcessState_CutSettings& s) {
    r.Read("StartPos_Scissors", s.StartPos_Scissors);
    r.Read("StartRot_Scissors", s.StartRot_Scissors);
    r.Read("CutSpeed", s.CutSpeed);
    r.Read("OutCurveMove", s.OutCurveMove);
    r.Read("OutCurveRotate", s.OutCurveRotate);
    r.Read("EnterPathTime", s.EnterPathTime);
    r.Read("OutPathTime", s.OutPathTime);
    r.Read("IgnoreTime", s.IgnoreTime);
    r.Read("m_VibrationInterval", s.m_VibrationInterval);
}

// Cut and NewCut have keys in common, such as CutSpeed and IgnoreTime, but in separate sections,
// so tuning one leaves the other as it was.
void ReadNewCut(SettingsReader& r, PlayProcessState_NewCutSettings& s) {
    ReadControlObj(r, s);
    r.Read("CutSpeed", s.CutSpeed);
    r.Read("OutCurveMove", s.OutCurveMove);
    r.Read("OutCurveRotate", s.OutCurveRotate);
    r.Read("EnterPathTime", s.EnterPathTime);
    r.Read("OutPathTime", s.OutPathTime);
    r.Read("IgnoreTime", s.IgnoreTime);
    r.Read("m_VibrationInterval", s.m_VibrationInterval);
    r.Read("m_TouchScissorOffsetY", s.m_TouchScissorOffsetY);
    r.Read("m_ScissorNeedCheckSeconds", s.m_ScissorNeedCheckSeconds);
    r.Read("m_JoystickMin", s.m_JoystickMin);
    r.Read("m_JoystickMax", s.m_JoystickMax);
}

// Paint spells its follow and reset keys its own way (PaintFollowLerp, not ControlObjFollowLerp),
// so ReadControlObj cannot serve it.
void ReadPaint(SettingsReader& r, PlayProcessState_PaintSettings& s) {
    r.Read("StartPaintPos", s.StartPaintPos);
    r.Read("StartPaintRotate", s.StartPaintRotate);
    r.Read("CameraDistance_PaintShowObj", s.CameraDistance_PaintShowObj);
    r.Read("LogicPaintDistanceOffset", s.LogicPaintDistanceOffset);
    r.Read("RotateSpeedParam_ChooseModel", s.RotateSpeedParam_ChooseModel);
    r.Read("RotateSpeedParam_ChoosePaint", s.RotateSpeedParam_ChoosePaint);
    r.Read("StartRotate_PaintModel", s.StartRotate_PaintModel);
    r.Read("RotateParam_PaintAll", s.RotateParam_PaintAll);
    r.Read("PaintFollowLerp", s.PaintFollowLerp);
    r.Read("ResetPaintTransformTime", s.ResetPaintTransformTime);
    r.Read("m_VibrationInterval", s.m_VibrationInterval);
}

// Y is read before X here, the other way round from ReadControlObj. Each read goes by key name, so
// the order does not change the values.
void ReadBrush(SettingsReader& r, PlayProcessState_BrushSettings& s) {
    r.Read("CameraDistance", s.CameraDistance);
    r.Read("StartBrushPos", s.StartBrushPos);
    r.Read("StartBrushAllRotate", s.StartBrushAllRotate);
    r.Read("StartBrushModelRotate", s.StartBrushModelRotate);
    r.Read("ResetBrushTransformTime", s.ResetBrushTransformTime);
    r.Read("RotateSpeedParam_ChooseModel", s.RotateSpeedParam_ChooseModel);
    r.Read("BrushFollowLerp", s.BrushFollowLerp);
    r.Read("RotateSpeedParam_ChooseBrush", s.RotateSpeedParam_ChooseBrush);
    r.Read("RotateParam_BrushAll_Y", s.RotateParam_BrushAll_Y);
    r.Read("RotateParam_BrushAll_X", s.RotateParam_BrushAll_X);
    r.Read("m_VibrationInterval", s.m_VibrationInterval);
}

// Start and end are separate keys, so moving one end of the brush's path or turn does not shift
// the other.
void ReadDyeNails(SettingsReader& r, PlayProcessState_DyeNailsSettings& s) {
    r.Read("Pos_Y", s.Pos_Y);
    r.Read("ControlObjFollowLerp", s.ControlObjFollowLerp);
    r.Read("Brush_Pos_Z_Start", s.Brush_Pos_Z_Start);
    r.Read("Brush_Pos_Z_End", s.Brush_Pos_Z_End);
    r.Read("Brush_Rot_Start", s.Brush_Rot_Start);
    r.Read("Brush_Rot_End", s.Brush_Rot_End);
    r.Read("BrushRotateTime", s.BrushRotateTime);
    r.Read("BrushMoveSpeed", s.BrushMoveSpeed);
    r.Read("m_VibrationInterval", s.m_VibrationInterval);
}

void ReadMakeNecklace(SettingsReader& r, PlayProcessState_MakeNecklaceSettings& s) {
    r.Read("CameraDistance", s.CameraDistance);
    r.Read("Pos_Z", s.Pos_Z);
    r.Read("ControlObjFollowLerp", s.ControlObjFollowLerp);
    r.Read("PearlMoveSpeed", s.PearlMoveSpeed);
    r.Read("JointMassScale", s.JointMassScale);
    r.Read("JointBreakForce", s.JointBreakForce);
    r.Read("MoveForceParam", s.MoveForceParam);
    r.Read("InHandForward", s.InHandForward);
}

void ReadPuzzle(SettingsReader& r, PlayProcessState_PuzzleSettings& s) {
    r.Read("ControlObjFollowLerp", s.ControlObjFollowLerp);
    r.Read("Pos_Y", s.Pos_Y);
    r.Read("SuccessDistance", s.SuccessDistance);
}

// Each section gets a child reader and its own target record, so equal key names in different
// steps do not clash. A new step record stays at its defaults until it gets a line here.
void ReadPlayProcess(SettingsReader& r, PlayProcessSettings& s) {
    auto none = [](SettingsReader&) {}; // records without fields: only unknown keys to refuse
    r.Object("Cut", [&](SettingsReader& c) { ReadCut(c, s.Cut); });
    r.Object("Paint", [&](SettingsReader& c) { ReadPaint(c, s.Paint); });
    r.Object("Brush", [&](SettingsReader& c) { ReadBrush(c, s.Brush); });
    r.Object("Pendant", [&](SettingsReader& c) { c.Read("CameraDistance", s.Pendant.CameraDistance); });
    r.Object("Makeup", none);
    r.Object("Show", none);
    r.Object("Erase", [&](SettingsReader& c) { ReadToolStep(c, s.Erase); });
    r.Object("MakeNecklace", [&](SettingsReader& c) { ReadMakeNecklace(c, s.MakeNecklace); });
    r.Object("Puzzle", [&](SettingsReader& c) { ReadPuzzle(c, s.Puzzle); });
    r.Object("DyeNails", [&](SettingsReader& c) { ReadDyeNails(c, s.DyeNails); });
    r.Object("Sticky", [&](SettingsReader& c) { ReadToolStep(c, s.Sticky); });
    r.Object("Shave", [&](SettingsReader& c) { ReadToolStep(c, s.Shave); });
    r.Object("Iron", [&](SettingsReader& c) { ReadToolStep(c, s.Iron); });
    r.Object("NewCut", [&](SettingsReader& c) { ReadNewCut(c, s.NewCut); });
    r.Object("Catwalk", none);
}

// Every named layer must be a real engine layer, its own, and not one whose objects would set off
// a step by accident (a model on the razor's layer would shave the hair it touches).
void ReadLayers(SettingsReader& r, Module_LayerIndex& s) {
    // Pairs each key with a pointer into s, so the reading loop and the checking loop share one
    // list. A new layer added here gets both.
    const std::pair<const char*, int*> layers[] = {
        {"Background", &s.Background},
        {"Model", &s.Model},
        {"Cloth", &s.Cloth},
        {"HandleObj", &s.HandleObj},
        {"BrushCloth", &s.BrushCloth},
        {"Line", &s.Line},
        {"Rope", &s.Rope},
        {"EraseCloth", &s.EraseCloth},
        {"ColliderObj", &s.ColliderObj},
        {"IronCloth", &s.IronCloth},
        {"Glue", &s.Glue},
        {"BodyCollider", &s.BodyCollider},
    };
    // This pass only fills the fields. The checks below look at the fields and not at the
    // document, so a default left in place is tested like a value from the asset.
    for (auto [key, value] : layers)
        r.Read(key, *value);
    // Remembers the first key that claimed each layer number, for the duplicate test.
    std::map<int, const char*> owner;
    for (auto [key, value] : layers) {
        int layer = *value;
        // The upper bound is exclusive: LayerCount itself fails and LayerCount - 1 is the last
        // number accepted, which is why the message subtracts one.
        if (layer < 0 || layer >= Module_LayerIndex::LayerCount)
            r.Fail(key, fmt::format("layer {} is outside 0..{}", layer, Module_LayerIndex::LayerCount - 1));
        if (layer == Module_LayerIndex::DefaultLayer)
            r.Fail(key, fmt::format("layer {} is the default layer of every node", layer));
        if (layer == Module_LayerIndex::UILayer) r.Fail(key, fmt::format("layer {} is the UI layer", layer));
        if (layer == Module_LayerIndex::RazorLayer)
            r.Fail(key,
                   fmt::format("layer {} is the razor's layer, which shaves the hair it touches", layer));
        // An existing entry is left alone by emplace, so the earlier key stays the owner. If Model
        // and Cloth both hold 20, and 20 passes the tests above, Model is stored and Cloth fails
        // with "layer 20 is already used by Model".
        auto [it, fresh] = owner.emplace(layer, key);
        if (!fresh) r.Fail(key, fmt::format("layer {} is already used by {}", layer, it->second));
    }
}

// Both indexes are read before either is tested, since the last test compares them. The defaults 0
// and 1 pass; with 1 and 1 neither is negative, and the clash is reported under MainScene.
void ReadScenes(SettingsReader& r, Module_SceneIndex& s) {
    r.Read("InitScene", s.InitScene);
    r.Read("MainScene", s.MainScene);
    if (s.InitScene < 0) r.Fail("InitScene", fmt::format("build index {} is negative", s.InitScene));
    if (s.MainScene < 0) r.Fail("MainScene", fmt::format("build index {} is negative", s.MainScene));
    // The main scene loads on top of the start-up scene, which is never unloaded: they cannot be one.
    if (s.MainScene == s.InitScene)
        r.Fail("MainScene", fmt::format("build index {} is also the start-up scene's", s.MainScene));
}

// The callbacks write into s by reference, each through the reader of its own section.
void ReadAll(SettingsReader& r, GameSettingsInstaller& s) {
    r.Object("PlayProcessSettings", [&](SettingsReader& c) { ReadPlayProcess(c, s.PlayProcessSettings); });
    // The layer table lies two levels deep, in the asset as in the struct: c reads the outer
    // section and l the table inside it.
    r.Object("LayerAndTagSettings", [&](SettingsReader& c) {
        c.Object("Module_LayerIndex",
                 [&](SettingsReader& l) { ReadLayers(l, s.LayerAndTagSettings.Module_LayerIndex); });
        c.Object("Module_TagIndex", [](SettingsReader&) {});
    });
    r.Object("Module_SceneIndex", [&](SettingsReader& c) { ReadScenes(c, s.Module_SceneIndex); });
    r.Object("Module_DataReadOnly", [&](SettingsReader& c) {
        c.Read("InitialCoin", s.Module_DataReadOnly.InitialCoin);
        // Zero is accepted, so a player may start with nothing, while -1 fails. The failure goes
        // through c, the reader of the section that holds the key.
        if (s.Module_DataReadOnly.InitialCoin < 0)
            c.Fail("InitialCoin",
                   fmt::format("a new player cannot start with {} coins", s.Module_DataReadOnly.InitialCoin));
    });
    // Heights may be negative, as the catwalk's default of -100 is, so no sign test is made here.
    r.Object("GameMainSettings", [&](SettingsReader& c) {
        c.Read("IdleBasePos_Y", s.GameMainSettings.IdleBasePos_Y);
        c.Read("GameBasePos_Y", s.GameMainSettings.GameBasePos_Y);
        c.Read("CatwalkBasePos_Y", s.GameMainSettings.CatwalkBasePos_Y);
    });
    r.Object("DebugSettings", [&](SettingsReader& c) { c.Read("DebugMode", s.DebugSettings.DebugMode); });
}

// Starts from the default member values and returns the record by value, so if reading throws, the
// caller gets no half-filled settings. absentKeys may be null.
GameSettingsInstaller Load(const JsonDocument& asset, std::vector<std::string>* absentKeys) {
    GameSettingsInstaller settings;
    SettingsReader root(asset, JsonDocument::Pointer(), absentKeys);
    ReadAll(root, settings);
    // Must come after ReadAll: until then the root reader has not been asked for all the sections
    // known here.
    root.Finish();
    return settings;
}
} // namespace

// The range check works on the document itself and runs before any field is filled. The null
// passed to Load means that no list of absent keys is wanted.
GameSettingsInstaller LoadGameSettings(const JsonDocument& asset) {
    CheckSettingRanges(asset);
    return Load(asset, nullptr);
}

// The list stays the caller's and is passed on by address. It is not emptied here, so pass a fresh
// vector if entries from an earlier load must not remain.
GameSettingsInstaller LoadGameSettings(const JsonDocument& asset, std::vector<std::string>& absentKeys) {
    CheckSettingRanges(asset);
    return Load(asset, &absentKeys);
}
} // namespace atelier
