#pragma once
// How a garment number becomes a character: which of the assembly recipes its size selects and
// which templates and materials that recipe loads, by name. The model builder assembles by it and
// the content checker asks it what every configured character will load, so the two never differ.
#include "game/types/ModelIndex.hpp"

#include <string>
#include <vector>

namespace atelier {
// The recipes by the size a = |garment number|.
enum class ModelRecipeKind {
    None,           // above 8000: nothing is assembled
    SeparateBySign, // up to 3000 (0 too, which names no garment): old body, head, the garment by its sign under the cloth point
    Combined,       // 3001 to 4000, 5001 to 8000: body and garment in one template
    NewBodyInitial, // 4001 to 5000: new body, head, the initial garment
};

class ModelRecipe {
public:
    // The number of the recipe operation (M_createClass1..7); 0 when nothing is assembled. 7001 to
    // 8000 reuse recipe 4.
    static int ClassOf(int clothIndex);
    static ModelRecipeKind KindOf(int clothIndex);

    static std::string BodyName(bool newBody, int kindIndex);
    static std::string HeadName(int headIndex);
    // "Clothes_Undone_a" when undone, else "Clothes_Initial_a" for a positive number and
    // "Clothes_Finish_a" for a negative one.
    static std::string CombinedName(int clothIndex, bool undone);
    // "Clothes_Initial_a" or "Clothes_Finish_a" by the sign.
    static std::string SeparateBySignName(int clothIndex);
    // Recipe 5 writes the signed number, as it always did: a negative number there names no
    // template, and loading it fails.
    static std::string InitialName(int clothIndex);

    // Every template the assembly of this character instantiates, in order (empty for None).
    static std::vector<std::string> TemplateNames(const ModelIndex& index);
    // Every material it loads, in order (empty for None).
    static std::vector<std::string> MaterialNames(const ModelIndex& index);
};
} // namespace atelier
