#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "UIs/UIBase.hpp"
#include "core/Ref.hpp"
#include "tween/Tween.hpp"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class CanvasGroup;
class Image;
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

// One line of the forge bench's currency log: sign, amount and currency icon. It holds for a
// while on game time, fades and hands itself back to its owner, which reuses it.
class CurrencyLog : public UIBase {
public:
    static constexpr float Width = 240.0f;
    static constexpr float Height = 60.0f;

    using ReleaseAction = std::function<void(CurrencyLog&)>;

    // An amount of 0 does nothing.
    void Init(Enums::ECurrencyType currencyType, int amount, float duration, float fadeoutDuration,
              ReleaseAction onRelease);
    // Ends the hold at once, so the fade starts.
    void FadeNow();

    Enums::ECurrencyType Currency() const { return _currency; }
    float Alpha() const;
    const std::string& SignText() const;
    const std::string& AmountText() const;
    Engine::Image* Icon() const { return _IMG_Icon; }

    // Lays out a line (inactive) under `parent`.
    static CurrencyLog& Build(Engine::Node& parent, const std::string& name);

protected:
    void OnDisable() override;

private:
    // Restarts the kept tween: `hold` seconds at the current alpha, then the fade, then the release.
    void Play(float hold);
    void ApplyFade(float t);
    void PlaceSign();

    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Label* _LBL_Sign = nullptr;
    Engine::Image* _IMG_Icon = nullptr;
    Engine::Label* _LBL_Amount = nullptr;
    std::shared_ptr<Engine::Tween> _fadeTween;
    float _fadeoutDuration = 0.0f;
    float _fadeFrom = 1.0f;
    bool _holding = false;
    ReleaseAction _onRelease;
    Enums::ECurrencyType _currency = Enums::ECurrencyType::Gold;
};

} // namespace Brimhold::UI
