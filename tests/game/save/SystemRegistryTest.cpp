/*
 * Checks how SystemRegistry makes, starts and hands out systems by type, including requests made
 * during a start, starts that fail and systems that carry a save record. The small systems below
 * note what happens to them in static counters, in their own fields or in one shared event list,
 * and the tests read these after calling Get. For the save tests the order matters: the file is
 * written and the data root set before the first Get, since that request makes the save system and
 * loads the record. The last test leaves the registry and tries to create two games at once.
 */
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "support/HeadlessGame.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

// Each test uses its own system types, so the tests hold even when they share one process; the
// ones that need SaveLoadSystem itself fresh skip when run after another that made it.

using namespace Brimhold;
using TestSupport::LogCapture;
using TestSupport::TempFolder;

namespace {

// One list for the whole process, built on first use. Entries keep the order of the calls, which
// is how a test can tell that binding came before Init.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class PlainSystem : public SystemBase {
public:
    PlainSystem() { ++Constructed; }
    void Init() override { ++Initialised; }
    // Static, so a second construction or Init would show even if it happened on another instance.
    static inline int Constructed = 0;
    static inline int Initialised = 0;
};

class LoopB;

// LoopA and LoopB request each other from Init. Getting LoopA runs its Init, which gets LoopB,
// whose Init gets LoopA again; that inner request has to return the existing instance, or the two
// would recurse without end.
class LoopA : public SystemBase {
public:
    LoopA() { ++Constructed; }
    void Init() override;
    bool InitFinished = false;
    static inline int Constructed = 0;
};

class LoopB : public SystemBase {
public:
    void Init() override {
        LoopA& a = SystemRegistry::Get<LoopA>();
        SawA = &a;
        SawAFinished = a.InitFinished;
    }
    LoopA* SawA = nullptr;
    // Starts as true, so the test's check for false passes only if Init ran and really saw an
    // unfinished LoopA.
    bool SawAFinished = true;
};

// Defined after LoopB because Get<LoopB> needs the complete type. The flag is set once the nested
// request has returned, so LoopB still reads it as false.
void LoopA::Init() {
    SystemRegistry::Get<LoopB>();
    InitFinished = true;
}

class FailingSystem : public SystemBase {
public:
    void Init() override {
        // Counted before the throw, so a second try at starting would show as 2.
        ++Attempts;
        throw std::runtime_error("the table asset is missing");
    }
    static inline int Attempts = 0;
};

class ProgressDTO : public SaveRecord<ProgressDTO> {
public:
    // The default differs from the 12 in the test's file, so a 12 seen in Init can only have come
    // from loading.
    std::int32_t Wave = 1;
    template <class V>
    void Visit(V& v) {
        v("Wave", Wave);
    }
};

class ProgressSystem : public PersistentSystem<ProgressDTO> {
public:
    void BindSave(SaveLoadSystem& save) override {
        // Asks the registry at the moment of binding, so the event text shows whether the save
        // system was already registered.
        Events().push_back(SystemRegistry::Has<SaveLoadSystem>() ? "bind after SaveLoadSystem"
                                                                 : "bind alone");
        // The override only notes the moment; the base class does the real binding.
        PersistentSystem::BindSave(save);
    }
    void Init() override {
        Events().push_back("init with wave " + std::to_string(_data->Wave));
        // Keeps the value as Init saw it, whatever happens to the record later.
        WaveAtInit = _data->Wave;
    }
    int WaveAtInit = 0;
};

class DamagedDTO : public SaveRecord<DamagedDTO> {
public:
    // The level the test expects after a load fails, distinct from the 4 in the damaged file.
    std::int32_t Level = 1;
    template <class V>
    void Visit(V& v) {
        v("Level", Level);
    }
};

class DamagedSystem : public PersistentSystem<DamagedDTO> {
public:
    void Init() override {}
    int Level() const { return _data->Level; }
};

// These need the registry's SaveLoadSystem made here, with this test's data folder.
bool SaveSystemAlreadyMade() { return SystemRegistry::Has<SaveLoadSystem>(); }

} // namespace

TEST(SystemRegistry, ReturnsOneInstanceMadeAndInitialisedOnce) {
    PlainSystem& first = SystemRegistry::Get<PlainSystem>();
    PlainSystem& second = SystemRegistry::Get<PlainSystem>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(PlainSystem::Constructed, 1);
    EXPECT_EQ(PlainSystem::Initialised, 1);
}

TEST(SystemRegistry, AReentrantRequestGetsTheHalfInitialisedInstance) {
    LoopA& a = SystemRegistry::Get<LoopA>();
    // LoopB was already made inside LoopA's Init, so this returns that instance with its fields
    // filled in.
    LoopB& b = SystemRegistry::Get<LoopB>();
    EXPECT_EQ(b.SawA, &a);
    EXPECT_FALSE(b.SawAFinished);
    EXPECT_TRUE(a.InitFinished);
    EXPECT_EQ(LoopA::Constructed, 1);
}

TEST(SystemRegistry, AFailedStartIsReportedAgainOnLaterRequests) {
    try {
        SystemRegistry::Get<FailingSystem>();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The first request passes the original exception on unchanged, so the whole text is
        // compared. The later error wraps it, so only parts of that message are looked for.
        EXPECT_STREQ(e.what(), "the table asset is missing");
    }
    try {
        SystemRegistry::Get<FailingSystem>();
        FAIL() << "the half-built system was handed out";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("failed to start earlier"), std::string::npos) << message;
        EXPECT_NE(message.find("the table asset is missing"), std::string::npos) << message;
        EXPECT_NE(message.find("FailingSystem failed"), std::string::npos)
            << "names the system readably: " << message;
    }
    // Still 1: the second request reported the stored failure without running Init again.
    EXPECT_EQ(FailingSystem::Attempts, 1);
}

TEST(SystemRegistry, TheFirstPersistentSystemMakesTheSaveSystemThenBindsBeforeInit) {
    if (SaveSystemAlreadyMade()) GTEST_SKIP() << "needs a process of its own (ctest runs it so)";
    TestSupport::TempFolder data;
    std::filesystem::create_directories(data / "SaveData");
    std::ofstream(data / "SaveData" / "ProgressDTO.json") << "{\n  \"Wave\": 12\n}\n";
    // Has to come before the Get below, which makes the save system.
    SaveLoadSystem::SetDataRoot(data.Path());

    ProgressSystem& progress = SystemRegistry::Get<ProgressSystem>();
    EXPECT_EQ(Events(), (std::vector<std::string>{"bind after SaveLoadSystem", "init with wave 12"}));
    EXPECT_EQ(progress.WaveAtInit, 12);
    EXPECT_EQ(&SystemRegistry::Get<ProgressSystem>(), &progress);
    EXPECT_EQ(Events().size(), 2u); // the second request neither binds nor initialises
    // The record is registered under its key: marking it writes the file.
    progress.MarkDirty(SavePriority::Immediate);
    // The test itself wrote the JSON file, so finding that would prove nothing. The .bak file was
    // not there before and shows that a save took place.
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData" / "ProgressDTO.json.bak"));
}

TEST(SystemRegistry, ABadSaveFileDoesNotStopTheSystemFromStarting) {
    if (SaveSystemAlreadyMade()) GTEST_SKIP() << "needs a process of its own (ctest runs it so)";
    TestSupport::TempFolder data;
    std::filesystem::create_directories(data / "SaveData");
    // Cut off before its closing brace, so it does not parse as JSON.
    std::ofstream(data / "SaveData" / "DamagedDTO.json") << "{\"Level\": 4";
    SaveLoadSystem::SetDataRoot(data.Path());
    TestSupport::LogCapture log;

    DamagedSystem* system = nullptr;
    EXPECT_NO_THROW(system = &SystemRegistry::Get<DamagedSystem>());
    // Stops the test here if Get threw, before the pointer is used.
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Level(), 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, (data / "SaveData" / "DamagedDTO.json").string()));
    // The end of the kept file's name is not fixed, so the folder is searched for a name that
    // begins with the known part. The rfind from position 0 matches at the start only, so
    // DamagedDTO.json itself does not count.
    bool keptAside = false;
    for (const auto& item : std::filesystem::directory_iterator(data / "SaveData"))
        keptAside |= item.path().filename().string().rfind("DamagedDTO.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST(SystemRegistry, ASecondGameInOneProcessStopsAtCreationNamingTheRule) {
    TestSupport::TempFolder first, second;
    // Stays alive while the second game is tried, and its folder has to appear in the error beside
    // the refused one.
    TestSupport::HeadlessGame game(first.Path());
    try {
        TestSupport::HeadlessGame another(second.Path());
        FAIL() << "a second game was created";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("one game per process"), std::string::npos) << message;
        EXPECT_NE(message.find(first.Path().string()), std::string::npos) << message;
        EXPECT_NE(message.find(second.Path().string()), std::string::npos) << message;
    }
}
