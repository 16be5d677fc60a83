/*
 * Holds the process-wide map of systems, connects persistent ones to the save system and reports
 * failed starts. An exception caught in Get stays in the system's slot, and each later request
 * passes it to ThrowFailed, which raises a runtime_error with the readable type name and the first
 * cause.
 */
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>

namespace Brimhold {

std::unordered_map<std::type_index, SystemRegistry::Slot>& SystemRegistry::Systems() {
    // Never destroyed: systems live until the process ends, and nothing may outlive its registry.
    static auto* systems = new std::unordered_map<std::type_index, Slot>();
    return *systems;
}

// Asking for SaveLoadSystem here starts it if needed, ahead of the persistent system's own Init.
void SystemRegistry::BindPersistent(IPersistentSystem& system) { system.BindSave(Get<SaveLoadSystem>()); }

namespace {

// "Brimhold::ForgeSystem" rather than the mangled name, so the message says which system failed.
std::string ReadableName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns malloc memory, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

void SystemRegistry::ThrowFailed(const char* typeName, const std::exception_ptr& failure) {
    std::string cause = "unknown error";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        cause = e.what();
    } catch (...) {}
    throw std::runtime_error("[SystemRegistry] " + ReadableName(typeName) +
                             " failed to start earlier: " + cause);
}

void SystemRegistry::ClaimProcess(const std::string& owner) {
    static std::string claimedBy;
    if (claimedBy.empty()) {
        // An empty string means unclaimed, so a nameless owner is stored under a substitute;
        // otherwise a second claim would succeed.
        claimedBy = owner.empty() ? "a game" : owner;
        return;
    }
    throw std::logic_error("[SystemRegistry] one game per process: " + owner + " was created after " +
                           claimedBy +
                           " in the same process; the systems live for the process, so run each game "
                           "in a process of its own");
}

} // namespace Brimhold
