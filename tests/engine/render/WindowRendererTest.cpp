/*
 * Checks how the renderer is chosen and that a real window then draws with it. The first two tests
 * need no display: one runs Decide on fixed facts, the other runs Gather on environment variables
 * it sets itself. The last starts a private Xvfb server as a child process, opens a window on it,
 * draws a frame and inspects the saved screenshot. Environment variables belong to the whole
 * process, so the code sets or clears the ones it depends on.
 */
#include "render/Camera2D.hpp"
#include "render/RendererChoice.hpp"
#include "render/Sprite.hpp"
#include "render/SpriteRenderer.hpp"
#include "render/Video.hpp"
#include "scene/SceneManager.hpp"
#include "support/TempFolder.hpp"
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using EKind = RendererChoice::EKind;

namespace {

TEST(RendererChoice, SoftwareOnlyWhereGlWouldRunOnTheCpuOrTheUserAsks) {
    struct Case {
        RendererChoice::Facts facts;
        EKind expected;
    };
    // A driver hint outranks the other facts: "opengl" stays accelerated even without direct
    // rendering. With no hint, software is chosen when GL is forced onto the CPU or direct
    // rendering is known to be absent; an unknown answer counts as accelerated.
    const Case cases[] = {
        {{std::nullopt, false, true}, EKind::Accelerated},         // a desktop with direct rendering
        {{std::nullopt, false, std::nullopt}, EKind::Accelerated}, // Wayland, macOS, ...: cannot ask
        {{std::nullopt, false, false}, EKind::Software},           // Xvfb or a remote X server
        {{std::nullopt, true, true}, EKind::Software},             // Mesa told to draw on the CPU
        {{std::string("opengl"), false, false}, EKind::Accelerated},
        {{std::string("opengles2"), true, true}, EKind::Accelerated},
        {{std::string("software"), false, true}, EKind::Software},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RendererChoice::Decide(c.facts), c.expected)
            << c.facts.driverHint.value_or("-") << " forced " << c.facts.glForcedToSoftware << " direct "
            << (c.facts.directRendering ? std::to_string(*c.facts.directRendering) : "?");
    }
}

TEST(RendererChoice, GatherReadsTheEnvironment) {
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    auto facts = RendererChoice::Gather(nullptr);
    EXPECT_EQ(facts.driverHint.value_or(""), "software");
    EXPECT_FALSE(facts.glForcedToSoftware);
    EXPECT_FALSE(facts.directRendering.has_value()); // no window to ask
    ::setenv("SDL_RENDER_DRIVER", "", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // LIBGL_ALWAYS_SOFTWARE counts by its value, not its presence: "0" above was not forced, "1"
    // now is.
    facts = RendererChoice::Gather(nullptr);
    EXPECT_FALSE(facts.driverHint.has_value());
    EXPECT_TRUE(facts.glForcedToSoftware);
    ::unsetenv("SDL_RENDER_DRIVER");
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

// A private Xvfb (it has no direct rendering), where the window must draw through SDL's software
// renderer without ever loading the GL driver.
struct XvfbWindow : ::testing::Test {
    pid_t server = -1;

    void SetUp() override {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb on this machine";
        // Carries the display number from the server to the test: the child writes to fds[1], the
        // parent reads from fds[0].
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        server = ::fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            ::close(fds[0]);
            // Xvfb picks a free display and writes its number and a newline to this descriptor,
            // which stays open across exec.
            const std::string fd = std::to_string(fds[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x1024x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now. If exec fails, the child's exit closes
        // the last one, so the read below ends instead of blocking and `display` stays empty.
        std::string display;
        char ch = 0;
        while (::read(fds[0], &ch, 1) == 1 && ch != '\n') display += ch;
        ::close(fds[0]);
        // The number comes without a colon, so "5" becomes ":5" in DISPLAY. The variables cleared
        // after it could otherwise steer SDL to another display or renderer.
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
        ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    void TearDown() override {
        // TearDown also runs after a skip or a failed SetUp, when there may be no child. kill with
        // -1 would signal every process the user may signal, so only a real pid gets through.
        if (server <= 0) return;
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }

    // Linux lists the files mapped into the process here, so a loaded shared library shows up by
    // its path.
    static bool MapsMention(const std::string& what) {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(XvfbWindow, DrawsInSoftwareWithoutTheGlDriverAndShowsTheFrame) {
    TestSupport::TempFolder temp;
    SceneManager scenes;
    SceneManager::SetCurrent(&scenes);
    {
        auto video = Video::CreateWindowed("test", 450, 950);
        EXPECT_EQ(video->RendererName(), "software");
        auto& camera = scenes.CreateNode("Camera").AddComponent<Camera2D>();
        camera.SetBackgroundColor(Color::Rgb255(0, 0, 255));
        Node& node = scenes.CreateNode("Red");
        node.AddComponent<SpriteRenderer>().SetSprite(Sprite::FromColor(Color::Rgb255(255, 0, 0), 100, 100));
        video->Render(scenes);
        video->Present();
        const auto file = temp / "window.png";
        video->SaveScreenshot(file);
        const auto shot = Sprite::LoadFile(file);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->Width(), 450);
        EXPECT_EQ(shot->Height(), 950);
        // 450 by 950 has the reference's 9:19 shape, so there are no bars: the centre pixel falls
        // on the red sprite and the corner on the camera's blue background.
        const Color middle = shot->PixelAt(225, 475), corner = shot->PixelAt(5, 5);
        EXPECT_GT(middle.r, 0.9f);
        EXPECT_LT(middle.b, 0.1f);
        EXPECT_GT(corner.b, 0.9f);
        EXPECT_LT(corner.r, 0.1f);
        // Asked while the window still exists, because a driver unloaded along with it would no
        // longer be listed.
        EXPECT_FALSE(MapsMention("libLLVM")) << "the GL driver's compiler was loaded";
        EXPECT_FALSE(MapsMention("/dri/")) << "a GL driver was loaded";
    }
    // `scenes` is local, so the current pointer is cleared before it goes.
    SceneManager::SetCurrent(nullptr);
}

} // namespace
