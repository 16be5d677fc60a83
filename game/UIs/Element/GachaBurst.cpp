/*
 * Builds a burst out of UI images and plays it with one tween running from 0 to 1. Build creates
 * the images and stores a direction for each spark, and leaves the node hidden. Play shows the
 * node and restarts the sequence, Apply turns the progress into scale, position and alpha, and the
 * closing callback hides the node again.
 */
#include "UIs/Element/GachaBurst.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <cmath>
#include <numbers>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

GachaBurst& GachaBurst::Build(Engine::Node& parent, const std::string& name, float size, const Look& look) {
    Engine::UiBuilder outer(parent);
    Engine::Node& root = outer.Empty(name, UiRect::At(Anchor::Center, {}, {size, size}));
    Engine::UiBuilder ui(root);
    auto& burst = root.AddComponent<GachaBurst>();
    burst._look = look;
    burst._flash = ui.Image("IMG_Flash", UiRect::Fill(), UIKit::Common("Shine"), look.color)
                       .GetComponent<Engine::Image>();
    burst._flash->SetRaycastTarget(false);
    const float spark = size * 0.09f;
    for (int i = 0; i < look.sparks; ++i) {
        auto* image =
            ui.Image("IMG_Spark_" + std::to_string(i), UiRect::At(Anchor::Center, {}, {spark, spark}),
                     UIKit::Common("White"), look.color)
                .GetComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        // The half step turns the ring: with 8 sparks the first sits at 22.5 degrees and the
        // others follow at steps of 45. With no sparks the loop never runs, so the division is not
        // reached.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) /
                            static_cast<float>(look.sparks);
        burst._sparks.push_back(image);
        // Directions are unit vectors and share their index with _sparks; Apply relies on the two
        // lists staying the same length.
        burst._directions.push_back({std::cos(angle), std::sin(angle)});
    }
    root.SetActive(false);
    return burst;
}

void GachaBurst::Play() {
    ++_playCount;
    GetNode().SetActive(true);
    // Puts the images back at the start at once, so a replay does not show the faded end state
    // until the tween's first step.
    Apply(0.0f);
    auto sequence = TweenUtil::Restart(_sequence, *this);
    sequence->SetUnscaled(true);
    auto tween = Engine::Tween::Value(0.0f, 1.0f, Duration, [this](float t) { Apply(t); });
    tween->SetEase(Engine::Ease::OutCubic);
    sequence->Append(tween);
    sequence->AppendCallback([this] { GetNode().SetActive(false); });
}

void GachaBurst::Apply(float t) {
    const float fade = 1.0f - t;
    if (_flash) {
        // Runs from 0.3 to the look's final scale: with 1.6, t = 0.5 gives 0.3 + 1.3 * 0.5 = 0.95.
        const float scale = 0.3f + (_look.flashScale - 0.3f) * t;
        _flash->GetNode().SetLocalScale({scale, scale});
        Engine::Color color = _look.color;
        // The fade multiplies the look's own alpha, so 0.8 at t = 0.25 becomes 0.6.
        color.a *= fade;
        _flash->SetColor(color);
    }
    for (std::size_t i = 0; i < _sparks.size(); ++i) {
        auto* rect = _sparks[i]->GetNode().GetComponent<Engine::RectTransform>();
        if (rect) rect->SetAnchoredPosition(_directions[i] * (_look.reach * t));
        Engine::Color color = _look.color;
        color.a *= fade;
        _sparks[i]->SetColor(color);
    }
}

void GachaBurst::OnDestroy() {
    // The tween and the closing callback hold a raw this, so the sequence must not run on after
    // the component is gone.
    if (_sequence) _sequence->Kill(false);
}

} // namespace Brimhold::UI
