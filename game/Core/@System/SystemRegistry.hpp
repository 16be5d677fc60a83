#pragma once
#include "Core/@System/IPersistentSystem.hpp"
#include "Core/@System/SystemBase.hpp"
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Brimhold {

// The process-wide registry of systems: Get<T>() returns the one T, creating, binding and
// initialising it on first request. A request made while T's own start-up runs returns the
// stored, half-initialised instance (there is deliberately no re-entry guard).
class SystemRegistry {
public:
    template <class T>
    static T& Get() {
        static_assert(std::is_base_of_v<SystemBase, T>);
        auto& systems = Systems();
        const std::type_index key(typeid(T));
        if (auto it = systems.find(key); it != systems.end()) {
            if (it->second.failure) ThrowFailed(typeid(T).name(), it->second.failure);
            return static_cast<T&>(*it->second.system);
        }
        auto created = std::make_unique<T>();
        T& system = *created;
        systems.emplace(key, Slot{std::move(created), nullptr});
        try {
            if constexpr (std::is_base_of_v<IPersistentSystem, T>) BindPersistent(system);
            system.Init();
        } catch (...) {
            // A system that failed to start is never handed out half-built later.
            systems.at(key).failure = std::current_exception();
            throw;
        }
        return system;
    }

    // True once T has been requested (for tests and diagnostics).
    template <class T>
    static bool Has() {
        return Systems().count(std::type_index(typeid(T))) != 0;
    }

    // One game per process: the registry and its systems live for the process, so a second
    // game (a second session or world in one test process) would run on the first one's
    // systems. The first claim succeeds; any later one throws std::logic_error naming the rule
    // and both owners. Run each further game in a child process.
    static void ClaimProcess(const std::string& owner);

private:
    struct Slot {
        std::unique_ptr<SystemBase> system;
        std::exception_ptr failure;
    };
    static std::unordered_map<std::type_index, Slot>& Systems();
    static void BindPersistent(IPersistentSystem& system);
    [[noreturn]] static void ThrowFailed(const char* typeName, const std::exception_ptr& failure);
};

} // namespace Brimhold
