#include "tween/Sequence.hpp"
#include "scene/SafeCall.hpp"
#include "tween/TweenManager.hpp"
#include <algorithm>

namespace Engine {

std::shared_ptr<Sequence> Sequence::Create() {
    std::shared_ptr<Sequence> sequence(new Sequence());
    sequence->SetEase(Ease::Linear);
    sequence->Register();
    return sequence;
}

std::shared_ptr<Tween> Sequence::Adopt(std::shared_ptr<Tween> tween) {
    // The sequence drives its children, so the manager must not advance them too.
    if (TweenManager::HasCurrent()) TweenManager::Current().Remove(tween);
    return tween;
}

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
    if (!tween) return *this;
    _items.push_back({at, Adopt(tween), nullptr, false});
    _length = std::max(_length, at + tween->TotalDuration());
    return *this;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    _lastStart = _length;
    return Insert(_length, std::move(tween));
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) { return Insert(_lastStart, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
    _length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    _items.push_back({at, nullptr, std::move(callback), false});
    _length = std::max(_length, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_length, std::move(callback));
}

bool Sequence::Goto(float time) {
    const float local = std::min(time, TotalDuration());
    for (auto& item : _items) {
        if (local < item.at) continue;
        if (item.tween)
            item.tween->Goto(local - item.at);
        else if (!item.fired) {
            item.fired = true;
            SafeCall("Sequence callback", item.callback);
        }
        if (!IsActive()) return true; // a callback killed us
    }
    if (time >= TotalDuration()) {
        Finish();
        return true;
    }
    return false;
}

} // namespace Engine
