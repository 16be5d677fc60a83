/*
 * Lets a seeded random tapper loose on a small screen in a headless application and checks what it
 * was able to hit. The fixture builds two overlapping canvases and counts clicks by button name,
 * so a forbidden tap shows up as a map entry. Tests ask for the reachable targets directly, run
 * the tapper with fixed seeds, stop it by a failed check or a quit, and finally drive it through
 * script commands. The taps only count, unless a test adds a listener, so the screen stays the
 * same between runs.
 */
#include "headless/Monkey.hpp"
#include "app/Application.hpp"
#include "headless/HeadlessDriver.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "ui/Button.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/UiBuilder.hpp"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A screen with one of each kind of node a finger can or cannot reach: a plain button, a hidden
// one, one under a locked group, one covered by a popup, and the popup's backdrop whose centre
// its panel covers.
struct MonkeyScreen : ::testing::Test {
    std::unique_ptr<Application> app;
    std::ostringstream out;
    // An entry appears with the first click, or when a test reads a name with []. Use count() to
    // ask whether a button was never tapped, since it inserts nothing.
    std::map<std::string, int> clicks;

    MonkeyScreen() {
        ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        app = std::make_unique<Application>(config);
        Node& hud = UiBuilder::Canvas(app->GetScenes().SceneRoot(), "Hud", 0);
        UiBuilder ui(hud);
        Add(ui, "BTN_Open", UiRect::At(Anchor::TopCenter, {0, -100}, {400, 160}));
        Add(ui, "BTN_Hidden", UiRect::At(Anchor::TopCenter, {0, -400}, {400, 160})).SetActive(false);
        Node& locked = ui.Empty("Locked", UiRect::At(Anchor::TopCenter, {0, -700}, {400, 160}));
        // The lock sits on the parent; the button below it is itself active and visible.
        locked.AddComponent<CanvasGroup>().SetInteractable(false);
        Add(ui.Under(locked), "BTN_Locked", UiRect::Fill());
        // Spans y 400 to 560, which lies inside the popup panel's 200 to 800.
        Add(ui, "BTN_Under", UiRect::At(Anchor::BottomCenter, {0, 400}, {400, 160}));

        // The canvas given 10 lies over the one given 0, so the popup takes the taps meant for
        // what is beneath it.
        Node& popup = UiBuilder::Canvas(app->GetScenes().SceneRoot(), "Popup", 10);
        UiBuilder over(popup);
        Add(over, "BTN_Backdrop", UiRect::At(Anchor::BottomCenter, {0, 0}, {1080, 1000}));
        // No button, yet it stops taps: the backdrop spans y 0 to 1000 and its centre at 500 is
        // behind this panel.
        over.Panel("IMG_Panel", UiRect::At(Anchor::BottomCenter, {0, 200}, {600, 600}), Color::Black());
    }

    Node& Add(UiBuilder ui, const std::string& name, const UiRect& rect) {
        Node& node = ui.Button(name, rect, Color::White(), "");
        // The name is copied because the parameter is gone by the time of a click. "this" stays
        // valid, as the fixture owns the application and its nodes.
        node.GetComponent<Button>()->AddClickListener([this, name] { ++clicks[name]; });
        return node;
    }

    std::vector<std::string> TargetNames() {
        std::vector<std::string> names;
        for (const auto& target : Monkey::Targets(app->GetScenes())) names.push_back(target.node->Name());
        // Sorted so that the tests do not depend on the order in which targets are found.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(MonkeyScreen, OnlyWhatAFingerCanReachIsATarget) {
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"BTN_Backdrop", "BTN_Open"}));
    // The backdrop is aimed at beside the panel that covers its centre.
    for (const auto& target : Monkey::Targets(app->GetScenes()))
        if (target.node->Name() == "BTN_Backdrop") {
            EXPECT_TRUE(target.at.y < 200 || target.at.y > 800);
        }

    // Hiding the popup takes away backdrop and panel together, which uncovers BTN_Under.
    app->GetScenes().SceneRoot().Find("Popup")->SetActive(false);
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"BTN_Open", "BTN_Under"}));
}

TEST_F(MonkeyScreen, ARunTapsOnlyReachableNodesAndRepeatsForItsSeed) {
    Monkey monkey(*app, out);
    const auto report = monkey.Run(3000, 42);
    EXPECT_GE(report.frames, 3000);
    EXPECT_GT(report.taps, 50);
    EXPECT_GT(clicks["BTN_Open"], 0);
    EXPECT_GT(clicks["BTN_Backdrop"], 0);
    EXPECT_EQ(clicks.count("BTN_Hidden") + clicks.count("BTN_Locked") + clicks.count("BTN_Under"), 0u);
    EXPECT_NE(out.str().find("monkey: "), std::string::npos);

    const auto first = clicks;
    clicks.clear();
    // A new tapper on the same, already used application: the seed alone has to determine the
    // taps, not anything left over from the first run.
    Monkey again(*app, out);
    const auto repeat = again.Run(3000, 42);
    EXPECT_EQ(clicks, first);
    EXPECT_EQ(repeat.taps, report.taps);
    EXPECT_EQ(repeat.clockMoves, report.clockMoves);
}

TEST_F(MonkeyScreen, AvoidedNodesAreNeverTappedAndAFailedCheckStopsTheRun) {
    Monkey monkey(*app, out);
    // Given as a path below the scene root, not as a bare name.
    monkey.Avoid("Popup/BTN_Backdrop");
    // Long enough for random points of the screen to land on the backdrop too.
    const auto report = monkey.Run(20000, 7);
    // Shows that random points were really tapped; without them the zero below would prove little.
    EXPECT_GT(report.fieldTaps, 5);
    EXPECT_EQ(clicks.count("BTN_Backdrop"), 0u);
    EXPECT_GT(clicks["BTN_Open"], 0);

    // Starts the count again, since the check looks at the total and the next run is to reach the
    // limit by itself.
    clicks.clear();
    monkey.AddCheck([this]() -> std::optional<std::string> {
        if (clicks["BTN_Open"] > 40) return "too many";
        return std::nullopt;
    });
    try {
        monkey.Run(100000, 7);
        FAIL() << "the check did not stop the run";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("monkey: too many by frame "), std::string::npos) << message;
        EXPECT_NE(message.find("tap Hud/BTN_Open"), std::string::npos) << message;
    }
    // 41 is the first count above 40, so the check must run before another tap on this button can
    // land.
    EXPECT_EQ(clicks["BTN_Open"], 41);
}

TEST_F(MonkeyScreen, AQuitEndsTheRunWithAnError) {
    // Added next to the fixture's counting listener, so the click that quits is counted as well.
    app->GetScenes().SceneRoot().Find("Hud/BTN_Open")->GetComponent<Button>()->AddClickListener([this] {
        app->RequestQuit();
    });
    Monkey monkey(*app, out);
    EXPECT_THROW(monkey.Run(100000, 3), std::runtime_error);
    // The run ends at the quit and does not tap on through the remaining frames.
    EXPECT_EQ(clicks["BTN_Open"], 1);
}

TEST_F(MonkeyScreen, ScriptCommandsCheckTheirArgumentsAndTheLog) {
    // One driver serves all cases, so the avoided node stays avoided in the later ones, and a
    // failed script must not keep the next from running.
    HeadlessDriver driver(*app, out);
    struct Case {
        const char* line;
        const char* error; // nullptr: passes
    };
    const Case cases[] = {
        {"monkey 600 5", nullptr},
        {"monkey 600 5 verbose", nullptr},
        {"monkey-avoid Hud/BTN_Open", nullptr},
        {"expect-no-error", nullptr},
        {"monkey 600", "monkey needs frames and a seed"},
        {"monkey 600 5 loud", "monkey needs frames and a seed"},
        {"monkey 600 -5", "a seed in decimal digits"},
        {"monkey -1 5", "frames needs a whole number"},
        {"monkey-avoid", "monkey-avoid needs a node path"},
    };
    for (const Case& c : cases) {
        std::istringstream script(std::string(c.line) + "\n");
        const auto result = driver.RunScript(script);
        if (!c.error) {
            EXPECT_TRUE(result.ok) << c.line << ": " << result.error;
        } else {
            EXPECT_FALSE(result.ok) << c.line;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.line << ": " << result.error;
        }
    }
    EXPECT_NE(out.str().find("monkey frame 0: "), std::string::npos);
    EXPECT_EQ(clicks.count("BTN_Open") > 0, true); // before it was avoided

    Log::Error("[Test] broken on purpose");
    std::istringstream check("expect-no-error\n");
    // This command passed earlier on the same driver; now the error has to quote the last logged
    // message.
    const auto result = driver.RunScript(check);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("logged, the last: [Test] broken on purpose"), std::string::npos)
        << result.error;
}
