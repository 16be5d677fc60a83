#pragma once
#include "Common/Enums/ELanguageType.hpp"
#include "Core/@System/SystemBase.hpp"
#include "core/Event.hpp"
#include <string>

namespace Brimhold {

// The current language (Korean; nothing in the game changes it) and text lookups by key.
class LocalizationSystem : public SystemBase {
public:
    void Init() override;

    ELanguageType CurrentLanguage() const { return _currentLanguage; }
    // Raised on every SetLanguage, even when the language is unchanged.
    Engine::Event<ELanguageType> OnLanguageChanged;

    void SetLanguage(ELanguageType lang);
    // The key's text in the language; the key itself when there is no row or no such column.
    std::string GetText(const std::string& lkey, ELanguageType lang) const;
    std::string GetText(const std::string& lkey) const { return GetText(lkey, _currentLanguage); }

private:
    ELanguageType _currentLanguage = ELanguageType::ko;
};

} // namespace Brimhold
