#pragma once
#include "UIs/UIBase.hpp"
#include "core/Vec2.hpp"
#include "tween/Sequence.hpp"
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Node;
} // namespace Engine

namespace Brimhold::UI {

// A card's reveal burst: a flash of rays and sparks flying outwards, on unscaled time. The
// interface draws no world particles, so the burst is made of images.
class GachaBurst : public UIBase {
public:
    static constexpr float Duration = 0.6f;

    struct Look {
        Engine::Color color;
        int sparks = 8;
        float reach = 150.0f;    // how far the sparks fly, canvas units
        float flashScale = 1.6f; // the rays' final scale
    };

    void Play();
    int PlayCount() const { return _playCount; }
    bool IsPlaying() const { return _sequence && _sequence->IsActive(); }

    // Lays out a hidden burst of `size` under `parent`.
    static GachaBurst& Build(Engine::Node& parent, const std::string& name, float size, const Look& look);

protected:
    void OnDestroy() override;

private:
    void Apply(float t);

    Look _look;
    Engine::Image* _flash = nullptr;
    std::vector<Engine::Image*> _sparks;
    std::vector<Engine::Vec2> _directions;
    std::shared_ptr<Engine::Sequence> _sequence;
    int _playCount = 0;
};

} // namespace Brimhold::UI
