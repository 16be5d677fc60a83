#pragma once
#include "core/Object.hpp"
#include "task/CancellationSource.hpp"

namespace Engine {

class Node;

// Behaviour attached to a node. The callbacks run on the main thread in the order the frame
// loop documents; an exception escaping one is logged by the caller and does not stop the game.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *_node; }
    bool HasNode() const { return _node != nullptr; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True while the component is enabled and its node is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Cancelled when the component is disabled (a fresh one is made on enable).
    CancellationToken DisableToken() const { return _disableSource.Token(); }
    // Cancelled when the component is destroyed.
    CancellationToken DestroyToken() const { return _destroySource.Token(); }

protected:
    /// Once, when the component first becomes active.
    virtual void Awake() {}
    /// Each time it becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before its first Update.
    virtual void Start() {}
    /// Every frame while active and enabled, with the frame's scaled step. Only reached when a
    /// class does not override it: such a component then leaves the frame's update walk.
    virtual void Update(float /*dt*/) { _noUpdate = true; }
    /// Each time it stops being active and enabled (also just before destruction).
    virtual void OnDisable() {}
    /// Once, when it or its node is destroyed.
    virtual void OnDestroy() {}
    /// The application lost (true) or regained (false) the foreground.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The application is quitting.
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class SceneManager;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void RunUpdate(float dt);

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable ran and OnDisable did not yet
    bool _destroyed = false;
    bool _noUpdate = false; // its Update is the empty one above (known after the first frame)
    CancellationSource _disableSource;
    CancellationSource _destroySource;
};

} // namespace Engine
