/*
 * Gathers the resource paths that the tables, two configs and the icon naming rules refer to, then
 * reports the ones that cannot be resolved. Three collectors append to one flat reference list, in
 * which each entry carries its kind, its path and the text that locates it in an error. The check
 * first tests the form of the paths, then looks for files kind by kind, and last asks the caller's
 * predicate about templates. Rig contents are handed to RigContentRules, which works from the same
 * list.
 */
#include "Core/Table/Scripts/ResourceContentRules.hpp"
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Scripts/RigContentRules.hpp"
#include "Core/Table/Tables/CurrencyTable.hpp"
#include "Core/Table/Tables/EnemyTable.hpp"
#include "Core/Table/Tables/EntitySkillTable.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "Core/Table/Tables/ProjectileTable.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "assets/Assets.hpp"
#include <filesystem>
#include <string>

namespace Brimhold {

namespace {

using Kind = ResourceContentRules::Kind;
using Reference = ResourceContentRules::Reference;

// Folder only serves to find out whether the kind has files at all. The reference paths carry
// their own folder, as in "Rigs/Hero", and are resolved from the root.
struct KindInfo {
    Kind Type;
    const char* Folder;
    std::vector<std::string_view> Extensions;
};

// Sprites must stay ahead of rigs: Check passes the outcome of the sprite pass on to the rig pass.
// Template has no entry because templates are not files.
const KindInfo FileKinds[] = {
    {Kind::Sprite, "Sprites", {".png"}},
    {Kind::Rig, "Rigs", {".json"}},
    {Kind::Sound, "Sounds", {".wav", ".ogg"}},
};

// The colours of the hero's weapon throw, picked by the last digit of the weapon id.
constexpr const char* ThrowColours[] = {"Green", "Red", "Yellow"};

// An empty path means that the row names no resource, so it is dropped here and the callers need
// no test of their own.
void Add(std::vector<Reference>& out, Kind kind, const std::string& path, std::string where) {
    if (!path.empty()) out.push_back({kind, path, std::move(where)});
}

std::string Row(std::string_view table, int id, const char* column) {
    return std::string(table) + " row " + std::to_string(id) + " " + column;
}

// DataList is the raw list and holds nullptr for empty entries, hence the null test on each row
// before it is read.
void CollectTables(const ContentSet& set, std::vector<Reference>& out) {
    for (const auto& r : set.Get<CurrencyTable>().DataList())
        if (r) Add(out, Kind::Sprite, r->IconImage(), Row("CurrencyTable", r->Id(), "IconImage"));
    for (const auto& r : set.Get<EquipmentTable>().DataList()) {
        if (!r) continue;
        Add(out, Kind::Sprite, r->Sprite(), Row("EquipmentTable", r->Id(), "Sprite"));
        // Add cannot catch an empty sprite here, because the suffix would turn it into the
        // non-empty path "_outfit".
        if (!r->Sprite().empty())
            Add(out, Kind::Sprite, r->Sprite() + "_outfit",
                Row("EquipmentTable", r->Id(), "Sprite + _outfit"));
    }
    for (const auto& r : set.Get<SkillTable>().DataList())
        if (r) Add(out, Kind::Sprite, r->SpriteImage(), Row("SkillTable", r->Id(), "SpriteImage"));
    for (const auto& r : set.Get<UnitTable>().DataList()) {
        if (!r) continue;
        Add(out, Kind::Sprite, r->SpriteImage(), Row("UnitTable", r->Id(), "SpriteImage"));
        Add(out, Kind::Rig, r->UnitPrefab(), Row("UnitTable", r->Id(), "UnitPrefab"));
    }
    for (const auto& r : set.Get<EnemyTable>().DataList())
        if (r) Add(out, Kind::Rig, r->EnemyPrefab(), Row("EnemyTable", r->Id(), "EnemyPrefab"));
    // Puts the hero's rig on the list, which is also where RigContentRules::Check takes its rigs
    // from. Without this line its bones and clips would go unchecked.
    Add(out, Kind::Rig, RigContentRules::HeroRigPath, "HeroView rig");
    for (const auto& r : set.Get<StageTable>().DataList()) {
        if (!r) continue;
        Add(out, Kind::Sprite, r->StageImage(), Row("StageTable", r->Id(), "StageImage"));
        Add(out, Kind::Sprite, r->ObjectImage(), Row("StageTable", r->Id(), "ObjectImage"));
    }
    for (const auto& r : set.Get<ShopItemTable>().DataList())
        if (r) Add(out, Kind::Sprite, r->Icon(), Row("ShopItemTable", r->Id(), "Icon"));
}

// Finds the hero's basic projectile by way of config, skill row and projectile id, since its
// template paths are built differently from those of the other projectiles.
void CollectProjectiles(const ContentSet& set, std::vector<Reference>& out) {
    // Stays -1 when the config, its field or the skill row is missing; a projectile with an
    // ordinary id then takes the plain branch.
    int basicProjectile = -1;
    // The type is tested before get<int>, which would throw on a text, and contains comes before
    // the lookup because a const JSON object cannot be indexed by an absent key.
    if (const auto* hero = set.Config("HeroConfig");
        hero && hero->contains("BasicEntitySkillId") && (*hero)["BasicEntitySkillId"].is_number_integer())
        if (const auto* attack =
                set.Get<EntitySkillTable>().GetData((*hero)["BasicEntitySkillId"].get<int>()))
            basicProjectile = attack->ProjectileId();
    for (const auto& r : set.Get<ProjectileTable>().DataList()) {
        if (!r) continue;
        Add(out, Kind::Sprite, r->SpriteImage(), Row("ProjectileTable", r->Id(), "SpriteImage"));
        // One row yields three references here: a prefab "Rigs/Throw" would need templates at
        // "Rigs/ThrowGreen", "Rigs/ThrowRed" and "Rigs/ThrowYellow". The bare prefab path is not
        // required.
        if (r->Id() == basicProjectile) {
            for (const char* colour : ThrowColours)
                Add(out, Kind::Template, r->ProjectilePrefab() + colour,
                    Row("ProjectileTable", r->Id(), "ProjectilePrefab + colour"));
        } else {
            Add(out, Kind::Template, r->ProjectilePrefab(),
                Row("ProjectileTable", r->Id(), "ProjectilePrefab"));
        }
        Add(out, Kind::Template, r->HitEffect(), Row("ProjectileTable", r->Id(), "HitEffect"));
        Add(out, Kind::Sound, r->Sfx(), Row("ProjectileTable", r->Id(), "Sfx"));
    }
}

void CollectConfigsAndIcons(const ContentSet& set, std::vector<Reference>& out) {
    // A config that is absent, or a field that is absent or not a text, adds no reference and
    // raises no error here.
    for (const char* config : {"DungeonSkillConfig", "DungeonUnitConfig"}) {
        const auto* doc = set.Config(config);
        // The keys are matched exactly as spelled, so renaming one in the config without changing
        // it here silently ends its check.
        for (const char* field : {"ThumnailSprite", "DifficultySprite"})
            if (doc && doc->contains(field) && (*doc)[field].is_string())
                Add(out, Kind::Sprite, (*doc)[field].get<std::string>(),
                    std::string("Config/") + config + " " + field);
    }
    // Paths that the icon code builds from enum names.
    for (const auto& slot : Enums::EnumRange::Entries<Enums::EEquipmentSlotType>())
        if (slot.Value != Enums::EEquipmentSlotType::Wing)
            Add(out, Kind::Sprite, "Sprites/UIs/Icon/" + std::string(slot.Name), "IconUtil slot icon");
    for (const char* icon : {"Lock", "Up", "Down", "Skill", "Unit"})
        Add(out, Kind::Sprite, std::string("Sprites/UIs/Icon/") + icon, "IconUtil icon");
    // The names come from the enumeration, so a new rarity requires a frame sprite of the same
    // name without a change here.
    for (const auto& rarity : Enums::EnumRange::Entries<Enums::ERarityType>())
        Add(out, Kind::Sprite, "Sprites/UIs/Frame/" + std::string(rarity.Name), "IconUtil rarity frame");
}

// Stops at the first file with a matching extension. The comparison is exact, so ".PNG" does not
// count as ".png".
bool FolderHasFile(const std::filesystem::path& folder, const KindInfo& info) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    // The error_code forms keep a failure to open or advance from throwing; the scan then ends and
    // the folder counts as having no file.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        for (std::string_view extension : info.Extensions)
            if (it->is_regular_file() && it->path().extension() == extension) return true;
    return false;
}

} // namespace

std::string_view ResourceContentRules::KindName(Kind kind) {
    switch (kind) {
    case Kind::Sprite: return "sprite";
    case Kind::Rig: return "rig";
    case Kind::Sound: return "sound";
    case Kind::Template: return "template";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "?";
}

std::vector<Reference> ResourceContentRules::Collect(const ContentSet& set) {
    std::vector<Reference> out;
    CollectTables(set, out);
    CollectProjectiles(set, out);
    CollectConfigsAndIcons(set, out);
    return out;
}

void ResourceContentRules::Check(const ContentSet& set, ContentReport& report,
                                 const TemplateExists& templates) {
    const auto references = Collect(set);
    // A malformed path is reported here, and the file and rig checks skip it so that they do not
    // report it a second time.
    for (const auto& ref : references)
        if (!Engine::Assets::IsValidResourcePath(ref.Path))
            report.Error(ref.Where + ": \"" + ref.Path + "\" is no resource path");
    if (set.Root().empty()) {
        report.Note("no asset folder given: resource files were not looked for");
    } else {
        // Carries the sprite result over to the rig turn of the loop. While sprites are unchecked,
        // the sprites that a rig attaches are not looked for either.
        bool spritesChecked = false;
        for (const auto& info : FileKinds) {
            const bool checked = CheckFiles(set, references, info.Type, report);
            spritesChecked = spritesChecked || (checked && info.Type == Kind::Sprite);
            // Rig contents are read only if rig files were looked for; otherwise the note from
            // CheckFiles stands alone.
            if (checked && info.Type == Kind::Rig)
                RigContentRules::Check(set, references, spritesChecked, report);
        }
    }
    // Counts references, not distinct paths, so a template named by two rows counts twice.
    int templateCount = 0;
    for (const auto& ref : references) {
        if (ref.Type != Kind::Template) continue;
        ++templateCount;
        // An empty std::function tests false. The loop then only counts, and the note below
        // replaces the errors.
        if (templates && !templates(ref.Path))
            report.Error(ref.Where + ": no template is registered at \"" + ref.Path + "\"");
    }
    if (!templates)
        report.Note(std::to_string(templateCount) +
                    " template paths are registered by code and were not checked here");
}

bool ResourceContentRules::CheckFiles(const ContentSet& set, const std::vector<Reference>& references,
                                      Kind kind, ContentReport& report) {
    // The kind must have an entry in FileKinds, because info is dereferenced below without a test.
    // Check ensures this by looping over that table.
    const KindInfo* info = nullptr;
    for (const auto& candidate : FileKinds)
        if (candidate.Type == kind) info = &candidate;
    int count = 0;
    for (const auto& ref : references) count += ref.Type == kind;
    // With no reference of this kind there is nothing to look for, so the result is false without
    // a note.
    if (count == 0) return false;
    // A single file of the kind turns on the full check. With 40 sprite references and no .png the
    // report gets one note; with one .png present, each reference that does not resolve becomes an
    // error.
    if (!FolderHasFile(set.Root() / info->Folder, *info)) {
        report.Note("no " + std::string(KindName(kind)) + " file exists under " +
                    (set.Root() / info->Folder).string() + " yet: " + std::to_string(count) + " " +
                    std::string(KindName(kind)) + " paths were not checked");
        return false;
    }
    const Engine::Assets assets(set.Root());
    // One of the extensions is enough: a sound path is satisfied by a .wav or an .ogg.
    auto exists = [&](const std::string& path) {
        for (std::string_view extension : info->Extensions)
            if (assets.Resolve(path, {extension})) return true;
        return false;
    };
    for (const auto& ref : references)
        if (ref.Type == kind && Engine::Assets::IsValidResourcePath(ref.Path) && !exists(ref.Path))
            report.Error(ref.Where + ": the " + std::string(KindName(kind)) + " \"" + ref.Path +
                         "\" does not exist");
    // True says that the files were looked for, even if some were missing and reported.
    return true;
}

} // namespace Brimhold
