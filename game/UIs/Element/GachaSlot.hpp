#pragma once

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class GachaBurst;
class SlotView;

// One card of the draw screen: the slot it shows, the cover hiding it until its reveal and the two
// reveal bursts (the plain one and the one for a rarity above the best owned before the draw).
struct GachaSlot {
    SlotView* Slot = nullptr;
    Engine::Node* Cover = nullptr;
    GachaBurst* Normal = nullptr;
    GachaBurst* Higher = nullptr;
};

} // namespace Brimhold::UI
