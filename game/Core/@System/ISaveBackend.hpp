#pragma once
#include <optional>
#include <string>

namespace Brimhold {

// Storage of save texts by record key. Methods throw std::runtime_error with a clear message
// when the storage fails.
class ISaveBackend {
public:
    virtual ~ISaveBackend() = default;

    // True when the key's current text exists.
    virtual bool Has(const std::string& key) const = 0;
    // The key's current text, whole. Throws when it is missing or cannot be read.
    virtual std::string Read(const std::string& key) const = 0;
    // Replaces the key's text whole; on failure the previous text is untouched.
    virtual void Write(const std::string& key, const std::string& json) = 0;
    // Removes every stored text (the whole save folder); later writes fail.
    virtual void DeleteAll() = 0;

    // The text that the last write replaced, kept for recovery; nullopt when there is none.
    virtual std::optional<std::string> ReadBackup(const std::string& key) const = 0;
    // Moves the key's unusable current text aside for later inspection and says where it went;
    // empty when there was nothing to move.
    virtual std::string Quarantine(const std::string& key) = 0;
    // How the key's text is named in log lines (for files, the path).
    virtual std::string Where(const std::string& key) const = 0;
};

} // namespace Brimhold
