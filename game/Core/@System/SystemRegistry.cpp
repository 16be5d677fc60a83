#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include <stdexcept>

namespace Brimhold {

std::unordered_map<std::type_index, SystemRegistry::Slot>& SystemRegistry::Systems() {
    // Never destroyed: systems live until the process ends, and nothing may outlive its registry.
    static auto* systems = new std::unordered_map<std::type_index, Slot>();
    return *systems;
}

void SystemRegistry::BindPersistent(IPersistentSystem& system) { system.BindSave(Get<SaveLoadSystem>()); }

void SystemRegistry::ThrowFailed(const char* typeName, const std::exception_ptr& failure) {
    std::string cause = "unknown error";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        cause = e.what();
    } catch (...) {
    }
    throw std::runtime_error(std::string("[SystemRegistry] ") + typeName + " failed to start earlier: " + cause);
}

} // namespace Brimhold
