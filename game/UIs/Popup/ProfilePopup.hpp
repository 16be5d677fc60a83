#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include <vector>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class StatSlot;
class UIButton;

// The hero's stats: one row per row of the equipment stat table, in table order.
class ProfilePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "ProfilePopup";

    static Engine::Node& Build(Engine::Node& parent);

    const std::vector<StatSlot*>& Slots() const { return _slots; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    // A stat row (name, value; a tap explains it) under the list.
    StatSlot& CreateSlot(const std::string& name);

    Engine::Node* _OBJ_Content = nullptr;
    UIButton* _BTN_Close = nullptr;
    std::vector<StatSlot*> _slots;
};

} // namespace Brimhold::UI
