// Records which pictures "InGame" asks for on a fresh game, so the splash can decode them early:
//   preload_list ASSET_DIR OUT_FILE WORK_DIR
// It runs the real game headless over ASSET_DIR with an empty data folder in WORK_DIR (removed
// first), waits for the splash to be ready, loads "InGame" and writes the recorded paths.
#include "Core/GameHost.hpp"
#include "Core/ScenePreloadList.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include "platform/PlatformServices.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

bool SplashReady(Engine::Application& app) {
    const Engine::Node* prompt = app.GetScenes().FindByPath("SplashScene/LBL_Text");
    return prompt && prompt->ActiveInHierarchy();
}

int Record(const std::filesystem::path& assets, const std::filesystem::path& out,
           const std::filesystem::path& work) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    Engine::Log::SetStderr(false);
    Engine::ApplicationConfig config;
    config.headless = true;
    config.assetsRoot = assets;
    config.dataDir = work;
    Engine::Application app(config);
    Engine::PlatformServices services(work, false);
    Brimhold::GameHost::Start(app, {work, 1});
    for (int frame = 0; frame < 1200 && !SplashReady(app); ++frame) app.RunFrame();
    if (!SplashReady(app)) {
        std::cerr << "preload_list: the splash never became ready (see " << (work / "brimhold.log") << ")\n";
        return 1;
    }
    const auto paths = Brimhold::ScenePreloadList::RecordInGame(app);
    std::filesystem::create_directories(out.parent_path());
    // Written beside and renamed, so an interrupted build never leaves half a list.
    const auto temp = std::filesystem::path(out).concat(".tmp");
    {
        std::ofstream file(temp, std::ios::trunc);
        file << Brimhold::ScenePreloadList::ToJson(paths).dump(1) << "\n";
        if (!file.flush()) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, out);
    std::cout << "preload_list: " << paths.size() << " pictures for InGame\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: preload_list ASSET_DIR OUT_FILE WORK_DIR\n";
        return 2;
    }
    try {
        return Record(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "preload_list: " << e.what() << "\n";
        return 1;
    }
}
