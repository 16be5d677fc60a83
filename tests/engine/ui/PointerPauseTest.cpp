/*
 * Checks that pausing the application in the middle of a press ends that press without a click.
 * Input is queued with InjectEvent and takes effect in RunFrame, so a frame follows each step
 * before its result is read. Both ways of pausing go through the same sequence and must leave the
 * same journal.
 */
#include "app/Application.hpp"
#include "ui/IPointerHandler.hpp"
#include "ui/PointerRouter.hpp"
#include "ui/UiBuilder.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class PressRecorder : public Component, public IPointerHandler {
public:
    // Keeps a reference, so the journal has to outlive the component. In the test it is declared
    // before the application and is therefore destroyed after it.
    explicit PressRecorder(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerDown(const PointerEventData&) override { _journal.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { _journal.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { _journal.push_back("click"); }

private:
    std::vector<std::string>& _journal;
};

} // namespace

// The app going to the background mid-press (the device's event or a direct pause) ends the
// press: the handler hears its release, and the finger lifted after the return is no click.
TEST(PointerPause, APauseDuringAPressCancelsIt) {
    const struct {
        const char* how;
        bool byEvent;
    } cases[] = {{"pause event", true}, {"Pause()", false}};
    for (const auto& c : cases) {
        std::vector<std::string> journal;
        ApplicationConfig config;
        config.headless = true;
        config.assetsRoot = BRIMHOLD_ASSETS_DIR;
        Application app(config);
        Node& canvas = UiBuilder::Canvas(app.GetScenes().SceneRoot(), "Canvas");
        // Fills the canvas, so the finger is over the target at both ends of the press and a
        // missing click cannot be blamed on a miss.
        UiBuilder(canvas)
            .Image("Target", UiRect::Fill(), Color::White())
            .AddComponent<PressRecorder>(journal);
        const Vec2 centre{540, 1140};

        app.InjectEvent({InputEvent::Type::PointerDown, centre});
        app.RunFrame();
        // Without a press in progress the pause would have nothing to cancel, so the test stops
        // here if the down did not land.
        ASSERT_TRUE(app.GetPointer().IsPressed()) << c.how;
        if (c.byEvent)
            app.InjectEvent({InputEvent::Type::Pause, {}});
        else
            app.Pause();
        app.RunFrame();
        EXPECT_FALSE(app.GetPointer().IsPressed()) << c.how;
        app.Resume();
        app.InjectEvent({InputEvent::Type::PointerUp, centre});
        app.RunFrame();
        // The one "up" comes from the pause. The real lift after the return adds neither a second
        // "up" nor a "click".
        EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"})) << c.how;
    }
}
