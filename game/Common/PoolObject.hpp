#pragma once
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include <functional>
#include <string>
#include <utility>

namespace Brimhold {

// Base component of every pooled scene object (hit texts, character, projectile and effect views).
//
// Templates: a template is a PoolObject on a node kept inactive under the persistent root, with
// a clone builder that makes a fresh copy under a given parent and returns its PoolObject.
// CreateTemplate sets this up from a component type and a setup function; the pool clones by
// calling the builder, so no engine template registry is needed.
class PoolObject : public Engine::Component {
public:
    using ReturnCallback = std::function<void(PoolObject&)>;
    using CloneBuilder = std::function<PoolObject*(Engine::Node& parent)>;

    // Back to the pool, or destroys the node when no pool made this object.
    void Despawn();
    // Pools set this themselves.
    void AttachPool(ReturnCallback callback) { _returnToPool = std::move(callback); }
    bool HasPool() const { return static_cast<bool>(_returnToPool); }

    void SetCloneBuilder(CloneBuilder builder) { _cloneBuilder = std::move(builder); }
    const CloneBuilder& GetCloneBuilder() const { return _cloneBuilder; }

    // A template of T: an inactive node named `name` under the persistent root, with a T that
    // `setup` configures (children, other components, fields). Clones repeat the same steps.
    template <class T>
    static T& CreateTemplate(std::string name, std::function<void(T&)> setup = {}) {
        static_assert(std::is_base_of_v<PoolObject, T>);
        auto build = [name, setup](Engine::Node& parent) -> T& {
            Engine::Node& node = parent.AddChild(name);
            // Built inactive so the components see OnEnable only once they are complete.
            node.SetActive(false);
            T& object = node.AddComponent<T>();
            if (setup) setup(object);
            return object;
        };
        T& templ = build(Engine::SceneManager::Current().PersistentRoot());
        templ.SetCloneBuilder([build](Engine::Node& parent) -> PoolObject* { return &build(parent); });
        return templ;
    }

protected:
    // Every spawn, fresh or reused, after the object is placed and active.
    virtual void OnSpawn() {}
    // Every return to the pool, before the object is deactivated.
    virtual void OnDespawn() {}

private:
    friend class ObjectPoolSystem;

    ReturnCallback _returnToPool;
    CloneBuilder _cloneBuilder;
    bool _idle = false; // on its pool's stack
};

} // namespace Brimhold
