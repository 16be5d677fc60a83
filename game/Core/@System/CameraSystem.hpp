#pragma once
#include "Core/@System/SystemBase.hpp"
#include "core/Ref.hpp"
#include "core/Vec2.hpp"
#include "task/Task.hpp"
#include <coroutine>
#include <memory>
#include <random>

namespace Engine {
class Camera2D;
class Node;
class Tween;
} // namespace Engine

namespace Brimhold {

// The main orthographic camera: fitted so the visible width is the same on every screen,
// shaken for heavy hits, and zoomed onto a target (a boss's entrance) and back.
class CameraSystem : public SystemBase {
public:
    static constexpr float ReferenceAspect = 0.47368422f;
    static constexpr float BaseOrthographicSize = 10.0f;

    CameraSystem() = default;
    CameraSystem(const CameraSystem&) = delete;
    CameraSystem& operator=(const CameraSystem&) = delete;
    ~CameraSystem() override;
    void Init() override {}

    // The main camera, looked up again once the cached one is gone.
    Engine::Camera2D* Main();

    // Fits the camera to the game's screen (the letterboxed 9:19 frame).
    void ApplyResolution();
    // Fits it to a screen of that size; a screen without area leaves the camera as it was.
    void ApplyResolution(int screenWidth, int screenHeight);
    static float OrthographicSizeFor(int screenWidth, int screenHeight);

    static constexpr float ShakeVibrato = 10.0f;    // turns per second
    static constexpr float ShakeRandomness = 90.0f; // degrees
    void Shake(float duration, float strength);
    // Both complete when the zoom has run its time; Begin... start the same without a task to await
    // (false without a camera), which is what the fight uses on every boss.
    Engine::Task<void> FocusOn(Engine::Node* target, float zoomSize, float zoomDuration, float followLerp);
    Engine::Task<void> Release(float duration);
    bool BeginFocus(Engine::Node* target, float zoomSize, float zoomDuration, float followLerp);
    bool BeginRelease(float duration);

    // One step of the follow loop: the desired camera point for a target, kept inside the saved view.
    static Engine::Vec2 ClampIntoSavedView(Engine::Vec2 target, Engine::Vec2 savedPosition, float savedSize,
                                           float size, float aspect);

private:
    // Parks the follow loop until a focus begins; the focus resumes it at once.
    struct FocusWait {
        CameraSystem& system;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { system._idleLoop = h; }
        void await_resume() const noexcept {}
    };
    Engine::Task<void> FollowLoopAsync();
    bool FollowStep();
    static void Stop(std::shared_ptr<Engine::Tween>& tween);
    using Apply = void (CameraSystem::*)(float);
    Engine::Tween& Kept(std::shared_ptr<Engine::Tween>& tween, Apply apply);
    static void Play(Engine::Tween& tween, float duration, const Engine::Camera2D& camera);
    void Zoom(float from, float to, float duration, const Engine::Camera2D& camera);
    void ApplyZoom(float t);
    void ApplyMove(float t);

    Engine::Ref<Engine::Camera2D> _camera;
    std::shared_ptr<Engine::Tween> _shakeTween;
    std::mt19937 _shakeRng{0x5a4e};
    std::shared_ptr<Engine::Tween> _zoomTween;
    std::shared_ptr<Engine::Tween> _moveTween;
    float _zoomFrom = 0.0f, _zoomTo = 0.0f;
    Engine::Vec2 _moveFrom{}, _moveTo{};
    // One follow loop for the process, asleep between focuses: a boss focus starts no coroutine.
    bool _loopStarted = false;
    std::coroutine_handle<> _idleLoop;
    bool _focused = false;   // the field's view is saved until the release
    bool _following = false; // the loop moves the camera each frame
    float _followLerp = 1.0f;
    Engine::Ref<Engine::Node> _focusTarget;
    Engine::Vec2 _savedPosition{};
    float _savedSize = BaseOrthographicSize;
};

} // namespace Brimhold
