#pragma once
#include "Common/Enums/EMissionType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include <memory>

namespace Engine {
class Image;
class Label;
class Node;
class ShineEffect;
class Sprite;
} // namespace Engine

namespace Brimhold::UI {

class Localizer;
class UIButton;

// The banner of the current guide mission: its number, name, progress and reward, and the claim
// that credits the reward. A finished mission shows the complete look with a sweep of light.
class GuideMissionDispatcher : public UIBase {
public:
    // The HUD band "GuideMission" under the canvas.
    static GuideMissionDispatcher& Build(Engine::Node& canvas);

    struct Parts {
        Engine::Image* body = nullptr;
        Engine::Label* index = nullptr;
        Localizer* name = nullptr;
        Engine::Label* progress = nullptr;
        Engine::Image* reward = nullptr;
        Engine::Label* rewardAmount = nullptr;
        UIButton* claim = nullptr;
        std::shared_ptr<Engine::Sprite> normalSprite;
        std::shared_ptr<Engine::Sprite> completeSprite;
        Engine::ShineEffect* shiny = nullptr;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    void SetSpeed(float speed) { _speed = speed; }

    // Whether the shine is still sweeping.
    bool IsShining() const { return _shining; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void Subscribe();
    void Unsubscribe();
    void Refresh();
    void Claim();
    void StartShine();

    Parts _parts;
    float _speed = 0.1f;
    bool _shining = false;
    Enums::EMissionType _subscribedType{};
    bool _subscribed = false;
    EventDictionaryWrapper<Enums::EMissionType, int>::Token _countToken{};
    Engine::Event<>::Token _claimToken = 0;
};

} // namespace Brimhold::UI
