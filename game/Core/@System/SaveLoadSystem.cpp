/*
 * Keeps save records in memory with a dirty flag each and moves them to and from a storage
 * backend. MarkDirty sets the flag; FlushAll or FlushKey serialises the record and hands it to the
 * backend, and MarkWritten clears the flag only after the write succeeded. Loading runs the other
 * way through LoadRecord, which tries the stored text and leaves everything else to Recover. Init
 * must run, or SetBackend be called, before records are written or loaded. After DeleteAll the
 * write paths return without doing anything.
 */
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/LocalFileBackend.hpp"
#include "platform/DataPaths.hpp"
#include "platform/Log.hpp"
#include "scene/Component.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "task/Await.hpp"
#include "task/Scheduler.hpp"
#include <chrono>
#include <exception>
#include <stdexcept>

namespace Brimhold {

namespace {

// A function-local static is built on first use, so the root can be set before any SaveLoadSystem
// exists.
std::optional<std::filesystem::path>& ConfiguredRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

} // namespace

// Writes the dirty records when the app goes to the background or quits: a paused app may be
// killed by the system without another chance, and deferred changes would be lost.
class SaveLoadSystem::LifecycleFlusher : public Engine::Component {
public:
    explicit LifecycleFlusher(SaveLoadSystem& owner) : _owner(owner) {}

protected:
    void OnApplicationPause(bool paused) override {
        // Coming back from a pause writes nothing; only entering one does.
        if (paused) Flush();
    }
    void OnApplicationQuit() override { Flush(); }

private:
    void Flush() {
        try {
            _owner.FlushAll();
        } catch (...) {
            // Each failing record has logged its own error and stays dirty for the next try.
        }
    }

    SaveLoadSystem& _owner;
};

SaveLoadSystem::SaveLoadSystem() = default;

SaveLoadSystem::~SaveLoadSystem() {
    // The loop and the hook point at this object; neither may outlive it.
    _loopCancel.Cancel();
    if (Engine::Node* node = _hookNode.Get()) node->Destroy();
}

// Init reads the root once, when it creates the file backend; a later change does not move that
// backend.
void SaveLoadSystem::SetDataRoot(std::filesystem::path dataDir) { ConfiguredRoot() = std::move(dataDir); }

std::filesystem::path SaveLoadSystem::DataRoot() {
    if (ConfiguredRoot()) return *ConfiguredRoot();
    return Engine::DataPaths::Resolve(std::nullopt);
}

// A backend given through SetBackend beforehand is kept. With neither a scheduler nor a scene
// manager, deferred records are written only by explicit flushes. Each call starts another loop
// and adds another hook node, so it should run once.
void SaveLoadSystem::Init() {
    if (!_backend) _backend = std::make_unique<LocalFileBackend>(DataRoot());
    if (Engine::Scheduler::HasCurrent()) FlushLoopAsync(_loopCancel.Token()).Forget();
    if (Engine::SceneManager::HasCurrent()) HookLifecycle();
}

void SaveLoadSystem::HookLifecycle() {
    // Placed under the persistent root so that the hook does not depend on one particular scene.
    Engine::Node& node = Engine::SceneManager::Current().PersistentRoot().AddChild("SaveLoadSystem");
    node.AddComponent<LifecycleFlusher>(*this);
    _hookNode.Reset(&node);
}

Engine::Task<void> SaveLoadSystem::FlushLoopAsync(Engine::CancellationToken token) {
    for (;;) {
        // Awaited outside the try block, so the cancellation thrown here ends the loop instead of
        // being swallowed by the catch below.
        co_await Engine::Delay(LoopPeriod, Engine::Clock::Real, token);
        // With the last write at 100 s, a wake at 159.5 s goes back to sleep and one at 160.5 s
        // flushes. A flush that writes nothing leaves the time alone, so after a quiet minute a
        // new change is written at the next wake, and a failing record is retried about every
        // second.
        if (RealNow() - _lastFlushTime < FlushInterval) continue;
        try {
            FlushAll();
        } catch (...) {
            // Logged per record; the failing records stay dirty and the loop tries again.
        }
    }
}

std::string SaveLoadSystem::Register(std::shared_ptr<DataTransferObject> dto) {
    if (!dto) throw std::invalid_argument("[Save] Register: no record given");
    std::string key = dto->Key();
    if (Entry* existing = Find(key)) {
        *existing = Entry{std::move(dto), false, std::nullopt};
        return key;
    }
    _entries.emplace_back(key, Entry{std::move(dto), false, std::nullopt});
    return key;
}

void SaveLoadSystem::MarkDirty(const std::string& key, SavePriority priority) {
    if (_deleted) return;
    Entry* entry = Find(key);
    if (!entry) return;
    // Set before the immediate write, so a record whose write throws is still picked up by later
    // flushes.
    entry->Dirty = true;
    if (priority == SavePriority::Immediate) FlushKey(key);
}

namespace {

// An exception_ptr can be inspected only by rethrowing it. It must not be null, which the caller
// ensures by testing it first.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

// Every dirty record is serialised, then all are handed to the backend as one batch (which shares
// the costly folder sync); a record that fails stays dirty without stopping the others.
void SaveLoadSystem::FlushAll() {
    if (_deleted) return;
    struct Pending {
        // The key in the registry, used to find the entry again after the write.
        std::string Key;
        std::shared_ptr<DataTransferObject> Record; // kept alive through the write
        std::exception_ptr Error;
    };
    std::vector<Pending> pending;
    std::vector<ISaveBackend::WriteRequest> requests;
    // If A, B and C are dirty and B fails to serialise, the requests are A and C and this holds 0
    // and 2, so the second write error goes to C.
    std::vector<std::size_t> requestOf; // index into pending for each request
    for (const auto& [key, entry] : _entries) {
        if (!entry.Dirty || !entry.Dto) continue;
        pending.push_back({key, entry.Dto, nullptr});
        try {
            requests.push_back({entry.Dto->Key(), Serialise(*entry.Dto)});
            // Reached only when Serialise succeeded, which keeps this list in step with the
            // requests.
            requestOf.push_back(pending.size() - 1);
        } catch (...) {
            pending.back().Error = std::current_exception();
        }
    }
    if (pending.empty()) return;
    if (!requests.empty()) {
        // Null marks a success. No flag is cleared before this returns, so if the call itself
        // throws, all records stay dirty.
        std::vector<std::exception_ptr> errors = Backend().WriteAll(requests);
        for (std::size_t i = 0; i < requestOf.size() && i < errors.size(); ++i)
            pending[requestOf[i]].Error = errors[i];
    }
    std::exception_ptr first;
    for (const Pending& written : pending) {
        if (!written.Error) {
            MarkWritten(written.Key, written.Record);
            continue;
        }
        if (Entry* failed = Find(written.Key))
            ReportWriteError(*failed, written.Key, MessageOf(written.Error));
        // The pending list is in registration order, so the error kept is that of the earliest
        // registered failing record, whether it failed in serialising or in writing.
        if (!first) first = written.Error;
    }
    if (first) std::rethrow_exception(first);
}

// Writes one record for MarkDirty. Unlike FlushAll it lets the error out at once, after logging
// it, and the dirty flag is left set.
void SaveLoadSystem::FlushKey(const std::string& key) {
    Entry* entry = Find(key);
    if (!entry || !entry->Dto) return;
    const std::shared_ptr<DataTransferObject> record = entry->Dto; // kept alive through the write
    try {
        WriteRecord(*record);
    } catch (const std::exception& e) {
        if (Entry* failed = Find(key)) ReportWriteError(*failed, key, e.what());
        throw;
    }
    MarkWritten(key, record);
}

void SaveLoadSystem::MarkWritten(const std::string& key, const std::shared_ptr<DataTransferObject>& record) {
    // Looked up again: the record's own serialisation must not leave us a stale pointer.
    if (Entry* written = Find(key); written && written->Dto == record) {
        written->Dirty = false;
        // A set time means an earlier failure was logged, so the recovery is reported once.
        // Clearing it also lets the next failure be logged without waiting out the interval.
        if (written->LastErrorLogTime) {
            Engine::Log::Info("[Save] " + key + " saved again after earlier write errors");
            written->LastErrorLogTime.reset();
        }
    }
    // Immediate writes count too: each one restarts the minute that deferred records wait for.
    // WriteDirect does not come through here.
    _lastFlushTime = RealNow();
}

std::string SaveLoadSystem::Serialise(const DataTransferObject& record) {
    // Invalid UTF-8 in a text member is replaced rather than failing the whole record.
    std::string text = record.ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    return text;
}

void SaveLoadSystem::WriteRecord(const DataTransferObject& record) {
    Backend().Write(record.Key(), Serialise(record));
}

void SaveLoadSystem::ReportWriteError(Entry& entry, const std::string& key, const std::string& message) {
    const double now = RealNow();
    // The limit is per record: after an error logged at 100 s, repeats stay silent until 160 s,
    // while another record's error is still logged. This matters because the loop may retry every
    // second.
    if (entry.LastErrorLogTime && now - *entry.LastErrorLogTime < ErrorLogInterval) return;
    entry.LastErrorLogTime = now;
    Engine::Log::Error("[Save] Cannot save " + key + ": " + message +
                       " (kept unsaved; retried at the next flush)");
}

// Serves SaveData. It touches no entry or dirty flag, and a write error goes to the caller without
// being logged here.
void SaveLoadSystem::WriteDirect(const DataTransferObject& record) {
    if (_deleted) return;
    WriteRecord(record);
}

void SaveLoadSystem::SetBackend(std::unique_ptr<ISaveBackend> backend) {
    if (!backend) throw std::invalid_argument("[Save] SetBackend: no backend given");
    _backend = std::move(backend);
}

void SaveLoadSystem::DeleteAll() {
    _entries.clear();
    // Set before the files are deleted, so even if the backend throws, no later flush can write
    // records back.
    _deleted = true;
    Backend().DeleteAll();
}

bool SaveLoadSystem::IsDirty(const std::string& key) const {
    const Entry* entry = Find(key);
    return entry && entry->Dirty;
}

// The pointer goes into the vector and is valid only until Register adds an entry or DeleteAll
// clears them. Callers look the key up again after a write instead of holding on to it.
SaveLoadSystem::Entry* SaveLoadSystem::Find(const std::string& key) {
    for (auto& [entryKey, entry] : _entries)
        if (entryKey == key) return &entry;
    return nullptr;
}

const SaveLoadSystem::Entry* SaveLoadSystem::Find(const std::string& key) const {
    for (const auto& [entryKey, entry] : _entries)
        if (entryKey == key) return &entry;
    return nullptr;
}

ISaveBackend& SaveLoadSystem::Backend() const {
    if (!_backend) throw std::logic_error("[Save] SaveLoadSystem has no backend yet: Init has not run");
    return *_backend;
}

// The recovery ladder: the file; else its backup (the text the last write replaced); else the
// caller's default. A damaged file is moved aside, never overwritten unseen, and every step
// below the first is logged with the reason. A file that cannot be read at all stops the load.
SaveLoadSystem::LoadOutcome SaveLoadSystem::LoadRecord(const std::string& key, const Parser& parse) {
    const std::string where = Backend().Where(key);
    std::string problem; // why the file cannot be used; empty when it is missing or empty
    std::vector<std::string> skipped;
    const std::optional<std::string> text = ReadStored(key, false, problem);
    // Together with `problem` this separates three cases: missing (false, no problem), blank
    // (true, no problem) and damaged (true, with a problem). A blank text is never parsed, so it
    // does not count as damage.
    const bool present = text.has_value() || !problem.empty();
    LoadOutcome outcome = LoadOutcome::Missing;
    if (text && !IsBlank(*text) && TryParse(*text, parse, problem, skipped)) {
        ReportSkipped(where, skipped);
        outcome = LoadOutcome::Loaded;
    } else {
        outcome = Recover(key, where, parse, present, problem);
    }
    // One outcome is kept per key, so a repeated load overwrites the earlier one. A fatal read
    // error leaves by exception and records nothing.
    for (auto& [known, last] : _loadOutcomes)
        if (known == key) return last = outcome;
    _loadOutcomes.emplace_back(key, outcome);
    return outcome;
}

// Picks the outcome when the main file gave no record. A successful parse has already filled the
// caller's record; nothing is written back here, so a caller can learn of the recovery from
// LoadOutcomeOf.
SaveLoadSystem::LoadOutcome SaveLoadSystem::Recover(const std::string& key, const std::string& where,
                                                    const Parser& parse, bool present,
                                                    const std::string& problem) {
    const bool damaged = !problem.empty();
    std::string backupProblem;
    std::vector<std::string> skipped;
    const std::optional<std::string> backup = ReadStored(key, true, backupProblem);
    if (backup && !IsBlank(*backup) && TryParse(*backup, parse, backupProblem, skipped)) {
        const std::string state = damaged   ? "cannot be read (" + problem + ")"
                                  : present ? "is empty"
                                            : "is missing";
        // Only a damaged file has content worth keeping; a blank or missing one is not moved.
        const std::string moved = damaged ? MoveAside(key) : std::string();
        Engine::Log::Warning("[Save] " + where + " " + state + "; recovered the record from its backup" +
                             (moved.empty() ? "" : "; the damaged file is kept as " + moved));
        ReportSkipped(where + ".bak", skipped);
        return LoadOutcome::Recovered;
    }
    // The backup was read and no parse error was noted, so it must be blank. Naming that keeps it
    // apart from having no backup at all.
    if (backup && backupProblem.empty()) backupProblem = "empty";

    if (!damaged) {
        if (present)
            Engine::Log::Warning("[Save] " + where + " is empty; starting from a fresh record");
        else if (!backupProblem.empty())
            Engine::Log::Warning("[Save] " + where + " is missing and its backup cannot be used (" +
                                 backupProblem + "); starting from a fresh record");
        // Missing needs both the file and the backup to be absent. A blank file, or a backup that
        // exists but cannot be used, gives Reset, since something had been stored before.
        return present || !backupProblem.empty() ? LoadOutcome::Reset : LoadOutcome::Missing;
    }
    const std::string moved = MoveAside(key);
    Engine::Log::Error(
        "[Save] " + where + " cannot be read (" + problem + ")" +
        (backupProblem.empty() ? " and has no backup" : " nor can its backup (" + backupProblem + ")") +
        (moved.empty() ? "" : "; kept aside as " + moved) + "; starting from a fresh record");
    return LoadOutcome::Reset;
}

void SaveLoadSystem::PeekRecord(const std::string& key, const Parser& parse) const {
    // Reads the backend directly instead of through ReadStored, which would log a fatal read error
    // and rethrow it. Before Init there is no backend and the look finds nothing.
    if (!_backend) return;
    for (const bool backup : {false, true}) {
        try {
            const std::optional<std::string> text =
                backup
                    ? _backend->ReadBackup(key)
                    : (_backend->Has(key) ? std::optional<std::string>(_backend->Read(key)) : std::nullopt);
            // A missing or blank file moves on to the backup, as does one that throws while being
            // read or parsed.
            if (!text || IsBlank(*text)) continue;
            parse(*text);
            return;
        } catch (...) {
            // A look only: the owner's own load reports what is wrong.
        }
    }
}

// An empty result has two meanings: with `problem` untouched nothing is stored, and with it set
// the text exists but could not be read.
std::optional<std::string> SaveLoadSystem::ReadStored(const std::string& key, bool backup,
                                                      std::string& problem) {
    ISaveBackend& backend = Backend();
    try {
        if (backup) return backend.ReadBackup(key);
        if (!backend.Has(key)) return std::nullopt;
        return backend.Read(key);
    } catch (const ISaveBackend::FatalReadError& e) {
        Engine::Log::Error(std::string("[Save] ") + e.what() +
                           "; start-up stops so that the file is not replaced. Fix the file's permissions or "
                           "the disk, or move the file away, and start again");
        throw;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

// Turns whatever the parser throws into a problem text, so damaged content leads to recovery
// rather than out of the load. `skipped` is filled only on success.
bool SaveLoadSystem::TryParse(const std::string& text, const Parser& parse, std::string& problem,
                              std::vector<std::string>& skipped) const {
    try {
        skipped = parse(text);
        return true;
    } catch (const std::exception& e) {
        problem = e.what();
    } catch (...) {
        problem = "unknown error";
    }
    return false;
}

void SaveLoadSystem::ReportSkipped(const std::string& where, const std::vector<std::string>& skipped) {
    for (const std::string& entry : skipped)
        Engine::Log::Warning("[Save] " + where + ": " + entry + "; the rest of the record is kept");
}

SaveLoadSystem::LoadOutcome SaveLoadSystem::LoadOutcomeOf(const std::string& key) const {
    for (const auto& [known, outcome] : _loadOutcomes)
        if (known == key) return outcome;
    return LoadOutcome::Missing;
}

// A failed move is logged and gives an empty name; Recover then leaves the "kept" part out of its
// message and carries on.
std::string SaveLoadSystem::MoveAside(const std::string& key) {
    try {
        return Backend().Quarantine(key);
    } catch (const std::exception& e) {
        Engine::Log::Error("[Save] " + Backend().Where(key) + " could not be moved aside: " + e.what());
    }
    return {};
}

// Throws on malformed text, which TryParse or PeekRecord catches. The ordered type keeps members
// in the order they have in the file.
nlohmann::ordered_json SaveLoadSystem::ParseText(const std::string& text) {
    return nlohmann::ordered_json::parse(text);
}

// An empty string counts as blank too, because the search finds nothing in it.
bool SaveLoadSystem::IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

double SaveLoadSystem::RealNow() {
    if (Engine::Scheduler::HasCurrent()) return Engine::Scheduler::Current().GetClocks().realtimeSinceStartup;
    // No frame loop (tools, some tests): a monotonic clock stands in for real time.
    static const auto start = std::chrono::steady_clock::now();
    // The start is fixed by the first call, which therefore returns about 0.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Brimhold
