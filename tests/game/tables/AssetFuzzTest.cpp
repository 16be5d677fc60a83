/*
 * Breaks one shipped table or config file at a time in a temporary copy of the assets, then loads
 * it and judges the outcome by the error text and the captured log lines, both of which must
 * contain the file's name. A mutation works on the file's text and returns nothing when it cannot
 * apply, so that case is skipped. Tables go through a load of the whole set, configs through their
 * own parse and value check. The original text is written back after each file's cases, so a load
 * meets a single broken file.
 */
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Models/StaticData/CombatPowerConfig.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "assets/Assets.hpp"
#include "platform/Log.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using TestSupport::ReadFile;

namespace {

// The object whose values a mutation changes: a table's first row, or a config document.
Json& Target(Json& document) {
    // The contains test comes first because operator[] on a mutable object would insert a missing
    // key and so change the document. An empty list falls through to the document itself.
    if (document.contains("dataList") && !document["dataList"].empty()) return document["dataList"][0];
    return document;
}

using Mutation = std::function<std::optional<std::string>(const std::string& text)>;

// Works on text because NaN and 1e999 cannot be put through the JSON library: it writes a
// non-finite number as null. With "NaN", `: 1.5` becomes `: NaN`.
std::optional<std::string> ReplaceFirstNumber(const std::string& text, const std::string& with) {
    // Matches only a decimal number straight after a colon and one space, so whole numbers and
    // numbers inside arrays do not count. A file with no such number gives nullopt.
    static const std::regex number(R"(: -?\d+\.\d+)");
    std::smatch match;
    if (!std::regex_search(text, match, number)) return std::nullopt;
    return match.prefix().str() + ": " + with + match.suffix().str();
}

// When edit returns false nothing was changed, and nullopt keeps an unbroken file from being
// tested as a broken one.
std::optional<std::string> EditJson(const std::string& text, const std::function<bool(Json&)>& edit) {
    Json document = Json::parse(text);
    if (!edit(document)) return std::nullopt;
    return document.dump(2);
}

// One way to break a file. The name labels failures and also selects the extra check for duplicate
// keys.
struct Breakage {
    const char* name;
    Mutation apply;
    bool mustRefuse; // false: it may load (legal values, a skipped row), but what is logged names the file
};

const std::vector<Breakage>& Breakages() {
    static const std::vector<Breakage> all = {
        {"truncated", [](const std::string& t) { return std::optional(t.substr(0, t.size() / 2)); }, true},
        {"NaN", [](const std::string& t) { return ReplaceFirstNumber(t, "NaN"); }, true},
        {"overflowing number", [](const std::string& t) { return ReplaceFirstNumber(t, "1e999"); }, true},
        {"wrong type",
         [](const std::string& t) {
             return EditJson(t, [](Json& d) {
                 for (auto& [key, value] : Target(d).items())
                     if (value.is_number()) {
                         // value refers into the document, so this edits it in place. Returning at
                         // once limits the damage to one field.
                         value = "x";
                         return true;
                     }
                 return false;
             });
         },
         true},
        {"out-of-range numbers",
         [](const std::string& t) {
             return EditJson(t, [](Json& d) {
                 bool changed = false;
                 // Only whole numbers directly in the target change; decimals and numbers in
                 // nested arrays keep their values. Id is left alone so the row keeps its
                 // identity.
                 for (auto& [key, value] : Target(d).items())
                     if (value.is_number_integer() && key != "Id") value = 999999, changed = true;
                 return changed;
             });
         },
         false},
        {"duplicate key",
         [](const std::string& t) {
             return EditJson(t, [](Json& d) {
                 // A document without keyList, or with fewer than two keys, cannot hold a
                 // duplicate and is skipped.
                 if (!d.contains("keyList") || d["keyList"].size() < 2) return false;
                 // Only the key is copied: keys 1, 2, 3 become 1, 1, 3 while the three data rows
                 // stay as they were.
                 d["keyList"][1] = d["keyList"][0];
                 return true;
             });
         },
         false},
    };
    return all;
}

// Log lines written while a case runs.
struct Lines {
    std::vector<std::string> all;
    Engine::LogSink previous;
    Lines() {
        // Complaints are expected here, so they are kept out of the test output and collected
        // instead.
        Engine::Log::SetStderr(false);
        previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            // Info lines are dropped because they need not name the broken file. The message is a
            // view, so its text is copied into an owned string.
            if (level != Engine::LogLevel::Info) all.emplace_back(message);
        });
    }
    // The sink's lambda captures this object, so it must be replaced before the object goes.
    ~Lines() {
        Engine::Log::SetSink(previous);
        Engine::Log::SetStderr(true);
    }
};

// What start-up does with the configs it needs: parse, then check the values.
using ConfigCheck = std::function<std::vector<std::string>(const Json&)>;
// Gives config types with no common base one signature, so a single map can hold them. A parse
// failure leaves as an exception, while bad values come back as a list.
template <class T>
ConfigCheck Check() {
    return [](const Json& document) { return T::Parse(document)->Problems(); };
}

} // namespace

// Each shipped table and config, broken a handful of ways, is refused or reported with its file
// named; nothing crashes or hangs. The loading runs in-process through the same readers as start-up.
TEST(AssetFuzz, EveryBrokenTableOrConfigIsRefusedOrReportedByName) {
    TestSupport::TempFolder folder;
    const fs::path shipped = BRIMHOLD_ASSETS_DIR;
    for (const char* sub : {"TableDatas", "Config"})
        fs::copy(shipped / sub, folder / sub, fs::copy_options::recursive);
    const Engine::Assets assets(folder.Path());
    // Read before anything is broken and reused for each table load. The set document itself is
    // never a target.
    const auto setDocument = assets.LoadJson(Brimhold::TableSystem::TableSetPath);
    ASSERT_TRUE(setDocument);

    // Each load of the set needs the other tables too; caching them avoids parsing them again for
    // each case.
    std::map<std::string, std::shared_ptr<const Json>> pristine;
    std::string broken; // the resource path read from disk in the current case
    const Brimhold::Tables::FileLoader loader = [&](const std::string& path) -> std::shared_ptr<const Json> {
        // The broken file bypasses the cache, so its damaged text is really read and never stored
        // as pristine.
        if (path != broken) {
            auto& cached = pristine[path];
            if (!cached) cached = std::make_shared<const Json>(*assets.LoadJson(path));
            return cached;
        }
        auto document = assets.LoadJson(path);
        return document ? std::make_shared<const Json>(std::move(*document)) : nullptr;
    };

    std::map<std::string, ConfigCheck> configs = {
        {"Config/HeroConfig", Check<Brimhold::HeroConfig>()},
        {"Config/CombatPowerConfig", Check<Brimhold::CombatPowerConfig>()},
        {"Config/DungeonSkillConfig", Check<Brimhold::DungeonSkillConfig>()},
        {"Config/DungeonUnitConfig", Check<Brimhold::DungeonUnitConfig>()},
        {"Config/SpawnPointConfig_Stage", Check<Brimhold::SpawnPointConfig>()},
        {"Config/SpawnPointConfig_DungeonSkill", Check<Brimhold::SpawnPointConfig>()},
        {"Config/SpawnPointConfig_DungeonUnit", Check<Brimhold::SpawnPointConfig>()},
    };
    std::vector<std::string> targets;
    for (const auto& entry : (*setDocument)["tableList"]) targets.push_back(entry["path"].get<std::string>());
    for (const auto& [path, check] : configs) targets.push_back(path);
    // Pins the coverage at 40 files. Adding or removing a table or config fails here until the
    // counts are brought up to date.
    ASSERT_EQ(targets.size(), 33u + 7u);

    int refused = 0;
    for (const auto& path : targets) {
        const fs::path file = folder / (path + ".json");
        // Each breakage starts from this text, so damage from one case does not carry into the
        // next.
        const std::string original = ReadFile(file);
        const std::string name = fs::path(path).filename().string();
        for (const auto& breakage : Breakages()) {
            const auto text = breakage.apply(original);
            if (!text) continue;
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the load below.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << *text;
            broken = path;
            const std::string label = path + " " + breakage.name;
            // Declared inside the loop, so each case starts with an empty list and gives the sink
            // back when it ends.
            Lines log;
            std::string error;
            try {
                const auto configCheck = configs.find(path);
                if (configCheck == configs.end()) {
                    Brimhold::TableSystem::LoadSet(*setDocument, Brimhold::TableSystem::TableSetPath, loader);
                } else {
                    const auto document = assets.LoadJson(path);
                    try {
                        const auto problems = configCheck->second(*document);
                        if (!problems.empty()) error = path + ": " + problems.front();
                    } catch (const std::exception& e) {
                        error = path + ": " + e.what(); // as the config loader reports a parse failure
                    }
                }
            } catch (const std::exception& e) {
                // Unlike the inner handler, this adds no path: the name check below then tests the
                // loader's own message.
                error = e.what();
            }
            if (!error.empty()) {
                ++refused;
                EXPECT_NE(error.find(name), std::string::npos) << label << ": " << error;
            } else {
                EXPECT_FALSE(breakage.mustRefuse) << label << " was accepted without a word";
            }
            // Applies to refused cases as well: a warning about some other file would be
            // misleading in either outcome.
            for (const auto& line : log.all)
                EXPECT_NE(line.find(name), std::string::npos) << label << ": " << line;
            // The second row of a key is skipped, so it must at least be reported.
            if (std::string(breakage.name) == "duplicate key" && error.empty()) {
                EXPECT_FALSE(log.all.empty()) << label;
            }
        }
        // Must happen before the next target, since the loader may then read this file for the
        // first time and cache it as pristine.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    }
    // Guards the breakages themselves: most of them must apply and be refused.
    EXPECT_GE(refused, 120);
}
