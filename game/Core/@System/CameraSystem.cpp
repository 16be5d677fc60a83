#include "Core/@System/CameraSystem.hpp"
#include "render/Camera2D.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "tween/NodeTweens.hpp"
#include "tween/ShakePath.hpp"
#include "tween/Tween.hpp"
#include <algorithm>
#include <cmath>

namespace Brimhold {

namespace {
// The game's screen is always the 9:19 frame, whatever the window's shape.
constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 2280;
} // namespace

Engine::Camera2D* CameraSystem::Main() {
    if (!_camera) _camera.Reset(Engine::Camera2D::Main());
    return _camera.Get();
}

float CameraSystem::OrthographicSizeFor(int screenWidth, int screenHeight) {
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return BaseOrthographicSize * ReferenceAspect / aspect;
}

void CameraSystem::ApplyResolution() { ApplyResolution(kFrameWidth, kFrameHeight); }

void CameraSystem::ApplyResolution(int screenWidth, int screenHeight) {
    Engine::Camera2D* camera = Main();
    if (!camera || screenWidth <= 0 || screenHeight <= 0) return; // a minimised window has no aspect
    camera->SetOrthographicSize(OrthographicSizeFor(screenWidth, screenHeight));
}

void CameraSystem::Stop(std::shared_ptr<Engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween.reset();
}

void CameraSystem::Shake(float duration, float strength) {
    Engine::Camera2D* camera = Main();
    if (!camera) return;
    if (_shakeTween) _shakeTween->Complete();
    // The shake's own generator: shaking the camera never moves the game's random numbers.
    auto path =
        std::make_shared<Engine::ShakePath>(duration, strength, ShakeVibrato, ShakeRandomness, _shakeRng);
    Engine::Ref<Engine::Node> ref(&camera->GetNode());
    const Engine::Vec2 rest = camera->GetNode().LocalPosition();
    _shakeTween = Engine::Tween::Value(0.0f, 1.0f, duration, [ref, rest, path](float t) {
        if (Engine::Node* n = ref.Get()) n->SetLocalPosition(rest + path->At(t * path->Duration()));
    });
    _shakeTween->SetEase(Engine::Ease::Linear).SetLink(camera->GetNode());
}

Engine::Vec2 CameraSystem::ClampIntoSavedView(Engine::Vec2 target, Engine::Vec2 saved, float savedSize,
                                              float size, float aspect) {
    // The lower bound is tested first, so inverted bounds (a view larger than the saved one) pick it.
    const auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    const float xLo = saved.x - savedSize * aspect + size * aspect;
    const float xHi = saved.x + savedSize * aspect - size * aspect;
    const float yLo = saved.y - savedSize + size;
    const float yHi = saved.y + savedSize - size;
    return {clamp(target.x, xLo, xHi), clamp(target.y, yLo, yHi)};
}

Engine::Task<void> CameraSystem::FollowLoopAsync(float followLerp, Engine::CancellationToken token) {
    const float t = std::clamp(followLerp, 0.0f, 1.0f);
    while (!token.IsCancellationRequested()) {
        Engine::Camera2D* camera = _camera.Get();
        Engine::Node* target = _focusTarget.Get();
        if (!camera || !target) co_return;
        const Engine::Vec2 view = camera->ViewSize();
        const float aspect = view.y > 0 ? view.x / view.y : ReferenceAspect;
        const Engine::Vec2 desired = ClampIntoSavedView(target->Position(), _savedPosition, _savedSize,
                                                        camera->OrthographicSize(), aspect);
        Engine::Node& node = camera->GetNode();
        node.SetPosition(Engine::Vec2::Lerp(node.Position(), desired, t));
        co_await Engine::NextFrame(token);
    }
}

Engine::Task<void> CameraSystem::FocusOn(Engine::Node* target, float zoomSize, float zoomDuration,
                                         float followLerp) {
    Engine::Camera2D* camera = Main();
    if (!camera || !target) co_return;
    // A focus over a focus keeps the field's view, so the release always returns to it.
    if (!_focusCts) {
        _savedPosition = camera->GetNode().Position();
        _savedSize = camera->OrthographicSize();
    }
    _focusTarget.Reset(target);
    if (_focusCts) _focusCts->Cancel();
    _focusCts.emplace();
    FollowLoopAsync(followLerp, _focusCts->Token()).Forget();
    Stop(_zoomTween);
    Engine::Ref<Engine::Camera2D> ref(camera);
    _zoomTween = Engine::Tween::Value(camera->OrthographicSize(), zoomSize, zoomDuration, [ref](float size) {
        if (auto* c = ref.Get()) c->SetOrthographicSize(size);
    });
    _zoomTween->SetUnscaled(true).SetLink(*camera);
    co_await Engine::Delay(zoomDuration, Engine::Clock::Real);
}

Engine::Task<void> CameraSystem::Release(float duration) {
    Engine::Camera2D* camera = Main();
    if (!camera) co_return;
    if (_focusCts) _focusCts->Cancel();
    _focusCts.reset();
    _focusTarget.Reset();
    Stop(_zoomTween);
    Stop(_moveTween);
    Engine::Ref<Engine::Camera2D> ref(camera);
    _zoomTween = Engine::Tween::Value(camera->OrthographicSize(), _savedSize, duration, [ref](float size) {
        if (auto* c = ref.Get()) c->SetOrthographicSize(size);
    });
    _zoomTween->SetUnscaled(true).SetLink(*camera);
    const Engine::Vec2 from = camera->GetNode().Position();
    const Engine::Vec2 to = _savedPosition;
    _moveTween = Engine::Tween::Value(0.0f, 1.0f, duration, [ref, from, to](float t) {
        if (auto* c = ref.Get()) c->GetNode().SetPosition(Engine::Vec2::Lerp(from, to, t));
    });
    _moveTween->SetUnscaled(true).SetLink(*camera);
    co_await Engine::Delay(duration, Engine::Clock::Real);
}

} // namespace Brimhold
