#pragma once
// The room templates, built by code: each builder makes the room's node tree under parent with
// the customer's spot at the local origin (she faces -z; the play cameras stand on the -z side)
// and puts the room's view on the root. RoomAssets registers them under their template names.
#include <string_view>

namespace atelier {
class Node;
class Scene;

class RoomTemplates {
public:
    static constexpr std::string_view FittingStageName = "Room_1";
    static constexpr std::string_view NecklaceTableName = "Room_2";
    static constexpr std::string_view PuzzleTableName = "Room_3";
    static constexpr std::string_view NailCloseUpName = "Room_4";
    static constexpr std::string_view FurRoomName = "Room_5";
    static constexpr std::string_view CatwalkName = "Catwalk";
    static constexpr std::string_view ShopName = "Room_Shop";

    // Round platform, mirror, clothes rail, curtain and arch: cloth and body work. EmptyRoom.
    static Node& FittingStage(Scene& scene, Node* parent);
    // The bath-house corner where fur is glued on or shaved off. EmptyRoom.
    static Node& FurRoom(Scene& scene, Node* parent);
    // The jewellery table with its bust, gem box, rack, rope point and gem spawn points.
    static Node& NecklaceTable(Scene& scene, Node* parent);
    // The work table with the board of outlines and the drawer of pieces.
    static Node& PuzzleTable(Scene& scene, Node* parent);
    // The manicure table beside her spot, the hand resting on a cushion.
    static Node& NailCloseUp(Scene& scene, Node* parent);
    // The runway with its three podiums, its ends and its animated camera (CatwalkView).
    static Node& Catwalk(Scene& scene, Node* parent);
    // The shop between levels: the shell, the walk-in lane and the empty spots of the three
    // furniture groups (Spot_Left, Spot_Middle, Spot_Right with Slot_0..Slot_3). EmptyRoom.
    static Node& Shop(Scene& scene, Node* parent);
};
} // namespace atelier
