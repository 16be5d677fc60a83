#pragma once
#include "Common/PoolObject.hpp"
#include "Core/@System/SystemBase.hpp"
#include "core/Ref.hpp"
#include "core/Vec2.hpp"
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Brimhold {

// One pool of reusable scene objects per template. Pools live for the process; their instances
// live with the scene they were spawned into, and a pool skips the ones a scene load destroyed.
class ObjectPoolSystem : public SystemBase {
public:
    // The idle instances of one template, reused last-returned first.
    class Pool : public std::enable_shared_from_this<Pool> {
    public:
        static std::shared_ptr<Pool> Create(PoolObject& templ);

        PoolObject* Template() const { return _template.Get(); }
        // A placed, active instance: a live idle one, else a fresh clone at the scene root.
        PoolObject* Spawn(Engine::Vec2 position, float rotation);
        // Runs OnDespawn, deactivates and keeps the instance. Gone or already idle: ignored.
        void Return(PoolObject& instance);
        std::size_t IdleCount() const { return _idle.size(); }

    private:
        explicit Pool(PoolObject& templ) : _template(&templ) {}
        PoolObject* PopLiveIdle();
        PoolObject* Clone();

        Engine::Ref<PoolObject> _template;
        std::vector<Engine::Ref<PoolObject>> _idle;
        PoolObject::ReturnCallback _returnCallback;
    };

    void Init() override {}

    // An instance of the template placed at the position (world units) and rotation (degrees);
    // null for a missing template.
    template <class T>
    T* Spawn(T* templ, Engine::Vec2 position, float rotation) {
        PoolObject* spawned = SpawnObject(templ, position, rotation);
        if (!spawned) return nullptr;
        T* typed = dynamic_cast<T*>(spawned);
        if (!typed) throw std::logic_error("ObjectPoolSystem: a template's clone builder made another type");
        return typed;
    }

    template <class T>
    T* Spawn(T* templ) {
        return Spawn(templ, Engine::Vec2{}, 0.0f);
    }

    // Idle instances kept for the template (0 when it has no pool).
    std::size_t IdleCount(const PoolObject* templ) const;

private:
    PoolObject* SpawnObject(PoolObject* templ, Engine::Vec2 position, float rotation);

    std::unordered_map<const PoolObject*, std::shared_ptr<Pool>> _pools;
};

} // namespace Brimhold
