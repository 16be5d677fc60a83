/*
 * Builds node animations as tweens whose value runs from 0 to 1, with a setter that turns this
 * progress into a position or scale. The starting value is read when the tween is made, not when
 * it first plays. The link lets Tween::Step kill the tween once the node is gone.
 */
#include "tween/NodeTweens.hpp"
#include "core/Ref.hpp"
#include "scene/Node.hpp"
#include <cmath>

namespace Engine {

std::shared_ptr<Tween> NodeTweens::MoveLocal(Node& node, Vec2 to, float duration) {
    Ref<Node> ref(&node);
    const Vec2 from = node.LocalPosition();
    auto tween = Tween::Value(0.0f, 1.0f, duration, [ref, from, to](float t) {
        // A sequence drives its children through Goto, which skips Step's link check, so the
        // setter has to test the node itself.
        if (Node* n = ref.Get()) n->SetLocalPosition(Vec2::Lerp(from, to, t));
    });
    tween->SetLink(node);
    return tween;
}

std::shared_ptr<Tween> NodeTweens::Scale(Node& node, Vec2 to, float duration) {
    Ref<Node> ref(&node);
    const Vec2 from = node.LocalScale();
    auto tween = Tween::Value(0.0f, 1.0f, duration, [ref, from, to](float t) {
        if (Node* n = ref.Get()) n->SetLocalScale(Vec2::Lerp(from, to, t));
    });
    tween->SetLink(node);
    return tween;
}

std::shared_ptr<Tween> NodeTweens::ShakePosition(Node& node, float duration, float strength, int vibrato) {
    Ref<Node> ref(&node);
    const Vec2 rest = node.LocalPosition();
    const float cycles = static_cast<float>(vibrato < 1 ? 1 : vibrato);
    auto tween = Tween::Value(0.0f, 1.0f, duration, [ref, rest, strength, cycles](float t) {
        Node* n = ref.Get();
        if (!n) return;
        if (t >= 1.0f) {
            n->SetLocalPosition(rest);
            return;
        }
        // The swing shrinks evenly: with strength 8, a quarter of the way through it is 6.
        const float decay = strength * (1.0f - t);
        const float phase = t * cycles * 6.2831853f;
        n->SetLocalPosition(rest + Vec2{std::sin(phase) * decay, std::cos(phase * 1.3f) * decay});
    });
    // The default OutQuad would bend both the decay and the wave.
    tween->SetEase(Ease::Linear).SetLink(node);
    return tween;
}

} // namespace Engine
