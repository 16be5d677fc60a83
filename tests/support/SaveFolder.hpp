#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace TestSupport {

// A whole file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The save files of one data folder, read and seeded as the game's files.
class SaveFolder {
public:
    explicit SaveFolder(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

    std::filesystem::path SaveFile(const std::string& key) const {
        return _dataDir / "SaveData" / (key + ".json");
    }
    bool Exists(const std::string& key) const { return std::filesystem::exists(SaveFile(key)); }
    std::string ReadText(const std::string& key) const { return ReadFile(SaveFile(key)); }
    nlohmann::ordered_json ReadJson(const std::string& key) const {
        return nlohmann::ordered_json::parse(ReadText(key));
    }
    // Seeds a save file; call before the first system starts.
    void WriteSave(const std::string& key, const nlohmann::ordered_json& json) const {
        std::filesystem::create_directories(_dataDir / "SaveData");
        std::ofstream(SaveFile(key), std::ios::binary) << json.dump(2);
    }
    void RemoveSave(const std::string& key) const { std::filesystem::remove(SaveFile(key)); }

    static std::string ReadFile(const std::filesystem::path& file) { return TestSupport::ReadFile(file); }

private:
    std::filesystem::path _dataDir;
};

} // namespace TestSupport
