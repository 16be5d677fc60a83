/*
 * Holds text pairs in a map that is filled from a JSON file at construction and written back only
 * by Save. Load deals with a file that cannot be read or parsed, so neither stops construction.
 * Lookups and changes touch the map alone, and there is no locking.
 */
#include "platform/Preferences.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine {

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Load(); }

// A failed read leaves the file where it is, since its content may be fine. Only content that
// LoadText rejects is moved aside.
void Preferences::Load() {
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(_file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("Preferences not loaded: ") + e.what());
        return;
    }
    if (!text) return;
    try {
        LoadText(*text);
    } catch (const std::exception& e) {
        // LoadText fills the map as it goes, so anything added before a failure is cleared.
        _values.clear();
        std::string message = "Preferences file '" + _file.string() + "' is broken (" + e.what() +
                              "); starting with empty preferences";
        // A failed move is caught here and added to the message, so it does not escape the
        // constructor.
        try {
            message += ", broken file kept as '" + AtomicFile::QuarantineCorrupt(_file).string() + "'";
        } catch (const std::exception& moveError) {
            message += std::string(", and it could not be moved aside: ") + moveError.what();
        }
        Log::Warning(message);
    }
}

// Parse errors and a wrong top level both leave as exceptions for Load to handle. A skipped value
// is not kept in the map, so the next Save drops it from the file.
void Preferences::LoadText(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("top level is not an object");
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            _values[key] = value.get<std::string>();
        else
            Log::Warning("Preferences key '" + key + "' is not a text; ignored");
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    // The map's transparent comparator accepts a string_view directly, so no temporary string is
    // built for the lookup.
    auto found = _values.find(key);
    return found == _values.end() ? std::string(defaultValue) : found->second;
}

// Changes the map only; without a later Save the value is lost when the object goes.
void Preferences::SetString(std::string_view key, std::string_view value) {
    auto found = _values.find(key);
    if (found == _values.end())
        _values.emplace(std::string(key), std::string(value));
    else
        found->second = value;
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

// Removing an absent key does nothing.
void Preferences::Remove(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
}

void Preferences::Save() const {
    // Starting from an explicit object makes an empty store print as {}. A null would be rejected
    // as broken at the next load.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) document[key] = value;
    // Replace rather than throw on text that is not UTF-8, so one bad value cannot block every save.
    AtomicFile::Write(_file, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

} // namespace Engine
