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
    if (!tween) return;
    std::erase(_removed, tween.get()); // removed and added again in one walk: it stays
    if (std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end())
        _tweens.push_back(std::move(tween));
}

void TweenManager::Remove(const std::shared_ptr<Tween>& tween) {
    if (_updating)
        _removed.push_back(tween.get());
    else
        std::erase(_tweens, tween);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // Tweens may add, remove or kill tweens while they step. Those added wait for the next frame;
    // the list keeps every tween it held alive until the walk ends. A nested call steps nothing.
    if (_updating) return;
    {
        struct Walk {
            bool& flag;
            explicit Walk(bool& f) : flag(f) { flag = true; }
            ~Walk() { flag = false; } // a setter that throws must not leave the list frozen
        } walk(_updating);
        const std::size_t count = _tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            Tween* tween = _tweens[i].get(); // the list may grow (and move) while it steps
            tween->Step(scaledDt, unscaledDt);
        }
    }
    std::erase_if(_tweens, [this](const auto& t) {
        return !t->IsActive() || std::find(_removed.begin(), _removed.end(), t.get()) != _removed.end();
    });
    _removed.clear();
}

void TweenManager::KillAll() {
    if (_updating) {
        // Update drops them once its walk is done.
        for (std::size_t i = 0; i < _tweens.size(); ++i) _tweens[i]->Kill(false);
        return;
    }
    auto snapshot = std::move(_tweens);
    _tweens.clear();
    for (auto& tween : snapshot) tween->Kill(false);
}

} // namespace Engine
