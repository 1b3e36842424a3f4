#pragma once
// The character pieces as built assets: the templates "Avatar_Root", "Female_Model_Old_1",
// "Female_Model_New_1", "Female_Head_1", "Hair_n" for every hair style, "Clothes_Initial_n" and
// "Clothes_Finish_n" for every garment number (and "Clothes_Undone_n" for the combined ones), and
// the materials "Mat_BaseBodySkin_n", "Mat_FaceSkin_n", "Mat_Eyes_n" of the whole palette.
//
// A template's meshes are made when the cache makes the template (the first load after it was
// dropped) and shared by every copy; instantiating makes only nodes, renderers and the cloth
// materials, which the painting steps draw on and so are never shared.
namespace atelier {
class AssetCache;

void RegisterCharacterAssets(AssetCache& cache);
} // namespace atelier
