#include "CommandLine.hpp"
#include "Core/GameHost.hpp"
#include "app/Application.hpp"
#include "assets/Assets.hpp"
#include "headless/HeadlessDriver.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Log.hpp"
#include "platform/PlatformServices.hpp"
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0);
    return self.parent_path();
}

int RunHeadless(Engine::Application& app, Engine::PlatformServices& services, const CommandLine& cl) {
    Engine::HeadlessDriver driver(app, std::cout);
    driver.AddCommand("ad", [&services](const std::string& args) { services.Ads().RunScriptCommand(args); });
    Engine::HeadlessDriver::Result result;
    if (cl.script) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (*cl.script != "-") {
            file.open(*cl.script);
            if (!file) {
                std::cerr << "brimhold: cannot open script " << *cl.script << "\n";
                return 2;
            }
            in = &file;
        }
        result = driver.RunScript(*in);
    } else {
        driver.RunFrames(60);
    }
    if (!result.ok) {
        std::cerr << "brimhold: script line " << result.line << ": " << result.error << "\n";
        return 1;
    }
    if (cl.screenshot) app.SaveScreenshot(*cl.screenshot);
    if (!result.quit) app.RequestQuit();
    return 0;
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
    try {
        const auto dataDir = Engine::DataPaths::Resolve(cl.dataDir);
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
        Engine::Application app(config);
        // The phone-service stand-ins; the window shows its house ad, headless runs follow the script.
        Engine::PlatformServices services(dataDir, !cl.headless);
        Brimhold::GameHost::Start(app, {dataDir, cl.seed});
        return cl.headless ? RunHeadless(app, services, cl) : app.Run();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Fatal: ") + e.what());
        std::cerr << "brimhold: " << e.what() << "\n";
        return 1;
    }
}
