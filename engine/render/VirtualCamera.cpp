/*
 * Validates lens values and, on each enable, stamps the component from one shared counter, so a
 * re-enabled camera outranks those enabled before it.
 */
#include "engine/render/VirtualCamera.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// Activation order across every virtual camera of the run; only its ordering matters.
std::uint64_t NextActivationStamp() {
    // The first stamp is 1, leaving 0 for a camera that has not been enabled yet.
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

void VirtualCamera::SetFieldOfView(float degrees) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument(
            fmt::format("virtual camera: field of view {} is outside (0, 180)", degrees));
    m_fieldOfView = degrees;
}

void VirtualCamera::SetOrthographicSize(float size) {
    if (!(size > 0.0f))
        throw std::invalid_argument(
            fmt::format("virtual camera: orthographic size {} must be positive", size));
    m_orthographicSize = size;
}

void VirtualCamera::OnEnable() {
    m_stamp = NextActivationStamp();
}
} // namespace atelier
