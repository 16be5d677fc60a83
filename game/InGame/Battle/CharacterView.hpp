#pragma once
#include "InGame/Battle/HitContext.hpp"
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include <functional>
#include <memory>

namespace Engine {
class Skeleton;
class SkeletonRenderer;
} // namespace Engine

namespace Brimhold {

// One character in the window: the model's posed skeleton drawn by a sibling SkeletonRenderer, a
// hit-point bar with its white trail, the white hit flash and the death fade. It reads the model
// and never changes it; pooled views are reset by Bind, so no pending fade survives a reuse.
class CharacterView : public Engine::Renderer2D {
public:
    static constexpr float FlashDuration = 0.08f;
    static constexpr float FlashFade = 0.25f;
    static constexpr float WhiteDelay = 0.4f;
    static constexpr float WhiteDuration = 0.3f;
    static constexpr float DeathFade = 0.75f;

    void Awake() override;
    // `pose` gives the model's skeleton each step (null while the entity has no rig).
    void Bind(std::function<const Engine::Skeleton*()> pose, std::function<Engine::Vec2()> position,
              float maxHp, bool showBar);
    void Unbind();
    void Tick(float dt);

    void SetHp(float hp);
    void SetMaxHp(float maxHp, float hp);
    void Flash();
    // The entity is gone: the view plays the rig's "die" clip on a skeleton of its own and fades.
    void BeginDeath();
    bool IsDying() const { return _dying; }
    bool DeathFinished() const { return _dying && _deathElapsed >= DeathFade; }

    float Opacity() const;
    float FlashAmount() const;
    float BarFill() const { return _maxHp > 0.0f ? _hp / _maxHp : 0.0f; }
    float BarWhite() const { return _maxHp > 0.0f ? _white / _maxHp : 0.0f; }
    bool BarVisible() const { return _showBar && _hp < _maxHp && _hp > 0.0f; }
    Engine::SkeletonRenderer& Skin() const { return *_skin; }

    // −2 × round-half-even(100·y): lower characters draw in front.
    static int SortingOrder(float y);

    void Draw(Engine::DrawContext& context, const Engine::Camera2D& camera) override;

private:
    void FollowPose();

    Engine::SkeletonRenderer* _skin = nullptr;
    std::function<const Engine::Skeleton*()> _pose;
    std::function<Engine::Vec2()> _position;
    const Engine::Skeleton* _drawn = nullptr;
    bool _showBar = false;
    float _maxHp = 0.0f, _hp = 0.0f, _white = 0.0f;
    float _whiteWait = 0.0f, _whiteFrom = 0.0f, _whiteElapsed = WhiteDuration;
    float _flashElapsed = FlashDuration + FlashFade;
    bool _dying = false;
    float _deathElapsed = 0.0f;
    float _barHeight = 1.4f;
};

} // namespace Brimhold
