/*
 * Tests how the table system starts from a set file, TableDatas/Tables, whose entries pair a table
 * class name with the path of that table's JSON. Most start-up tests write such files into a
 * throwaway folder, which also becomes the current resource service, and then make the first
 * registry request, which loads everything. The files must therefore be written before that
 * request. The test of many broken inputs calls the loading step directly with a reader of its
 * own, and the last test points the service at the shipped assets instead.
 */
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Scripts/TableCatalog.hpp"
#include "Core/Table/Tables/LocalizationTable.hpp"
#include "Core/Table/Tables/PhaseTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "platform/Log.hpp"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace Brimhold {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// An asset folder of its own and a resource service that reads JSON from it, like the application's.
class AssetFolder {
public:
    // The loader keeps a pointer to this object and the service is published through a global
    // pointer, so the folder has to stay where it was built for as long as tables may be read. The
    // random suffix keeps test processes running side by side out of each other's files.
    AssetFolder()
        : _root(fs::temp_directory_path() / ("brimhold_tables_" + std::to_string(std::random_device{}()))) {
        fs::create_directories(_root);
        _resources.RegisterLoader<Json>([this](std::string_view path) -> std::shared_ptr<Json> {
            // A document that does not load becomes a null pointer, which the start-up tests rely
            // on to meet the missing-file error.
            auto document = Engine::Assets(_root).LoadJson(path);
            return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
        });
        Engine::Resources::SetCurrent(&_resources);
    }
    ~AssetFolder() {
        // Unpublish the service first, since it is a member and is about to be destroyed. The
        // error_code overload then keeps a failed delete from throwing out of a destructor.
        Engine::Resources::SetCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    // Takes the text as it is, so a test can store JSON that does not parse. Parent folders are
    // created from the resource path, and the temporary stream closes at the end of its statement,
    // so a read that follows sees the whole text.
    void Write(const std::string& resourcePath, const std::string& text) const {
        const fs::path file = _root / (resourcePath + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Write(const std::string& resourcePath, const Json& document) const {
        Write(resourcePath, document.dump());
    }
    // Reads straight from the folder, past the resource service, and returns null when the
    // document does not load. It has the shape of the reader that LoadSet is given below.
    std::shared_ptr<const Json> Read(const std::string& resourcePath) const {
        auto document = Engine::Assets(_root).LoadJson(resourcePath);
        return document ? std::make_shared<const Json>(std::move(*document)) : nullptr;
    }

private:
    fs::path _root;
    Engine::Resources _resources;
};

// The smallest valid stage table: one key and one row, with key "1" matching Id 1. Tests break it
// by changing keyList alone, so the lengths of the two lists must stay equal here.
Json StageFile() {
    return {{"keyList", {"1"}},
            {"dataList",
             {{{"Id", 1},
               {"Name", "lkey_stage_1"},
               {"HpMultiplier", 1.0},
               {"AtkMultiplier", 1.0},
               {"StageImage", "Sprites/Stage/Background/Stage01"},
               {"ObjectImage", "Sprites/Stage/Object/Stage01"}}}}};
}

// Order and duplicates are kept, because one case lists the same class twice. Starting from an
// explicit array makes an empty set come out as [] and not null.
Json SetOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
    Json list = Json::array();
    for (const auto& [type, path] : entries) list.push_back({{"type", type}, {"path", path}});
    return {{"tableList", list}};
}

// The first request for the system runs its loading, so asking for it is enough to provoke a
// start-up error. An empty string means that it started.
std::string InitError() {
    try {
        SystemRegistry::Get<TableSystem>();
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Each test runs in its own process (ctest), so each meets a fresh registry.
TEST(TableSystemStart, LoadsTheSetFromTheResourcesAndHandsTablesOutByClass) {
    Engine::Log::SetStderr(false);
    AssetFolder assets;
    assets.Write("TableDatas/Tables", SetOf({{"StageTable", "TableDatas/StageTable"}}));
    assets.Write("TableDatas/StageTable", StageFile());
    auto& system = SystemRegistry::Get<TableSystem>();
    const StageTable* stages = system.GetTable<StageTable>();
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(stages->GetData(1), nullptr);
    EXPECT_EQ(stages->GetData(1)->StageImage(), "Sprites/Stage/Background/Stage01");
    EXPECT_EQ(stages->Source(), "TableDatas/StageTable");
    // Asking for an absent class is not an error: the result is null, so callers have to check it.
    EXPECT_EQ(system.GetTable<PhaseTable>(), nullptr) << "a class the set does not hold gives nothing";
    EXPECT_EQ(SystemRegistry::Get<TableSystem>().GetTable<StageTable>(), stages) << "loaded once";
}

TEST(TableSystemStart, AMissingTableSetIsAStartUpErrorNamingIt) {
    Engine::Log::SetStderr(false);
    AssetFolder assets;
    // Nothing was written to the folder, so even the set file is absent.
    const std::string error = InitError();
    EXPECT_NE(error.find("\"TableDatas/Tables\""), std::string::npos) << error;
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(TableSystemStart, BrokenSetsAndFilesAreStartUpErrorsNamingTheFile) {
    Engine::Log::SetStderr(false);
    struct Case {
        Json Set;
        const char* FileText; // the text of TableDatas/StageTable, nullptr for no file
        std::vector<std::string> Expected;
    };
    // Two keys against the single row of StageFile, which gives the counts 2 and 1 expected in the
    // message below.
    const std::string mismatch = Json{{"keyList", {"1", "2"}}, {"dataList", StageFile()["dataList"]}}.dump();
    const std::string stage = StageFile().dump();
    const Case cases[] = {
        {SetOf({{"StageTable", "TableDatas/StageTable"}}),
         nullptr,
         {"TableDatas/Tables", "\"TableDatas/StageTable\"", "missing"}},
        {SetOf({{"StageTabel", "TableDatas/StageTable"}}),
         "{}",
         {"TableDatas/Tables", "\"StageTabel\"", "no table class"}},
        {Json{{"tables", Json::array()}}, nullptr, {"TableDatas/Tables", "\"tableList\""}},
        {Json{{"tableList", {nullptr}}}, nullptr, {"TableDatas/Tables", "entry 0 is empty"}},
        {SetOf({{"StageTable", "TableDatas/StageTable"}}), "{\"keyList\": [", {"TableDatas/StageTable"}},
        {SetOf({{"StageTable", "TableDatas/StageTable"}}),
         mismatch.c_str(),
         {"[Table.Load] keyList와 dataList의 크기가 일치하지 않습니다. Table Type: StageTable, "
          "keyList.Count: 2, "
          "dataList.Count: 1\n"
          "TableDatas/StageTable"}},
        {SetOf({{"StageTable", "TableDatas/StageTable"}}),
         "{\"dataList\": []}",
         {"[Table.Load] keyList 또는 dataList가 null입니다. Table Type: StageTable\nTableDatas/StageTable"}},
        {SetOf({{"StageTable", "TableDatas/StageTable"}, {"StageTable", "TableDatas/StageTable"}}),
         stage.c_str(),
         {"Table Type: StageTable"}},
    };
    // The registry keeps the first failure, so the cases go through the loading step that Init uses.
    for (const auto& c : cases) {
        // A new folder for each case, so a StageTable file from an earlier case cannot hide that
        // this one has none.
        AssetFolder folder;
        folder.Write("TableDatas/Tables", c.Set);
        // The explicit std::string picks the raw text overload. A bare const char* converts
        // equally well to Json, which would make the call ambiguous.
        if (c.FileText) folder.Write("TableDatas/StageTable", std::string(c.FileText));
        std::string error;
        try {
            auto set = folder.Read("TableDatas/Tables");
            TableSystem::LoadSet(*set, "TableDatas/Tables",
                                 [&](const std::string& path) { return folder.Read(path); });
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Checked apart from the fragments so that a case which wrongly loads is reported with its
        // set.
        EXPECT_FALSE(error.empty()) << c.Set.dump();
        for (const auto& expected : c.Expected)
            EXPECT_NE(error.find(expected), std::string::npos)
                << "expected \"" << expected << "\" in: " << error;
    }
}

TEST(TableSystemStart, ABrokenTableFileStopsStartUpWithTheLoadMessage) {
    Engine::Log::SetStderr(false);
    AssetFolder assets;
    assets.Write("TableDatas/Tables", SetOf({{"StageTable", "TableDatas/StageTable"}}));
    assets.Write("TableDatas/StageTable",
                 Json{{"keyList", {"1", "2"}}, {"dataList", StageFile()["dataList"]}});
    // The same two-against-one mismatch as in the case list, but taken through the registry, to
    // show that Init passes the load message on.
    const std::string error = InitError();
    EXPECT_NE(error.find("keyList.Count: 2, dataList.Count: 1\nTableDatas/StageTable"), std::string::npos)
        << error;
    // The search is for the first message inside the second, so the registry may add words of its
    // own around the failure it kept.
    EXPECT_NE(InitError().find(error), std::string::npos)
        << "a system that failed to start fails again on later requests";
}

TEST(TableSystemStart, TheShippedTableSetLoadsEveryTable) {
    Engine::Log::SetStderr(false);
    // No AssetFolder here: the loader reads the real asset directory, so the test must publish the
    // service, and withdraw it at the end, by itself.
    Engine::Resources resources;
    const Engine::Assets shipped(BRIMHOLD_ASSETS_DIR);
    resources.RegisterLoader<Json>([&](std::string_view path) -> std::shared_ptr<Json> {
        auto document = shipped.LoadJson(path);
        return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
    });
    Engine::Resources::SetCurrent(&resources);
    auto& system = SystemRegistry::Get<TableSystem>();
    ASSERT_NE(system.Set(), nullptr);
    // Equal sizes mean that a class added to the catalog also needs an entry in the shipped set,
    // or this fails.
    EXPECT_EQ(system.Set()->TableList().size(), TableCatalog::Names().size());
    for (const auto& table : system.Set()->TableList())
        EXPECT_TRUE(table->LoadError().empty()) << table->TypeName();
    // One known row is read through to its text, which also shows that the Korean string survives
    // loading intact.
    ASSERT_NE(system.GetTable<LocalizationTable>()->GetData("lkey_equip"), nullptr);
    EXPECT_EQ(system.GetTable<LocalizationTable>()->GetData("lkey_equip")->Korean(), "장착");
    Engine::Resources::SetCurrent(nullptr);
}

} // namespace
} // namespace Brimhold
