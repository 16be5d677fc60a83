#pragma once
#include <filesystem>
#include <string>

namespace Engine {

struct ApplicationConfig {
    bool headless = false;
    std::string title = "Brimhold";
    std::filesystem::path assetsRoot;
    std::filesystem::path dataDir;
    int windowWidth = 450;
    int windowHeight = 950;
    // Headless frames render only for screenshots, at half the reference size.
    int headlessWidth = 540;
    int headlessHeight = 1140;
    float headlessFrameStep = 1.0f / 60.0f;
};

} // namespace Engine
