/*
 * Plays child tweens and callbacks on one timeline by turning the time given to Goto into a
 * position within the current loop, which PlayTo then applies to the items. The building methods
 * add items or grow _length, the end of the timeline so far. _loopsDone counts the loops already
 * played, so a long frame still plays each loop it skipped, callbacks included. PlayTo stops as
 * soon as an item leaves the sequence inactive, and its callers then stop too.
 */
#include "tween/Sequence.hpp"
#include "scene/SafeCall.hpp"
#include "tween/TweenManager.hpp"
#include <algorithm>
#include <cmath>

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
    // The child's length is read once, here, so its delay and loops must be set before it is
    // added. A 2 second tween with a 0.5 second delay inserted at 1 ends at 3.5.
    _length = std::max(_length, at + tween->TotalDuration());
    return *this;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    // Intervals and callbacks leave _lastStart alone, so a Join after them still starts with the
    // last appended tween.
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

bool Sequence::PlayTo(float local) {
    // Items run in the order they were added, not sorted by time.
    for (auto& item : _items) {
        if (local < item.at) continue;
        if (item.tween)
            item.tween->Goto(local - item.at);
        else if (!item.fired) {
            // Set before the call, so a callback that moves the sequence again does not run itself
            // twice.
            item.fired = true;
            SafeCall("Sequence callback", item.callback);
        }
        if (!IsActive()) return false;
    }
    return true;
}

void Sequence::Rewind() {
    for (auto& item : _items) {
        item.fired = false;
        // Goto returns early on a finished tween, so without this the child would stay still in
        // the next loop.
        if (item.tween) item.tween->_finished = false;
    }
}

bool Sequence::Goto(float time) {
    const float local = time - _delay;
    if (local < 0.0f) return false;
    const bool forever = _loops < 0;
    const int loops = std::max(1, _loops);
    if (_length <= 0.0f) {
        // Nothing but callbacks at 0: one pass, however many loops were asked for.
        if (PlayTo(0.0f)) Finish();
        return true;
    }
    // With length 2 and three loops, a jump from 0 to local time 5 gives reached = 2: two loops
    // play to their end, then the third plays to 5 - 4 = 1.
    const float reached = std::floor(local / _length);
    // Each loop passed since the last call plays to its end before the next one starts over.
    while (static_cast<float>(_loopsDone) < reached) {
        if (!PlayTo(_length)) return true;
        // The last loop is not rewound, so the children stay at their end values.
        if (!forever && _loopsDone + 1 >= loops) {
            Finish();
            return true;
        }
        Rewind();
        ++_loopsDone;
    }
    return !PlayTo(local - static_cast<float>(_loopsDone) * _length);
}

void Sequence::JumpToEnd() {
    if (_length <= 0.0f || _loops < 0) {
        PlayTo(_length);
        return;
    }
    // Stops one loop short, so that the last one plays below without a rewind after it; Kill calls
    // Finish afterwards.
    while (_loopsDone + 1 < std::max(1, _loops)) {
        if (!PlayTo(_length)) return;
        Rewind();
        ++_loopsDone;
    }
    PlayTo(_length);
}

} // namespace Engine
