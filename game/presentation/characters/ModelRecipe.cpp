/*
 * Turns a character's index numbers into the names of the templates and materials to load. ClassOf
 * sorts the garment number into a band, KindOf reduces the band to a recipe, and the two list
 * methods follow that recipe, so a change to the bands reaches both lists. Nothing is stored or
 * loaded here.
 */
#include "game/presentation/characters/ModelRecipe.hpp"

#include <cstdlib>
#include <limits>
#include <fmt/format.h>

namespace atelier {
int ModelRecipe::ClassOf(int clothIndex) {
    // |INT_MIN| does not fit an int: such a number is far above every band anyway.
    if (clothIndex == std::numeric_limits<int>::min()) return 0;
    const int a = std::abs(clothIndex);
    // Tested in rising order, so each limit belongs to the lower band: 3000 gives 1 to 3's last
    // class, 3001 gives 4. Zero lands in 1.
    if (a <= 1000) return 1;
    if (a <= 2000) return 2;
    if (a <= 3000) return 3;
    if (a <= 4000) return 4;
    if (a <= 5000) return 5;
    if (a <= 6000) return 6;
    if (a <= 7000) return 7;
    if (a <= 8000) return 4;
    return 0;
}

ModelRecipeKind ModelRecipe::KindOf(int clothIndex) {
    switch (ClassOf(clothIndex)) {
    case 1:
    case 2:
    case 3: return ModelRecipeKind::SeparateBySign;
    case 4:
    case 6:
    case 7: return ModelRecipeKind::Combined;
    case 5: return ModelRecipeKind::NewBodyInitial;
    default: return ModelRecipeKind::None;
    }
}

std::string ModelRecipe::BodyName(bool newBody, int kindIndex) {
    return fmt::format("{0}{1}", newBody ? "Female_Model_New_" : "Female_Model_Old_", kindIndex);
}

std::string ModelRecipe::HeadName(int headIndex) { return fmt::format("Female_Head_{0}", headIndex); }

std::string ModelRecipe::CombinedName(int clothIndex, bool undone) {
    // Undone wins over the sign: -3500 gives Clothes_Undone_3500 when undone, otherwise
    // Clothes_Finish_3500.
    const char* prefix = undone ? "Clothes_Undone_" : clothIndex > 0 ? "Clothes_Initial_" : "Clothes_Finish_";
    return fmt::format("{0}{1}", prefix, std::abs(clothIndex));
}

std::string ModelRecipe::SeparateBySignName(int clothIndex) {
    // Zero is not positive, so it takes the Finish name.
    return fmt::format("{0}{1}", clothIndex > 0 ? "Clothes_Initial_" : "Clothes_Finish_", std::abs(clothIndex));
}

std::string ModelRecipe::InitialName(int clothIndex) { return fmt::format("Clothes_Initial_{0}", clothIndex); }

std::vector<std::string> ModelRecipe::TemplateNames(const ModelIndex& index) {
    const int cloth = index.m_ClothIndex;
    const std::string root = "Avatar_Root", head = HeadName(index.m_HeadIndex);
    const std::string hair = fmt::format("Hair_{0}", index.m_HairIndex);
    // For -2500 this lists the root, the old body, the head, Clothes_Finish_2500 and the hair.
    // Combined has no body entry because the garment template brings its own.
    switch (KindOf(cloth)) {
    case ModelRecipeKind::SeparateBySign:
        return {root, BodyName(false, index.m_KindIndex), head, SeparateBySignName(cloth), hair};
    case ModelRecipeKind::Combined: return {root, CombinedName(cloth, index.m_Undone), head, hair};
    case ModelRecipeKind::NewBodyInitial: return {root, BodyName(true, index.m_KindIndex), head, InitialName(cloth), hair};
    case ModelRecipeKind::None: break;
    }
    return {};
}

std::vector<std::string> ModelRecipe::MaterialNames(const ModelIndex& index) {
    // Matches the empty template list, so an unassembled character asks for no skins either.
    if (KindOf(index.m_ClothIndex) == ModelRecipeKind::None) return {};
    return {fmt::format("Mat_BaseBodySkin_{0}", index.m_BodySkinIndex), fmt::format("Mat_FaceSkin_{0}", index.m_FaceSkinIndex),
            fmt::format("Mat_Eyes_{0}", index.m_EyesIndex)};
}
} // namespace atelier
