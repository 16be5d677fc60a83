#include "ui/LayoutGroup.hpp"
#include "scene/SceneManager.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"

namespace Engine {

void LayoutGroup::ApplyAll(SceneManager& scenes) {
    // Runs before every draw and pointer hit: the list's storage is kept between calls (taken, so
    // a nested call would only start a list of its own).
    static std::vector<LayoutGroup*> kept;
    std::vector<LayoutGroup*> layouts = std::move(kept);
    layouts.clear();
    scenes.SceneRoot().GetComponentsInChildren(layouts);
    scenes.PersistentRoot().GetComponentsInChildren(layouts);
    std::erase_if(layouts, [](const LayoutGroup* l) { return !l->IsActiveAndEnabled(); });
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it) (*it)->Refresh();
    for (auto* layout : layouts) layout->Refresh();
    kept = std::move(layouts);
}

void LayoutGroup::Refresh() {
    if (!_dirty && _appliedAt == Node::StructureVersion()) return;
    Apply();
    // Cleared after applying: what this layout just placed is in place for it.
    _dirty = false;
    _appliedAt = Node::StructureVersion();
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    _children.clear();
    for (const auto& child : GetNode().Children())
        if (child->ActiveSelf() && !child->IsDestroyed())
            if (auto* rt = child->GetComponent<RectTransform>()) _children.push_back(rt);
    return _children;
}

Vec2 LayoutGroup::SizeIn(const RectTransform& child, const RectTransform::Frame& frame) {
    // A canvas of its own keeps its own rect (see RectTransform::FrameOf).
    if (const auto* canvas = child.GetNode().GetComponent<Canvas>(); canvas && !canvas->IsNested())
        return child.LocalSize();
    return child.Compute(frame, false).rect.Size();
}

float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(_alignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(_alignment) / 3) * 0.5f; }

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) {
    const Vec2 pivot = child.Pivot();
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -(offset.y + (1.0f - pivot.y) * size.y)});
}

} // namespace Engine
