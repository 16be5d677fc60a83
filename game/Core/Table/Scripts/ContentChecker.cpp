/*
 * Runs the rule groups one after another over a single loaded data set, each adding its findings
 * to the same report, so one broken rule does not hide the others. A folder is read, built into
 * tables and checked in one go, and exceptions become a report.
 */
#include "Core/Table/Scripts/ContentChecker.hpp"
#include "Core/Table/Scripts/BattleContentRules.hpp"
#include "Core/Table/Scripts/CollectionContentRules.hpp"
#include "Core/Table/Scripts/ConfigContentRules.hpp"
#include "Core/Table/Scripts/DungeonContentRules.hpp"
#include "Core/Table/Scripts/EconomyContentRules.hpp"
#include "Core/Table/Scripts/ProgressContentRules.hpp"
#include "Core/Table/Scripts/TextContentRules.hpp"
#include <exception>

namespace Brimhold {

ContentReport ContentChecker::Check() const {
    ContentReport report;
    EconomyContentRules::Check(_set, report);
    CollectionContentRules::Check(_set, report);
    BattleContentRules::Check(_set, report);
    DungeonContentRules::Check(_set, report);
    ProgressContentRules::Check(_set, report);
    ConfigContentRules::Check(_set, report);
    TextContentRules::Check(_set, report);
    ResourceContentRules::Check(_set, report, _templates);
    return report;
}

ContentReport ContentChecker::CheckFolder(const std::filesystem::path& assetRoot) {
    try {
        const ContentSet set(ContentSet::ReadDocuments(assetRoot), assetRoot);
        return ContentChecker(set).Check();
    } catch (const std::exception& e) {
        // A table that a rule group asks for and the set lacks also ends here; this message is
        // then the whole report.
        ContentReport report;
        report.Error(e.what());
        return report;
    }
}

} // namespace Brimhold
