#pragma once
#include "InGame/Battle/IHitText.hpp"
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include <string>

namespace Brimhold::VFX {

// The floating text of one hit: the damage, or the word for a dodge, block or instant kill, in a
// size and colour of its own; it rises and fades, then reports itself done to its owner.
class VFX_Damage : public Engine::Renderer2D, public IHitText {
public:
    static constexpr float NormalSize = 48, DotSize = 36, CriticalSize = 72, DotCriticalSize = 46,
                           InstantKillSize = 84, BlockSize = 36, DodgeSize = 36;
    static constexpr Engine::Color NormalColor{1, 1, 1, 1};
    static constexpr Engine::Color CriticalColor{1, 0.5f, 0, 1};
    static constexpr Engine::Color DotColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr Engine::Color DotCriticalColor{0.533f, 0.533f, 0.533f, 1};
    static constexpr Engine::Color InstantKillColor{0.85f, 0.1f, 0.1f, 1};
    static constexpr Engine::Color BlockColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr Engine::Color DodgeColor{0.7f, 0.7f, 0.7f, 1};

    struct Look {
        std::string text;
        float size = NormalSize;
        Engine::Color color = NormalColor;
    };
    // First match decides: dodge, block, instant kill, then the number by dot/critical.
    static Look LookOf(const HitContext& hit);
    // "F0": no decimals, halves away from zero (12.5 -> 13), no group separators.
    static std::string FormatF0(float value);

    void Show(const HitContext& hit) override;
    // Advances the rise and fade; true once the text has finished.
    bool Advance(float dt);
    bool Finished() const { return _elapsed >= _duration; }
    const Look& Current() const { return _look; }
    float Alpha() const;

    void Draw(Engine::DrawContext& context, const Engine::Camera2D& camera) override;

    float _riseDistance = 60.0f; // reference pixels
    float _duration = 0.6f;

private:
    Look _look;
    float _elapsed = 0.0f;
};

} // namespace Brimhold::VFX
