#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"
#include "Core/Table/Scripts/ResourceContentRules.hpp"
#include <filesystem>

namespace Brimhold {

// Proves the rules that the game's code relies on over a whole data set: ids and key ranges,
// complete forge and draw pools, upgrade rows for every reachable level, dungeon keys and tickets,
// targeting presets, config values, texts in both languages and resource paths that resolve.
class ContentChecker {
public:
    explicit ContentChecker(const ContentSet& set) : _set(set) {}

    // Also checks template paths when given the game's template registry.
    void SetTemplateLookup(ResourceContentRules::TemplateExists templates) {
        _templates = std::move(templates);
    }

    ContentReport Check() const;

    // Loads the data set of an asset folder and checks it; a set that does not even load is one error.
    static ContentReport CheckFolder(const std::filesystem::path& assetRoot);

private:
    const ContentSet& _set;
    ResourceContentRules::TemplateExists _templates;
};

} // namespace Brimhold
