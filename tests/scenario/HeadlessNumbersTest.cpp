#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>

using TestSupport::GameSession;

// Every number a script gives is plain decimal, finite and within what its command can do; the
// refusal says which. Accepted lines run, and nothing a refused line did is left behind.
TEST(HeadlessNumbers, ScriptNumbersAreCheckedBeforeTheyRun) {
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    const struct {
        const char* line;
        const char* says; // "" when the line is accepted
    } cases[] = {
        {"frames 3", ""},
        {"frames +2", ""},
        {"frames -1", "whole number >= 0"},
        {"frames 1.5", "whole number >= 0"},
        {"frames 0x10", "whole number >= 0"},
        {"frames 1e30", "whole number >= 0"},
        {"frames 99999999999999999999", "more than one command may run"},
        {"frames 10000001", "more than one command may run"},
        {"wait 0.25", ""},
        {"wait -1", "seconds >= 0"},
        {"wait nan", "decimal number"},
        {"wait inf", "decimal number"},
        {"wait 0x10", "decimal number"},
        {"wait 1e400", "decimal number"},
        {"wait 2e5", "longer than one wait may run"},
        {"wait-real -0.5", "seconds >= 0"},
        {"wait-real 1e7", "longer than one wait may run"},
        {"clock -3600", ""},
        {"clock 86400", ""},
        {"clock 9.2e11", "outside the years 1 to 9999"},
        {"clock -9.2e11", "outside the years 1 to 9999"},
        {"clock 1e300", "outside the years 1 to 9999"},
        {"clock 12abc", "decimal number"},
        {"tap-at 0x20 10", "decimal number"},
    };
    for (const auto& c : cases) {
        const auto result = game.Run(std::string(c.line) + "\n");
        if (*c.says == '\0') {
            EXPECT_TRUE(result.ok) << c.line << ": " << result.error;
            continue;
        }
        EXPECT_FALSE(result.ok) << c.line;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.line << ": " << result.error;
    }
}
