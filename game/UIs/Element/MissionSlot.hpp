#pragma once
#include "Common/Enums/EMissionType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/UIBase.hpp"
#include <memory>
#include <string>

namespace Engine {
class Image;
class Node;
class Sprite;
} // namespace Engine

namespace RedDotSystem {
class RedDotView;
}

namespace Brimhold::UI {

class Localizer;
class SlotView;
class UIButton;
class UIProgressBar;

// A daily-mission row: progress towards the target, the reward, and the claim, which credits
// the reward, writes every dirty save record and shows what was granted.
class MissionSlot : public UIBase {
public:
    static constexpr float Width = 860.0f;
    static constexpr float Height = 190.0f;

    // Lays out a row under `parent` (a list's content) and returns its view; Init binds a mission.
    static MissionSlot& Build(Engine::Node& parent, const std::string& name);

    void Init(int missionId);
    int MissionId() const { return _missionId; }

    struct Parts {
        UIButton* body = nullptr;
        Engine::Image* background = nullptr;
        SlotView* slot = nullptr;
        Localizer* label = nullptr;
        UIProgressBar* progress = nullptr;
        Engine::Node* complete = nullptr;
        Engine::Node* line = nullptr;
        Engine::Node* dim = nullptr;
        std::shared_ptr<Engine::Sprite> normal;
        std::shared_ptr<Engine::Sprite> completeSprite;
        RedDotSystem::RedDotView* redDot = nullptr;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Refresh(bool animate);
    void Claim();

    Parts _parts;
    int _missionId = 0;
    Enums::EMissionType _missionType = Enums::EMissionType::LoginDaily;
    bool _initialized = false;
    bool _subscribed = false;
    EventDictionaryWrapper<Enums::EMissionType, int>::Token _countToken{};
    std::uint64_t _claimToken = 0;
};

} // namespace Brimhold::UI
