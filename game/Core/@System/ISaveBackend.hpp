#pragma once
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brimhold {

// Storage of save texts by record key. Methods throw std::runtime_error with a clear message
// when the storage fails.
class ISaveBackend {
public:
    // A stored text exists but cannot be read for a reason other than its content (permission,
    // an I/O error, a size over the cap). Loading stops: the text may be good, so it must never
    // be set aside or replaced by a default.
    class FatalReadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct WriteRequest {
        std::string Key;
        std::string Json;
    };

    virtual ~ISaveBackend() = default;

    // True when something is stored under the key (even if it cannot be read).
    virtual bool Has(const std::string& key) const = 0;
    // The key's current text, whole. Throws FatalReadError as above; any other exception means the
    // stored thing is unusable as a text (damaged) and may be set aside.
    virtual std::string Read(const std::string& key) const = 0;
    // Replaces the key's text whole; on failure the previous text is untouched.
    virtual void Write(const std::string& key, const std::string& json) = 0;
    // Replaces several texts; returns one error (null on success) per request, in order. Each text is
    // replaced whole or not at all, and a failing one does not stop the others.
    virtual std::vector<std::exception_ptr> WriteAll(const std::vector<WriteRequest>& requests) {
        std::vector<std::exception_ptr> errors(requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            try {
                Write(requests[i].Key, requests[i].Json);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
        return errors;
    }
    // Removes every stored text (the whole save folder); later writes fail.
    virtual void DeleteAll() = 0;

    // The text that the last write replaced, kept for recovery; nullopt when there is none. Throws
    // like Read.
    virtual std::optional<std::string> ReadBackup(const std::string& key) const = 0;
    // Moves the key's unusable current text aside for later inspection and says where it went;
    // empty when there was nothing to move.
    virtual std::string Quarantine(const std::string& key) = 0;
    // How the key's text is named in log lines (for files, the path).
    virtual std::string Where(const std::string& key) const = 0;
};

} // namespace Brimhold
