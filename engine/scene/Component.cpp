/*
 * Steps a component through its lifecycle, with flags that turn repeated or out-of-order calls
 * into no-ops. Awake comes before the first OnEnable, and an enabled component gets OnDisable
 * before OnDestroy. Callbacks may disable or destroy the component, so state is checked again
 * after some of them.
 */
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "scene/SafeCall.hpp"
#include <typeinfo>

namespace Engine {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _node && _node->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_node || !_node->ActiveInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (_awoken || _destroyed) return;
    _awoken = true;
    SafeCall("Awake", [this] { Awake(); });
}

void Component::RunEnable() {
    if (_live || _destroyed || !_enabled) return;
    RunAwake();
    if (_destroyed) return;
    _live = true;
    Node::TouchStructure();
    _disableSource.Renew();
    SafeCall("OnEnable", [this] { OnEnable(); });
}

void Component::RunDisable() {
    if (!_live) return;
    _live = false;
    Node::TouchStructure();
    _disableSource.Cancel();
    SafeCall("OnDisable", [this] { OnDisable(); });
}

void Component::RunDestroy() {
    if (_destroyed) return;
    RunDisable();
    _destroyed = true;
    Node::TouchStructure();
    _destroySource.Cancel();
    // A component that never woke gets no OnDestroy.
    if (_awoken) SafeCall("OnDestroy", [this] { OnDestroy(); });
    Kill();
}

void Component::RunUpdate(float dt) {
    if (!_live || _destroyed) return;
    if (!_started) {
        _started = true;
        SafeCall("Start", [this] { Start(); });
        // Start may have disabled or destroyed the component, in which case the first Update must
        // not run.
        if (!_live) return;
    }
    SafeCall("Update", [this, dt] { Update(dt); });
}

} // namespace Engine
