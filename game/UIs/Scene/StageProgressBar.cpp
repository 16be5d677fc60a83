/*
 * Turns the stage's phase index into marker and fill positions on a track centred on x = 0. Build
 * lays out the nodes and hands over the parts and distances; Awake derives the two ends of the
 * track from them and subscribes to wave and phase starts. Each of those events runs Refresh,
 * which either walks the hero marker to its phase's place or, on the last phase, starts the
 * looping clash. Both tweens write the hero marker's x, so one is killed before the other starts.
 */
#include "UIs/Scene/StageProgressBar.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "tween/Ease.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

StageProgressBar& StageProgressBar::Build(Engine::Node& parent, float width, float height) {
    Engine::UiBuilder ui(parent);
    Engine::Node& back = ui.Image("RECT_Background", UiRect::At(Anchor::Center, {}, {width, height}),
                                  UIKit::Common("Bar_Back"));
    Engine::UiBuilder onBack = ui.Under(back);
    // Stretched vertically, pinned left: its width is the right offset, so the pivot sits on the left.
    Engine::Node& fill = onBack.Image("RECT_Fill", UiRect::Inset(4, 4, 4, 4), UIKit::Common("Bar_Fill"));
    auto* fillRect = fill.GetComponent<Engine::RectTransform>();
    fillRect->SetAnchorMin({0.0f, 0.0f});
    fillRect->SetAnchorMax({0.0f, 1.0f});
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetAnchoredPosition({0.0f, 0.0f});
    const float marker = height * 2.2f;
    Engine::Node& boss = onBack.Image("RECT_Boss", UiRect::At(Anchor::Center, {}, {marker, marker}),
                                      UIKit::Common("Button_Round_Gray"));
    Engine::Node& bossIcon = ui.Under(boss).Image("IMG_Boss", UiRect::Inset(10, 10, 10, 10),
                                                  UIKit::Sprite("Sprites/UIs/Icon/Boss"));
    Engine::Node& duck = onBack.Image("RECT_Duck", UiRect::At(Anchor::Center, {}, {marker, marker}),
                                      UIKit::Common("Button_Round_Blue"));
    ui.Under(duck).Image("IMG_Hero", UiRect::Inset(10, 10, 10, 10), UIKit::Sprite("Sprites/UIs/Hud/Profile"));
    for (Engine::Node* n : {&boss, &bossIcon, &duck})
        n->GetComponent<Engine::Image>()->SetRaycastTarget(false);

    auto& bar = back.AddComponent<StageProgressBar>();
    // The braces fill Parts in declaration order. Neighbouring members share a type, so a swapped
    // pair would still compile; of the two sprites, the first is shown on ordinary waves and the
    // second on the last wave.
    bar.SetParts({back.GetComponent<Engine::RectTransform>(), fillRect,
                  duck.GetComponent<Engine::RectTransform>(), boss.GetComponent<Engine::RectTransform>(),
                  bossIcon.GetComponent<Engine::Image>(), UIKit::Sprite("Sprites/UIs/Icon/Boss"),
                  UIKit::Sprite("Sprites/UIs/Hud/BossSkip")});
    // With a height of 40 the markers are 88 wide, the offset is 36 and the gap 70.4. The resting
    // markers then overlap by 17.6, and at the widest point of the default clash their centres are
    // 94.4 apart, clear of each other.
    bar.SetOffset(height * 0.9f);
    bar.SetClashGap(marker * 0.8f);
    return bar;
}

// With a background 600 wide and an offset of 36, the hero marker's centre runs from -264 to 264.
// The ends are computed only here, so the parts and the offset have to be set beforehand.
void StageProgressBar::Awake() {
    _halfWidth = _parts.background ? _parts.background->LocalSize().x * 0.5f : 0.0f;
    _endX = _halfWidth - _offset;
    _startX = _offset - _halfWidth;
    _bossBaseX = _endX;
    PlaceBoss(_endX);
    PlaceDuck(_startX);
    auto& stage = SystemRegistry::Get<StageSystem>();
    _subscriptions.push_back(stage.OnWaveStarted.SubscribeScoped([this] { Refresh(); }));
    _subscriptions.push_back(stage.OnPhaseStarted.SubscribeScoped([this] { Refresh(); }));
    // The events report only later starts; this call shows the phase already under way.
    Refresh();
}

void StageProgressBar::OnDestroy() {
    if (_duckTween) _duckTween->Kill();
    StopClash();
    _subscriptions.clear();
}

void StageProgressBar::PlaceDuck(float x) {
    if (_parts.duck) _parts.duck->SetAnchoredPosition({x, _parts.duck->AnchoredPosition().y});
    // The fill follows the hero: its right edge lies `_offset` beyond the marker's centre (under it).
    if (_parts.fill) {
        // With the same numbers the fill is 72 wide at -264 and the full 600 at 264; the clamp
        // keeps it within the background for x beyond either end.
        const float width = std::clamp(x + _offset + _halfWidth, 0.0f, 2.0f * _halfWidth);
        _parts.fill->SetSizeDelta({width, _parts.fill->SizeDelta().y});
    }
}

void StageProgressBar::PlaceBoss(float x) {
    if (_parts.boss) _parts.boss->SetAnchoredPosition({x, _parts.boss->AnchoredPosition().y});
}

void StageProgressBar::Refresh() {
    const auto& stage = SystemRegistry::Get<StageSystem>();
    if (_parts.bossImage) _parts.bossImage->SetSprite(stage.IsLastWave() ? _parts.bossSprite : _parts.elite);
    const int count = stage.PhaseCount();
    const int index = stage.PhaseIndex();
    // An index past the end also counts as the last phase. A count of 0 does not, and sends the
    // hero marker to the start.
    if (count > 0 && index >= count - 1) {
        if (_duckTween) _duckTween->Kill();
        _duckTween.reset();
        PlaceDuck(_endX - _clashGap);
        StartClash();
        return;
    }
    StopClash();
    // Five phases at index 2 give 2/4, the middle of the track. The test on count keeps the
    // divisor above zero.
    const float ratio = count >= 2 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    MoveDuckTo(_startX + std::clamp(ratio, 0.0f, 1.0f) * (_endX - _startX));
}

void StageProgressBar::MoveDuckTo(float x) {
    // Starting from the marker's present place keeps a phase change in mid-walk from making it
    // jump.
    const float from = _parts.duck ? _parts.duck->AnchoredPosition().x : _startX;
    auto sequence = TweenUtil::Restart(_duckTween, *this);
    sequence->SetUnscaled(true);
    sequence->Append(Engine::Tween::Value(from, x, _moveDuration, [this](float v) { PlaceDuck(v); }));
}

void StageProgressBar::StartClash() {
    // Further events during the last phase leave the running loop alone.
    if (_clashing) return;
    _clashing = true;
    PlaceBoss(_bossBaseX);
    // One looping tween drives both halves (apart, then together): sequences do not loop.
    const float duckRest = _endX - _clashGap;
    auto tween = Engine::Tween::Value(0.0f, 2.0f, 2.0f * _clashDuration, [this, duckRest](float phase) {
        const bool apart = phase < 1.0f;
        const float t = apart ? phase : phase - 1.0f;
        // Each half is eased by itself, which is why the tween stays linear: with an offset of 12,
        // both markers are 9 units out at phase 0.5 and 3 units out at phase 1.5.
        const float eased = Engine::Evaluate(Engine::Ease::OutQuad, t);
        const float away = (apart ? eased : 1.0f - eased) * _clashOffset;
        PlaceDuck(duckRest - away);
        PlaceBoss(_bossBaseX + away);
    });
    tween->SetEase(Engine::Ease::Linear).SetUnscaled(true).SetLoops(-1).SetLink(*this);
    _clashSeq = tween;
}

void StageProgressBar::StopClash() {
    if (_clashSeq) _clashSeq->Kill();
    _clashSeq.reset();
    // The boss marker is put back only if a clash was running. The hero marker stays where the
    // clash left it, and MoveDuckTo walks on from there.
    if (!_clashing) return;
    _clashing = false;
    PlaceBoss(_bossBaseX);
}

} // namespace Brimhold::UI
