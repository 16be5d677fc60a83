/*
 * Runs the built game executable as a separate process under conditions that mostly make it fail,
 * and judges it only by what it leaves behind: exit code, output streams, log, save files and
 * screenshot pixels. Each test lays out a temporary folder, puts its paths into a command line and
 * hands that to Launch, which blocks until the process ends and returns what it printed. The
 * start-up test first builds an asset folder it can damage, and later reads the screenshot back to
 * look for the error colour.
 */
#include "support/TempFolder.hpp"
#include "render/Sprite.hpp"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The built assets with their tables and configs copied (so a test may break them) and the
// large folders linked.
fs::path EditableAssets(const fs::path& where) {
    const fs::path source = BRIMHOLD_ASSETS_DIR;
    fs::create_directories(where);
    for (const auto& entry : fs::directory_iterator(source)) {
        const auto name = entry.path().filename();
        // Only these two folders may be changed by a test; whatever is reached through a link is
        // the built asset itself. The links hold the source path as given, so it has to be
        // absolute to resolve from the new folder.
        if (name == "TableDatas" || name == "Config")
            fs::copy(entry.path(), where / name, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(entry.path(), where / name);
    }
    return where;
}

// A file that cannot be opened reads as empty text, so a missing log shows up as a failed search
// in the caller, not as an exception.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Launched {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The shell splits the command, so paths and arguments must hold no spaces or shell characters.
// The environment text goes in front of the executable and may be assignments or an env call. Each
// launch overwrites the two output files, which is why they are read before returning.
Launched Launch(const fs::path& folder, const std::string& arguments, const std::string& environment = "") {
    const auto out = folder / "stdout.txt";
    const auto err = folder / "stderr.txt";
    const std::string command = environment + " " + BRIMHOLD_EXE + " " + arguments + " >" + out.string() +
                                " 2>" + err.string() + " </dev/null";
    const int status = std::system(command.c_str());
    Launched run;
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768
    // and is unpacked here. A shell ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

// Pixels of the splash's error colour in the prompt's band of a screenshot.
int ErrorPixels(const fs::path& png) {
    auto sprite = Engine::Sprite::LoadFile(png);
    // An unreadable screenshot gives -1, which fails the caller's minimum just as too few pixels
    // would.
    if (!sprite) return -1;
    const auto size = sprite->PixelSize();
    int count = 0;
    // For an image 1000 pixels high this scans roughly rows 780 to 899, over the full width.
    for (int y = static_cast<int>(size.y * 0.78f); y < static_cast<int>(size.y * 0.90f); ++y)
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            const auto c = sprite->PixelAt(x, y);
            // A pixel of 0.9, 0.5, 0.4 counts; white does not, as its green and blue are too high.
            if (c.r > 0.85f && c.g > 0.35f && c.g < 0.6f && c.b > 0.3f && c.b < 0.55f) ++count;
        }
    return count;
}

} // namespace

// A missing table file and an unusable config both leave the splash up with its error line, name
// the cause in the log, write nothing to the save folder and make the run exit non-zero.
TEST(StartupFailure, TheSplashShowsTheErrorAndTheRunFails) {
    const struct {
        const char* name;
        void (*breakAssets)(const fs::path&);
        const char* cause;
    } cases[] = {
        {"missing table file", [](const fs::path& a) { fs::remove(a / "TableDatas" / "RarityTable.json"); },
         "RarityTable"},
        {"unusable hero config",
         [](const fs::path& a) { std::ofstream(a / "Config" / "HeroConfig.json") << R"({"_health": 0})"; },
         "_health"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one case's broken assets, log and saves out of the
        // next.
        TestSupport::TempFolder folder;
        const auto assets = EditableAssets(folder / "assets");
        c.breakAssets(assets);
        const auto data = folder / "data";
        const auto script = folder / "script.txt";
        const auto shot = folder / "shot.png";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the launch reads it.
        std::ofstream(script) << "wait 4\ndump-tree\nscreenshot " << shot.string() << "\nquit\n";
        const Launched run = Launch(folder.Path(), "--headless --data-dir " + data.string() + " --assets " +
                                                       assets.string() + " --script " + script.string());
        EXPECT_EQ(run.exitCode, 3) << c.name << "\n" << run.err;
        EXPECT_NE(run.out.find("SplashScene/LBL_Error [active]"), std::string::npos) << c.name;
        EXPECT_NE(run.out.find("SplashScene/LBL_Text [inactive]"), std::string::npos) << c.name;
        EXPECT_GT(ErrorPixels(shot), 300) << c.name;
        const std::string log = ReadAll(data / "brimhold.log");
        EXPECT_NE(log.find("start-up failed"), std::string::npos) << c.name << "\n" << log;
        EXPECT_NE(log.find(c.cause), std::string::npos) << c.name << "\n" << log;
        EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.name;
        // The data folder itself does exist by now, since the log was read from it; only the saves
        // must be absent.
        EXPECT_FALSE(fs::exists(data / "SaveData")) << c.name;
    }
}

// After a good start-up a failing line or screenshot still quits as a quit does (the time record
// is written), and the run fails; the screenshot makes at most its own folder.
TEST(StartupFailure, AFailingLineOrScreenshotStillQuitsCleanly) {
    TestSupport::TempFolder folder;
    const auto script = folder / "script.txt";
    std::ofstream(script) << "wait 1\n";
    const auto badScript = folder / "bad.txt";
    std::ofstream(badScript) << "wait 1\nframes 0x10\n";
    // The missing-folder path lacks two levels and is refused, while shots/a.png lacks one, which
    // gets made. Nobody can create folders in /proc, not even root, so that case does not depend
    // on who runs the test.
    const struct {
        const char* name;
        std::string arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"failing line", "--script " + badScript.string(), 1, "script line 2"},
        {"screenshot under a missing folder",
         "--script " + script.string() + " --screenshot " + (folder / "no" / "such" / "shot.png").string(), 1,
         "does not exist"},
        {"screenshot where nothing may be written",
         "--script " + script.string() + " --screenshot /proc/x/shot.png", 1, "cannot create"},
        {"screenshot into its own new folder",
         "--script " + script.string() + " --screenshot " + (folder / "shots" / "a.png").string(), 0, ""},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Numbered folders, data0 to data3, make sure the time record found below was written by
        // this case's own run.
        const auto data = folder / ("data" + std::to_string(index++));
        const Launched run =
            Launch(folder.Path(), "--headless --data-dir " + data.string() + " " + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_TRUE(fs::exists(data / "SaveData" / "TimeDTO.json")) << c.name;
    }
    // Not even the first level of the refused path may be left behind.
    EXPECT_FALSE(fs::exists(folder / "no"));
    EXPECT_TRUE(fs::exists(folder / "shots" / "a.png"));
}

TEST(StartupFailure, AScriptThatIsNoFileIsRefused) {
    TestSupport::TempFolder folder;
    // A directory exists but holds no script text, and /dev/zero never ends, so a run that tried
    // to read it whole would hang this test: Launch has no time limit.
    for (const std::string& script : {folder.Path().string(), std::string("/dev/zero")}) {
        const Launched run = Launch(folder.Path(), "--headless --data-dir " + (folder / "data").string() +
                                                       " --script " + script);
        EXPECT_EQ(run.exitCode, 2) << script;
        EXPECT_NE(run.err.find("is not a readable file"), std::string::npos) << script << "\n" << run.err;
    }
}

// A window run where SDL can only draw nowhere says so instead of running unseen.
TEST(StartupFailure, AWindowRunWithoutADisplaySaysSo) {
    TestSupport::TempFolder folder;
    for (const char* driver : {"dummy", "offscreen"}) {
        // The driver name completes the assignment, giving SDL_VIDEODRIVER=dummy in the first
        // pass. No script is passed that could quit the game, so the run has to end by itself.
        const Launched run =
            Launch(folder.Path(), "--data-dir " + (folder / "data").string(),
                   std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=") + driver);
        EXPECT_NE(run.exitCode, 0) << driver;
        EXPECT_NE(run.err.find("no display: use --headless, or run under xvfb-run"), std::string::npos)
            << driver << "\n"
            << run.err;
    }
}
