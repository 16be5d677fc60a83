/*
 * Draws batches of skill or unit ids in two steps: a rarity by weight, then an id of that rarity.
 * Init groups the table ids into one pool per rarity first, because both the start-up report and
 * the draws look ids up there. The can-draw queries and Draw share one check, Problem, so a query
 * and the draw after it agree as long as the dungeon level stays the same. Alias tables are cached
 * by dungeon level. The two badges are driven by currency and unlock events and do not depend on
 * the pools.
 */
#include "Core/@System/GachaSystem.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/GachaWeight_SkillUnitTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "platform/Log.hpp"
#include <set>
#include <stdexcept>
#include <utility>

namespace Brimhold {

using Enums::ECurrencyType;
using Enums::EDungeonType;
using Enums::ERarityType;
using Enums::EUnlockType;

namespace {

// Falls back to the number when the enum value has no name, so a weight column beyond the named
// rarities still gives a readable message.
std::string RarityName(ERarityType rarity) {
    const std::string_view name = Enums::EnumRange::NameOf(rarity);
    return name.empty() ? std::to_string(static_cast<int>(rarity)) : std::string(name);
}

// Adds a map entry only together with its first id, so a rarity without rows has no key at all.
// ReportUnreachablePools relies on this when it tests with count alone. A missing table leaves the
// pools empty.
template <class TTable>
void Group(std::map<ERarityType, std::vector<int>>& pools) {
    pools.clear();
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<TTable>();
    if (!table) return;
    for (const auto& row : table->DataList())
        if (row) pools[row->Rarity()].push_back(row->Id());
}

} // namespace

void GachaSystem::Init() {
    GroupIds();
    ReportUnreachablePools();
    SetUpRedDot(SkillDrawRedDotPath, ECurrencyType::SkillStone, {EUnlockType::NavigationUpgradeShow});
    SetUpRedDot(UnitDrawRedDotPath, ECurrencyType::UnitStone,
                {EUnlockType::NavigationUpgradeShow, EUnlockType::UpgradeUnitOpen});
}

void GachaSystem::GroupIds() {
    Group<SkillTable>(_skillByRarity);
    Group<UnitTable>(_unitByRarity);
}

void GachaSystem::ReportUnreachablePools() const {
    // The content checker guards the shipped data; this names the problem in the log of a game
    // started on other data, once per kind and rarity, at the first level that shows it.
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<GachaWeight_SkillUnitTable>();
    if (!table) return;
    const std::pair<const char*, const Pools*> kinds[] = {{"skill", &_skillByRarity},
                                                          {"unit", &_unitByRarity}};
    for (const auto& [kind, pools] : kinds) {
        // One set per kind: a rarity reported for skills must still be reported for units.
        std::set<ERarityType> reported;
        for (int level : table->GetKeys()) {
            const GachaWeight_SkillUnitData& row = *table->GetData(level);
            for (std::size_t i = 0; i < row.RateList().size(); ++i) {
                // The position in RateList is the rarity's numeric value, so the enum order and
                // the weight columns must stay aligned.
                const auto rarity = static_cast<ERarityType>(i);
                // The insert comes last on purpose: a rarity is marked as reported only once a
                // positive weight meets a missing pool.
                if (row.RateList()[i] <= 0 || pools->count(rarity) || !reported.insert(rarity).second)
                    continue;
                Engine::Log::Error("[GachaSystem] the draw weights of level " + std::to_string(level) +
                                   " can give a " + RarityName(rarity) + " " + kind + ", but no " + kind +
                                   " is " + RarityName(rarity) + "; such draws are refused");
            }
        }
    }
}

// Only the length of the incoming list matters, not its values: a list of 10 elements asks for 10
// independent draws, and the same id may come up more than once.
void GachaSystem::GachaSkill(std::vector<int>& ids) {
    Draw(EDungeonType::SkillDungeon, _skillByRarity, ids);
    OnSkillDrawn.Invoke(static_cast<int>(ids.size()));
}

void GachaSystem::GachaUnit(std::vector<int>& ids) {
    Draw(EDungeonType::UnitDungeon, _unitByRarity, ids);
    OnUnitDrawn.Invoke(static_cast<int>(ids.size()));
}

bool GachaSystem::CanGachaSkill() const {
    return Problem(EDungeonType::SkillDungeon, _skillByRarity).empty();
}

bool GachaSystem::CanGachaUnit() const { return Problem(EDungeonType::UnitDungeon, _unitByRarity).empty(); }

void GachaSystem::Draw(EDungeonType dungeon, const Pools& pools, std::vector<int>& ids) {
    // Checked before the first draw: a refused batch leaves the list and the random stream alone.
    if (const std::string problem = Problem(dungeon, pools); !problem.empty())
        throw std::runtime_error(problem);
    // The reference stays valid for the whole batch because std::map never moves its elements.
    const auto& rarities = RarityTable(DungeonLevel(dungeon));
    // Ids are collected in a separate list and moved over at the end, so an exception in the
    // middle of a batch cannot leave the caller with a half-filled one.
    std::vector<int> drawn(ids.size());
    for (int& id : drawn) {
        const ERarityType rarity = AliasMethod::Sample(rarities);
        auto pool = pools.find(rarity);
        if (pool == pools.end() || pool->second.empty()) throw std::runtime_error(MissingPoolMessage(rarity));
        id = RandomUtil::GetRandomInList(pool->second);
    }
    ids = std::move(drawn);
}

// Tests in the order a draw depends on things: a weight row, some positive weight, then ids for
// each rarity that can come up. It builds no alias table and uses no random number, so it can be
// asked as often as a screen likes.
std::string GachaSystem::Problem(EDungeonType dungeon, const Pools& pools) const {
    const int level = DungeonLevel(dungeon);
    const GachaWeight_SkillUnitData* row = WeightRow(level);
    if (!row) return "[GachaSystem] there are no draw weights for dungeon level " + std::to_string(level);
    bool anyWeight = false;
    // A weight of 0 or less counts as no chance, here and in FindMissingPool; an empty RateList
    // therefore fails too.
    for (int weight : row->RateList()) anyWeight = anyWeight || weight > 0;
    if (!anyWeight)
        return "[GachaSystem] the draw weights of dungeon level " + std::to_string(level) + " are all 0";
    ERarityType missing{};
    if (FindMissingPool(*row, pools, missing)) return MissingPoolMessage(missing);
    return {};
}

// Weights are relative to their sum: 70, 25 and 5 give rarities 0, 1 and 2 in 70%, 25% and 5% of
// draws. An entry is never rebuilt, so weights that changed after the first draw at a level would
// not be noticed.
const AliasMethod::AliasTable<ERarityType>& GachaSystem::RarityTable(int level) {
    if (auto it = _rarityTable.find(level); it != _rarityTable.end()) return it->second;
    // Problem() has vouched for the row and its weights.
    const GachaWeight_SkillUnitData& row = *WeightRow(level);
    std::vector<std::pair<ERarityType, std::int32_t>> weights;
    weights.reserve(row.RateList().size());
    for (std::size_t i = 0; i < row.RateList().size(); ++i)
        weights.emplace_back(static_cast<ERarityType>(i), row.RateList()[i]);
    return _rarityTable.emplace(level, AliasMethod::Build(weights)).first->second;
}

const GachaWeight_SkillUnitData* GachaSystem::WeightRow(int level) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<GachaWeight_SkillUnitTable>();
    return table ? table->GetData(level) : nullptr;
}

// Writes rarity only when it returns true. With weights 70, 0, 5 and ids for rarity 0 alone, it
// skips 1 for its zero weight and reports 2.
bool GachaSystem::FindMissingPool(const GachaWeight_SkillUnitData& row, const Pools& pools,
                                  ERarityType& rarity) {
    for (std::size_t i = 0; i < row.RateList().size(); ++i) {
        if (row.RateList()[i] <= 0) continue;
        auto pool = pools.find(static_cast<ERarityType>(i));
        if (pool != pools.end() && !pool->second.empty()) continue;
        rarity = static_cast<ERarityType>(i);
        return true;
    }
    return false;
}

// The Korean text says that there is no data for the rarity. Problem returns it and Draw throws
// it.
std::string GachaSystem::MissingPoolMessage(ERarityType rarity) {
    return "[GachaSystem] " + RarityName(rarity) + " 등급 데이터가 없습니다.";
}

// Read afresh on each call, so a dungeon level gained between two batches applies to the next one.
int GachaSystem::DungeonLevel(EDungeonType dungeon) {
    return SystemRegistry::Get<DungeonSystem>().Get(dungeon)->Level();
}

void GachaSystem::SetUpRedDot(const std::string& path, ECurrencyType currency,
                              std::vector<EUnlockType> unlocks) {
    // The node is registered before its first value is set, and the first evaluation gives the
    // badge a state without waiting for an event.
    SystemRegistry::Get<ReddotSystem>().RegisterNode(path);
    EvaluateRedDot(path, currency, unlocks);
    // Captures copies, since the parameters are gone by the time an event fires.
    auto evaluate = [path, currency, unlocks] { EvaluateRedDot(path, currency, unlocks); };
    SystemRegistry::Get<CurrencySystem>().OnCurrencyChanged.Subscribe(currency,
                                                                      [evaluate](int) { evaluate(); });
    auto& unlockSystem = SystemRegistry::Get<UnlockSystem>();
    for (EUnlockType unlock : unlocks)
        unlockSystem.OnUnlockChanged.Subscribe(unlock, [evaluate](bool) { evaluate(); });
}

// Lit only with enough stones and every listed unlock open: at a DrawCost of 50, 49 stones leave
// it dark and 50 light it.
void GachaSystem::EvaluateRedDot(const std::string& path, ECurrencyType currency,
                                 const std::vector<EUnlockType>& unlocks) {
    bool lit = SystemRegistry::Get<CurrencySystem>().Get(currency) >= DrawCost;
    auto& unlockSystem = SystemRegistry::Get<UnlockSystem>();
    for (EUnlockType unlock : unlocks) lit = lit && unlockSystem.IsUnlocked(unlock);
    SystemRegistry::Get<ReddotSystem>().SetLeafValue(path, lit ? 1 : 0);
}

} // namespace Brimhold
