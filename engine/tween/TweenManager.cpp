#include "tween/TweenManager.hpp"
#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
TweenManager* g_current = nullptr;
}

TweenManager::~TweenManager() {
    KillAll();
    if (g_current == this) g_current = _previous;
}

TweenManager& TweenManager::Current() {
    if (!g_current) throw std::logic_error("No tween manager is running");
    return *g_current;
}

bool TweenManager::HasCurrent() { return g_current != nullptr; }

void TweenManager::SetCurrent(TweenManager* manager) {
    if (manager && manager != g_current) manager->_previous = g_current;
    g_current = manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween && std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end())
        _tweens.push_back(std::move(tween));
}

void TweenManager::Remove(const std::shared_ptr<Tween>& tween) { std::erase(_tweens, tween); }

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // A reused snapshot: tweens may add or kill tweens while they step.
    std::vector<std::shared_ptr<Tween>> snapshot;
    snapshot.swap(_spareSnapshot);
    snapshot.assign(_tweens.begin(), _tweens.end());
    for (auto& tween : snapshot) tween->Step(scaledDt, unscaledDt);
    snapshot.clear();
    _spareSnapshot.swap(snapshot);
    std::erase_if(_tweens, [](const auto& t) { return !t->IsActive(); });
}

void TweenManager::KillAll() {
    auto snapshot = std::move(_tweens);
    _tweens.clear();
    for (auto& tween : snapshot) tween->Kill(false);
}

} // namespace Engine
