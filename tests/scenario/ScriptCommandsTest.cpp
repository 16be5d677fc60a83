/*
 * Checks the script commands themselves: which pass, which fail, and with what message. Both tests
 * start a game in a new folder, leave the splash screen by a tap and then feed commands to that
 * same session. A failed command comes back in the run's result, so the tests can inspect its
 * message and go on.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>

using TestSupport::GameSession;

// The play-through's own commands, over one real game: what passes, and what each failure says.
TEST(ScriptCommands, ChecksPassOrNameWhatWasFound) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    // The script has to get past the splash screen first, since the cases below address nodes of
    // the in-game canvas. The step command numbers its output from 1.
    auto result = game.Run("wait 3.5\nstep enter the forge\ntap SplashScene/BTN_Cover\nframes 2\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(game.Output().find("step 1: enter the forge\n"), std::string::npos);

    struct Case {
        const char* line;
        const char* error; // nullptr: passes
    };
    // The order matters, as the cases share one game: the tap-if on BTN_Menu opens the popup the
    // next case expects. An error is given as a part of the message, which lets the TimeStamp case
    // leave out a number that differs between runs.
    const Case cases[] = {
        {"expect-node Canvas", nullptr},
        {"expect-no-node Canvas", "node \"Canvas\" is shown"},
        {"expect-node Canvas/Nowhere", "node \"Canvas/Nowhere\" is not shown"},
        {"wait-for Canvas 1", nullptr},
        {"tap-if Canvas/Nowhere", nullptr},
        {"expect-text Canvas/StageHUD/LBL_Stage 1-1", nullptr},
        {"expect-text Canvas/StageHUD/LBL_Stage 9-9", "shows \"1-1\", not \"9-9\""},
        {"expect-text Canvas 1-1", "node \"Canvas\" shows no text"},
        {"tap-if Canvas/TopBar/BTN_Menu", nullptr},
        {"expect-node MenuPopup", nullptr},
        {"wait-for Canvas/Nowhere 0.5", "timed out after 0 s waiting for node \"Canvas/Nowhere\""},
        {"expect-currency Gold >= 0", nullptr},
        {"expect-currency Gold < 0", "Gold is 0, expected < 0"},
        {"expect-currency Mithril == 1", "no currency \"Mithril\""},
        {"expect-save TutorialDTO /Completed == true", nullptr},
        {"expect-save TutorialDTO /Completed == false", "TutorialDTO/Completed is true, expected == false"},
        {"expect-save TutorialDTO /Completed > 1", "/Completed is not a number"},
        {"expect-save OfflineDTO /TimeStamp > 0", nullptr},
        {"expect-save OfflineDTO /TimeStamp < 0", "OfflineDTO/TimeStamp is "},
        {"expect-save OfflineDTO /Nothing == 1", "OfflineDTO has no /Nothing"},
        {"expect-save NoSuchDTO /Level == 1", "no save file"},
        {"wait-stage 1 1", nullptr},
        {"wait-stage 99 0.5", "timed out after 0 s waiting for stage 99"},
    };
    for (const Case& c : cases) {
        result = game.Run(std::string(c.line) + "\n");
        // These checks do not end the test, so one wrong case does not hide the ones after it.
        if (!c.error) {
            EXPECT_TRUE(result.ok) << c.line << ": " << result.error;
        } else {
            EXPECT_FALSE(result.ok) << c.line;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.line << ": " << result.error;
        }
    }
}

// The game's own check in the monkey: a wallet below zero stops the run at the next action.
TEST(ScriptCommands, TheMonkeyStopsOnANegativeWallet) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    // The same monkey command passes first with an untouched wallet, so the later failure can be
    // put down to the negative balance.
    auto result = game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nmonkey 120 1\nexpect-no-error\n");
    ASSERT_TRUE(result.ok) << result.error;
    auto& wallet = Brimhold::SystemRegistry::Get<Brimhold::CurrencySystem>();
    // Takes away the whole balance and 5 more: with 30 diamonds it would add -35 and end at -5.
    wallet.Add(Brimhold::Enums::ECurrencyType::Diamond,
               -wallet.Get(Brimhold::Enums::ECurrencyType::Diamond) - 5);
    result = game.Run("monkey 120 1\n");
    ASSERT_FALSE(result.ok);
    // The frame number that follows is left out, so the check does not depend on it.
    EXPECT_NE(result.error.find("monkey: Diamond is -5 by frame "), std::string::npos) << result.error;
}
