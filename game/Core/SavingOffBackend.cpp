/*
 * Answers the whole save interface without touching a file: lookups come back empty, writes and
 * deletes end in a log line, and a read throws.
 */
#include "Core/SavingOffBackend.hpp"
#include "platform/Log.hpp"
#include <stdexcept>

namespace Brimhold {

bool SavingOffBackend::Has(const std::string&) const { return false; }

std::string SavingOffBackend::Read(const std::string& key) const {
    throw std::runtime_error("[Save] " + key + ": saving is off after a failed start-up");
}

void SavingOffBackend::Write(const std::string& key, const std::string&) {
    // insert reports true only for a key not yet in the set, so a record that is saved again and
    // again gets one warning.
    if (_refused.insert(key).second)
        Engine::Log::Warning("[Save] start-up failed, so " + key + " is not written");
}

void SavingOffBackend::DeleteAll() { Engine::Log::Warning("[Save] start-up failed, so nothing is deleted"); }

std::optional<std::string> SavingOffBackend::ReadBackup(const std::string&) const { return std::nullopt; }

std::string SavingOffBackend::Quarantine(const std::string&) { return {}; }

std::string SavingOffBackend::Where(const std::string& key) const { return key + " (saving is off)"; }

} // namespace Brimhold
