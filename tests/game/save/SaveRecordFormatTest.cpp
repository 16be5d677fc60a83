/*
 * Turns small records into JSON and back through SaveRecord and pins down the format: names,
 * order, number spelling and the wording of errors. ProbeDTO holds one member of each supported
 * kind and nests ItemEntry and StatLine below it; FloatDTO carries a single number so its text can
 * be compared whole. Writing goes through ToJson and reading through FromJson, which fills a
 * record that already holds its defaults and returns a list of what it skipped. RoundTrip and
 * FailureOf wrap those two directions for the tests.
 */
#include "Common/Enums/ERarityType.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using Brimhold::SaveRecord;
using Brimhold::Enums::ERarityType;
using Json = nlohmann::ordered_json;

namespace {

enum class EShade : std::int32_t { Dark = -2, Plain = 0, Bright = 7 }; // no name table: any int32 is accepted

// Has no constructor, so the tests can fill it with braces such as {2, 0.25f, true}; the order of
// the fields is therefore part of how it is used.
struct StatLine {
    std::int32_t StatType = 0;
    float Value = 0.0f;
    bool IsPercent = false;
    template <class V>
    void Visit(V& v) {
        v("StatType", StatType);
        v("Value", Value);
        v("IsPercent", IsPercent);
    }
};

struct ItemEntry {
    std::int32_t Id = 0;
    // Stays None when the JSON has no Rarity, which the missing-member test checks one level down.
    ERarityType Rarity = ERarityType::None;
    std::vector<StatLine> Stats;
    template <class V>
    void Visit(V& v) {
        v("Id", Id);
        v("Rarity", Rarity);
        v("Stats", Stats);
    }
};

// Most defaults differ from zero, so a test can tell a member that kept its default from one that
// was reset: a Count of 7 after reading means nothing was assigned.
class ProbeDTO : public SaveRecord<ProbeDTO> {
public:
    std::int64_t LastDailyTicks = 0;
    std::int32_t Count = 7;
    float Ratio = 0.5f;
    bool Flag = true;
    EShade Shade = EShade::Plain;
    std::string Name = "forge";
    std::array<std::int32_t, 3> Slots{-1, -1, -1};
    std::vector<ItemEntry> Items;

    // Reading and writing share this one walk. The string is the name in the JSON, the order of
    // the calls is the order in the file, and members are handed over by non-const reference so
    // that reading can assign them.
    template <class V>
    void Visit(V& v) {
        v("LastDailyTicks", LastDailyTicks);
        v("Count", Count);
        v("Ratio", Ratio);
        v("Flag", Flag);
        v("Shade", Shade);
        v("Name", Name);
        v("Slots", Slots);
        v("Items", Items);
    }
};

class FloatDTO : public SaveRecord<FloatDTO> {
public:
    float Value = 0.0f;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
    }
};

// The result starts from defaults, so a member lost on either side comes back as its default and
// not as the saved value. Callers must pick values unlike the defaults for the comparison to mean
// anything.
ProbeDTO RoundTrip(const ProbeDTO& record) {
    ProbeDTO read;
    read.FromJson(Json::parse(record.ToJson().dump(2)));
    return read;
}

// The problem of the first entry that reading skipped, or the error of a record that cannot be read.
std::string FailureOf(const std::string& text) {
    ProbeDTO record;
    try {
        // FromJson does not throw for a bad member; it keeps going and returns one message for
        // each entry it dropped. An exception is left for a value that is no record at all, such
        // as an array.
        const std::vector<std::string> skipped = record.FromJson(Json::parse(text));
        if (skipped.empty()) return "";
        const std::size_t at = skipped[0].find(" skipped: ");
        // The marker " skipped: " is 10 characters long, so adding 10 leaves the bare problem:
        // "Count skipped: member ..." becomes "member ...".
        return at == std::string::npos ? skipped[0] : skipped[0].substr(at + 10);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

} // namespace

namespace Brimhold {
class NamespacedDTO : public SaveRecord<NamespacedDTO> {
public:
    template <class V>
    void Visit(V&) {}
};
} // namespace Brimhold

// ProbeDTO sits in an unnamed namespace and NamespacedDTO in a named one, and both prefixes must
// go. For a template the arguments go too, so a vector of ProbeDTO is plain "vector".
TEST(SaveRecordFormat, KeyIsTheClassNameWithoutNamespace) {
    EXPECT_EQ(ProbeDTO().Key(), "ProbeDTO");
    EXPECT_EQ(Brimhold::NamespacedDTO().Key(), "NamespacedDTO");
    // The const reference keeps the temporary alive to the end of the test, and the call shows
    // that the key is also right through the base class.
    const Brimhold::DataTransferObject& base = ProbeDTO();
    EXPECT_EQ(base.Key(), "ProbeDTO");
    EXPECT_EQ(Brimhold::DataTransferObject::ClassNameOf(typeid(std::vector<ProbeDTO>)), "vector");
}

TEST(SaveRecordFormat, WritesEveryMemberInDeclarationOrderWithoutTheKey) {
    ProbeDTO record;
    record.Items.push_back({3, ERarityType::Epic, {{2, 0.25f, true}}});
    const Json json = record.ToJson();
    std::vector<std::string> names;
    // The order seen here is the order of writing, because ordered_json keeps insertion order
    // where the default nlohmann json type would sort by name.
    for (const auto& [name, value] : json.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"LastDailyTicks", "Count", "Ratio", "Flag", "Shade", "Name",
                                               "Slots", "Items"}));
    std::vector<std::string> nested;
    for (const auto& [name, value] : json["Items"][0].items()) nested.push_back(name);
    EXPECT_EQ(nested, (std::vector<std::string>{"Id", "Rarity", "Stats"}));
    // The enum is stored as its number, not its name, so renumbering ERarityType would change the
    // meaning of existing files.
    EXPECT_TRUE(json["Items"][0]["Rarity"].is_number_integer());
    EXPECT_TRUE(json["Flag"].is_boolean());
    EXPECT_TRUE(json["Slots"].is_array());
}

// Each value differs from the default in ProbeDTO, among them the lowest int32, a negative enum
// value, text with quotes and non-ASCII letters, and an item with no stats.
TEST(SaveRecordFormat, EveryMemberTypeRoundTrips) {
    ProbeDTO record;
    record.LastDailyTicks = 638'512'345'678'901'234; // 18 digits: a present-day tick count
    record.Count = std::numeric_limits<std::int32_t>::min();
    record.Ratio = 0.1f;
    record.Flag = false;
    record.Shade = EShade::Dark;
    record.Name = "대장간 \"quoted\"";
    record.Slots = {4, 0, -1};
    record.Items.push_back({1, ERarityType::None, {}});
    record.Items.push_back({2, ERarityType::Transcend, {{0, 12.5f, false}, {21, 1e-7f, true}}});

    const ProbeDTO read = RoundTrip(record);
    EXPECT_EQ(read.LastDailyTicks, record.LastDailyTicks);
    EXPECT_EQ(read.Count, record.Count);
    EXPECT_EQ(read.Ratio, record.Ratio);
    EXPECT_EQ(read.Flag, record.Flag);
    EXPECT_EQ(read.Shade, record.Shade);
    EXPECT_EQ(read.Name, record.Name);
    EXPECT_EQ(read.Slots, record.Slots);
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0].Rarity, ERarityType::None);
    EXPECT_EQ(read.Items[1].Rarity, ERarityType::Transcend);
    ASSERT_EQ(read.Items[1].Stats.size(), 2u);
    EXPECT_EQ(read.Items[1].Stats[1].StatType, 21);
    EXPECT_EQ(read.Items[1].Stats[1].Value, 1e-7f);
    EXPECT_TRUE(read.Items[1].Stats[1].IsPercent);
}

TEST(SaveRecordFormat, LargeIntegersAreWrittenInFullWithoutExponent) {
    for (std::int64_t ticks :
         {std::int64_t{638'512'345'678'901'234}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        ProbeDTO record;
        record.LastDailyTicks = ticks;
        const std::string text = record.ToJson().dump(2);
        // The comma in the searched text proves that the number ends there, with no fraction or
        // exponent behind it; one follows because LastDailyTicks is not the last member.
        EXPECT_NE(text.find("\"LastDailyTicks\": " + std::to_string(ticks) + ","), std::string::npos) << text;
        EXPECT_EQ(RoundTrip(record).LastDailyTicks, ticks);
    }
}

TEST(SaveRecordFormat, FloatsReadBackBitForBit) {
    // Chosen for the edges: a negative zero, the largest, smallest normal and smallest subnormal
    // values, 16777217 which a float rounds to 16777216, and the float just below 1.5.
    std::vector<float> samples{0.1f,
                               1.0f / 3.0f,
                               -0.0f,
                               123456.789f,
                               16777217.0f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               1.4999998807907104f};
    std::mt19937 random(20240601u);
    while (samples.size() < 20000) {
        // Random bit patterns cover all exponents evenly, which random values in a range would
        // not. Patterns that give infinity or NaN are left out, since such values cannot be saved.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) samples.push_back(value);
    }
    for (float value : samples) {
        FloatDTO record;
        record.Value = value;
        FloatDTO read;
        read.FromJson(Json::parse(record.ToJson().dump()));
        // Bits are compared and not values, because -0.0f == 0.0f is true and a lost sign would go
        // unnoticed.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.Value), std::bit_cast<std::uint32_t>(value))
            << "float " << value << " written as " << record.ToJson().dump();
    }
}

// Widened to a double, 0.1f would print as 0.10000000149011612; the writer must pick the shortest
// text that still reads back as the same float.
TEST(SaveRecordFormat, FloatsAreWrittenAsTheirShortestDecimal) {
    FloatDTO record;
    record.Value = 0.1f;
    EXPECT_EQ(record.ToJson().dump(), "{\"Value\":0.1}");
}

TEST(SaveRecordFormat, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    ProbeDTO record;
    record.FromJson(Json::parse(R"({"Count": 3, "Removed": {"Deep": [1, 2]}, "Items": [{"Id": 9}]})"));
    EXPECT_EQ(record.Count, 3);
    EXPECT_EQ(record.Ratio, 0.5f);
    EXPECT_EQ(record.Name, "forge");
    EXPECT_EQ(record.Slots, (std::array<std::int32_t, 3>{-1, -1, -1}));
    ASSERT_EQ(record.Items.size(), 1u);
    EXPECT_EQ(record.Items[0].Id, 9);
    EXPECT_EQ(record.Items[0].Rarity, ERarityType::None); // nested default
}

// With one stored element the other two slots keep -1; with five stored, the last two are dropped.
// Neither case is an error, so the array length can change between builds.
TEST(SaveRecordFormat, FixedArraysTakeWhatBothSidesHave) {
    ProbeDTO shorter;
    shorter.FromJson(Json::parse(R"({"Slots": [5]})"));
    EXPECT_EQ(shorter.Slots, (std::array<std::int32_t, 3>{5, -1, -1}));
    ProbeDTO longer;
    longer.FromJson(Json::parse(R"({"Slots": [1, 2, 3, 4, 5]})"));
    EXPECT_EQ(longer.Slots, (std::array<std::int32_t, 3>{1, 2, 3}));
}

// Four bad values give four messages. The unknown "Extra" gives none, since a name the record does
// not have is not a fault.
TEST(SaveRecordFormat, ABadEntryIsSkippedAndTheRestKept) {
    ProbeDTO record;
    const auto skipped = record.FromJson(Json::parse(R"({
        "Count": "many", "Ratio": 0.25, "Slots": [4, "x", 6], "Extra": {"From": "a later build"},
        "Items": [{"Id": 1}, {"Id": 2, "Rarity": 99}, {"Id": 3, "Stats": [{"Value": "x"}]}, {"Id": 4}]})"));
    EXPECT_EQ(record.Count, 7) << "a bad member of the record keeps its default";
    EXPECT_EQ(record.Ratio, 0.25f);
    EXPECT_EQ(record.Slots, (std::array<std::int32_t, 3>{4, -1, 6}))
        << "a bad fixed element keeps its default";
    // The nearest list element around a bad value is dropped whole: the item with the bad rarity,
    // the stat line with the bad value (its item stays).
    ASSERT_EQ(record.Items.size(), 3u);
    EXPECT_EQ(record.Items[0].Id, 1);
    EXPECT_EQ(record.Items[1].Id, 3);
    EXPECT_TRUE(record.Items[1].Stats.empty());
    EXPECT_EQ(record.Items[2].Id, 4);
    // The paths use positions in the JSON, not in the result: the item with Id 3 is reported as
    // Items[2] although it ends up at index 1, after the item before it was dropped.
    ASSERT_EQ(skipped.size(), 4u);
    // rfind with position 0 can match only at the start of the text, so these are prefix checks
    // that leave the rest of the message free.
    EXPECT_EQ(skipped[0].rfind("Count skipped: member \"Count\"", 0), 0u) << skipped[0];
    EXPECT_EQ(skipped[1].rfind("Slots[1] skipped:", 0), 0u) << skipped[1];
    EXPECT_EQ(skipped[2].rfind("Items[1] skipped: member \"Items[1].Rarity\": 99 is not a value", 0), 0u)
        << skipped[2];
    EXPECT_EQ(skipped[3].rfind("Items[2].Stats[0] skipped: member \"Items[2].Stats[0].Value\"", 0), 0u)
        << skipped[3];
}

TEST(SaveRecordFormat, BadValuesAreReportedNamingTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is a prefix of the message. 3000000000 is above the int32 limit of
    // 2147483647, 1e39 is above the float limit of about 3.4e38, and 6.385e17 is refused as an
    // integer because its exponent makes the parser treat it as a floating-point number.
    const Case cases[] = {
        {R"({"Count": "3"})", "member \"Count\": expected an integer, found string"},
        {R"({"Count": 1.5})", "member \"Count\": expected an integer, found number"},
        {R"({"Count": 3000000000})", "member \"Count\": the integer 3000000000 is out of range"},
        {R"({"Count": null})", "member \"Count\": expected an integer, found null"},
        {R"({"LastDailyTicks": 6.385e17})", "member \"LastDailyTicks\": expected an integer"},
        {R"({"Ratio": "x"})", "member \"Ratio\": expected a number, found string"},
        {R"({"Ratio": 1e39})", "member \"Ratio\": the number is out of range for a 32-bit float"},
        {R"({"Flag": 1})", "member \"Flag\": expected true or false, found number"},
        {R"({"Slots": {"0": 1}})", "member \"Slots\": expected an array, found object"},
        {R"({"Items": [{"Id": 1}, {"Stats": [{"Value": true}]}]})",
         "member \"Items[1].Stats[0].Value\": expected a number, found boolean"},
        {R"({"Items": [{"Rarity": 99}]})",
         "member \"Items[0].Rarity\": 99 is not a value of the enumeration"},
        {R"({"Items": [7]})", "member \"Items[0]\": expected an object, found number"},
        {R"([1, 2])", "record: expected an object, found array"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.text).rfind(c.expected, 0), 0u) << c.text << " -> " << FailureOf(c.text);
}

// 12345 is none of the named shades, yet it is kept; compare Rarity, where 99 is refused.
TEST(SaveRecordFormat, EnumWithoutNameTableAcceptsAnyNumberOfItsType) {
    ProbeDTO record;
    record.FromJson(Json::parse(R"({"Shade": 12345})"));
    EXPECT_EQ(static_cast<std::int32_t>(record.Shade), 12345);
}

// JSON has no NaN, and nlohmann would write null in its place, which reading then refuses.
// Throwing from ToJson stops the save before such text exists.
TEST(SaveRecordFormat, NonFiniteFloatsAreRefusedOnWriting) {
    ProbeDTO record;
    record.Items.push_back({1, ERarityType::Common, {{0, std::numeric_limits<float>::quiet_NaN(), false}}});
    try {
        (void)record.ToJson();
        // Reached only when ToJson returned normally.
        FAIL() << "a NaN was written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "member \"Items[0].Stats[0].Value\": cannot save a value that is not a finite number");
    }
}
