/*
 * Walks a canvas's subtree depth first and hands each live graphic to the visitor with what its
 * ancestors decided. Run gathers the groups above the root, then Visit recurses, parent before
 * children. State is passed by value, so what one branch changes never leaks into its siblings.
 */
#include "ui/CanvasWalker.hpp"
#include "scene/Node.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Graphic.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    std::optional<Rect> clip;
};

template <class T>
T* Live(const Node& node) {
    auto* c = node.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

void ApplyGroup(const Node& node, State& state) {
    if (auto* group = Live<CanvasGroup>(node)) {
        // Nested groups multiply, so 0.5 under 0.5 gives 0.25. The clamp stops a group from
        // raising the alpha it inherits.
        state.alpha *= std::clamp(group->Alpha(), 0.0f, 1.0f);
        state.interactable = state.interactable && group->Interactable();
        state.blocks = state.blocks && group->BlocksRaycasts();
    }
}

class TreeWalk {
public:
    TreeWalk(const Canvas& canvas, const CanvasSpace& space, const CanvasWalker::Visitor& visitor)
        : _root(canvas.GetNode()), _space(space), _visitor(visitor) {}

    void Run() {
        State state;
        // A nested canvas still takes the groups of the canvases above it.
        for (const Node* n = _root.Parent(); n; n = n->Parent()) ApplyGroup(*n, state);
        Visit(_root, state);
    }

private:
    void Visit(Node& node, State state) {
        if (!node.ActiveSelf() || node.IsDestroyed()) return;
        // The root is exempt, or the walk of a live canvas would end here at once.
        if (&node != &_root && Live<Canvas>(node)) return; // drawn in its own turn
        ApplyGroup(node, state);
        const auto frame = RectTransform::FrameOf(node);
        const Rect rect = _space.ToReference(frame.rect);
        if (auto* graphic = Live<Graphic>(node)) {
            // The smaller axis decides and mirroring is ignored: a scale of (2, -0.5) gives 0.5.
            const float zoom = std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
            _visitor({*graphic, node, rect, state.alpha, _space.scale, zoom, state.clip, state.blocks,
                      state.interactable});
        }
        // Set after the node's own graphic was visited, so a mask clips its descendants but not
        // itself.
        if (Live<RectMask>(node)) {
            const auto inside = state.clip ? Rect::Intersect(*state.clip, rect) : std::optional<Rect>(rect);
            // Without an overlap the clip must become an empty rect, because a missing clip means
            // unclipped.
            state.clip = inside ? *inside : Rect{rect.x, rect.y, 0.0f, 0.0f};
        }
        // Index loop: a draw callback never edits the tree, but a layout might have added nodes.
        for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), state);
    }

    Node& _root;
    const CanvasSpace& _space;
    const CanvasWalker::Visitor& _visitor;
};

} // namespace

bool CanvasWalker::Visit::CatchesPresses() const { return graphic.RaycastTarget() && blocksRaycasts; }

void CanvasWalker::Walk(const Canvas& canvas, const CanvasSpace& space, const Visitor& visitor) {
    TreeWalk(canvas, space, visitor).Run();
}

} // namespace Engine
