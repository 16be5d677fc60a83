#pragma once
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "UIs/Module/UIButton.hpp"
#include <string>
#include <vector>

namespace Brimhold::UI {

// A button bound to a content unlock. While locked it shows its cover, plays the lock sound,
// explains the unlock condition in a toast on the press and never clicks.
class LockableButton : public UIButton {
public:
    static constexpr const char* LockSound = "Sounds/UIs/Button_Lock";
    static constexpr const char* UnlockEffect = "Prefabs/VFXs/Unlock";

    bool IsUnLocked() const { return _isUnLocked; }

    // The toast's text key and parameters for an unlock rule (from its table row).
    struct ConditionText {
        bool hasText = false;
        std::string key;
        std::vector<std::string> params;
    };
    static ConditionText TextFor(Enums::EContentsCondition condition, int count);

    void OnPointerDown(const Engine::PointerEventData& data) override;

    // Template fields.
    void SetCondition(Enums::EUnlockType condition) { _condition = condition; }
    void SetCover(Engine::Node* cover) { _cover = cover; }

protected:
    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<Engine::AudioClip> sound() const override;
    void OnPressed() override;
    void OnReleased() override;

private:
    void SetState(bool unlocked, bool withEffect);
    void ShowLockToast();
    void SpawnUnlockEffect();

    Enums::EUnlockType _condition{};
    Engine::Node* _cover = nullptr;
    bool _isUnLocked = false;
    // Whether this press's toast was shown: a press released in its own frame never reaches
    // OnPressed, so the release shows it instead.
    bool _lockToastShown = false;
    EventDictionaryWrapper<Enums::EUnlockType, bool>::Token _subscription{};
};

} // namespace Brimhold::UI
