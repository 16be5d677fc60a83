#pragma once
#include "scene/Component.hpp"

namespace Engine {

// Settings for a whole subtree: Alpha multiplies every graphic below; a non-interactable group
// still catches pointers but nothing below it receives them; without BlocksRaycasts the subtree
// is invisible to pointers, which fall through to whatever lies beneath.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Whether every live group at or above the node lets pointers interact.
    static bool IsInteractable(const Node& node);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine
