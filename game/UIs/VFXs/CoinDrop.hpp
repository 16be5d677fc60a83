#pragma once
#include "UIs/UIBase.hpp"
#include "core/Vec2.hpp"
#include "tween/Sequence.hpp"
#include <memory>
#include <vector>

namespace Engine {
class Image;
class Node;
} // namespace Engine

namespace Brimhold::UI {

// A small burst of gold coins over the forge bench when an item is sold: each coin jumps out
// from the centre, falls back a little and fades (game time).
class CoinDrop : public UIBase {
public:
    static constexpr int CoinCount = 6;
    static constexpr float Duration = 0.7f;

    void Play();
    bool IsPlaying() const;

    // Lays out the burst (coins hidden) under `parent`, centred at `position`.
    static CoinDrop& Build(Engine::Node& parent, Engine::Vec2 position);

protected:
    void OnDisable() override;

private:
    void Hide();

    std::vector<Engine::Image*> _coins;
    std::shared_ptr<Engine::Sequence> _sequence;
};

} // namespace Brimhold::UI
