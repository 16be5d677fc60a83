#pragma once
#include "scene/Template.hpp"
#include <map>
#include <memory>
#include <string>

namespace Engine {

class Resources;

// Templates by resource path ("UIs/Popup/ConfirmPopup"). Installed into Resources as the loader
// of Template, so a template is found like any packaged asset: an unregistered path is a
// missing asset (nullptr), never an error.
//
//   auto templates = std::make_shared<TemplateRegistry>();
//   templates->Register("UIs/Toast/ToastBase", [](Node& parent) -> Node& { return BuildToast(parent); });
//   TemplateRegistry::Install(templates, resources);
//   resources.Load<Template>("UIs/Toast/ToastBase")->Instantiate(sceneRoot);
class TemplateRegistry {
public:
    // A later registration of the same path replaces the earlier one.
    void Register(const std::string& path, Template::Builder builder);
    std::shared_ptr<Template> Find(const std::string& path) const;
    bool Has(const std::string& path) const { return _templates.count(path) != 0; }
    std::size_t Count() const { return _templates.size(); }

    // Makes `resources` load templates from this registry (which the loader keeps alive).
    static void Install(const std::shared_ptr<TemplateRegistry>& registry, Resources& resources);

private:
    std::map<std::string, std::shared_ptr<Template>, std::less<>> _templates;
};

} // namespace Engine
