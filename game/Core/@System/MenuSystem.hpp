#pragma once
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/MenuDTO.hpp"
#include "core/Event.hpp"
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Brimhold {

// The player's settings (music, sound effects, vibration, notifications), each change written at
// once, and the addresses the menu opens.
//
// The support and privacy-policy addresses are deployment settings read from the asset
// "Config/Links" ({"SupportUrl": "...", "PrivacyPolicyUrl": "..."}); a missing file or member
// keeps the game's own pages shipped in assets/Pages. An address is an http(s) URL or a page
// path relative to the assets folder.
class MenuSystem : public PersistentSystem<MenuDTO> {
public:
    static constexpr std::string_view ReviewUrl = "";
    static constexpr std::string_view DefaultSupportUrl = "Pages/support.html";
    static constexpr std::string_view DefaultPrivacyPolicyUrl = "Pages/privacy.html";
    static constexpr std::string_view LinksConfigPath = "Config/Links";
    // Longer values in the links file are refused as broken.
    static constexpr std::size_t MaxUrlLength = 2048;

    // Reads the links file (the settings themselves need no start-up work).
    void Init() override;

    bool BGM() const { return _data->BGM; }
    bool SFX() const { return _data->SFX; }
    bool Haptic() const { return _data->Haptic; }
    bool Notification() const { return _data->Notification; }

    // A value equal to the stored one does nothing; otherwise it is stored and written at once.
    void SetBgm(bool value);
    void SetSfx(bool value);
    void SetHaptic(bool value);
    void SetNotification(bool value);

    const std::string& SupportUrl() const { return _supportUrl; }
    const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }

    // Opens an address in the desktop's browser (pages relative to the running assets folder);
    // an empty address opens nothing. False when nothing was opened.
    static bool OpenUrl(std::string_view url);

    // Raised after the music setting changed.
    Engine::Event<> OnBgmChanged;

protected:
    MenuDTO CreateDefault() override;

private:
    // Stores the value and writes the record; false when it was already the stored one.
    bool Store(bool MenuDTO::*setting, bool value);
    void LoadLinks();
    static void ReadLink(const nlohmann::ordered_json& links, const char* member, std::string& target);
    // The running app's assets folder; empty when no app runs.
    static std::filesystem::path AssetsRoot();

    std::string _supportUrl{DefaultSupportUrl};
    std::string _privacyPolicyUrl{DefaultPrivacyPolicyUrl};
};

} // namespace Brimhold
