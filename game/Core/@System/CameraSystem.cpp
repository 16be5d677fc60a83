#include "Core/@System/CameraSystem.hpp"
#include "platform/Log.hpp"
#include "render/Camera2D.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "tween/NodeTweens.hpp"
#include "tween/ShakePath.hpp"
#include "tween/Tween.hpp"
#include "tween/TweenManager.hpp"
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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
    if (tween) tween->Kill(false); // kept to be restarted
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

CameraSystem::~CameraSystem() {
    if (_idleLoop) _idleLoop.destroy();
}

// One step toward the target; false (and the loop sleeps) once released or the target is gone.
bool CameraSystem::FollowStep() {
    if (!_following) return false;
    Engine::Camera2D* camera = _camera.Get();
    Engine::Node* target = _focusTarget.Get();
    if (!camera || !target) {
        _following = false;
        return false;
    }
    const Engine::Vec2 view = camera->ViewSize();
    const float aspect = view.y > 0 ? view.x / view.y : ReferenceAspect;
    const Engine::Vec2 desired = ClampIntoSavedView(target->Position(), _savedPosition, _savedSize,
                                                    camera->OrthographicSize(), aspect);
    Engine::Node& node = camera->GetNode();
    node.SetPosition(Engine::Vec2::Lerp(node.Position(), desired, _followLerp));
    return true;
}

Engine::Task<void> CameraSystem::FollowLoopAsync() {
    for (;;) {
        co_await FocusWait{*this};
        try {
            while (FollowStep()) co_await Engine::NextFrame();
        } catch (const Engine::OperationCanceledException&) {
            _following = false; // the frame loop shut down under it
        } catch (const std::exception& e) {
            _following = false;
            Engine::Log::Error(std::string("Camera follow stopped: ") + e.what());
        }
    }
}

// The zoom and move tweens are kept and restarted (a boss comes every few waves). Each plays
// 0..1 into its own lerp, which gives the same values a tween from..to did.
Engine::Tween& CameraSystem::Kept(std::shared_ptr<Engine::Tween>& tween, Apply apply) {
    if (!tween) tween = Engine::Tween::Value(0.0f, 1.0f, 0.0f, [this, apply](float t) { (this->*apply)(t); });
    return *tween;
}

void CameraSystem::Play(Engine::Tween& tween, float duration, const Engine::Camera2D& camera) {
    // Last in the manager's list, where a new tween would be: it runs after those started before.
    if (Engine::TweenManager::HasCurrent()) Engine::TweenManager::Current().Remove(tween.shared_from_this());
    tween.SetDuration(duration).SetUnscaled(true).SetLink(camera);
    tween.Restart();
}

void CameraSystem::Zoom(float from, float to, float duration, const Engine::Camera2D& camera) {
    _zoomFrom = from;
    _zoomTo = to;
    Play(Kept(_zoomTween, &CameraSystem::ApplyZoom), duration, camera);
}

void CameraSystem::ApplyZoom(float t) {
    if (auto* c = _camera.Get()) c->SetOrthographicSize(_zoomFrom + (_zoomTo - _zoomFrom) * t);
}

void CameraSystem::ApplyMove(float t) {
    if (auto* c = _camera.Get()) c->GetNode().SetPosition(Engine::Vec2::Lerp(_moveFrom, _moveTo, t));
}

bool CameraSystem::BeginFocus(Engine::Node* target, float zoomSize, float zoomDuration, float followLerp) {
    Engine::Camera2D* camera = Main();
    if (!camera || !target) return false;
    // A focus over a focus keeps the field's view, so the release always returns to it.
    if (!_focused) {
        _savedPosition = camera->GetNode().Position();
        _savedSize = camera->OrthographicSize();
    }
    _focused = true;
    _focusTarget.Reset(target);
    _followLerp = std::clamp(followLerp, 0.0f, 1.0f);
    _following = true;
    if (!_loopStarted) {
        _loopStarted = true;
        FollowLoopAsync().Forget();
    }
    // The first step is taken now, as a new loop's would be; an awake loop goes on next frame.
    if (_idleLoop)
        std::exchange(_idleLoop, {}).resume();
    else
        FollowStep();
    Stop(_zoomTween);
    Zoom(camera->OrthographicSize(), zoomSize, zoomDuration, *camera);
    return true;
}

Engine::Task<void> CameraSystem::FocusOn(Engine::Node* target, float zoomSize, float zoomDuration,
                                         float followLerp) {
    if (!BeginFocus(target, zoomSize, zoomDuration, followLerp)) co_return;
    co_await Engine::Delay(zoomDuration, Engine::Clock::Real);
}

bool CameraSystem::BeginRelease(float duration) {
    Engine::Camera2D* camera = Main();
    if (!camera) return false;
    _focused = false;
    _following = false;
    _focusTarget.Reset();
    Stop(_zoomTween);
    Stop(_moveTween);
    Zoom(camera->OrthographicSize(), _savedSize, duration, *camera);
    _moveFrom = camera->GetNode().Position();
    _moveTo = _savedPosition;
    Play(Kept(_moveTween, &CameraSystem::ApplyMove), duration, *camera);
    return true;
}

Engine::Task<void> CameraSystem::Release(float duration) {
    if (!BeginRelease(duration)) co_return;
    co_await Engine::Delay(duration, Engine::Clock::Real);
}

} // namespace Brimhold
