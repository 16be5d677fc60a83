/*
 * Builds tweens that run t from 0 to 1 and interpolate from a start captured on the first
 * callback.
 */
#include "ui/UiTweens.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include "ui/RectTransform.hpp"
#include <optional>

namespace Engine {

std::shared_ptr<Tween> UiTweens::ScaleTo(Node& node, float to, float duration) {
    Ref<Node> ref(&node);
    // Held through a shared_ptr so that copies of the callback share one captured start.
    auto from = std::make_shared<std::optional<Vec2>>();
    auto tween = Tween::Value(0.0f, 1.0f, duration, [ref, from, to](float t) {
        Node* n = ref.Get();
        // The target may be gone by the time a step runs.
        if (!n) return;
        if (!*from) *from = n->LocalScale();
        n->SetLocalScale(Vec2::Lerp(**from, Vec2{to, to}, t));
    });
    tween->SetLink(node);
    return tween;
}

std::shared_ptr<Tween> UiTweens::AnchorYTo(RectTransform& rect, float to, float duration) {
    Ref<RectTransform> ref(&rect);
    auto from = std::make_shared<std::optional<float>>();
    auto tween = Tween::Value(0.0f, 1.0f, duration, [ref, from, to](float t) {
        RectTransform* r = ref.Get();
        if (!r) return;
        if (!*from) *from = r->AnchoredPosition().y;
        // Rereading x each step keeps horizontal changes made meanwhile; y from 10 to 30 is 20 at
        // t = 0.5.
        const Vec2 p = r->AnchoredPosition();
        r->SetAnchoredPosition({p.x, **from + (to - **from) * t});
    });
    tween->SetLink(rect);
    return tween;
}

} // namespace Engine
