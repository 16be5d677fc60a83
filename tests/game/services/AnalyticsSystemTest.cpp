/*
 * Tests how AnalyticsSystem hands calls to its providers, and then what the two real providers
 * make of them. For the first part, JournalProvider objects append to a journal owned by the test,
 * which shows who received which call and in what order, even when one of them throws. The
 * developer log is checked through captured log lines, and the remote provider through the JSON
 * lines that the SDK writes to a temporary file.
 */
#include "Core/@System/Analytics/AnalyticsSystem.hpp"
#include "Core/@System/Analytics/DevLogAnalyticsProvider.hpp"
#include "Core/@System/Analytics/RemoteAnalyticsProvider.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "game/services/ServicesWorld.hpp"
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>

using Brimhold::AnalyticsParameters;
using Brimhold::AnalyticsSystem;
using Brimhold::AnalyticsValue;
using Engine::LogLevel;

namespace {

// Writes every call into a shared journal, so the order across providers can be checked.
class JournalProvider : public Brimhold::IAnalyticsProvider {
public:
    // Keeps a pointer to the journal, so several providers can append to the same list. The
    // journal has to outlive them, which is why the tests declare it before the system.
    JournalProvider(std::string name, std::vector<std::string>& journal, bool throws = false)
        : _name(std::move(name)), _journal(&journal), _throws(throws) {}

    void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
        // Notes only that parameters came along, not their values.
        Note("event " + std::string(eventName) + (parameters.empty() ? "" : " +params"));
    }
    void SetUserId(const std::string& userId) override { Note("id " + userId); }
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override {
        // The marker tells a removed property from one set to an empty text.
        Note("prop " + name + "=" + value.value_or("<nothing>"));
    }
    void Dispose() override {}
    std::string_view Name() const override { return _name; }

private:
    void Note(const std::string& what) {
        // Noted before the throw, so the journal shows that a throwing provider was called too.
        _journal->push_back(_name + ": " + what);
        if (_throws) throw std::runtime_error("boom");
    }
    std::string _name;
    std::vector<std::string>* _journal;
    bool _throws;
};

} // namespace

TEST(AnalyticsFanOut, AnEmptyEventNameWarnsAndReachesNoProvider) {
    TestSupport::LogCapture log;
    std::vector<std::string> journal;
    AnalyticsSystem analytics;
    analytics.RegisterProvider(std::make_shared<JournalProvider>("A", journal));
    analytics.LogEvent("");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Analytics] LogEvent called with empty eventName."), 1);
    analytics.SetUserProperty("", std::string("x"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Analytics] SetUserProperty called with empty propertyName."), 1);
}

TEST(AnalyticsFanOut, AThrowingProviderIsReportedOncePerCallAndTheOthersStillReceive) {
    TestSupport::LogCapture log;
    std::vector<std::string> journal;
    AnalyticsSystem analytics;
    // Registered first, so in every call its exception comes before the turn of the good provider.
    analytics.RegisterProvider(std::make_shared<JournalProvider>("Bad", journal, true));
    analytics.RegisterProvider(std::make_shared<JournalProvider>("Good", journal));
    EXPECT_NO_THROW(analytics.LogEvent("one"));
    EXPECT_NO_THROW(analytics.LogEvent("two"));
    EXPECT_NO_THROW(analytics.SetUserId("u1"));
    EXPECT_NO_THROW(analytics.SetUserProperty("level", std::string("3")));
    EXPECT_EQ(journal, (std::vector<std::string>{"Bad: event one", "Good: event one", "Bad: event two",
                                                 "Good: event two", "Bad: id u1", "Good: id u1",
                                                 "Bad: prop level=3", "Good: prop level=3"}));
    // Two LogEvent calls make two lines. The other two methods put their own name before "threw",
    // so their lines do not match this text and are counted separately.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Analytics] Provider 'Bad' threw: boom"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Analytics] Provider 'Bad' SetUserId threw: boom"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Analytics] Provider 'Bad' SetUserProperty threw: boom"), 1);
}

TEST(AnalyticsFanOut, ALateProviderReceivesTheCachedIdAndPropertiesOnly) {
    std::vector<std::string> journal;
    AnalyticsSystem analytics;
    analytics.RegisterProvider(nullptr); // ignored
    analytics.SetUserId("abc");
    analytics.SetUserProperty("level", std::string("3"));
    analytics.SetUserProperty("tier", std::string("gold"));
    analytics.SetUserProperty("level", std::nullopt); // removed from the cache, still forwarded
    analytics.RegisterProvider(std::make_shared<JournalProvider>("Late", journal));
    // The id comes first, then the properties still in the cache: level was set to 3 and removed
    // again, so only tier is left.
    EXPECT_EQ(journal, (std::vector<std::string>{"Late: id abc", "Late: prop tier=gold"}));
    EXPECT_EQ(analytics.ProviderCount(), 1u);

    // An empty id is cached as empty and not handed to a later provider.
    journal.clear();
    analytics.SetUserId("");
    // The first provider is still registered and may have noted the empty id. Clearing again
    // leaves only what the next provider receives on registration.
    journal.clear();
    analytics.RegisterProvider(std::make_shared<JournalProvider>("Later", journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"Later: prop tier=gold"}));
}

TEST(AnalyticsFanOut, TheDeveloperLogIsAlwaysTheFirstProvider) {
    TestSupport::LogCapture log;
    // Taken from the registry, which also runs Init; the systems built directly in the tests above
    // begin with no provider.
    auto& analytics = Brimhold::SystemRegistry::Get<AnalyticsSystem>();
    ASSERT_EQ(analytics.ProviderCount(), 1u);
    analytics.LogEvent("forge_levelup");
    EXPECT_TRUE(log.Has(LogLevel::Info, "[Analytics] forge_levelup"));
}

TEST(AnalyticsDevLog, LinesHaveTheExactTexts) {
    using P = Brimhold::DevLogAnalyticsProvider;
    EXPECT_EQ(P::FormatEvent("wave_clear_3_2", {{"power", std::int32_t{1520}}}),
              "[Analytics] wave_clear_3_2 {power=1520}");
    EXPECT_EQ(P::FormatEvent("app_open", {}), "[Analytics] app_open");
    // A parameter without a value prints nothing after the equals sign, and text is printed
    // without quotes.
    EXPECT_EQ(P::FormatEvent("e", {{"a", AnalyticsValue()}, {"b", 1.5}, {"c", true}, {"d", "x"}}),
              "[Analytics] e {a=, b=1.5, c=true, d=x}");

    TestSupport::LogCapture log;
    P provider;
    provider.SetUserId("id\nforged");
    provider.SetUserProperty("level", std::string("7"));
    // Stops before the two lines are read by index if either is missing.
    ASSERT_EQ(log.Lines.size(), 2u);
    // A stored id cannot start a second log line.
    EXPECT_EQ(log.Lines[0].Message, "[Analytics] SetUserId=id\\x0aforged");
    EXPECT_EQ(log.Lines[1].Message, "[Analytics] SetUserProperty level=7");
}

TEST(AnalyticsRemote, ParametersConvertByKind) {
    using Value = std::variant<std::string, std::int64_t, double>;
    struct Case {
        const char* what;
        AnalyticsValue in;
        Value out;
    };
    // The integer kinds int16, int32, int64 and uint8 become int64, booleans become 1 or 0, and
    // float widens to double. An absent value becomes an empty text, and uint32 and int8 go out as
    // decimal text, although 4000000000 would fit an int64. The float case uses 1.5 because it is
    // exact in binary; 0.1 as a float would not equal the double 0.1.
    const Case cases[] = {
        {"int32 -5", std::int32_t{-5}, std::int64_t{-5}},
        {"int64 max", std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
        {"int16 -300", std::int16_t{-300}, std::int64_t{-300}},
        {"uint8 255", std::uint8_t{255}, std::int64_t{255}},
        {"true", true, std::int64_t{1}},
        {"false", false, std::int64_t{0}},
        {"float 1.5", 1.5f, 1.5},
        {"double 0.1", 0.1, 0.1},
        {"text", "skill", std::string("skill")},
        {"nothing", AnalyticsValue(), std::string()},
        {"uint32 as text", std::uint32_t{4000000000u}, std::string("4000000000")},
        {"int8 as text", std::int8_t{-3}, std::string("-3")},
    };
    for (const auto& c : cases) {
        const auto p = Brimhold::RemoteAnalyticsProvider::ToParameter("k", c.in);
        EXPECT_EQ(p.name, "k") << c.what;
        // Comparing variants checks the held type as well as the value, so an int64 of 1 would not
        // pass for a double of 1.0.
        EXPECT_EQ(p.value, c.out) << c.what;
    }
}

TEST(AnalyticsRemote, CallsReachTheSdkFile) {
    TestSupport::TempFolder dir;
    Engine::AnalyticsSdk sdk(dir / "a.jsonl");
    Brimhold::RemoteAnalyticsProvider remote(sdk);
    remote.LogEvent("wave_fail_3_2_0", {{"power", std::int32_t{-5}}, {"ratio", 1.5f}, {"ok", true}});
    remote.LogEvent("app_open", {});
    remote.SetUserId("abc");
    remote.SetUserId("");
    remote.SetUserProperty("tier", std::nullopt);
    const auto lines = ServicesTests::ReadJsonLines(dir / "a.jsonl");
    // Five calls make six lines, because setting the id "abc" writes one for the SDK and one for
    // the crash reporter.
    ASSERT_EQ(lines.size(), 6u);
    // Compared as whole text, so the order of the keys counts too. The boolean arrives as the
    // number 1, as in the table above.
    EXPECT_EQ(lines[0].dump(),
              R"({"type":"event","name":"wave_fail_3_2_0","params":{"power":-5,"ratio":1.5,"ok":1}})");
    EXPECT_EQ(lines[1].dump(), R"({"type":"event","name":"app_open"})");
    EXPECT_EQ(lines[2].dump(), R"({"type":"user_id","user_id":"abc"})");
    EXPECT_EQ(lines[3].dump(), R"({"type":"crash_user_id","user_id":"abc"})");
    // An empty id clears the SDK's and leaves the crash reporter's alone.
    EXPECT_EQ(lines[4].dump(), R"({"type":"user_id","user_id":null})");
    // A property without a value is sent as an explicit null, not left out.
    EXPECT_EQ(lines[5].dump(), R"({"type":"user_property","name":"tier","value":null})");
}
