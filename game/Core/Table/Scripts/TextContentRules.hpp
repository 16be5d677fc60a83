#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"
#include <span>
#include <string_view>

namespace Brimhold {

// Every text key that the tables or the code name has a Korean and an English text.
class TextContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

    // The keys that screens and systems name in code, besides the keys formed from enum names.
    static std::span<const std::string_view> CodeKeys();

private:
    static void CheckKey(const ContentSet& set, const std::string& key, const std::string& where,
                         ContentReport& report);
    static void CheckTableKeys(const ContentSet& set, ContentReport& report);
    static void CheckRows(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
