#pragma once
// The cutting step's built assets: for every garment that can be cut, the avatar timeline
// "Clothes_TimeLine_Avatar_n" (a copy of her in the garment, the dotted line on the cloth, the
// pieces that fall away, the segment records and markers) and the camera timeline
// "Clothes_TimeLine_Camera_n" (the scissors' path and the camera track), each as a template and
// as a timeline asset; and "Scissor_1", the loose scissors.
#include <string>
#include <vector>

namespace atelier {
class AssetCache;

void RegisterCutAssets(AssetCache& cache);
// The garment numbers that have cutting timelines.
const std::vector<int>& CutGarmentNumbers();
} // namespace atelier
