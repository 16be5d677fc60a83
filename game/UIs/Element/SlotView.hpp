#pragma once
#include "UIs/UIBase.hpp"
#include "scene/Node.hpp"
#include "tween/Sequence.hpp"
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Label;
class Node;
class Sprite;
} // namespace Engine

namespace Brimhold::UI {

class UIButton;

// An item slot: rarity frame, icon, an overlay (rarity glow or cooldown cover) and an info text
// (level, amount or time). It pops in each time it is shown (game time).
class SlotView : public UIBase {
public:
    static constexpr float Size = 200.0f;

    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
    void SetFrame(std::shared_ptr<Engine::Sprite> sprite);
    void SetInfo(const std::string& text);
    void AddClickEvent(std::function<void()> action);
    void ClearClickEvent();
    void ToggleEffect(bool show);
    // The overlay's fill = 1 - amount (a cooldown cover that shrinks as it runs out).
    void FillEffect(float amount);
    virtual void PlayAnimation();
    virtual void PlaySound() {}

    struct Parts {
        Engine::Node* body = nullptr;
        Engine::Image* frame = nullptr;
        Engine::Image* icon = nullptr;
        Engine::Image* effect = nullptr;
        Engine::Label* info = nullptr;
        UIButton* button = nullptr;
    };
    const Parts& GetParts() const { return _parts; }
    void SetParts(const Parts& parts) { _parts = parts; }
    void SetPlayAnimation(bool play) { _isPlayAnimation = play; }
    void SetPlaySound(bool play) { _isPlaySound = play; }

    // Lays out a slot under `parent` and returns its view (of type T).
    template <class T = SlotView>
    static T& Build(Engine::Node& parent, const std::string& name, float size = Size) {
        Engine::Node& root = BuildTree(parent, name, size);
        T& view = AddView<T>(root);
        return view;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Node& BuildTree(Engine::Node& parent, const std::string& name, float size);
    template <class T>
    static T& AddView(Engine::Node& root) {
        // Built inactive: the view's fields are set before it is first enabled (and pops in).
        T& view = root.template AddComponent<T>();
        view.SetParts(FindParts(root));
        root.SetActive(true);
        return view;
    }
    static Parts FindParts(Engine::Node& root);

    Parts _parts;
    bool _isPlayAnimation = true;
    bool _isPlaySound = false;
    std::shared_ptr<Engine::Sequence> _animationSequence;
};

} // namespace Brimhold::UI
