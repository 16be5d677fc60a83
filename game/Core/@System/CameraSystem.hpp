#pragma once
#include "Core/@System/SystemBase.hpp"
#include "core/Ref.hpp"
#include "core/Vec2.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <memory>
#include <optional>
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
    Engine::Task<void> FocusOn(Engine::Node* target, float zoomSize, float zoomDuration, float followLerp);
    Engine::Task<void> Release(float duration);

    // One step of the follow loop: the desired camera point for a target, kept inside the saved view.
    static Engine::Vec2 ClampIntoSavedView(Engine::Vec2 target, Engine::Vec2 savedPosition, float savedSize,
                                           float size, float aspect);

private:
    Engine::Task<void> FollowLoopAsync(float followLerp, Engine::CancellationToken token);
    static void Stop(std::shared_ptr<Engine::Tween>& tween);

    Engine::Ref<Engine::Camera2D> _camera;
    std::shared_ptr<Engine::Tween> _shakeTween;
    std::mt19937 _shakeRng{0x5a4e};
    std::shared_ptr<Engine::Tween> _zoomTween;
    std::shared_ptr<Engine::Tween> _moveTween;
    std::optional<Engine::CancellationSource> _focusCts;
    Engine::Ref<Engine::Node> _focusTarget;
    Engine::Vec2 _savedPosition{};
    float _savedSize = BaseOrthographicSize;
};

} // namespace Brimhold
