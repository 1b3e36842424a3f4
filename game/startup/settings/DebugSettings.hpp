#pragma once
// Switches the developer tools on.
namespace atelier {
struct DebugSettings {
    bool DebugMode = false;
};
} // namespace atelier
