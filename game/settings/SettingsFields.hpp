#pragma once
// A settings record's fields as a table: each entry is the asset key, spelled exactly as the field
// (SETTINGS_FIELD makes that so), and the member it fills. A record lists its table next to its
// fields with a `SettingsFields(const Record&)` overload; ReadSettingsRecord reads any record by it.
// A record that extends the shared tool fields (ControlObjSettings) reads those first.
#include "engine/core/Math.hpp"
#include "engine/flow/AnimationCurve.hpp"
#include "game/settings/ControlObjSettings.hpp"

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

namespace atelier {
template <class R> struct SettingsField {
    std::string_view Key;
    std::variant<float R::*, int R::*, bool R::*, Vec3 R::*, Quat R::*, AnimationCurve R::*> Member;
};

// A record without a table of its own has no fields (its object may only be empty).
template <class R> constexpr std::array<SettingsField<R>, 0> SettingsFields(const R&) { return {}; }

#define SETTINGS_FIELD(Record, Member) ::atelier::SettingsField<Record>{#Member, &Record::Member}

constexpr auto SettingsFields(const ControlObjSettings&) {
    using S = ControlObjSettings;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, All_StartPos),
        SETTINGS_FIELD(S, All_StartRot),
        SETTINGS_FIELD(S, Model_StartRot),
        SETTINGS_FIELD(S, CameraDistance),
        SETTINGS_FIELD(S, ResetTime),
        SETTINGS_FIELD(S, ControlObjFollowLerp),
        SETTINGS_FIELD(S, RotateSpeedParam_ChooseModel),
        SETTINGS_FIELD(S, RotateSpeedParam_ChooseControlObj),
        SETTINGS_FIELD(S, RotateParam_ControlObj_X),
        SETTINGS_FIELD(S, RotateParam_ControlObj_Y),
    });
}

// Reads every field of `record` from `reader` (SettingsReader or anything with its Read overloads).
template <class Reader, class R> void ReadSettingsRecord(Reader& reader, R& record) {
    if constexpr (std::is_base_of_v<ControlObjSettings, R> && !std::is_same_v<ControlObjSettings, R>)
        ReadSettingsRecord(reader, static_cast<ControlObjSettings&>(record));
    for (const SettingsField<R>& field : SettingsFields(record))
        std::visit([&](auto member) { reader.Read(field.Key, record.*member); }, field.Member);
}
} // namespace atelier
