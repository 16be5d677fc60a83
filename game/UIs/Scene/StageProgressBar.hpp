#pragma once
#include "UIs/UIBase.hpp"
#include "core/ScopedSubscription.hpp"
#include "tween/Sequence.hpp"
#include <memory>
#include <vector>

namespace Engine {
class Image;
class Node;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Brimhold::UI {

// The wave's progress through its phases: the hero marker walks along the track phase by phase,
// and on the last phase it clashes with the boss (or elite) marker until the wave ends.
class StageProgressBar : public UIBase {
public:
    static constexpr float DefaultMoveDuration = 0.35f;
    static constexpr float DefaultClashOffset = 12.0f;
    static constexpr float DefaultClashDuration = 0.18f;

    // Builds the bar (background, fill, both markers) under `parent` in `rect`'s place.
    static StageProgressBar& Build(Engine::Node& parent, float width, float height);

    struct Parts {
        Engine::RectTransform* background = nullptr;
        Engine::RectTransform* fill = nullptr;
        Engine::RectTransform* duck = nullptr;
        Engine::RectTransform* boss = nullptr;
        Engine::Image* bossImage = nullptr;
        std::shared_ptr<Engine::Sprite> elite;
        std::shared_ptr<Engine::Sprite> bossSprite;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    void SetOffset(float offset) { _offset = offset; }
    void SetClashGap(float gap) { _clashGap = gap; }

    // Marker x positions (anchored, from the track's centre) for tests and views.
    float StartX() const { return _startX; }
    float EndX() const { return _endX; }
    float ClashGap() const { return _clashGap; }
    bool Clashing() const { return _clashing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    void MoveDuckTo(float x);
    void StartClash();
    void StopClash();
    void PlaceDuck(float x);
    void PlaceBoss(float x);

    Parts _parts;
    float _offset = 30.0f;
    float _moveDuration = DefaultMoveDuration;
    float _clashOffset = DefaultClashOffset;
    float _clashDuration = DefaultClashDuration;
    float _clashGap = 56.0f;
    float _halfWidth = 0.0f;
    float _startX = 0.0f;
    float _endX = 0.0f;
    float _bossBaseX = 0.0f;
    std::shared_ptr<Engine::Sequence> _duckTween;
    std::shared_ptr<Engine::Tween> _clashSeq;
    bool _clashing = false;
    std::vector<Engine::ScopedSubscription> _subscriptions;
};

} // namespace Brimhold::UI
