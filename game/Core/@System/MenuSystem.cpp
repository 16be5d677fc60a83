/*
 * Keeps four on/off settings in the saved record and two page addresses in memory. The setters go
 * through one shared store step that compares, assigns and saves. The links file is read at
 * start-up, and each address replaces its built-in default only after passing its checks, so a
 * failed read or a refused value leaves the default in place.
 */
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include "platform/UrlOpener.hpp"
#include <exception>

namespace Brimhold {

void MenuSystem::Init() { LoadLinks(); }

MenuDTO MenuSystem::CreateDefault() {
    MenuDTO record;
    record.BGM = true;
    record.SFX = true;
    record.Haptic = true;
    record.Notification = true;
    return record;
}

void MenuSystem::SetBgm(bool value) {
    if (Store(&MenuDTO::BGM, value)) OnBgmChanged.Invoke();
}

void MenuSystem::SetSfx(bool value) { Store(&MenuDTO::SFX, value); }

void MenuSystem::SetHaptic(bool value) { Store(&MenuDTO::Haptic, value); }

void MenuSystem::SetNotification(bool value) { Store(&MenuDTO::Notification, value); }

// The pointer to member lets one body serve all four settings. The result tells SetBgm whether to
// raise its event, so it stays true even when the write failed.
bool MenuSystem::Store(bool MenuDTO::*setting, bool value) {
    if ((*_data).*setting == value) return false;
    (*_data).*setting = value;
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // The save system has logged the write error and keeps the record dirty for the next
        // flush; the setting itself still takes effect now.
    }
    return true;
}

bool MenuSystem::OpenUrl(std::string_view url) {
    if (url.empty()) return false;
    return Engine::UrlOpener::Open(url, AssetsRoot());
}

void MenuSystem::LoadLinks() {
    std::shared_ptr<nlohmann::ordered_json> links;
    try {
        links =
            SystemRegistry::Get<ResourceSystem>().Load<nlohmann::ordered_json>(std::string(LinksConfigPath));
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[MenuSystem] ") + e.what() +
                             "; the menu opens the game's own pages");
        return;
    }
    // A null result without an exception keeps the defaults and logs nothing.
    if (!links) return;
    if (!links->is_object()) {
        Engine::Log::Warning("[MenuSystem] " + std::string(LinksConfigPath) +
                             " is not a JSON object; the menu opens the game's own pages");
        return;
    }
    ReadLink(*links, "SupportUrl", _supportUrl);
    ReadLink(*links, "PrivacyPolicyUrl", _privacyPolicyUrl);
}

void MenuSystem::ReadLink(const nlohmann::ordered_json& links, const char* member, std::string& target) {
    auto it = links.find(member);
    if (it == links.end()) return;
    // The order matters: get_ref throws on a value that is not a string, so the type test must
    // come first, and the length cap spares Validate overlong text.
    const bool usable = it->is_string() && !it->get_ref<const std::string&>().empty() &&
                        it->get_ref<const std::string&>().size() <= MaxUrlLength &&
                        Engine::UrlOpener::Validate(it->get_ref<const std::string&>(), AssetsRoot());
    if (!usable) {
        Engine::Log::Warning("[MenuSystem] " + std::string(LinksConfigPath) + ": " + member +
                             " is not an http(s) address or a page in the assets; keeping " + target);
        return;
    }
    target = it->get<std::string>();
}

std::filesystem::path MenuSystem::AssetsRoot() {
    // Checked first because OpenUrl is static and may be called while no application runs.
    if (!Engine::Application::HasCurrent()) return {};
    return Engine::Application::Current().GetAssets().Root();
}

} // namespace Brimhold
