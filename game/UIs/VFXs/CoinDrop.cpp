/*
 * Animates a fixed set of coin images that Build creates once and Play reuses. Play resets the
 * coins and puts one flight per coin into a single sequence, which hides them all at its end.
 * Disabling the component cuts the sequence short and hides them as well.
 */
#include "UIs/VFXs/CoinDrop.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "scene/Node.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <cmath>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

constexpr float CoinSize = 56.0f;

// Where coin i lands, fanned out above the centre.
Engine::Vec2 Landing(int i) {
    // The angles run from 0.35 to 2.79 radians, so coin 0 lands near (141, 61) and coin 5 near
    // (-141, 61). CoinCount has to be at least 2, or the divisor is zero.
    const float angle = 0.35f + 2.44f * static_cast<float>(i) / static_cast<float>(CoinDrop::CoinCount - 1);
    return {std::cos(angle) * 150.0f, std::sin(angle) * 90.0f + 30.0f};
}

} // namespace

CoinDrop& CoinDrop::Build(Engine::Node& parent, Engine::Vec2 position) {
    Engine::UiBuilder outer(parent);
    Engine::Node& root = outer.Empty("VFX_CoinDrop", UiRect::At(Anchor::TopLeft, position, {10, 10}));
    // The root stays inactive until every coin is created and stored.
    root.SetActive(false);
    Engine::UiBuilder ui(root);
    auto& drop = root.AddComponent<CoinDrop>();
    const auto coin = CurrencyIcon::Of(Enums::ECurrencyType::Gold);
    for (int i = 0; i < CoinCount; ++i) {
        Engine::Node& node = ui.Image("IMG_Coin_" + std::to_string(i),
                                      UiRect::At(Anchor::Center, {}, {CoinSize, CoinSize}), coin);
        auto* image = node.GetComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
        node.SetActive(false);
        drop._coins.push_back(image);
    }
    root.SetActive(true);
    return drop;
}

void CoinDrop::Play() {
    auto sequence = TweenUtil::Restart(_sequence, *this);
    for (int i = 0; i < static_cast<int>(_coins.size()); ++i) {
        Engine::Image* coin = _coins[static_cast<std::size_t>(i)];
        auto* rect = coin->GetNode().GetComponent<Engine::RectTransform>();
        // An earlier burst may have been cut off in mid-flight, so visibility, alpha and position
        // are all set anew.
        coin->GetNode().SetActive(true);
        coin->SetAlpha(1.0f);
        rect->SetAnchoredPosition({});
        const Engine::Vec2 to = Landing(i);
        // Out along an arc (a parabola over the straight line), then fading through the last third.
        auto flight = Engine::Tween::Value(0.0f, 1.0f, Duration, [coin, rect, to](float t) {
            // The lift is 0 at both ends and 60 at t = 0.5, so the coin still lands exactly on its
            // target.
            const float lift = 4.0f * t * (1.0f - t) * 60.0f;
            rect->SetAnchoredPosition({to.x * t, to.y * t + lift});
            coin->SetAlpha(t < 0.66f ? 1.0f : (1.0f - t) / 0.34f);
        });
        // The ease bends t itself: t passes 0.66 after about 0.29 of the 0.7 seconds, so the fade
        // takes up more than half of the flight time.
        flight->SetEase(Engine::Ease::OutQuad);
        // The starts are 0.03 seconds apart; with six coins the last one sets off at 0.15 and
        // lands at 0.85.
        sequence->Insert(0.03f * static_cast<float>(i), flight);
    }
    sequence->AppendCallback([this] { Hide(); });
}

bool CoinDrop::IsPlaying() const { return _sequence && _sequence->IsActive(); }

void CoinDrop::OnDisable() {
    // The killed sequence no longer reaches its closing callback, so Hide is called directly
    // below.
    if (_sequence) _sequence->Kill(false);
    _sequence.reset();
    Hide();
}

void CoinDrop::Hide() {
    for (Engine::Image* coin : _coins) coin->GetNode().SetActive(false);
}

} // namespace Brimhold::UI
