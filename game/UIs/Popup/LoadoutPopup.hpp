/*
 * Declares the popup that switches between a skill, a unit and a research panel inside one screen.
 * Build creates the node tree, SetParts hands over the widgets it needs, and Init or SetPanel
 * picks the panel by type. The rest is state that outlives a single call: the slot views, the
 * chosen panel, the cancellation source, and the subscription tokens kept so that they can be
 * given back later.
 */
#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/Popup/UIPopup.hpp"
#include "core/Event.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Image;
class Label;
class Node;
} // namespace Engine

namespace RedDotSystem {
class RedDotView;
}

namespace Brimhold::UI {

class InventorySlotView;
class Localizer;
class SkillDispatcher;
class UIButton;
class UnitDispatcher;

// The development screen: the skill and unit panels (slotted entries on top, the collection
// below, draw, upgrade-all and draw rates) and the research tab, which is not offered yet.
class LoadoutPopup : public UIPopup {
public:
    static constexpr const char* TypeName = "LoadoutPopup";
    static constexpr const char* Lkey_Skill = "lkey_development_skill_page_title";
    static constexpr const char* Lkey_Unit = "lkey_development_unit_page_title";
    static constexpr const char* Lkey_Research = "lkey_development_research_page_title";
    // Stones per draw.
    static constexpr int DrawPrice = 50;

    // The values are written out, so reordering the names leaves each number as it is.
    enum class ELoadoutPanelType { Skill = 0, Unit = 1, Research = 2 };

    // Opens the screen on a panel, or switches the open one to it; nothing during a dungeon run.
    static void Open(ELoadoutPanelType type);
    void Init(ELoadoutPanelType type);
    using UIPopup::SetPanel; // the template field
    // An overload declared here would hide the base SetPanel by name. The using line keeps both
    // callable, and the argument type picks one.
    void SetPanel(ELoadoutPanelType type);
    ELoadoutPanelType CurrentPanel() const { return _curPanelType; }

    static Engine::Node& Build(Engine::Node& parent);

    const std::vector<InventorySlotView*>& InventorySlots() const { return _inventorySlots; }

    // Plain pointers that start at null, with two vectors that start empty, so a part that was not
    // set can be told from one that was.
    struct Parts {
        Localizer* title = nullptr;
        Engine::Node* su = nullptr;
        Engine::Node* research = nullptr;
        UIButton* skillTab = nullptr;
        UIButton* unitTab = nullptr;
        UIButton* researchTab = nullptr;
        Engine::Image* handle = nullptr;
        Localizer* handleLabel = nullptr;
        std::vector<SkillDispatcher*> skills;
        std::vector<UnitDispatcher*> units;
        UIButton* upgrade = nullptr;
        UIButton* draw = nullptr;
        RedDotSystem::RedDotView* upgradeRedDot = nullptr;
        RedDotSystem::RedDotView* drawRedDot = nullptr;
        Localizer* drawLabel = nullptr;
        Engine::Image* drawCostType = nullptr;
        Engine::Label* drawCost = nullptr;
        UIButton* info = nullptr;
        Engine::Node* inventory = nullptr;
        Engine::Node* skillStone = nullptr;
        Engine::Node* unitStone = nullptr;
    };
    // Replaces the whole set: a pointer left null in the new parts overwrites one set earlier.
    // Taking the argument by value and moving it spares a second copy of the vectors.
    void SetParts(Parts parts) { _parts = std::move(parts); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyPanelStatic(ELoadoutPanelType type);
    void InitGachaButton(Enums::ECurrencyType currency);
    void SubscribeShards(ELoadoutPanelType type);
    void UnsubscribeShards();
    void LoadCurrentPanel();
    // Both parameters are taken by value because a coroutine keeps its own copies of them across a
    // suspension, when the caller's may be gone.
    Engine::Task<void> RefreshPanel(ELoadoutPanelType type, Engine::CancellationToken token);
    // Neither type can be deduced from the token, so a call has to name both, the system first and
    // the table second.
    template <class TSystem, class TTable>
    Engine::Task<void> RenderInventory(Engine::CancellationToken token);
    void EnsureSlots(std::size_t count);
    void RenderLoadoutSlots();
    void MoveHandle(ELoadoutPanelType type);
    void Gacha();
    void UpgradeAll();
    void OpenSUInfo();
    void OpenInfo(ELoadoutPanelType type, int id);

    Parts _parts;
    std::vector<InventorySlotView*> _inventorySlots;
    Engine::Node* _curPanel = nullptr;
    ELoadoutPanelType _curPanelType = ELoadoutPanelType::Skill;
    std::shared_ptr<Engine::Sequence> _handleSequence;
    // Keyed by currency, so at most one token is held for each.
    std::map<Enums::ECurrencyType, EventDictionaryWrapper<Enums::ECurrencyType, int>::Token>
        _subscribedShards;
    std::optional<Engine::CancellationSource> _cts;
    int _gachaAmount = 1;
    // Each token is stored with its event, because the token alone does not say where to
    // unsubscribe. The event pointer must stay valid as long as its entry.
    std::vector<std::pair<Engine::Event<>*, Engine::Event<>::Token>> _systemTokens;
};

} // namespace Brimhold::UI
