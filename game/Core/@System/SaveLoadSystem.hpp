#pragma once
#include "Core/@System/ISaveBackend.hpp"
#include "Core/@System/SavePriority.hpp"
#include "Core/@System/SystemBase.hpp"
#include "Models/PersistantData/DataTransferObject.hpp"
#include "core/Ref.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {
class Node;
}

namespace Brimhold {

// The registry of loaded save records, one dirty flag each, and the only writer of save files.
// Deferred changes are written by explicit flushes, by the flush loop once a minute has passed
// since the last write, and when the app is paused or quits. Loading never fails on a damaged
// file: it falls back to the backup, then to the default record, and says so in the log. A file
// that cannot be read for another reason (permission, I/O error, over the size cap) stops the
// load with an error, so it is never replaced.
class SaveLoadSystem : public SystemBase {
public:
    struct Entry {
        std::shared_ptr<DataTransferObject> Dto;
        bool Dirty = false;
        // Real time at which this record's last write error was logged.
        std::optional<double> LastErrorLogTime;
    };

    // Where a loaded record came from.
    enum class LoadOutcome {
        Loaded,    // its file
        Recovered, // its backup
        Missing,   // nothing usable was stored and nothing was damaged: a first start
        Reset,     // the file was damaged and no backup could stand in: the default replaces it
    };

    // Deferred changes wait until this much real time has passed since the last write.
    static constexpr double FlushInterval = 60.0;
    // How often the flush loop wakes, in real seconds.
    static constexpr double LoopPeriod = 1.0;
    // A failing record's write error is logged at most this often.
    static constexpr double ErrorLogInterval = 60.0;

    SaveLoadSystem();
    ~SaveLoadSystem() override;
    SaveLoadSystem(const SaveLoadSystem&) = delete;
    SaveLoadSystem& operator=(const SaveLoadSystem&) = delete;

    // The data folder whose "SaveData" holds the files; set by the app before any system starts
    // (tests set a temporary folder). Unset, it is Engine::DataPaths::Resolve(nullopt).
    static void SetDataRoot(std::filesystem::path dataDir);
    static std::filesystem::path DataRoot();

    // Creates the file backend (unless one was set), starts the flush loop when a scheduler is
    // running and hooks pause and quit when a scene manager is.
    void Init() override;

    // Stores the record under its key, not dirty, replacing an entry of that key in its place.
    std::string Register(std::shared_ptr<DataTransferObject> dto);
    // Unknown keys are ignored. Immediate writes the record now and throws if that fails.
    void MarkDirty(const std::string& key, SavePriority priority);
    // Writes every dirty record in registration order. A failing record stays dirty and the
    // others are still written; then the first error is rethrown.
    void FlushAll();

    // The stored T, recovered from its backup when the file is damaged; nothing when there is
    // no usable text (the caller then makes its default). Never throws for a damaged file;
    // throws ISaveBackend::FatalReadError (after logging it) when the file cannot be read.
    template <class T>
    std::optional<T> LoadData();
    // A look at a record without loading it: the registered one, else what its file or backup
    // holds. Nothing is logged, moved aside or thrown; nothing when no text can be read.
    template <class T>
    std::optional<T> PeekData() const;
    // Writes a record under its key without registering it; null is ignored.
    template <class T>
    void SaveData(const T* data);

    void SetBackend(std::unique_ptr<ISaveBackend> backend);
    // Forgets every record and deletes the save folder; nothing is written afterwards.
    void DeleteAll();
    // True once DeleteAll ran: the progress of this process is gone.
    bool IsDeleted() const { return _deleted; }

    bool IsDirty(const std::string& key) const;
    // How the last LoadData of the key ended; Missing when it never ran.
    LoadOutcome LoadOutcomeOf(const std::string& key) const;
    // Real seconds since app start at the end of the last record write (0 before any).
    double LastFlushTime() const { return _lastFlushTime; }

private:
    class LifecycleFlusher;
    // Parses a text into the caller's record; returns the entries it skipped.
    using Parser = std::function<std::vector<std::string>(const std::string& text)>;

    Entry* Find(const std::string& key);
    const Entry* Find(const std::string& key) const;
    ISaveBackend& Backend() const;
    void FlushKey(const std::string& key);
    void WriteRecord(const DataTransferObject& record);
    static std::string Serialise(const DataTransferObject& record);
    void MarkWritten(const std::string& key, const std::shared_ptr<DataTransferObject>& record);
    void ReportWriteError(Entry& entry, const std::string& key, const std::string& message);
    void WriteDirect(const DataTransferObject& record);
    Engine::Task<void> FlushLoopAsync(Engine::CancellationToken token);
    void HookLifecycle();

    LoadOutcome LoadRecord(const std::string& key, const Parser& parse);
    void PeekRecord(const std::string& key, const Parser& parse) const;
    LoadOutcome Recover(const std::string& key, const std::string& where, const Parser& parse, bool present,
                        const std::string& problem);
    std::optional<std::string> ReadStored(const std::string& key, bool backup, std::string& problem);
    bool TryParse(const std::string& text, const Parser& parse, std::string& problem,
                  std::vector<std::string>& skipped) const;
    static void ReportSkipped(const std::string& where, const std::vector<std::string>& skipped);
    std::string MoveAside(const std::string& key);
    static nlohmann::ordered_json ParseText(const std::string& text);
    static bool IsBlank(const std::string& text);
    static double RealNow();

    std::unique_ptr<ISaveBackend> _backend;
    std::vector<std::pair<std::string, Entry>> _entries; // registration order
    std::vector<std::pair<std::string, LoadOutcome>> _loadOutcomes;
    double _lastFlushTime = 0.0; // double: a float drops whole seconds after months
    bool _deleted = false;
    Engine::CancellationSource _loopCancel;
    Engine::Ref<Engine::Node> _hookNode;
};

template <class T>
std::optional<T> SaveLoadSystem::LoadData() {
    static_assert(std::is_base_of_v<DataTransferObject, T> && std::is_default_constructible_v<T>);
    T probe{}; // only for its key
    std::optional<T> result;
    LoadRecord(probe.Key(), [&result](const std::string& text) {
        T record;
        std::vector<std::string> skipped = record.FromJson(ParseText(text));
        result = std::move(record);
        return skipped;
    });
    return result;
}

template <class T>
std::optional<T> SaveLoadSystem::PeekData() const {
    static_assert(std::is_base_of_v<DataTransferObject, T> && std::is_default_constructible_v<T>);
    T probe{};
    if (const Entry* entry = Find(probe.Key()); entry && entry->Dto)
        if (const T* registered = dynamic_cast<const T*>(entry->Dto.get())) return *registered;
    std::optional<T> result;
    PeekRecord(probe.Key(), [&result](const std::string& text) {
        T record;
        std::vector<std::string> skipped = record.FromJson(ParseText(text));
        result = std::move(record);
        return skipped;
    });
    return result;
}

template <class T>
void SaveLoadSystem::SaveData(const T* data) {
    static_assert(std::is_base_of_v<DataTransferObject, T>);
    if (data) WriteDirect(*data);
}

} // namespace Brimhold
