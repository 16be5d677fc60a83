#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// A small key-value text store kept in one JSON object file outside the save folder. It is read once
/// at construction; changes are held in memory until Save().
class Preferences {
public:
    /// Reads the file if there is one. A file that is not a JSON object is moved aside (see
    /// AtomicFile::QuarantineCorrupt) with a warning, and the store starts empty; values that are not
    /// texts are skipped with a warning.
    explicit Preferences(std::filesystem::path file);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void Remove(std::string_view key);

    /// Writes every entry through an atomic replace; throws std::runtime_error when it cannot.
    void Save() const;

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();
    void LoadText(const std::string& text);

    std::filesystem::path _file;
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace Engine
