/*
 * Tests a tree of counts addressed by slash-separated paths. Leaves hold values, inner nodes
 * report the sum of what lies below them, and a changed leaf notifies subscribers from itself up
 * to the top. The tests register paths, set leaf values and compare the sums and the recorded
 * callbacks. Registration has to come first, since setting or subscribing to an unknown path only
 * logs a warning.
 */
#include "Core/@System/RedDot/RedDotTree.hpp"
#include "support/LogCapture.hpp"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using RedDotSystem::RedDotTree;
using TestSupport::LogCapture;

namespace {

// Records every callback as "path=value", across nodes, in call order.
struct Calls {
    std::vector<std::string> lines;
    // The callback keeps a copy of the path but only a pointer to this object, so the object has
    // to stay in place for as long as the tree may call it.
    RedDotTree::Callback On(const std::string& path) {
        return [this, path](int value) { lines.push_back(path + "=" + std::to_string(value)); };
    }
    // Empties the list as it hands it over, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

} // namespace

// Registering a deep path creates the missing nodes above it. Registering an existing path,
// whether a leaf or an inner node, adds no second child.
TEST(RedDotTree, RegisteringMakesEveryPrefixOnce) {
    RedDotTree tree;
    tree.RegisterNode("Root/A/B");
    ASSERT_TRUE(tree.IsRegistered("Root/A"));
    const auto* a = tree.Find("Root/A");
    ASSERT_EQ(a->Children().size(), 1u);
    EXPECT_EQ(a->Children()[0]->Path(), "Root/A/B");
    EXPECT_EQ(a->Parent(), tree.Find("Root"));

    tree.RegisterNode("Root/A/B");
    tree.RegisterNode("Root/A");
    EXPECT_EQ(a->Children().size(), 1u);
    EXPECT_EQ(tree.Find("Root")->Children().size(), 1u);

    // A path outside "Root" gets a top node of its own.
    tree.RegisterNode("Other/X");
    EXPECT_EQ(tree.Find("Other")->Parent(), nullptr);
    EXPECT_EQ(tree.Find("Root")->Children().size(), 1u);
}

TEST(RedDotTree, InnerNodesSumTheirLeaves) {
    RedDotTree tree;
    tree.RegisterNode("Root/A/x");
    tree.RegisterNode("Root/A/y");
    tree.RegisterNode("Root/B/z");
    tree.SetLeafValue("Root/A/x", 2);
    tree.SetLeafValue("Root/A/y", 3);
    EXPECT_EQ(tree.GetValue("Root/A"), 5);
    EXPECT_EQ(tree.GetValue("Root"), 5);

    // With x counted as 0, A is 0 + 3 = 3 and Root is 3 + 4 = 7.
    tree.SetLeafValue("Root/B/z", 4);
    tree.SetLeafValue("Root/A/x", -4); // negative counts as nothing
    EXPECT_EQ(tree.GetValue("Root/A/x"), 0);
    EXPECT_EQ(tree.GetValue("Root/A"), 3);
    EXPECT_EQ(tree.GetValue("Root"), 7);

    // An inner node ignores a value of its own.
    tree.SetLeafValue("Root/A", 50);
    EXPECT_EQ(tree.GetValue("Root/A"), 3);

    // A leaf that gains a child becomes a sum; its own value no longer counts.
    tree.SetLeafValue("Root/B/z", 9);
    tree.RegisterNode("Root/B/z/deeper");
    // The new child starts at 0, so the 9 set on z drops out and Root keeps only the 3 from A.
    EXPECT_EQ(tree.GetValue("Root/B/z"), 0);
    EXPECT_EQ(tree.GetValue("Root"), 3);
}

// Twice the largest int would wrap to -2 in 32 bits, and a badge with a huge count would go dark.
// The sum stays at the largest int instead.
TEST(RedDotTree, HugeCountsStickAtTheTopInsteadOfWrapping) {
    RedDotTree tree;
    tree.RegisterNode("Root/A/x");
    tree.RegisterNode("Root/A/y");
    tree.SetLeafValue("Root/A/x", std::numeric_limits<int>::max());
    tree.SetLeafValue("Root/A/y", std::numeric_limits<int>::max());
    EXPECT_EQ(tree.GetValue("Root"), std::numeric_limits<int>::max());
}

// Callbacks run node by node from the leaf to the top, and in order of subscription within a node.
// Nodes off the changed path hear nothing.
TEST(RedDotTree, SubscribersHearChangesBelowThemFromTheLeafUpwards) {
    RedDotTree tree;
    tree.RegisterNode("Root/A/x");
    tree.RegisterNode("Root/A/y");
    tree.RegisterNode("Root/B");
    Calls calls;
    tree.Subscribe("Root", calls.On("Root"));
    tree.Subscribe("Root/A", calls.On("A"));
    tree.Subscribe("Root/A", calls.On("A-again")); // the same listener twice is called twice
    tree.Subscribe("Root/A/x", calls.On("x"));

    tree.SetLeafValue("Root/A/x", 2);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"x=2", "A=2", "A-again=2", "Root=2"}));
    tree.SetLeafValue("Root/A/y", 3);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"A=5", "A-again=5", "Root=5"}));
    tree.SetLeafValue("Root/B", 1);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Root=6"}));
    // Of these three calls only the middle one changes anything: y falls from 3 to 0, which takes
    // A from 5 to 2 and Root from 6 to 3.
    tree.SetLeafValue("Root/A/y", 3); // unchanged
    tree.SetLeafValue("Root/A/y", -1);
    tree.SetLeafValue("Root/A/y", 0); // already 0 after the negative value
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"A=2", "A-again=2", "Root=3"}));
}

TEST(RedDotTree, CallbacksAddedOrRemovedDuringACallWaitForTheNextChange) {
    RedDotTree tree;
    tree.RegisterNode("Root/A");
    Calls calls;
    // Declared ahead and captured by reference, because the callback needs the token that
    // Subscribe returns only after the callback has been made.
    RedDotTree::Token self = 0;
    self = tree.Subscribe("Root/A", [&](int value) {
        calls.lines.push_back("once=" + std::to_string(value));
        tree.Unsubscribe("Root/A", self);
        tree.Subscribe("Root/A", calls.On("late"));
    });
    tree.Subscribe("Root/A", calls.On("second"));
    // The first callback removes itself and adds another while the tree is still notifying. The
    // round in progress is not disturbed: second still runs, and late is first called for the
    // value 2, after second.
    tree.SetLeafValue("Root/A", 1);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"once=1", "second=1"}));
    tree.SetLeafValue("Root/A", 2);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"second=2", "late=2"}));
}

// Setting and subscribing each log a warning, while reading, unsubscribing and unregistering say
// nothing, hence exactly two lines. Token 0 stands for a subscription that was not made.
TEST(RedDotTree, UnknownPathsWarnOrStayQuiet) {
    RedDotTree tree;
    tree.RegisterNode("Root/A");
    TestSupport::LogCapture log;
    tree.SetLeafValue("Root/Nope", 3);
    const auto token = tree.Subscribe("Root/Nope/Deeper", [](int) {});
    EXPECT_EQ(token, 0u);
    EXPECT_EQ(tree.GetValue("Root/Nope"), 0);
    tree.Unsubscribe("Root/Nope", 1);
    tree.UnregisterNode("Root/Nope");
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_EQ(log.Lines[0].Level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines[0].Message, "[RedDot] 존재하지 않는 노드에 값 설정 시도: Root/Nope");
    EXPECT_EQ(log.Lines[1].Level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines[1].Message, "[RedDot] 존재하지 않는 노드에 구독 시도: Root/Nope/Deeper");
    EXPECT_FALSE(tree.IsRegistered("Root/Nope")) << "warnings never register the path";
}

TEST(RedDotTree, UnregisteringRemovesTheSubtreeAndUpdatesTheSum) {
    RedDotTree tree;
    tree.RegisterNode("Root/A/x");
    tree.RegisterNode("Root/B/y/z");
    tree.SetLeafValue("Root/A/x", 1);
    tree.SetLeafValue("Root/B/y/z", 4);
    Calls calls;
    tree.Subscribe("Root", calls.On("Root"));
    tree.Subscribe("Root/B/y/z", calls.On("z"));

    // Root falls from 1 + 4 = 5 to 1 and is told once. The subscriber on z gets no call, although
    // its node goes away.
    tree.UnregisterNode("Root/B");
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Root=1"}));
    EXPECT_FALSE(tree.IsRegistered("Root/B"));
    EXPECT_FALSE(tree.IsRegistered("Root/B/y"));
    EXPECT_FALSE(tree.IsRegistered("Root/B/y/z"));
    EXPECT_EQ(tree.GetValue("Root"), 1);

    // Registered again, the path starts from nothing, without the old subscribers.
    tree.RegisterNode("Root/B/y/z");
    tree.SetLeafValue("Root/B/y/z", 2);
    // 1 + 2 = 3 reaches Root, whose subscription survived. No line comes from z, because its old
    // subscription went with the removed node.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Root=3"}));
}

TEST(RedDotTree, ClearStartsAgainFromABareRoot) {
    RedDotTree tree;
    tree.RegisterNode("Root/A");
    Calls calls;
    tree.Subscribe("Root", calls.On("Root"));
    tree.SetLeafValue("Root/A", 2);
    // Throws away the call made before the clear, so the empty check further down covers only what
    // follows it.
    calls.Take();

    // Clearing leaves a Root node with value 0 and no subscribers, ready for new paths without
    // being registered again.
    tree.Clear();
    EXPECT_TRUE(tree.IsRegistered("Root"));
    EXPECT_FALSE(tree.IsRegistered("Root/A"));
    EXPECT_EQ(tree.GetValue("Root"), 0);
    tree.RegisterNode("Root/A");
    tree.SetLeafValue("Root/A", 1);
    EXPECT_TRUE(calls.Take().empty()) << "subscribers from before the clear are dropped";
    EXPECT_EQ(tree.GetValue("Root"), 1);
}

// Sums above a changed leaf have to be refreshed before the first callback runs. The callback on A
// comes before Root's turn, yet reading Root from inside it must give 6 and not the cached 0.
TEST(RedDotTree, ASubscriberReadingHigherUpSeesTheNewSum) {
    RedDotTree tree;
    tree.RegisterNode("Root/A/x");
    tree.GetValue("Root"); // cache the old sum
    int rootSeenFromA = -1;
    tree.Subscribe("Root/A", [&](int) { rootSeenFromA = tree.GetValue("Root"); });
    tree.SetLeafValue("Root/A/x", 6);
    EXPECT_EQ(rootSeenFromA, 6);
}
