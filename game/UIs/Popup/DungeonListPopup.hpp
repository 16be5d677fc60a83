#pragma once
#include "Common/Enums/EDungeonType.hpp"
#include "UIs/Popup/UIPopup.hpp"

namespace Engine {
class Node;
}

namespace Brimhold::UI {

class UIButton;

// The dungeons to pick from: the skill and the unit dungeon, and a third that is not open yet.
// A dungeon's info screen opens only while the player holds its key.
class DungeonListPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "DungeonListPopup";

    // Opens the dungeon's info screen, or explains in a toast that its key is missing.
    void Open(Enums::EDungeonType type);

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    UIButton* _BTN_Skill = nullptr;
    UIButton* _BTN_Unit = nullptr;
    UIButton* _BTN_Lock = nullptr;
    std::uint64_t _skillToken = 0;
    std::uint64_t _unitToken = 0;
};

} // namespace Brimhold::UI
