#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brimhold {

// Every resource path that the tables, the configs and the icon code name, and whether it resolves.
class ResourceContentRules {
public:
    enum class Kind { Sprite, Rig, Sound, Template };

    struct Reference {
        Kind Type;
        std::string Path;
        std::string Where; // "EquipmentTable row 10100 Sprite"
    };

    // Whether a template (a code-registered builder) exists at a resource path.
    using TemplateExists = std::function<bool(std::string_view path)>;

    // Every reference, in table order; a path named twice is listed twice.
    static std::vector<Reference> Collect(const ContentSet& set);

    // Files are looked for under set.Root(). A kind of which the folder holds no file at all yet
    // (sprites and rigs are made at build time) is skipped with a note rather than failed path by path.
    static void Check(const ContentSet& set, ContentReport& report, const TemplateExists& templates);

    static std::string_view KindName(Kind kind);

private:
    // Whether the files of that kind were looked for (false: none of its kind exists yet).
    static bool CheckFiles(const ContentSet& set, const std::vector<Reference>& references, Kind kind,
                           ContentReport& report);
};

} // namespace Brimhold
