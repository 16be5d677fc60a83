#include "CommandLine.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/GameHost.hpp"
#include "Core/ScriptCommands.hpp"
#include "app/Application.hpp"
#include "assets/Assets.hpp"
#include "headless/HeadlessDriver.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/DataFolderLock.hpp"
#include "platform/DataPaths.hpp"
#include "platform/DisplayProbe.hpp"
#include "platform/Log.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/UrlOpener.hpp"
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0);
    return self.parent_path();
}

// A script must be a regular file (or "-"): a folder reads nothing and a device may never end.
bool CheckScript(const CommandLine& cl) {
    if (!cl.script || *cl.script == "-") return true;
    struct stat info {};
    if (::stat(cl.script->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::cerr << "brimhold: --script " << *cl.script << " is not a readable file\n";
        return false;
    }
    return true;
}

// Runs the script (or a second of frames), then the screenshot. Returns 0 or 1.
int DriveHeadless(Engine::HeadlessDriver& driver, const CommandLine& cl) {
    if (cl.script) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (*cl.script != "-") {
            file.open(*cl.script);
            if (!file) {
                std::cerr << "brimhold: cannot open script " << *cl.script << "\n";
                return 1;
            }
            in = &file;
        }
        const auto result = driver.RunScript(*in);
        if (!result.ok) {
            std::cerr << "brimhold: script line " << result.line << ": " << result.error << "\n";
            return 1;
        }
    } else {
        driver.RunFrames(60);
    }
    if (cl.screenshot) driver.SaveScreenshot(*cl.screenshot);
    return 0;
}

int RunHeadless(Engine::Application& app, Engine::PlatformServices& services, const CommandLine& cl) {
    // A scripted run never starts the desktop's browser (a random tester taps the menu's links too).
    Engine::UrlOpener::SetLauncher([](const std::string& target) {
        Engine::Log::Info("Headless: not opening '" + target + "'");
        return true;
    });
    Engine::HeadlessDriver driver(app, std::cout);
    driver.AddCommand("ad", [&services](const std::string& args) { services.Ads().RunScriptCommand(args); });
    driver.AddDumpSection(Brimhold::UISystem::DumpOpenScreens);
    Brimhold::ScriptCommands::Install(driver);
    int code = 0;
    try {
        code = DriveHeadless(driver, cl);
    } catch (const std::exception& e) {
        std::cerr << "brimhold: " << e.what() << "\n";
        code = 1;
    }
    // A failed line still ends the game as a quit does, so what it saved is written.
    if (!app.IsQuitting()) app.RequestQuit();
    return code;
}

// The window plays until it is closed; --screenshot then keeps its last frame (window tests compare
// it with a headless run).
int RunWindow(Engine::Application& app, const CommandLine& cl) {
    const int code = app.Run();
    if (!cl.screenshot) return code;
    try {
        app.SaveScreenshot(*cl.screenshot);
    } catch (const std::exception& e) {
        std::cerr << "brimhold: " << e.what() << "\n";
        return 1;
    }
    return code;
}

// Scripts and CI must see a start-up that failed, even when every script line passed.
int WithStartupResult(int code) {
    const auto& failure = Brimhold::GameHost::StartupFailure();
    if (!failure) return code;
    std::cerr << "brimhold: start-up failed: " << *failure << "\n";
    return code != 0 ? code : 3;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "brimhold: " << e.what() << "\n" << CommandLine::Usage();
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!CheckScript(cl)) return 2;
    try {
        // A full disk or a file-size limit must fail a write, not kill the game.
        Engine::AtomicFile::IgnoreFileSizeSignal();
        const auto dataDir = Engine::DataPaths::Resolve(cl.dataDir);
        // Taken before anything in the folder is touched, the log included, and held until exit.
        const Engine::DataFolderLock lock(dataDir);
        Engine::AtomicFile::RemoveStaleTemps(dataDir);
        Engine::Log::OpenFile(dataDir / "brimhold.log");
        Engine::ApplicationConfig config;
        config.headless = cl.headless;
        config.dataDir = dataDir;
        config.assetsRoot =
            cl.assetsDir ? *cl.assetsDir : Engine::Assets::DefaultRoot(ExecutableDir(argv[0]));
        if (!std::filesystem::is_directory(config.assetsRoot)) {
            std::cerr << "brimhold: no asset folder at " << config.assetsRoot << "\n";
            return 2;
        }
        if (!cl.headless) {
            if (const auto why = Engine::DisplayProbe::WhyNoDisplay()) {
                Engine::Log::Error(std::string(Engine::DisplayProbe::NoDisplayMessage) + " (" + *why + ")");
                std::cerr << "brimhold: " << Engine::DisplayProbe::NoDisplayMessage << "\n";
                return 2;
            }
        }
        Engine::Application app(config);
        // The phone-service stand-ins; the window shows its house ad, headless runs follow the script.
        Engine::PlatformServices services(dataDir, !cl.headless);
        Brimhold::GameHost::Start(app, {dataDir, cl.seed});
        return WithStartupResult(cl.headless ? RunHeadless(app, services, cl) : RunWindow(app, cl));
    } catch (const Engine::DataFolderLock::Busy& e) {
        std::cerr << "brimhold: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Fatal: ") + e.what());
        std::cerr << "brimhold: " << e.what() << "\n";
        return 1;
    }
}
