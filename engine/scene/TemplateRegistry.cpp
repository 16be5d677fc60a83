/*
 * Maps paths to shared templates and plugs that lookup into the resource loader.
 */
#include "scene/TemplateRegistry.hpp"
#include "assets/Resources.hpp"

namespace Engine {

void TemplateRegistry::Register(const std::string& path, Template::Builder builder) {
    // Replacing an entry only swaps the shared pointer, so a template already handed out stays
    // intact for its holders.
    _templates[path] = std::make_shared<Template>(path, std::move(builder));
}

std::shared_ptr<Template> TemplateRegistry::Find(const std::string& path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : it->second;
}

void TemplateRegistry::Install(const std::shared_ptr<TemplateRegistry>& registry, Resources& resources) {
    resources.RegisterLoader<Template>(
        [registry](std::string_view path) { return registry->Find(std::string(path)); });
}

} // namespace Engine
