#pragma once
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include "ui/Label.hpp"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace TestSupport {

// Past the splash into the stage, as a player taps through it.
inline void EnterInGame(GameSession& game) {
    const auto result = game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
}

// A scenario over a fresh data folder: seed the folder, then Enter() starts the game and taps
// into the stage.
class InGameScenario : public ::testing::Test {
protected:
    GameSession& Enter() {
        game.emplace(data.Path());
        EnterInGame(*game);
        return *game;
    }

    TempFolder data;
    std::optional<GameSession> game;
};

// The same for a suite of cases (TEST_P).
template <class TParam>
class InGameScenarioWith : public InGameScenario, public ::testing::WithParamInterface<TParam> {};

// The text of the label at `path`, or a "<missing ...>" marker that no expected text matches.
inline std::string LabelText(GameSession& game, const std::string& path) {
    Engine::Node* node = game.Find(path);
    auto* label = node ? node->GetComponent<Engine::Label>() : nullptr;
    return label ? label->Text() : "<missing " + path + ">";
}

} // namespace TestSupport
