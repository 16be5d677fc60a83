#pragma once
#include "tween/Tween.hpp"
#include <memory>
#include <vector>

namespace Engine {

// Advances every registered tween once per frame, after task resumptions.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();
    static bool HasCurrent();
    static void SetCurrent(TweenManager* manager);

    void Add(std::shared_ptr<Tween> tween);
    void Remove(const std::shared_ptr<Tween>& tween);
    void Update(float scaledDt, float unscaledDt);
    void KillAll();
    std::size_t ActiveCount() const { return _tweens.size(); }

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
    // While Update walks the list it neither shrinks nor frees: removals wait here.
    bool _updating = false;
    std::vector<const Tween*> _removed;
    TweenManager* _previous = nullptr;
};

} // namespace Engine
