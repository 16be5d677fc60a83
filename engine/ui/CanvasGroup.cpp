/*
 * Climbs from the node through its ancestors and answers false at the first live group that is not
 * interactable.
 */
#include "ui/CanvasGroup.hpp"
#include "scene/Node.hpp"

namespace Engine {

bool CanvasGroup::IsInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* group = n->GetComponent<CanvasGroup>();
            group && group->IsActiveAndEnabled() && !group->Interactable())
            return false;
    return true;
}

} // namespace Engine
