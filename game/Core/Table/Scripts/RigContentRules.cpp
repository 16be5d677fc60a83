/*
 * Opens the rig files on the reference list and checks that they hold the bones, clips and events
 * that the game relies on. Check filters the references down to distinct, existing rigs, loads
 * each one and passes it to the helpers, which add errors to the shared report. The clips to look
 * for depend on the path, because the hero's list grows with the weapons in the equipment table.
 */
#include "Core/Table/Scripts/RigContentRules.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "anim/RigLibrary.hpp"
#include "assets/Assets.hpp"
#include <exception>
#include <set>

namespace Brimhold {

namespace {

constexpr const char* RequiredBones[] = {"body", "weapon"};
constexpr const char* RequiredBaseClips[] = {"idle", "move", "attack", "die"};

// rfind from position 0 is a prefix test: "attack_3" matches, "attacker" does not.
bool IsAttackClip(const std::string& name) { return name == "attack" || name.rfind("attack_", 0) == 0; }

void CheckSprites(const Engine::RigData& rig, const Engine::Assets& assets, const std::string& at,
                  ContentReport& report) {
    // Several attachments may share a sprite; the set reports a missing one once per rig.
    std::set<std::string> seen;
    for (const auto& sprite : rig.Sprites())
        if (seen.insert(sprite.Sprite).second && !assets.Resolve(sprite.Sprite, {".png"}))
            report.Error(at + " attaches the sprite \"" + sprite.Sprite + "\", which does not exist");
}

void CheckRig(const Engine::RigData& rig, const std::vector<std::string>& clips, const std::string& at,
              ContentReport& report) {
    // FindBone signals an absent bone with a negative index.
    for (const char* bone : RequiredBones)
        if (rig.FindBone(bone) < 0) report.Error(at + " has no bone \"" + bone + "\"");
    for (const auto& name : clips) {
        const Engine::RigClip* clip = rig.FindClip(name);
        if (!clip) {
            report.Error(at + " has no clip \"" + name + "\"");
            continue;
        }
        bool fires = false;
        for (const auto& event : clip->Events) fires = fires || event.Name == "fire";
        if (IsAttackClip(name) && !fires) report.Error(at + " clip \"" + name + "\" has no \"fire\" event");
    }
}

} // namespace

std::vector<std::string> RigContentRules::RequiredClips(const ContentSet& set, const std::string& rigPath) {
    std::vector<std::string> clips(std::begin(RequiredBaseClips), std::end(RequiredBaseClips));
    if (rigPath != HeroRigPath) return clips;
    // The set removes repeats and sorts: weapon ids 10203, 10100 and 10200 give the digits 0 and
    // 3, hence "attack_0" and "attack_3".
    std::set<int> digits;
    for (const auto& row : set.Get<EquipmentTable>().DataList())
        if (row && row->SlotType() == Enums::EEquipmentSlotType::Weapon) digits.insert(row->Id() % 10);
    for (int digit : digits) clips.push_back("attack_" + std::to_string(digit));
    return clips;
}

void RigContentRules::Check(const ContentSet& set,
                            const std::vector<ResourceContentRules::Reference>& references, bool checkSprites,
                            ContentReport& report) {
    const Engine::Assets assets(set.Root());
    std::set<std::string> done;
    for (const auto& ref : references) {
        // Malformed paths already have their error from ResourceContentRules::Check.
        if (ref.Type != ResourceContentRules::Kind::Rig || !Engine::Assets::IsValidResourcePath(ref.Path))
            continue;
        if (!done.insert(ref.Path).second) continue; // each file once, reported at its first reference
        const auto file = assets.Resolve(ref.Path, {".json"});
        // CheckFiles has already reported the missing file.
        if (!file) continue;
        const std::string at = ref.Where + ": the rig \"" + ref.Path + "\"";
        // A rig that fails to load becomes one error, and the loop goes on to the next rig.
        try {
            const auto rig = Engine::RigLibrary::LoadFile(*file, file->string());
            CheckRig(*rig, RequiredClips(set, ref.Path), at, report);
            if (checkSprites) CheckSprites(*rig, assets, at, report);
        } catch (const std::exception& e) {
            report.Error(at + " does not load: " + e.what());
        }
    }
}

} // namespace Brimhold
