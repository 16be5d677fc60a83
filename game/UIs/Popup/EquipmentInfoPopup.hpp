#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include "ui/UiRect.hpp"
#include <string>

namespace Engine {
class Node;
class UiBuilder;
} // namespace Engine

namespace Brimhold {
class RuntimeEquipmentData;
}

namespace Brimhold::UI {

class EquipmentInfo;
class UIButton;

// One item in detail, opened from an equipment slot.
class EquipmentInfoPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "EquipmentInfoPopup";
    // More stat lines than any item rolls: main stats and the most sub stats.
    static constexpr int StatLines = 6;
    static constexpr float InfoWidth = 440.0f;
    static constexpr float InfoHeight = 820.0f;

    // An item the inventory no longer holds closes the popup.
    void Init(int instanceId);
    void Init(const RuntimeEquipmentData& equipment);

    static Engine::Node& Build(Engine::Node& parent);
    // The item block the equipment popups show: slot, name, rarity and the stat lines.
    static EquipmentInfo& BuildInfo(Engine::UiBuilder& ui, const std::string& name,
                                    const Engine::UiRect& rect);

protected:
    void Awake() override;

private:
    EquipmentInfo* _currentInfo = nullptr;
    UIButton* _BTN_Close = nullptr;
};

} // namespace Brimhold::UI
