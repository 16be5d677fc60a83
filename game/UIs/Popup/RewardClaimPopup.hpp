/*
 * Declares the reward screen, whose Init overloads feed the same slot list through AddSlot and may
 * be called after the popup has been built.
 */
#pragma once
#include "Models/RuntimeData/Reward.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class Localizer;
class SlotView;
class UIButton;

// Lists the currency rewards that were just granted (the callers have credited them already).
class RewardClaimPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "RewardClaimPopup";

    void Init(const std::vector<Reward>& rewards, const std::string& titleKey);
    void Init(const Reward& reward, const std::string& titleKey);
    // Takes the index for the caller's convenience of signature; it does not affect what is shown.
    void Init(const Reward& reward, int index);

    const std::vector<SlotView*>& Slots() const { return _slots; }

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTitle(const std::string& titleKey);
    void AddSlot(const Reward& reward);

    Engine::Node* _content = nullptr;
    Localizer* _LBL_Title = nullptr;
    UIButton* _BTN_Close = nullptr;
    // Slots in the order they were added; the pointers do not own them, as the slots live under
    // the content node.
    std::vector<SlotView*> _slots;
    std::uint64_t _closeToken = 0;
};

} // namespace Brimhold::UI
