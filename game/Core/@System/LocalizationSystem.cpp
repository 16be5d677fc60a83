/*
 * Looks texts up in the localization table by key, one column per language, and falls back to the
 * key itself, so a missing table or row still yields something to show.
 */
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/LocalizationTable.hpp"

namespace Brimhold {

void LocalizationSystem::Init() { _currentLanguage = ELanguageType::ko; }

void LocalizationSystem::SetLanguage(ELanguageType lang) {
    _currentLanguage = lang;
    OnLanguageChanged.Invoke(lang);
}

std::string LocalizationSystem::GetText(const std::string& lkey, ELanguageType lang) const {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<LocalizationTable>();
    const LocalizationData* row = table ? table->GetData(lkey) : nullptr;
    if (!row) return lkey;
    switch (lang) {
    case ELanguageType::ko: return row->Korean();
    case ELanguageType::en: return row->English();
    }
    // Reached by a language value that neither case handles, since the switch has no default.
    return lkey;
}

} // namespace Brimhold
