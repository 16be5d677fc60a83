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
    std::vector<std::shared_ptr<Tween>> _spareSnapshot;
    TweenManager* _previous = nullptr;
};

} // namespace Engine
