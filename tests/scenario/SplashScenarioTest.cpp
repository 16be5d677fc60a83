/*
 * Follows the splash scene from its first frames to the hand-over to InGame, mostly in-process
 * through GameSession scripts and at the end through the real executable. The scripts advance
 * time, tap nodes and check the scene, and a failed run reports its line and error. The tests
 * share one timing: the prompt is hidden at first, shows after about three seconds, and a tap
 * counts only from then on. The resource tests set cache queries against the load counter to show
 * that pictures are decoded before the tap and that the splash art is let go after it.
 */
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/ScenePreloadList.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "render/Sprite.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using TestSupport::GameSession;

namespace {

// Bright, near-white pixels in a horizontal band of a screenshot (fractions of its height, from the top).
int BrightPixelsInBand(const std::filesystem::path& png, float top, float bottom) {
    // An unreadable picture gives -1, which callers can tell from a picture with no bright pixels.
    auto sprite = Engine::Sprite::LoadFile(png);
    if (!sprite) return -1;
    const auto size = sprite->PixelSize();
    int count = 0;
    // The bottom row is excluded: for a height of 100, a band from 0.25 to 0.5 covers rows 25 to
    // 49.
    for (int y = static_cast<int>(size.y * top); y < static_cast<int>(size.y * bottom); ++y)
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            const auto c = sprite->PixelAt(x, y);
            // All three channels must be high, so a strong yellow or cyan does not count as text.
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++count;
        }
    return count;
}

} // namespace

TEST(SplashScenario, ATapBeforeReadinessStaysAndTheFirstTapAfterLoadsInGame) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    auto result = game.Run("frames 2\n"
                           "expect-scene Splash\n"
                           "wait 1\n"
                           "tap SplashScene/BTN_Cover\n"
                           "frames 2\n"
                           "expect-scene Splash\n");
    ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
    // Find also returns hidden nodes, so this separates a missing prompt from one that is not
    // shown yet.
    ASSERT_NE(game.Find("SplashScene/LBL_Text"), nullptr);
    EXPECT_FALSE(game.Find("SplashScene/LBL_Text")->ActiveInHierarchy());

    // The session goes on between scripts, so the waits add up: 1 and 2.1 seconds plus a few
    // frames bring the splash just past readiness.
    result = game.Run("wait 2.1\n"
                      "tap SplashScene/BTN_Cover\n"
                      "expect-scene InGame\n");
    ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
}

TEST(SplashScenario, TheStagePicturesAreDecodedWhileTheSplashWaits) {
    TestSupport::TempFolder data;
    TestSupport::GameSession game(data.Path());
    ASSERT_TRUE(game.Run("wait 3.5\n").ok);
    auto& resources = Brimhold::SystemRegistry::Get<Brimhold::ResourceSystem>();
    const auto paths = Brimhold::StageEnvProvider::CurrentImages();
    ASSERT_EQ(paths.size(), 2u);
    const int loads = resources.PackagedLoadCount();
    // The null check matters here, because a load that failed might leave the counter unchanged
    // and look like a cache hit.
    for (const auto& path : paths) EXPECT_NE(resources.Load<Engine::Sprite>(path), nullptr) << path;
    EXPECT_EQ(resources.PackagedLoadCount(), loads) << "the stage scene would decode them on the tap";
}

// The shipped list is recorded at build time; a real build of the scene on a fresh game must ask
// for exactly those pictures, or the list went stale and the tap decodes again.
TEST(SplashScenario, TheShippedPreloadListIsWhatInGameLoads) {
    TestSupport::TempFolder data;
    GameSession game(data.Path(), GameSession::Tutorial::FirstStart);
    ASSERT_TRUE(game.Run("wait-for SplashScene/LBL_Text 10\n").ok);
    const auto shipped = Brimhold::ScenePreloadList::ReadInGame();
    // Without a minimum size, two empty lists would pass the comparison below.
    EXPECT_GT(shipped.size(), 20u) << "the HUD's kit, icons and frames";
    EXPECT_EQ(Brimhold::ScenePreloadList::RecordInGame(game.App()), shipped);
}

// By the time the prompt shows, the HUD's pictures are decoded: the tap finds them in the cache.
// Once "InGame" runs, the splash's art is gone from memory, not only from the screen.
TEST(SplashScenario, TheHudArtIsReadyBeforeTheTapAndTheSplashArtGoesAfter) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    ASSERT_TRUE(game.Run("wait-for SplashScene/LBL_Text 10\n").ok);
    auto& resources = Brimhold::SystemRegistry::Get<Brimhold::ResourceSystem>();
    for (const auto& path : Brimhold::ScenePreloadList::ReadInGame())
        EXPECT_TRUE(resources.IsCached<Engine::Sprite>(path)) << path;
    // Held weakly on purpose: a shared pointer in this test would keep the background alive and
    // make the expiry check below fail.
    std::weak_ptr<Engine::Sprite> background = resources.Load<Engine::Sprite>("Sprites/Splash/Background");
    ASSERT_FALSE(background.expired());

    resources.StartRecording();
    const int loads = resources.PackagedLoadCount();
    ASSERT_TRUE(game.Run("tap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n").ok);
    const auto asked = resources.StopRecording<Engine::Sprite>();
    // More than 20 pictures asked for, with at most 2 packaged loads, means that nearly all of
    // them came from the cache.
    EXPECT_GT(asked.size(), 20u);
    EXPECT_LE(resources.PackagedLoadCount() - loads, 2) << "at most the odd save-dependent icon";
    EXPECT_TRUE(background.expired()) << "the splash background outlived the splash";
    // Expiry shows that no owner is left; this shows that the cache does not report the picture
    // either.
    EXPECT_FALSE(resources.IsCached<Engine::Sprite>("Sprites/Splash/Background"));
}

TEST(SplashScenario, ThePromptAppearsOnceReady) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    const auto before = data / "before.png";
    const auto after = data / "after.png";
    auto result = game.Run("frames 5\nscreenshot " + before.string() + "\nwait 3.2\nscreenshot " +
                           after.string() + "\n");
    ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.error;
    EXPECT_TRUE(game.Find("SplashScene/LBL_Text")->ActiveInHierarchy());
    // The prompt sits a little above the bottom edge.
    const int promptBefore = BrightPixelsInBand(before, 0.80f, 0.88f);
    const int promptAfter = BrightPixelsInBand(after, 0.80f, 0.88f);
    // Catches the -1 of an unreadable first screenshot, which would otherwise lower the bar for
    // the comparison below.
    EXPECT_GE(promptBefore, 0);
    // The artwork may have bright pixels of its own, so only the growth counts: with 40 before, at
    // least 241 are needed after.
    EXPECT_GT(promptAfter, promptBefore + 200) << "before " << promptBefore << ", after " << promptAfter;
}

TEST(SplashScenario, ScriptErrorsNameTheLineAndStopTheScript) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    const struct {
        const char* script;
        int line;
        const char* says;
    } cases[] = {
        {"frames 1\ntap SplashScene/NoSuchButton\nframes 1\n", 2, "no node"},
        {"# comment\n\ntap SplashScene/LBL_Text\n", 3, "hidden"},
        {"frames many\n", 1, "number"},
        {"wait\n", 1, "needs"},
        {"expect-scene InGame\n", 1, "Splash"},
        {"jump 3\n", 1, "unknown command"},
        {"tap-at 5000 1\n", 1, "outside"},
    };
    for (const auto& c : cases) {
        // All cases share one session, so a script that fails must leave it able to run the next
        // one.
        auto result = game.Run(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.script << " -> " << result.error;
    }
}

TEST(SplashScenario, TheExecutableRunsAScriptAndReportsAFailingLine) {
    TestSupport::TempFolder data;
    const auto script = data / "script.txt";
    std::ofstream(script) << "wait 3.5\ntap SplashScene/BTN_Cover\nexpect-scene InGame\nquit\n";
    const auto shot = data / "shot.png";
    const std::string base = std::string(BRIMHOLD_EXE) + " --headless --data-dir " + (data / "d").string();
    EXPECT_EQ(std::system(
                  (base + " --script " + script.string() + " --screenshot " + shot.string() + " 2>/dev/null")
                      .c_str()),
              0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The time record is written on quit, into the data folder the command line named.
    EXPECT_TRUE(std::filesystem::exists(data / "d" / "SaveData" / "TimeDTO.json"));

    // Opening the stream again replaces the old script. One frame after the launch the scene is
    // still Splash, so the second line fails and the exit status must show it.
    std::ofstream(script) << "frames 1\nexpect-scene InGame\n";
    const int status =
        std::system((base + " --script " + script.string() + " 2>/dev/null >/dev/null").c_str());
    EXPECT_NE(status, 0);
}
