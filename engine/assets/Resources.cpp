/*
 * Keeps the global pointer to the current Resources, which is not owned: whoever sets it must
 * clear it before that object dies.
 */
#include "assets/Resources.hpp"
#include <stdexcept>

namespace Engine {

namespace {
Resources* g_current = nullptr;
}

Resources& Resources::Current() {
    if (!g_current) throw std::logic_error("No resource loader is running");
    return *g_current;
}

bool Resources::HasCurrent() { return g_current != nullptr; }

void Resources::SetCurrent(Resources* resources) { g_current = resources; }

} // namespace Engine
