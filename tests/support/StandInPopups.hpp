#pragma once
#include "Core/@System/UISystem.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/UITemplates.hpp"
#include "app/Application.hpp"
#include "scene/Node.hpp"
#include "scene/TemplateRegistry.hpp"
#include <memory>
#include <string>

namespace TestSupport {

// Screens other parts of the game build may not have a template in this build. To see which
// screen a tap opens, a bare stand-in (the screen's own class on an empty panel) is registered
// for each of those types that has none; a type with its own template keeps it.
class StandInPopups {
public:
    explicit StandInPopups(Engine::Application& app)
        : _registry(std::make_shared<Engine::TemplateRegistry>()) {
        Brimhold::UI::UITemplates::Register(*_registry);
        _app = &app;
    }

    template <class T>
    StandInPopups& Add() {
        const std::string path = Brimhold::UISystem::PopupPath + std::string(T::TypeName);
        if (_registry->Has(path)) return *this;
        _registry->Register(path, [](Engine::Node& parent) -> Engine::Node& {
            auto frame = Brimhold::UI::UIKit::Popup(parent, T::TypeName, {600, 400});
            auto& popup = frame.root->template AddComponent<T>();
            popup.SetPanel(frame.panel);
            popup.SetCover(frame.cover);
            return *frame.root;
        });
        return *this;
    }

    void Install() { Engine::TemplateRegistry::Install(_registry, _app->GetResources()); }

private:
    std::shared_ptr<Engine::TemplateRegistry> _registry;
    Engine::Application* _app = nullptr;
};

} // namespace TestSupport
