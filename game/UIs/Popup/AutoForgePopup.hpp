#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include "tween/Sequence.hpp"
#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Image;
class Label;
class Node;
class Sprite;
class UiBuilder;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;
class UIToggle;

// Sets up auto forging: the batch size (stored as soon as it is chosen) and which rarities to
// keep. Start stores the rarities to sell and turns auto mode on; closing otherwise keeps both.
class AutoForgePopup : public UIPopup {
public:
    static constexpr const char* TypeName = "AutoForgePopup";
    static constexpr std::array<int, 5> _amounts{1, 2, 3, 4, 5};
    static constexpr int RarityCount = 7;
    static constexpr float ArrowTime = 0.1f;

    static Engine::Node& Build(Engine::Node& parent);

    bool IsPanelOpen() const { return _isPanelOpen; }
    float ArrowAngle() const { return _arrowAngle; }
    // The base's template field keeps its name beside the option panel's SetPanel(bool).
    using UIPopup::SetPanel;

protected:
    void OnAwake() override;

private:
    struct Row {
        UIToggle* BTN_Toggle = nullptr;
        Localizer* LBL_Label = nullptr;
        Engine::Label* LBL_Prob = nullptr;
    };
    struct Option {
        UIButton* BTN_Option = nullptr;
        Engine::Label* LBL_Value = nullptr;
    };

    void BuildHeader(Engine::UiBuilder& ui);
    void BuildRows(Engine::UiBuilder& ui);
    void BuildDropdown(Engine::UiBuilder& ui);
    void BuildOptions(Engine::UiBuilder& ui);

    void RefreshRows();
    void RefreshOptions();
    void OnOptionSelected(std::size_t i);
    void TogglePanel();
    void SetPanel(bool open);
    void OnStart();
    // The arrow's turn in degrees: 0 points down (closed), 180 up (open). The interface draws no
    // rotation, so the turn shows as a flip through its edge.
    void SetArrowAngle(float degrees);

    std::array<Row, RarityCount> _rows{};
    UIButton* _BTN_Dropdown = nullptr;
    Engine::Node* _OBJ_OptionPanel = nullptr;
    Engine::Image* _IMG_Arrow = nullptr;
    Engine::Label* _LBL_Amount = nullptr;
    std::vector<Option> _options;
    UIButton* _BTN_Start = nullptr;
    UIButton* _BTN_Close = nullptr;
    std::shared_ptr<Engine::Sprite> _arrowDown;
    std::shared_ptr<Engine::Sprite> _arrowUp;
    float _arrowAngle = 0.0f;
    bool _isPanelOpen = false;
    std::shared_ptr<Engine::Sequence> _arrowSequence;
};

} // namespace Brimhold::UI
