#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Offenders(const fs::path& root, const std::regex& forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (ext != ".hpp" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, forbidden))
                found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " +
                                line);
    }
    return found;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

} // namespace

// The engine never sees the game: no engine file includes a game folder.
TEST(Layering, EngineIncludesNoGameCode) {
    const std::regex gameInclude(
        R"(#\s*include\s*["<](\.\./)*(game/|Core/|Models/|Common/|InGame/|UIs/|Splash/|_Tutorial/))");
    const auto offenders = Offenders(fs::path(BRIMHOLD_SOURCE_DIR) / "engine", gameInclude);
    EXPECT_TRUE(offenders.empty()) << Join(offenders);
}

// Game code goes through the engine's own types, never SDL or Box2D.
TEST(Layering, GameIncludesNoSdlOrBox2d) {
    const std::regex platformInclude(R"(#\s*include\s*[<"](SDL|SDL2/|box2d/))");
    const auto offenders = Offenders(fs::path(BRIMHOLD_SOURCE_DIR) / "game", platformInclude);
    EXPECT_TRUE(offenders.empty()) << Join(offenders);
}

// Engine headers stay free of SDL and Box2D, so including them never drags the platform in.
TEST(Layering, EngineHeadersHideThePlatform) {
    const std::regex platformInclude(R"(#\s*include\s*[<"](SDL|SDL2/|box2d/))");
    std::vector<std::string> offenders;
    for (const auto& line : Offenders(fs::path(BRIMHOLD_SOURCE_DIR) / "engine", platformInclude))
        if (line.find(".hpp:") != std::string::npos) offenders.push_back(line);
    EXPECT_TRUE(offenders.empty()) << Join(offenders);
}
