/*
 * Runs the currency wallet against a real save file and checks balances, spending rules, event
 * values and the flushed JSON. A test takes the wallet either on a fresh save or over a record
 * seeded beforehand, always through the system registry, so a seed has to be on disk before the
 * wallet is first requested. Changes go through Add or TrySpend, which raise a delta event and
 * then a total event and leave the record dirty until a flush. Comparing the whole file also
 * catches entries that are added, dropped or reordered by mistake.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "support/SystemsHarness.hpp"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using Brimhold::CurrencySystem;
using Brimhold::SaveLoadSystem;
using Brimhold::SystemRegistry;
using Brimhold::Enums::ECurrencyType;
using TestSupport::SystemsHarness;
using TestSupport::UtcTicks;

namespace {

// The two ends of the 32-bit range at which balances stop. Min is also an awkward spend amount,
// since its negation does not fit in 32 bits.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// One saved entry as the record stores it, with the currency written as its number rather than its
// name.
nlohmann::ordered_json Entry(ECurrencyType type, std::int32_t amount) {
    return {{"Type", static_cast<int>(type)}, {"Amount", amount}};
}

// The explicit conversion turns the vector into a JSON array whatever its length, so a wallet with
// one entry or none still has an array under Entries. Array order counts in comparisons.
nlohmann::ordered_json Wallet(std::vector<nlohmann::ordered_json> entries) {
    return {{"Entries", nlohmann::ordered_json(std::move(entries))}};
}

// GoogleTest builds a new fixture for each test, so each one gets its own harness, with the clock
// set to noon UTC.
class Currency : public ::testing::Test {
protected:
    // Seeds the wallet file, then starts the system.
    CurrencySystem& Start(const std::vector<nlohmann::ordered_json>& entries) {
        app.WriteSave("CurrencyDTO", Wallet(entries));
        return SystemRegistry::Get<CurrencySystem>();
    }
    // Flushes first because a wallet change only marks the record dirty; reading straight away
    // would find the previous content or no file at all.
    nlohmann::ordered_json Flushed() {
        SystemRegistry::Get<SaveLoadSystem>().FlushAll();
        return app.ReadJson("CurrencyDTO");
    }

    SystemsHarness app{UtcTicks(2025, 3, 10, 12)};
};

} // namespace

// Asking about a currency that is not held answers 0 or false without creating an entry. The
// flushed file shows it: Gold was read and tested for spending, yet only ForgeStone and the added
// Diamond appear.
TEST_F(Currency, FreshSaveHoldsOneForgeStoneAndReadingMakesNoEntry) {
    CurrencySystem& wallet = SystemRegistry::Get<CurrencySystem>();
    EXPECT_EQ(wallet.Get(ECurrencyType::ForgeStone), 1);
    EXPECT_EQ(wallet.Get(ECurrencyType::Gold), 0);
    EXPECT_FALSE(wallet.CanSpend(ECurrencyType::Gold, 1));
    EXPECT_FALSE(app.Exists("CurrencyDTO")) << "a default record is written only once it changes";

    wallet.Add(ECurrencyType::Diamond, 5);
    EXPECT_EQ(Flushed(), Wallet({Entry(ECurrencyType::ForgeStone, 1), Entry(ECurrencyType::Diamond, 5)}));
}

// The change is made at 1 s. At 59 s nothing is on disk, and at 61 s the flush loop has written
// the net result of both calls, 250 - 50 = 200 Gold.
TEST_F(Currency, ChangesWaitForTheFlushLoopNotWrittenAtOnce) {
    CurrencySystem& wallet = SystemRegistry::Get<CurrencySystem>();
    app.Run(1.0);
    wallet.Add(ECurrencyType::Gold, 250);
    wallet.TrySpend(ECurrencyType::Gold, 50);
    app.Run(58.0); // 59 s of real time: the first minute has not passed
    EXPECT_FALSE(app.Exists("CurrencyDTO"));
    app.Run(2.0);
    ASSERT_TRUE(app.Exists("CurrencyDTO"));
    EXPECT_EQ(app.ReadJson("CurrencyDTO"),
              Wallet({Entry(ECurrencyType::ForgeStone, 1), Entry(ECurrencyType::Gold, 200)}));
}

// Inside one Add, all delta handlers run first, then all total handlers, and the record is marked
// dirty last. The logger appends " dirty" when the mark is already set, so the plain strings
// expected below prove that the marking follows every handler. The Diamond handler stays silent
// because events are kept per currency.
TEST_F(Currency, DeltaEventThenTotalEventThenDirty) {
    CurrencySystem& wallet = Start({Entry(ECurrencyType::Gold, 10)});
    auto& save = SystemRegistry::Get<SaveLoadSystem>();
    std::vector<std::string> calls;
    auto log = [&](const std::string& what) {
        return [&calls, &save, what](int value) {
            calls.push_back(what + " " + std::to_string(value) +
                            (save.IsDirty("CurrencyDTO") ? " dirty" : ""));
        };
    };
    // Totals subscribed first, to show the order comes from the wallet, not from subscription.
    wallet.OnCurrencyChanged.Subscribe(ECurrencyType::Gold, log("total1"));
    wallet.OnCurrencyChanged.Subscribe(ECurrencyType::Gold, log("total2"));
    wallet.OnCurrencyChangedWithAmount.Subscribe(ECurrencyType::Gold, log("delta1"));
    wallet.OnCurrencyChangedWithAmount.Subscribe(ECurrencyType::Gold, log("delta2"));
    wallet.OnCurrencyChanged.Subscribe(ECurrencyType::Diamond, log("diamond"));

    wallet.Add(ECurrencyType::Gold, -3);
    EXPECT_EQ(calls, (std::vector<std::string>{"delta1 -3", "delta2 -3", "total1 7", "total2 7"}));
    EXPECT_TRUE(save.IsDirty("CurrencyDTO"));

    // The flush clears the mark left by the first Add. Without it the handlers would log " dirty",
    // and the last check would pass even if adding 0 marked nothing.
    calls.clear();
    save.FlushAll();
    wallet.Add(ECurrencyType::Gold, 0); // still an event pair and a dirty record
    EXPECT_EQ(calls, (std::vector<std::string>{"delta1 0", "delta2 0", "total1 7", "total2 7"}));
    EXPECT_TRUE(save.IsDirty("CurrencyDTO"));
}

// A spend succeeds only for an amount from 1 up to the balance held, and CanSpend must agree with
// TrySpend. A refusal changes no balance, raises no event and leaves the record clean.
TEST_F(Currency, SpendingRules) {
    struct Case {
        const char* what;
        ECurrencyType type;
        std::int32_t amount;
        bool spends;
    };
    CurrencySystem& wallet = Start({Entry(ECurrencyType::Gold, 100), Entry(ECurrencyType::Diamond, 0)});
    // The successful spend has to stay last: it leaves the record dirty, so any refusal placed
    // after it would fail the IsDirty check.
    const Case cases[] = {
        {"nothing", ECurrencyType::Gold, 0, false},
        {"a negative amount", ECurrencyType::Gold, -5, false},
        {"one more than held", ECurrencyType::Gold, 101, false},
        {"a currency never touched", ECurrencyType::SkillStone, 1, false},
        {"from an empty entry", ECurrencyType::Diamond, 1, false},
        {"the minimum", ECurrencyType::Gold, Min, false},
        {"all that is held", ECurrencyType::Gold, 100, true},
    };
    int events = 0;
    for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::Diamond, ECurrencyType::SkillStone}) {
        wallet.OnCurrencyChanged.Subscribe(type, [&](int) { ++events; });
        wallet.OnCurrencyChangedWithAmount.Subscribe(type, [&](int) { ++events; });
    }
    auto& save = SystemRegistry::Get<SaveLoadSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t before = wallet.Get(c.type);
        events = 0;
        EXPECT_EQ(wallet.CanSpend(c.type, c.amount), c.spends);
        EXPECT_EQ(wallet.TrySpend(c.type, c.amount), c.spends);
        EXPECT_EQ(wallet.Get(c.type), c.spends ? before - c.amount : before);
        // One delta event and one total event for a spend that goes through.
        EXPECT_EQ(events, c.spends ? 2 : 0);
        EXPECT_EQ(save.IsDirty("CurrencyDTO"), c.spends);
    }
    EXPECT_EQ(wallet.Get(ECurrencyType::Gold), 0);
    // Spending all 100 Gold leaves its entry in the record at 0 instead of removing it.
    EXPECT_EQ(Flushed(), Wallet({Entry(ECurrencyType::Gold, 0), Entry(ECurrencyType::Diamond, 0)}))
        << "a refused spend of an untouched currency makes no entry";
}

// Saturating instead of wrapping: a credit past the top never turns a wallet negative.
TEST_F(Currency, AmountsSaturateAtThe32BitEnds) {
    // The applied field is the change that took effect, total minus held, and it is what the delta
    // event must report instead of the requested amount.
    struct Case {
        std::int32_t held;
        std::int32_t add;
        std::int32_t total;
        std::int32_t applied;
    };
    // Max - 5 plus 100 stops at Max, so only 5 is applied. -1 plus Min stops at Min, so Min + 1 is
    // applied. Max plus Min is -1, which fits, so nothing is cut off.
    const Case cases[] = {
        {Max - 5, 100, Max, 5},  {Max, Max, Max, 0},      {Max, Min, -1, Min},
        {Min + 3, -10, Min, -3}, {-1, Min, Min, Min + 1}, {Min, Max, -1, Max},
    };
    CurrencySystem& wallet = SystemRegistry::Get<CurrencySystem>();
    int ticket = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.held << " + " << c.add);
        // A fresh shard currency per case, brought to its starting amount first.
        const auto type = static_cast<ECurrencyType>(100 + ticket++);
        // Credited before the handlers are subscribed, so the starting amount does not show up in
        // seen.
        wallet.Add(type, c.held);
        std::vector<int> seen;
        auto delta = wallet.OnCurrencyChangedWithAmount.Subscribe(type, [&](int v) { seen.push_back(v); });
        auto total = wallet.OnCurrencyChanged.Subscribe(type, [&](int v) { seen.push_back(v); });
        wallet.Add(type, c.add);
        EXPECT_EQ(wallet.Get(type), c.total);
        EXPECT_EQ(seen, (std::vector<int>{c.applied, c.total}));
        // Both handlers refer to seen, which ends with this pass of the loop, so they have to be
        // gone before then.
        wallet.OnCurrencyChangedWithAmount.Unsubscribe(delta);
        wallet.OnCurrencyChanged.Unsubscribe(total);
    }
    // Entry 0 is the ForgeStone of a fresh save, so entry 1 belongs to the first case. It is read
    // as 64 bits so that a number beyond the 32-bit range would show up instead of being cut down.
    EXPECT_EQ(Flushed()["Entries"][1]["Amount"].get<std::int64_t>(), Max) << "saved as held";
}

// Loading neither merges nor drops duplicates. The later Gold entry is the live one, so 9 + 1 = 10
// is stored there while the earlier 5 stays as it was, and a new currency goes to the end.
TEST_F(Currency, ACurrencyListedTwiceUsesItsLaterEntry) {
    CurrencySystem& wallet = Start(
        {Entry(ECurrencyType::Gold, 5), Entry(ECurrencyType::Diamond, 2), Entry(ECurrencyType::Gold, 9)});
    EXPECT_EQ(wallet.Get(ECurrencyType::Gold), 9);
    wallet.Add(ECurrencyType::Gold, 1);
    wallet.Add(ECurrencyType::UnitStone, 4);
    EXPECT_EQ(Flushed(), Wallet({Entry(ECurrencyType::Gold, 5), Entry(ECurrencyType::Diamond, 2),
                                 Entry(ECurrencyType::Gold, 10), Entry(ECurrencyType::UnitStone, 4)}));
}

// The handler runs between the change to Gold and its total event, and its credits make the list
// of entries grow. The total must still come out as 1 + 41 = 42.
TEST_F(Currency, AHandlerThatEarnsAnotherCurrencyLeavesTheFirstIntact) {
    CurrencySystem& wallet = Start({Entry(ECurrencyType::Gold, 1)});
    // Appending entries from inside a handler must not disturb the entry being changed.
    wallet.OnCurrencyChangedWithAmount.Subscribe(ECurrencyType::Gold, [&](int) {
        // Twenty credits over eight currencies: 200 to 203 receive three each and 204 to 207 two
        // each. None of them is Gold, so the handler does not call itself again.
        for (int i = 0; i < 20; ++i) wallet.Add(static_cast<ECurrencyType>(200 + i % 8), 1);
    });
    int totalSeen = -1;
    wallet.OnCurrencyChanged.Subscribe(ECurrencyType::Gold, [&](int v) { totalSeen = v; });
    wallet.Add(ECurrencyType::Gold, 41);
    EXPECT_EQ(totalSeen, 42);
    EXPECT_EQ(wallet.Get(ECurrencyType::Gold), 42);
    EXPECT_EQ(wallet.Get(ECurrencyType::UnitShard_3000), 3);
}
