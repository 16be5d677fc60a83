#pragma once
#include <memory>

namespace Engine {
class Resources;
class TemplateRegistry;
} // namespace Engine

namespace Brimhold::UI {

// Registers the screen templates the game ships at their resource paths ("UIs/Popup/<Type>",
// "UIs/Toast/<Type>") and makes them loadable as resources. A popup type without a template
// here opens nothing.
class UITemplates {
public:
    static void Register(Engine::TemplateRegistry& registry);
    // A registry with every template, installed into `resources`; returned for further entries.
    static std::shared_ptr<Engine::TemplateRegistry> Install(Engine::Resources& resources);
};

} // namespace Brimhold::UI
