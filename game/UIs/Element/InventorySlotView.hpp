#pragma once
#include "UIs/Element/SlotView.hpp"
#include <string>

namespace RedDotSystem {
class RedDotView;
}

namespace Brimhold::UI {

class UIProgressBar;

// A slot of a collection: the shard count as a bar that fills from empty, an equipped mark and
// a red dot, each optional.
class InventorySlotView : public SlotView {
public:
    void SetCount(int current, int max);
    void SetEquipped(bool equipped);
    void SetRedDotPath(const std::string& path);

    void SetExtras(UIProgressBar* progress, Engine::Node* equipped, RedDotSystem::RedDotView* redDot) {
        _OBJ_Progress = progress;
        _OBJ_Equipped = equipped;
        _redDot = redDot;
    }

private:
    UIProgressBar* _OBJ_Progress = nullptr;
    Engine::Node* _OBJ_Equipped = nullptr;
    RedDotSystem::RedDotView* _redDot = nullptr;
};

} // namespace Brimhold::UI
