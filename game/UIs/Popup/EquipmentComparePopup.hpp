#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include <memory>

namespace Engine {
class Node;
}

namespace Brimhold {
class RuntimeEquipmentData;
}

namespace Brimhold::UI {

class EquipmentInfo;
class UIButton;

// A forged item against the one worn in its slot: equip it (the replaced item is compared
// next) or sell it (the next pending item is compared next, none left closes the popup).
class EquipmentComparePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "EquipmentComparePopup";

    // An item the inventory no longer holds closes the popup.
    void Init(int instanceId);
    void Init(std::shared_ptr<const RuntimeEquipmentData> data);

    static Engine::Node& Build(Engine::Node& parent);

    const RuntimeEquipmentData* Candidate() const { return _new.get(); }
    const RuntimeEquipmentData* Worn() const { return _old.get(); }

protected:
    void Awake() override;

private:
    void TrySell();
    void ConfirmSell();
    void Sell();
    void Equip();
    // The newest pending item next, or close when none is left.
    void ShowNextOrClose();
    // The candidate was sold or removed behind the screen's back (auto forge): move on instead.
    bool CandidateGone();
    // With a worn item both blocks stand side by side; alone the candidate is centred.
    void Arrange(bool compared);

    EquipmentInfo* _oldInfo = nullptr;
    EquipmentInfo* _newInfo = nullptr;
    Engine::Node* _LBL_Worn = nullptr;
    UIButton* _BTN_Sell = nullptr;
    UIButton* _BTN_Equip = nullptr;
    std::shared_ptr<const RuntimeEquipmentData> _old;
    std::shared_ptr<const RuntimeEquipmentData> _new;
};

} // namespace Brimhold::UI
