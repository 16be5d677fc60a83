/*
 * Checks the game's text keys in both directions. CheckTableKeys gathers keys from table columns,
 * from the fixed Keys list and from enum names, and asks LocalizationTable for each; CheckRows
 * then walks LocalizationTable itself and compares the Korean and English text of its rows.
 * Problems go to the ContentReport and checking goes on, so one pass can report many. The tables
 * are only read.
 */
#include "Core/Table/Scripts/TextContentRules.hpp"
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/ETargetingType.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Tables/CurrencyTable.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "Core/Table/Tables/DungeonTable.hpp"
#include "Core/Table/Tables/EffectTable.hpp"
#include "Core/Table/Tables/EnemyTable.hpp"
#include "Core/Table/Tables/EquipmentSlotTable.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "Core/Table/Tables/GuidMissionTable.hpp"
#include "Core/Table/Tables/GuideMissionTable.hpp"
#include "Core/Table/Tables/LocalizationTable.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "Core/Table/Tables/ResearchNodeTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include <functional>
#include <regex>
#include <set>
#include <string>

namespace Brimhold {

namespace {

// Keys that no table column supplies to this check. A key newly used in code must be added by
// hand, or its absence from LocalizationTable goes unnoticed here. Order does not matter, as each
// key is looked up separately.
constexpr std::string_view Keys[] = {"lkey_ads_failed",
                                     "lkey_block",
                                     "lkey_buy",
                                     "lkey_buy_confirmation_text",
                                     "lkey_cancel",
                                     "lkey_development_research_page_title",
                                     "lkey_development_skill_page_title",
                                     "lkey_development_unit_page_title",
                                     "lkey_dodge",
                                     "lkey_draw_skill",
                                     "lkey_draw_unit",
                                     "lkey_drop_rate_skill",
                                     "lkey_drop_rate_unit",
                                     "lkey_dungeon_skillstone_title",
                                     "lkey_dungeon_unitstone_title",
                                     "lkey_equip",
                                     "lkey_equip_failed",
                                     "lkey_free",
                                     "lkey_init",
                                     "lkey_init_confirmation_text",
                                     "lkey_instantKill",
                                     "lkey_not_enough_currency",
                                     "lkey_noti_idle_body",
                                     "lkey_noti_idle_title",
                                     "lkey_noti_offline_full_body",
                                     "lkey_noti_offline_full_title",
                                     "lkey_noti_upgrade_complete_body",
                                     "lkey_noti_upgrade_complete_title",
                                     "lkey_sell",
                                     "lkey_sell_confirmation_text",
                                     "lkey_time_left_hour_time",
                                     "lkey_time_left_min_sec",
                                     "lkey_unequip"};

// Runs f on every (table, row, column, key) of the columns that hold text keys.
void ForEachTableKey(const ContentSet& set,
                     const std::function<void(const std::string&, const std::string&)>& f) {
    // Takes a table and any number of getter pointers. The fold at the end calls f once per
    // getter, left to right, so a row with Name and Desc yields two calls.
    auto each = [&](const auto& table, auto... columns) {
        for (const auto& row : table.DataList()) {
            if (!row) continue;
            // Names the table and the row but not the column, so the columns of one row share this
            // text in the report.
            const std::string where = std::string(table.TypeName()) + " row " + std::to_string(row->Id());
            (f(where, (row.get()->*columns)()), ...);
        }
    };
    // A column is checked only if its getter is listed in these calls, so a new text column needs
    // an entry here.
    each(set.Get<CurrencyTable>(), &CurrencyData::Name, &CurrencyData::Desc);
    each(set.Get<EquipmentTable>(), &EquipmentData::Name);
    each(set.Get<EquipmentSlotTable>(), &EquipmentSlotData::Name);
    each(set.Get<EquipmentStatTable>(), &EquipmentStatData::Name, &EquipmentStatData::Desc);
    each(set.Get<RarityTable>(), &RarityData::Name);
    each(set.Get<SkillTable>(), &SkillData::Name, &SkillData::Desc);
    each(set.Get<UnitTable>(), &UnitData::Name, &UnitData::Desc);
    each(set.Get<StageTable>(), &StageData::Name);
    each(set.Get<EnemyTable>(), &EnemyData::Name, &EnemyData::Desc);
    each(set.Get<DungeonTable>(), &DungeonData::Name, &DungeonData::Description);
    each(set.Get<DailyMissionTable>(), &DailyMissionData::Name);
    each(set.Get<GuideMissionTable>(), &GuideMissionData::Name);
    each(set.Get<GuidMissionTable>(), &GuidMissionData::Name);
    each(set.Get<EffectTable>(), &EffectData::Name, &EffectData::Desc);
    each(set.Get<ResearchNodeTable>(), &ResearchNodeData::Name, &ResearchNodeData::Desc);
}

// Returns a set, so order and repeats do not count: "{0}/{1}" and "{1} of {0}" give the same
// result, as do "{0} {0}" and "{0}". Only digits in braces match, so "{name}" is ignored.
std::set<std::string> Placeholders(const std::string& text) {
    // Static, so the pattern is compiled on the first call only.
    static const std::regex placeholder("\\{[0-9]+\\}");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

// A run of three Latin letters is a word; shorter runs ("Lv.") are usual in Korean game text too.
bool HasLatinWord(const std::string& text) {
    int run = 0;
    for (char c : text) {
        // Anything but an ASCII letter resets the run, including each byte of a Hangul syllable.
        // "Lv.5" reaches 2 and gives false; "Attack" reaches 3 at its second "t" and gives true.
        run = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

// Hangul syllables are U+AC00..U+D7A3: in UTF-8 their lead byte is 0xEA..0xED.
bool HasHangul(const std::string& text) {
    // A syllable takes three bytes, so a lead byte must have two more behind it. Writing i + 2 <
    // size rather than i < size - 2 keeps the unsigned size from wrapping around on texts shorter
    // than two bytes.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        // Where char is signed, 0xEA would be negative and the comparison below could never hold.
        const auto lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes lie in 0x80..0xBF, so the middle of a character is not mistaken for a
        // lead byte.
        if (lead >= 0xEA && lead <= 0xED) return true;
    }
    return false;
}

} // namespace

std::span<const std::string_view> TextContentRules::CodeKeys() { return Keys; }

void TextContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckTableKeys(set, report);
    CheckRows(set, report);
}

// Tests only that the row exists; whether its texts are filled in is left to CheckRows. A key
// named in several places is reported once for each of them.
void TextContentRules::CheckKey(const ContentSet& set, const std::string& key, const std::string& where,
                                ContentReport& report) {
    if (!set.Get<LocalizationTable>().GetData(key))
        report.Error(where + " names the text key \"" + key + "\", which LocalizationTable lacks");
}

void TextContentRules::CheckTableKeys(const ContentSet& set, ContentReport& report) {
    ForEachTableKey(set, [&](const std::string& where, const std::string& key) {
        // Reported apart from a missing key, so the message points at the unfilled column rather
        // than at LocalizationTable.
        if (key.empty())
            report.Error(where + " has an empty text key");
        else
            CheckKey(set, key, where, report);
    });
    for (std::string_view key : Keys) CheckKey(set, std::string(key), "the game's code", report);
    // These keys are a prefix plus the enum entry's name, spelled exactly as in the enum. Adding
    // or renaming an entry therefore calls for a matching LocalizationTable row. The condition
    // keys below work the same way.
    for (const auto& entry : Enums::EnumRange::Entries<Enums::ETargetingType>())
        CheckKey(set, "lkey_targeting_" + std::string(entry.Name), "the targeting text", report);
    for (const auto& entry : Enums::EnumRange::Entries<Enums::EContentsCondition>())
        CheckKey(set, "lkey_unlock_condition_" + std::string(entry.Name), "the locked-button hint", report);
}

void TextContentRules::CheckRows(const ContentSet& set, ContentReport& report) {
    const auto& texts = set.Get<LocalizationTable>();
    for (const auto& key : texts.GetKeys()) {
        // Not tested for null, because the key comes from this same table's GetKeys.
        const LocalizationData* row = texts.GetData(key);
        const std::string where = "LocalizationTable row \"" + key + "\"";
        // The row is stored under one key but carries its own Id, and the two must agree. A
        // mismatch does not stop the text checks below.
        if (row->Id() != key) report.Error(where + ": Id is \"" + row->Id() + "\"");
        if (row->Korean().empty() || row->English().empty()) {
            report.Error(where + " needs both a Korean and an English text");
            // Skips the comparisons, which would otherwise report an empty text a second time as a
            // placeholder mismatch.
            continue;
        }
        // Both conditions are needed: "HP" or "100%" passes for want of a Latin word, and a Latin
        // word mixed with Hangul passes too. Only text such as "Attack" alone is reported as
        // untranslated.
        if (HasLatinWord(row->Korean()) && !HasHangul(row->Korean()))
            report.Error(where + ": the Korean text \"" + row->Korean() + "\" has no Korean in it");
        // A placeholder present in one language only would leave a value out or unfilled in the
        // other, so the two sets must be equal.
        if (Placeholders(row->Korean()) != Placeholders(row->English()))
            report.Error(where + ": the Korean and English texts use different placeholders");
    }
}

} // namespace Brimhold
