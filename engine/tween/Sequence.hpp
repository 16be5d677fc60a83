#pragma once
#include "tween/Tween.hpp"
#include <vector>

namespace Engine {

// Tweens and callbacks placed on one timeline. Tweens given to a sequence are driven by it.
// Loops restart the timeline (a yoyo sequence restarts too); Complete plays what is left, callbacks
// included, to the end of the last loop (of the current one when it loops for ever).
class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(std::shared_ptr<Tween> tween);
    // Starts with the previous appended item.
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float at, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    float Duration() const override { return _length; }
    bool Goto(float time) override;

protected:
    void Apply(float) override {}
    void JumpToEnd() override;
    // Makes the timeline playable again from its start.
    void Rewind() override;

private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::shared_ptr<Tween> Adopt(std::shared_ptr<Tween> tween);
    // Plays one loop's timeline up to `local`; false when a callback killed the sequence.
    bool PlayTo(float local);

    std::vector<Item> _items;
    float _length = 0.0f;
    float _lastStart = 0.0f;
};

} // namespace Engine
