/*
 * Checks how Table turns an asset's keyList and dataList into lookup by key, and how Tables does
 * the same for a set of tables found by class. ReadAsset or the setters supply the lists; Load
 * pairs them by index, parses the keys, skips rows it cannot use and logs why, so a lookup finds
 * rows only after Load. Tables likewise registers its tables in Load, not in AddTable. Small
 * letter tables keep the rows simple, and LogCapture collects the messages the tests compare.
 */
#include "Core/Table/Scripts/RowReader.hpp"
#include "Core/Table/Scripts/Table.hpp"
#include "Core/Table/Scripts/Tables.hpp"
#include "Core/Table/Tables/LocalizationTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "platform/Log.hpp"
#include "support/LogCapture.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Brimhold {
namespace {

// A row of one text column, so that the load rules can be shown with rows named A, B, C.
class LetterData {
public:
    const std::string& Letter() const { return _letter; }
    static LetterData Read(RowReader& row) {
        LetterData data;
        data._letter = row.Text("Letter");
        return data;
    }

private:
    std::string _letter;
};

class LetterTable : public Table<LetterData, int> {
public:
    std::string_view TypeName() const override { return "LetterTable"; }
};

// Same row and key types as LetterTable, so only the class itself tells the two apart in GetTable.
class OtherLetterTable : public Table<LetterData, int> {
public:
    std::string_view TypeName() const override { return "OtherLetterTable"; }
};

class FloatKeyedTable : public Table<LetterData, double> {
public:
    std::string_view TypeName() const override { return "FloatKeyedTable"; }
};

// keys: the key texts; letters: the rows, "" for an empty entry (null).
nlohmann::ordered_json Asset(const std::vector<std::string>& keys, const std::vector<std::string>& letters) {
    nlohmann::ordered_json asset = {{"keyList", keys}, {"dataList", nlohmann::ordered_json::array()}};
    for (const auto& letter : letters)
        asset["dataList"].push_back(letter.empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json{{"Letter", letter}});
    return asset;
}

// Runs the two steps in the order they need, since Load works on the lists ReadAsset brought in,
// and returns the finished table by value.
template <class T = LetterTable>
T Loaded(const nlohmann::ordered_json& asset, const std::string& source = "TableDatas/LetterTable") {
    T table;
    table.ReadAsset(asset, source);
    table.Load();
    return table;
}

std::string LetterOf(const LetterTable& table, int key) {
    const LetterData* row = table.GetData(key);
    return row ? row->Letter() : "(none)";
}

TEST(TableLoad, FirstRowOfAKeyWinsAndDataListKeepsEveryRow) {
    // Row 2 repeats key 1, so C cannot be reached by key, but it keeps its place at index 2 of
    // DataList.
    const auto table = Loaded(Asset({"1", "2", "1"}, {"A", "B", "C"}));
    EXPECT_EQ(LetterOf(table, 1), "A");
    EXPECT_EQ(LetterOf(table, 2), "B");
    EXPECT_EQ(table.GetKeys(), (std::vector<int>{1, 2}));
    ASSERT_EQ(table.DataList().size(), 3u);
    EXPECT_EQ(table.DataList()[2]->Letter(), "C");
}

TEST(TableLoad, AnEmptyRowLeavesItsKeyFreeForALaterRow) {
    // The null row at index 0 does not claim key 5, so D at index 1 gets it; the null stays in
    // DataList, which keeps its indexes aligned with the asset.
    const auto table = Loaded(Asset({"5", "5"}, {"", "D"}));
    EXPECT_EQ(LetterOf(table, 5), "D");
    EXPECT_EQ(table.GetKeys(), (std::vector<int>{5}));
    EXPECT_EQ(table.DataList()[0], nullptr);
}

TEST(TableLoad, UnparsableKeysAreSkippedButTheirRowsStayListed) {
    TestSupport::LogCapture log;
    // "abc" is no number and 3000000000 is above 2147483647, so A and C get no key; the space
    // before 7 is ignored, so B does.
    const auto table = Loaded(Asset({"abc", " 7", "3000000000", "8"}, {"A", "B", "C", "D"}));
    EXPECT_EQ(table.GetKeys(), (std::vector<int>{7, 8}));
    EXPECT_EQ(LetterOf(table, 7), "B");
    EXPECT_EQ(table.DataList().size(), 4u);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << "a skipped row leaves the table usable";
}

// Every skipped row is reported once with the table, its file, the row index and why; the
// first row of a key still wins.
TEST(TableLoad, SkippedRowsAreLoggedWithTableRowAndReason) {
    TestSupport::LogCapture log;
    // Key 1 goes to A; row 1 has an unreadable key, row 2 repeats key 1, and row 3 is empty, which
    // leaves key 4 to E. Comparing the whole list of warnings below also pins their number and
    // order.
    const auto table = Loaded(Asset({"1", "x1", "1", "4", "4"}, {"A", "B", "C", "", "E"}));
    EXPECT_EQ(LetterOf(table, 1), "A");
    EXPECT_EQ(LetterOf(table, 4), "E");
    const std::vector<std::string> expected = {
        "[Table.Load] LetterTable (TableDatas/LetterTable), row 1 skipped: the key \"x1\" is not a whole "
        "number",
        "[Table.Load] LetterTable (TableDatas/LetterTable), row 2 skipped: the key \"1\" is already taken by "
        "an earlier row",
        "[Table.Load] LetterTable (TableDatas/LetterTable), row 3 skipped: the row is empty",
    };
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), expected);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

TEST(TableLoad, IntKeysParseLikeSigned32BitDecimalText) {
    struct Case {
        const char* Text;
        bool Parses;
        int Value;
    };
    // Surrounding whitespace, one sign and leading zeros are allowed; inner spaces, hex,
    // exponents, decimals and separators are not. The smallest int is written as -2147483647 - 1
    // because 2147483648 by itself does not fit in an int.
    const Case cases[] = {
        {"7", true, 7},
        {" 7", true, 7},
        {"7 ", true, 7},
        {"\t42\n", true, 42},
        {"+12", true, 12},
        {"-0012", true, -12},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"1.0", false, 0},
        {"++1", false, 0},
        {"1,000", false, 0},
    };
    for (const auto& c : cases) {
        // -99 matches none of the expected values, so it shows whether a failed parse wrote to the
        // output.
        int key = -99;
        EXPECT_EQ(Table<>::TryParseIntKey(c.Text, key), c.Parses) << '"' << c.Text << '"';
        if (c.Parses)
            EXPECT_EQ(key, c.Value) << '"' << c.Text << '"';
        else
            EXPECT_EQ(key, -99) << "a failed parse leaves the key alone: \"" << c.Text << '"';
    }
}

TEST(TableLoad, ListsOfDifferentLengthsLogTheSizesAndLeaveTheTableEmpty) {
    TestSupport::LogCapture log;
    // Three keys meet two rows. The first two could still be paired, but Load refuses the whole
    // table, so keys 1 and 2 find nothing either.
    const auto table = Loaded(Asset({"1", "2", "3"}, {"A", "B"}), "TableDatas/LetterTable");
    ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error)[0],
              "[Table.Load] keyList와 dataList의 크기가 일치하지 않습니다. Table Type: "
              "LetterTable, keyList.Count: 3, "
              "dataList.Count: 2\nTableDatas/LetterTable");
    EXPECT_EQ(table.LoadError(), log.Messages(Engine::LogLevel::Error)[0]);
    for (int key : {1, 2, 3}) EXPECT_EQ(table.GetData(key), nullptr);
    EXPECT_TRUE(table.GetKeys().empty());
}

TEST(TableLoad, AMissingListLogsTheTableClassAndLeavesTheTableEmpty) {
    for (const char* missing : {"keyList", "dataList"}) {
        TestSupport::LogCapture log;
        auto asset = Asset({"1"}, {"A"});
        // A missing list gets through ReadAsset and is reported by Load as a logged error, not as
        // an exception.
        asset.erase(missing);
        const auto table = Loaded(asset, "TableDatas/LetterTable");
        ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u) << missing;
        EXPECT_EQ(log.Messages(Engine::LogLevel::Error)[0],
                  "[Table.Load] keyList 또는 dataList가 null입니다. Table Type: "
                  "LetterTable\nTableDatas/LetterTable");
        EXPECT_EQ(table.GetData(1), nullptr) << missing;
    }
    TestSupport::LogCapture log;
    auto asset = Asset({"1"}, {"A"});
    asset["keyList"] = nullptr; // a list written as null is missing too
    EXPECT_EQ(Loaded(asset).GetData(1), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
}

TEST(TableLoad, ATableBuiltInMemoryNamesNoFile) {
    TestSupport::LogCapture log;
    LetterTable table;
    table.SetKeyList(std::vector<std::string>{"1"});
    // nullopt means no list at all, which differs from an empty list. ReadAsset was not called, so
    // there is no file name and the message ends with a fixed text instead.
    table.SetDataList(std::nullopt);
    table.Load();
    ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Error)[0],
        "[Table.Load] keyList 또는 dataList가 null입니다. Table Type: LetterTable\n(table built in memory)");
}

TEST(TableLoad, LoadingAgainRebuildsFromTheCurrentLists) {
    auto table = Loaded(Asset({"1"}, {"A"}));
    // Only the keys change; the row from ReadAsset stays. Load drops the old lookup, so A moves
    // from key 1 to key 2 rather than being found under both.
    table.SetKeyList(std::vector<std::string>{"2"});
    table.Load();
    EXPECT_EQ(table.GetData(1), nullptr);
    EXPECT_EQ(LetterOf(table, 2), "A");
    EXPECT_TRUE(table.LoadError().empty());
}

TEST(TableLoad, TextKeysAreExactAndCaseSensitive) {
    LocalizationTable table;
    // The space before lkey_sell is part of the key, unlike in int keys, where " 7" parses as 7.
    table.ReadAsset({{"keyList", nlohmann::ordered_json::array({"lkey_equip", " lkey_sell"})},
                     {"dataList",
                      {{{"Id", "lkey_equip"}, {"Korean", "장착"}, {"English", "Equip"}},
                       {{"Id", " lkey_sell"}, {"Korean", "판매"}, {"English", "Sell"}}}}},
                    "TableDatas/LocalizationTable");
    table.Load();
    ASSERT_NE(table.GetData("lkey_equip"), nullptr);
    EXPECT_EQ(table.GetData("lkey_equip")->Korean(), "장착");
    EXPECT_EQ(table.GetData("LKEY_EQUIP"), nullptr);
    EXPECT_EQ(table.GetData("lkey_sell"), nullptr) << "text keys are not trimmed";
    EXPECT_NE(table.GetData(" lkey_sell"), nullptr);
    EXPECT_EQ(table.GetData("lkey_missing"), nullptr);
}

TEST(TableLoad, AnUnsupportedKeyTypeFailsWhenAKeyIsRead) {
    // The key type matters only once a key is parsed, so a table without rows loads even with
    // double keys.
    FloatKeyedTable empty;
    empty.ReadAsset(Asset({}, {}), "TableDatas/FloatKeyedTable");
    EXPECT_NO_THROW(empty.Load());
    FloatKeyedTable table;
    table.ReadAsset(Asset({"1.5"}, {"A"}), "TableDatas/FloatKeyedTable");
    try {
        table.Load();
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        // The type name that typeid gives differs between compilers, so the expected text is built
        // at run time.
        EXPECT_EQ(std::string(e.what()), std::string("Unsupported key type: ") + typeid(double).name());
    }
}

// Returns the table read but not yet loaded, because the tests leave loading to Tables::Load.
std::unique_ptr<Table<>> LetterTableWith(const std::string& letter) {
    auto table = std::make_unique<LetterTable>();
    table->ReadAsset(Asset({"1"}, {letter}), "TableDatas/LetterTable");
    return table;
}

TEST(TableSet, GetTableFindsExactlyTheClassAndNothingElse) {
    Tables tables;
    tables.AddTable(typeid(LetterTable), LetterTableWith("A"));
    tables.Load();
    ASSERT_NE(tables.GetTable<LetterTable>(), nullptr);
    EXPECT_EQ(tables.GetTable<LetterTable>()->GetData(1)->Letter(), "A");
    EXPECT_EQ(tables.GetTable<OtherLetterTable>(), nullptr);
    EXPECT_EQ(tables.GetTable<StageTable>(), nullptr);
}

TEST(TableSet, ASecondTableOfOneClassStopsTheLoadAtIt) {
    // Load takes the entries in order: A is registered, B is the same class and throws, and C
    // behind it is not reached.
    const nlohmann::ordered_json set = {{"tableList",
                                         {{{"type", "StageTable"}, {"path", "TableDatas/A"}},
                                          {{"type", "StageTable"}, {"path", "TableDatas/B"}},
                                          {{"type", "LocalizationTable"}, {"path", "TableDatas/C"}}}}};
    // One empty asset serves each path. It is declared before tables, so the lambda's reference
    // stays valid for as long as tables exists.
    const auto empty = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json{
        {"keyList", nlohmann::ordered_json::array()}, {"dataList", nlohmann::ordered_json::array()}});
    auto tables = Tables::Read(set, "TableDatas/Tables", [&](const std::string&) { return empty; });
    try {
        tables->Load();
        FAIL() << "expected the second StageTable to be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("StageTable"), std::string::npos) << e.what();
    }
    EXPECT_NE(tables->GetTable<StageTable>(), nullptr);
    EXPECT_EQ(tables->GetTable<LocalizationTable>(), nullptr)
        << "the tables behind the duplicate stay unloaded";
}

TEST(TableSet, AddTableReplacesTheSameClassAndDropsEmptyEntries) {
    Tables tables;
    tables.AddTable(typeid(LetterTable), LetterTableWith("A"));
    // This table has no lists, yet Load still has to get past it to the LetterTable behind it.
    tables.AddTable(typeid(OtherLetterTable), std::make_unique<OtherLetterTable>());
    tables.AddTable(typeid(StageTable), nullptr);
    // The new LetterTable goes to the end instead of taking the old one's place, so the order
    // becomes OtherLetterTable, LetterTable.
    tables.AddTable(typeid(LetterTable), LetterTableWith("B"));
    ASSERT_EQ(tables.TableList().size(), 2u) << "the empty entry and the first LetterTable are gone";
    EXPECT_EQ(tables.TableList()[0]->TypeName(), "OtherLetterTable");
    EXPECT_EQ(tables.TableList()[1]->TypeName(), "LetterTable");
    EXPECT_EQ(tables.GetTable<LetterTable>(), nullptr) << "AddTable does not register; Load does";
    tables.Load();
    EXPECT_EQ(tables.GetTable<LetterTable>()->GetData(1)->Letter(), "B");
}

} // namespace
} // namespace Brimhold
