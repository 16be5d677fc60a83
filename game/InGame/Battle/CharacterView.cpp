#include "InGame/Battle/CharacterView.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "anim/Skeleton.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "assets/Resources.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "render/DrawQuad.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>

namespace Brimhold {

namespace {
// Rig sprites come from the game's cache: every spawn binds a view to a rig again.
std::shared_ptr<Engine::Sprite> CachedSprite(const std::string& path) {
    if (SystemRegistry::Has<ResourceSystem>())
        return SystemRegistry::Get<ResourceSystem>().Load<Engine::Sprite>(path);
    return Engine::Resources::HasCurrent() ? Engine::Resources::Current().Load<Engine::Sprite>(path)
                                           : nullptr;
}
} // namespace

void CharacterView::Awake() {
    _skin = GetNode().GetComponent<Engine::SkeletonRenderer>();
    if (!_skin) _skin = &GetNode().AddComponent<Engine::SkeletonRenderer>();
    _skin->SetSpriteSource(&CachedSprite);
}

int CharacterView::SortingOrder(float y) {
    return -2 * static_cast<int>(std::nearbyint(y * 100.0f)); // default rounding: halves to even
}

void CharacterView::Bind(std::function<const Engine::Skeleton*()> pose,
                         std::function<Engine::Vec2()> position, float maxHp, bool showBar) {
    _pose = std::move(pose);
    _position = std::move(position);
    _drawn = nullptr;
    _skin->SetSkeleton(nullptr);
    _showBar = showBar;
    _maxHp = _hp = _white = maxHp;
    _whiteWait = 0.0f;
    _whiteElapsed = WhiteDuration;
    _flashElapsed = FlashDuration + FlashFade;
    _dying = false;
    _deathElapsed = 0.0f;
    _barScale = 1.0f;
    _badge = nullptr;
    _shaking = false;
    FollowPose();
    Tick(0.0f);
}

void CharacterView::Unbind() {
    _pose = nullptr;
    _position = nullptr;
    _drawn = nullptr;
    _hitTarget = nullptr;
    _skin->SetSkeleton(nullptr);
    _dying = false;
}

void CharacterView::FollowPose() {
    const Engine::Skeleton* pose = _pose ? _pose() : nullptr;
    if (pose == _drawn) return;
    _drawn = pose;
    if (pose) _lastRig = &pose->Rig();
    // The model owns the skeleton; the renderer only reads it while bound.
    _skin->SetSkeleton(
        pose ? std::shared_ptr<Engine::Skeleton>(std::shared_ptr<void>(), const_cast<Engine::Skeleton*>(pose))
             : nullptr);
    if (pose) {
        const int body = pose->Rig().FindBone("body");
        _barHeight = body >= 0 ? pose->BoneWorld(body).Apply({}).y * 2.0f + 0.3f : 1.4f;
    }
}

void CharacterView::BeginDeath() {
    if (_dying) return;
    std::shared_ptr<const Engine::RigData> rig = _drawn ? _drawn->RigPtr() : nullptr;
    const bool flip = _skin->FlipX();
    _pose = nullptr;
    _position = nullptr;
    _drawn = nullptr;
    _dying = true;
    _deathElapsed = 0.0f;
    _hp = 0.0f;
    if (rig) {
        // The model's skeleton goes with its entity; the fall plays on one of our own.
        std::shared_ptr<Engine::Skeleton> fall = FallSkeleton(rig);
        _skin->SetSkeleton(fall);
        fall->SetAnimation(0, "die", false);
        fall->Update(0.0f);
    } else {
        _skin->SetSkeleton(nullptr);
    }
    _skin->SetFlipX(flip);
}

// A pooled view serves every kind of a fight in turn, so it keeps a fall skeleton per rig it has
// died as; one used again is reset, which is as new without the allocations.
std::shared_ptr<Engine::Skeleton>
CharacterView::FallSkeleton(const std::shared_ptr<const Engine::RigData>& rig) {
    for (const auto& fall : _falls)
        if (fall->RigPtr() == rig) {
            fall->Reset();
            return fall;
        }
    auto fall = std::make_shared<Engine::Skeleton>(rig);
    fall->Reserve(1, 0); // the fall's one entry: its first play allocates nothing more
    _falls.push_back(fall);
    return fall;
}

void CharacterView::SetHp(float hp) {
    hp = std::clamp(hp, 0.0f, _maxHp);
    if (hp < _hp) {
        _whiteFrom = std::max(_white, _hp);
        _white = _whiteFrom;
        _whiteWait = WhiteDelay;
        _whiteElapsed = 0.0f;
        // A new hit restarts the shake from rest.
        _shake.Restart(ShakeDuration, ShakeStrength, ShakeVibrato, ShakeRandomness, _rng);
        _shaking = true;
        _shakeElapsed = 0.0f;
    } else {
        _white = std::max(_white, hp);
    }
    _hp = hp;
}

void CharacterView::SetMaxHp(float maxHp, float hp) {
    _maxHp = std::max(0.0f, maxHp);
    _hp = _white = std::clamp(hp, 0.0f, _maxHp);
    _whiteElapsed = WhiteDuration;
}

void CharacterView::Flash() { _flashElapsed = 0.0f; }

float CharacterView::FlashAmount() const {
    if (_flashElapsed < FlashDuration) return 1.0f;
    const float t = (_flashElapsed - FlashDuration) / FlashFade;
    return std::clamp(1.0f - t, 0.0f, 1.0f);
}

float CharacterView::Opacity() const {
    return _dying ? std::clamp(1.0f - _deathElapsed / DeathFade, 0.0f, 1.0f) : 1.0f;
}

Engine::Vec2 CharacterView::BarShake() const { return _shaking ? _shake.At(_shakeElapsed) : Engine::Vec2{}; }

void CharacterView::Tick(float dt) {
    _flashElapsed += dt;
    if (_shaking) {
        _shakeElapsed += dt;
        if (_shakeElapsed >= _shake.Duration()) _shaking = false;
    }
    const float held = std::min(_whiteWait, dt);
    _whiteWait -= held;
    if (_whiteWait <= 0.0f && _whiteElapsed < WhiteDuration) {
        // The rest of the step after the hold already drains.
        _whiteElapsed = std::min(WhiteDuration, _whiteElapsed + dt - held);
        _white = _whiteFrom + (_hp - _whiteFrom) * (_whiteElapsed / WhiteDuration);
    }
    if (_dying) {
        _deathElapsed += dt;
        if (auto* own = _skin->GetSkeleton()) own->Update(dt);
    } else {
        FollowPose();
        if (_position) GetNode().SetPosition(_position());
    }
    const int order = SortingOrder(GetNode().Position().y);
    _skin->SetOrderInLayer(order);
    SetOrderInLayer(order + 1);
    _skin->SetFlashAmount(FlashAmount());
    _skin->SetFlashColor({1, 1, 1, Opacity()});
}

void CharacterView::Draw(Engine::DrawContext& context, const Engine::Camera2D& camera) {
    if (!BarVisible()) return;
    const float ppu = camera.PixelsPerUnit();
    const Engine::Vec2 shake = BarShake();
    const Engine::Vec2 at =
        camera.WorldToScreen(GetNode().Position() + Engine::Vec2{0.0f, _barHeight}) + shake;
    const float width = BarWidth * _barScale * ppu, height = 0.12f * ppu;
    const Engine::Rect back{at.x - width / 2, at.y, width, height};
    context.FillRect(back, Engine::Color{0.08f, 0.06f, 0.1f, 0.85f});
    const float pad = 0.15f * height;
    const float inner = width - 2 * pad;
    context.FillRect({back.x + pad, back.y + pad, inner * BarWhite(), height - 2 * pad},
                     Engine::Color::White());
    context.FillRect({back.x + pad, back.y + pad, inner * BarFill(), height - 2 * pad},
                     Engine::Color{0.86f, 0.18f, 0.16f, 1.0f});
    if (!_badge) return;
    // The badge sits at the bar's left end, a little larger than the bar is high.
    Engine::DrawQuad badge;
    badge.size = {height * 2.4f, height * 2.4f};
    badge.position = {back.x - badge.size.x * 0.35f, at.y + height * 0.5f};
    context.DrawSprite(_badge.get(), badge);
}

} // namespace Brimhold
