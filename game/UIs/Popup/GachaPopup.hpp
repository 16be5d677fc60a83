#pragma once
#include "Common/Enums/ERarityType.hpp"
#include "UIs/Element/GachaSlot.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "core/Vec2.hpp"
#include "tween/Sequence.hpp"
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Node;
class RectTransform;
} // namespace Engine

namespace Brimhold::UI {

class UIButton;

// Draws five skills or units and shows them: new ones join the collection, each duplicate becomes
// shards, then the cards gather, spin around the centre and fly back, each revealed with a burst and
// a sound. The caller has paid for the draw; everything is credited before the animation starts, so
// closing the screen early can neither lose nor repeat a credit.
class GachaPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "GachaPopup";
    static constexpr const char* GachaSound = "Sounds/SFX/Gacha";

    static constexpr float GatherScale = 0.55f;
    static constexpr float GatherInterval = 0.05f;
    static constexpr float GatherDuration = 0.2f;
    static constexpr float SpinRadius = 90.0f;
    static constexpr float SpinTurns = 1.5f;
    static constexpr float SpinDuration = 0.55f;
    static constexpr float LaunchDelay = 0.05f;
    static constexpr float LaunchInterval = 0.09f;
    static constexpr float LaunchDuration = 0.3f;

    // `amount` shards per duplicate.
    void GachaSkill(int amount);
    void GachaUnit(int amount);

    // The ids of the last draw of any draw screen; its length is the number of cards per draw.
    static const std::vector<int>& Ids() { return _ids; }
    const std::vector<GachaSlot>& Slots() const { return _slots; }
    // Where each card rests (anchored positions), taken when the screen was made.
    const std::vector<Engine::Vec2>& Origins() const { return _slotOrigins; }
    bool IsAnimating() const { return _gachaSeq && _gachaSeq->IsActive(); }
    // Seconds from the start of the animation to the reveal of the last card.
    float AnimationLength() const;

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnBackgroundClick() override { OnCloseInput(); }

private:
    template <class TSystem, class TRow>
    void Gacha(int amount, const std::function<void(std::vector<int>&)>& draw);
    void PlayGachaAnimation(const std::vector<Enums::ERarityType>& rarities, Enums::ERarityType higher);
    void Reveal(std::size_t index, bool higher);
    // While the animation runs, the first tap reveals every remaining card; the next one closes.
    void OnCloseInput();
    Engine::Vec2 SpinPoint(std::size_t index, float degrees) const;

    static std::vector<int> _ids;

    UIButton* _BTN_Close = nullptr;
    std::vector<GachaSlot> _slots;
    std::vector<Engine::RectTransform*> _slotRects;
    std::vector<Engine::Vec2> _slotOrigins;
    std::vector<float> _slotAngles;
    std::shared_ptr<Engine::Sequence> _gachaSeq;
    std::uint64_t _closeToken = 0;
};

} // namespace Brimhold::UI
