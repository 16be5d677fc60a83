#pragma once
#include "InGame/Battle/HitContext.hpp"
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include "tween/ShakePath.hpp"
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace Engine {
class RigData;
class Sprite;
class Skeleton;
class SkeletonRenderer;
} // namespace Engine

namespace Brimhold {

class IBattleTarget;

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
    // The bar shakes on every hit that takes hp: 0.2 s, 8 reference pixels, 10 turns a second.
    static constexpr float ShakeDuration = 0.2f;
    static constexpr float ShakeStrength = 8.0f;
    static constexpr float ShakeVibrato = 10.0f;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr float BarWidth = 1.0f; // world units at scale 1

    void Awake() override;
    // `pose` gives the model's skeleton each step (null while the entity has no rig).
    void Bind(std::function<const Engine::Skeleton*()> pose, std::function<Engine::Vec2()> position,
              float maxHp, bool showBar);
    void Unbind();
    void Tick(float dt);

    void SetHp(float hp);
    void SetMaxHp(float maxHp, float hp);
    void Flash();
    // Tier dress: the bar's width scale (elite 1.5, boss 2) and the badge beside it (none: hidden).
    void SetBarScale(float scale) { _barScale = scale; }
    float BarScale() const { return _barScale; }
    void SetBadge(std::shared_ptr<Engine::Sprite> badge) { _badge = std::move(badge); }
    const std::shared_ptr<Engine::Sprite>& Badge() const { return _badge; }
    // The bar's shake offset now, in reference pixels (zero at rest).
    Engine::Vec2 BarShake() const;
    void SetSeed(std::uint32_t seed) { _rng.seed(seed); }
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
    // The rig it drew last (kept while pooled): its sprites are of that rig.
    const Engine::RigData* LastRig() const { return _lastRig; }
    // The entity whose hits it shows (its hit texts float from there); none once unbound.
    void SetHitTarget(const IBattleTarget* target) { _hitTarget = target; }
    const IBattleTarget* HitTarget() const { return _hitTarget; }

    // −2 × round-half-even(100·y): lower characters draw in front.
    static int SortingOrder(float y);

    void Draw(Engine::DrawContext& context, const Engine::Camera2D& camera) override;

private:
    void FollowPose();
    std::shared_ptr<Engine::Skeleton> FallSkeleton(const std::shared_ptr<const Engine::RigData>& rig);

    Engine::SkeletonRenderer* _skin = nullptr;
    std::function<const Engine::Skeleton*()> _pose;
    std::function<Engine::Vec2()> _position;
    const Engine::Skeleton* _drawn = nullptr;
    const Engine::RigData* _lastRig = nullptr;
    const IBattleTarget* _hitTarget = nullptr;
    std::vector<std::shared_ptr<Engine::Skeleton>> _falls;
    bool _showBar = false;
    float _maxHp = 0.0f, _hp = 0.0f, _white = 0.0f;
    float _whiteWait = 0.0f, _whiteFrom = 0.0f, _whiteElapsed = WhiteDuration;
    float _flashElapsed = FlashDuration + FlashFade;
    bool _dying = false;
    float _deathElapsed = 0.0f;
    float _barHeight = 1.4f;
    float _barScale = 1.0f;
    std::shared_ptr<Engine::Sprite> _badge;
    std::mt19937 _rng{0xba5};
    Engine::ShakePath _shake; // kept and restarted in place
    bool _shaking = false;
    float _shakeElapsed = 0.0f;
};

} // namespace Brimhold
