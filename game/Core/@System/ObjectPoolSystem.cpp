/*
 * Hands out scene objects by template, reusing returned ones before cloning. SpawnObject finds or
 * makes the template's pool, whose Spawn takes a live idle instance or clones one; each clone
 * carries a callback that leads back to Return, which deactivates and stacks it. The instance's
 * own _idle flag and the pool's _idle stack have to change together, since Return trusts the flag
 * to spot duplicates.
 */
#include "Core/@System/ObjectPoolSystem.hpp"
#include "platform/Log.hpp"
#include "scene/SafeCall.hpp"
#include "scene/SceneManager.hpp"

namespace Brimhold {

std::shared_ptr<ObjectPoolSystem::Pool> ObjectPoolSystem::Pool::Create(PoolObject& templ) {
    std::shared_ptr<Pool> pool(new Pool(templ));
    // Weak: an instance that outlives its pool is simply destroyed on Despawn.
    pool->_returnCallback = [weak = std::weak_ptr<Pool>(pool)](PoolObject& instance) {
        if (auto owner = weak.lock())
            owner->Return(instance);
        else
            instance.GetNode().Destroy();
    };
    return pool;
}

// Dead entries are dropped on the way: with A, B, C stacked and C destroyed, C is discarded, B is
// returned and A stays.
PoolObject* ObjectPoolSystem::Pool::PopLiveIdle() {
    while (!_idle.empty()) {
        PoolObject* instance = _idle.back().Get();
        _idle.pop_back();
        if (instance && !instance->GetNode().IsDestroyed()) return instance;
    }
    return nullptr;
}

PoolObject* ObjectPoolSystem::Pool::Clone() {
    PoolObject* templ = _template.Get();
    if (!templ || !templ->GetCloneBuilder())
        throw std::logic_error("ObjectPoolSystem: the template \"" +
                               (templ ? templ->GetNode().Name() : std::string("?")) +
                               "\" has no clone builder");
    PoolObject* instance = templ->GetCloneBuilder()(Engine::SceneManager::Current().SceneRoot());
    if (!instance) throw std::logic_error("ObjectPoolSystem: a clone builder made nothing");
    // A clone without a builder takes the template's, so it can serve as a template itself.
    if (!instance->GetCloneBuilder()) instance->SetCloneBuilder(templ->GetCloneBuilder());
    instance->AttachPool(_returnCallback);
    return instance;
}

PoolObject* ObjectPoolSystem::Pool::Spawn(Engine::Vec2 position, float rotation) {
    PoolObject* instance = PopLiveIdle();
    if (!instance) instance = Clone();
    // Cleared before OnSpawn runs, or a despawn from inside OnSpawn would be ignored as a second
    // one.
    instance->_idle = false;
    Engine::Node& node = instance->GetNode();
    node.SetPosition(position);
    node.SetLocalRotation(rotation);
    node.SetActive(true);
    Engine::SafeCall("OnSpawn", [instance] { instance->OnSpawn(); });
    return instance;
}

void ObjectPoolSystem::Pool::Return(PoolObject& instance) {
    if (!instance.IsAlive() || instance.GetNode().IsDestroyed()) return;
    // A second Despawn would put the object on the stack twice and hand it out twice later.
    if (instance._idle) {
        Engine::Log::Warning("[Pool] \"" + instance.GetNode().Name() + "\" was despawned twice; ignored");
        return;
    }
    Engine::SafeCall("OnDespawn", [&instance] { instance.OnDespawn(); });
    // OnDespawn may have destroyed the instance, and a destroyed one must not be stacked.
    if (!instance.IsAlive() || instance.GetNode().IsDestroyed()) return;
    instance.GetNode().SetActive(false);
    instance._idle = true;
    _idle.emplace_back(&instance);
}

PoolObject* ObjectPoolSystem::SpawnObject(PoolObject* templ, Engine::Vec2 position, float rotation) {
    if (!templ || !templ->IsAlive()) return nullptr;
    auto it = _pools.find(templ);
    // A pool whose template died belongs to an old object at the same address: start afresh.
    if (it == _pools.end() || it->second->Template() != templ) {
        auto pool = Pool::Create(*templ);
        // Replacing the entry lets go of the old pool, so its instances still in play are
        // destroyed when they despawn.
        it = _pools.insert_or_assign(templ, std::move(pool)).first;
    }
    return it->second->Spawn(position, rotation);
}

std::size_t ObjectPoolSystem::IdleCount(const PoolObject* templ) const {
    auto it = _pools.find(templ);
    // Counts stored entries, including destroyed ones not yet popped: three stacked with two
    // destroyed still gives 3.
    return it == _pools.end() ? 0 : it->second->IdleCount();
}

} // namespace Brimhold
