/*
 * Turns a text key and its parameters into a label's text in one language. SetLKey, SetLanguage
 * and OnEnable all end in SetText, which looks up the key, fills the placeholders, applies the
 * font size listed for the language and writes the label. With auto localize on, enabling also
 * subscribes to language changes, which arrive through SetLanguage.
 */
#include "UIs/Module/Localizer.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "scene/Node.hpp"
#include "ui/Label.hpp"

namespace Brimhold::UI {

Engine::Label* Localizer::Target() {
    if (!_text) _text = GetNode().GetComponent<Engine::Label>();
    return _text;
}

void Localizer::OnEnable() {
    if (_autoLocalize) {
        auto& localization = SystemRegistry::Get<LocalizationSystem>();
        // No change event reaches a disabled component, so the language is read again on each
        // enable.
        _language = localization.CurrentLanguage();
        _subscription =
            localization.OnLanguageChanged.Subscribe([this](ELanguageType lang) { SetLanguage(lang); });
    }
    SetText();
}

void Localizer::OnDisable() {
    if (_autoLocalize && _subscription) {
        SystemRegistry::Get<LocalizationSystem>().OnLanguageChanged.Unsubscribe(_subscription);
        _subscription = 0;
    }
}

void Localizer::SetLKey(std::string lkey, std::vector<std::string> params) {
    _lkey = std::move(lkey);
    _params = std::move(params);
    SetText();
}

void Localizer::SetColor(Engine::Color color) {
    if (auto* label = Target()) label->SetColor(color);
}

void Localizer::SetSize(float size) {
    if (auto* label = Target()) label->SetFontSize(size);
}

void Localizer::SetLanguage(ELanguageType lang) {
    _language = lang;
    SetText();
}

std::string Localizer::Format(std::string text, const std::vector<std::string>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so a parameter holding its own placeholder
        // cannot loop: "{0}" filled with "a{0}" gives "a{0}" once.
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + params[i].size()))
            text.replace(at, placeholder.size(), params[i]);
    }
    return text;
}

void Localizer::SetText() {
    auto* label = Target();
    if (!label) return;
    std::string text = Format(SystemRegistry::Get<LocalizationSystem>().GetText(_lkey, _language), _params);
    // A language with no entry leaves the label's size alone; with several entries for it, the
    // last one wins.
    for (const auto& size : _sizes)
        if (size.Language == _language) label->SetFontSize(static_cast<float>(size.Size));
    label->SetText(std::move(text));
}

} // namespace Brimhold::UI
