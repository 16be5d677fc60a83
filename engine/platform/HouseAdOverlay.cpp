/*
 * Shows a full-screen ad that counts down in real time, grants a reward once at zero and then lets
 * the player close it. Open creates a canvas, attaches the component and calls Build, which makes
 * the widgets and runs the first Update to start the clock. Later Updates drain the remaining time
 * and swap the skip button for the close button. Both buttons end in Close, so the closed callback
 * runs either way and is not told whether the reward was earned.
 */
#include "platform/HouseAdOverlay.hpp"
#include "app/Time.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {
// Above every screen and popup of the game.
constexpr int OverlaySortingOrder = 32000;
} // namespace

HouseAdOverlay::HouseAdOverlay(double countdownSeconds, std::function<void()> onReward,
                               std::function<void()> onClosed)
    : _remaining(countdownSeconds), _onReward(std::move(onReward)), _onClosed(std::move(onClosed)) {}

HouseAdOverlay& HouseAdOverlay::Open(Node& parent, double countdownSeconds, std::function<void()> onReward,
                                     std::function<void()> onClosed) {
    Node& canvas = UiBuilder::Canvas(parent, "HouseAd", OverlaySortingOrder);
    auto& overlay =
        canvas.AddComponent<HouseAdOverlay>(countdownSeconds, std::move(onReward), std::move(onClosed));
    // With a countdown of zero or less, the reward callback runs inside this call, before the
    // caller has the reference.
    overlay.Build();
    return overlay;
}

void HouseAdOverlay::Build() {
    UiBuilder ui(GetNode());
    // The panel catches every pointer, so the game beneath cannot be played during the ad.
    Node& panel = ui.Panel("IMG_Back", UiRect::Fill(), Color::Rgb255(16, 14, 22, 250));
    UiBuilder in = ui.Under(panel);
    in.Label("LBL_Title", UiRect::At(Anchor::Center, {0, 260}, {960, 140}), "브림홀드 대장간", 84,
             Color::Rgb255(255, 200, 90));
    in.Label("LBL_Pitch", UiRect::At(Anchor::Center, {0, 100}, {960, 120}),
             "광고를 끝까지 보면 보상을 받습니다", 44);
    _countdown = in.Label("LBL_Countdown", UiRect::At(Anchor::Center, {0, -80}, {600, 140}), "", 96)
                     .GetComponent<Label>();
    _skip = &in.Button("BTN_Skip", UiRect::At(Anchor::TopRight, {-40, -60}, {240, 110}),
                       Color::Rgb255(70, 70, 80), "건너뛰기");
    _close = &in.Button("BTN_Close", UiRect::At(Anchor::Center, {0, -300}, {420, 150}),
                        Color::Rgb255(70, 92, 140), "닫기");
    _close->SetActive(false);
    _skip->GetComponent<Button>()->AddClickListener([this] { Close(); });
    _close->GetComponent<Button>()->AddClickListener([this] { Close(); });
    // Fills in the countdown text and records the starting time, so no frame shows an empty label.
    Update(0.0f);
}

void HouseAdOverlay::Update(float /*dt*/) {
    // Real time: the game speed must not shorten the ad.
    const double now = Time::RealtimeSinceStartup();
    // A negative _lastReal marks the first call, which has no earlier time to subtract. Opened at
    // 100.0 with 5 seconds, an update at 101.3 leaves 3.7, shown as "4" because the label rounds
    // up.
    if (_lastReal >= 0.0) _remaining = std::max(0.0, _remaining - (now - _lastReal));
    _lastReal = now;
    if (_countdown)
        _countdown->SetText(_rewarded ? "보상 획득!"
                                      : std::to_string(static_cast<int>(std::ceil(_remaining))));
    if (_rewarded || _remaining > 0.0) return;
    // Set before the callback so that later updates stop at the check above and the reward is
    // granted once.
    _rewarded = true;
    if (_countdown) _countdown->SetText("보상 획득!");
    if (_skip) _skip->SetActive(false);
    if (_close) _close->SetActive(true);
    if (_onReward) _onReward();
}

void HouseAdOverlay::Close() {
    if (_closed) return;
    _closed = true;
    // Moved to a local because destroying the node may end this object's life; nothing after
    // Destroy touches a member.
    auto onClosed = std::move(_onClosed);
    GetNode().Destroy();
    if (onClosed) onClosed();
}

} // namespace Engine
