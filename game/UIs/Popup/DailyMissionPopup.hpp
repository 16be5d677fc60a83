#pragma once
#include "UIs/Popup/UIPopup.hpp"
#include <cstdint>
#include <vector>

namespace Engine {
class Node;
class ScrollView;
} // namespace Engine

namespace Brimhold::UI {

class LocalizedTimer;
class MissionSlot;
class UIButton;

// The daily missions, claimable first, then those in progress, then those claimed, with the
// countdown to the next daily reset. The claim is each row's own.
class DailyMissionPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "DailyMissionPopup";

    static Engine::Node& Build(Engine::Node& parent);

    // 0 claimable, 1 in progress (or no row), 2 claimed.
    static int Group(int missionId);
    // Places the rows in group order, each group in table order.
    void Sort();
    const std::vector<MissionSlot*>& Slots() const { return _slots; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void BuildSlots();

    Engine::Node* _parent = nullptr;
    Engine::ScrollView* _scroll = nullptr;
    LocalizedTimer* _timer = nullptr;
    UIButton* _BTN_Close = nullptr;
    std::vector<MissionSlot*> _slots;
    std::uint64_t _changedToken = 0;
    std::uint64_t _openedToken = 0;
};

} // namespace Brimhold::UI
