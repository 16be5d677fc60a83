#pragma once
#include <string>
#include <vector>

namespace Brimhold {

// What the content checker found: broken rules (errors) and checks it could not make (notes).
class ContentReport {
public:
    void Error(std::string message) { _errors.push_back(std::move(message)); }
    void Note(std::string message) { _notes.push_back(std::move(message)); }

    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Notes() const { return _notes; }
    bool Passed() const { return _errors.empty(); }
    // Every error and note, one per line.
    std::string ToString() const;

private:
    std::vector<std::string> _errors;
    std::vector<std::string> _notes;
};

} // namespace Brimhold
