/*
 * Launches the game executable as its own headless process and judges it by what it leaves in the
 * data folder: analytics lines, preferences, log and notifications. Each test works in a temporary
 * folder, puts any seed files there before the launch, and reads the results after the launch call
 * has returned. The analytics lines are reduced to pairs of kind and id, so the tests can check
 * their order as well as their content.
 */
#include "support/JsonLines.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using TestSupport::ReadFile;

namespace {

// Returns the raw std::system status, which callers compare only with zero. The paths enter the
// shell command unquoted, so they must hold no spaces or shell characters.
int RunGame(const std::filesystem::path& data, const std::string& script = "") {
    std::string command = std::string(BRIMHOLD_EXE) + " --headless --data-dir " + data.string();
    if (!script.empty()) {
        // The script lies beside the data folder, "d.script" next to "d", so it can be written
        // before that folder exists. The temporary stream closes at the end of the statement, so
        // the text is on disk before the launch.
        std::ofstream(data.string() + ".script") << script;
        command += " --script " + data.string() + ".script";
    }
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// "type" or "type:name" with the id, for the lines that carry one.
std::vector<std::pair<std::string, std::string>> Records(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& line : TestSupport::ReadJsonLines(file)) {
        std::string kind = line["type"].get<std::string>();
        if (line.contains("name")) kind += ":" + line["name"].get<std::string>();
        // A missing or non-string id becomes an empty string and the pair is kept, so indexes
        // still match the lines of the file.
        out.emplace_back(kind, line.contains("user_id") && line["user_id"].is_string()
                                   ? line["user_id"].get<std::string>()
                                   : std::string());
    }
    return out;
}

} // namespace

TEST(ServicesScenario, AFreshDataFolderGetsOneUserIdBeforeAppOpenAndKeepsIt) {
    TestSupport::TempFolder folder;
    const auto data = folder.Path() / "d";
    ASSERT_EQ(RunGame(data), 0);
    const auto first = Records(data / "analytics.jsonl");
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].first, "crash_collection");
    EXPECT_EQ(first[1].first, "user_id");
    EXPECT_EQ(first[2].first, "crash_user_id");
    EXPECT_EQ(first[3].first, "event:app_open");
    const std::string id = first[1].second;
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(first[2].second, id);
    EXPECT_NE(ReadFile(data / "preferences.json").find(id), std::string::npos);

    // The next launch appends, with the same id; a data reset (the save folder gone) keeps it too.
    std::filesystem::remove_all(data / "SaveData");
    ASSERT_EQ(RunGame(data), 0);
    const auto second = Records(data / "analytics.jsonl");
    ASSERT_EQ(second.size(), 8u);
    // The second launch adds records 4 to 7 in the same order, so 5 is its user_id and 7 its
    // app_open.
    EXPECT_EQ(second[5].second, id);
    EXPECT_EQ(second[7].first, "event:app_open");
}

TEST(ServicesScenario, AThrowingAnalyticsCheckStillOpensAndScriptsSetAdOutcomes) {
    TestSupport::TempFolder folder;
    const auto data = folder.Path() / "d";
    std::filesystem::create_directories(data);
    std::ofstream(data / "platform.json") << R"({"analyticsCheck": "throw", "adLoad": "fail"})";
    ASSERT_EQ(RunGame(data, "ad load success 1\nwait-real 3\nad show close\nquit\n"), 0);
    EXPECT_TRUE(Records(data / "analytics.jsonl").empty());
    const std::string log = ReadFile(data / "brimhold.log");
    EXPECT_NE(log.find("[AnalyticsSdk] Initialize failed: dependency check could not run"),
              std::string::npos);
    EXPECT_NE(log.find("[Analytics] app_open"), std::string::npos);
    EXPECT_NE(log.find("[Ad] 보상형 광고 로드 성공"), std::string::npos); // the one scripted success
    // The quit left the reminders the phone would show.
    EXPECT_NE(ReadFile(data / "notifications.json").find("\"id\": 9002"), std::string::npos);

    // A bad script argument has to reach the caller as a non-zero exit status.
    EXPECT_NE(RunGame(data, "ad show maybe\n"), 0);
}

TEST(ServicesScenario, AnalyticsRefusesToWriteThroughALink) {
    TestSupport::TempFolder folder;
    const auto data = folder.Path() / "d";
    std::filesystem::create_directories(data);
    const auto target = folder.Path() / "elsewhere.txt";
    std::ofstream(target) << "precious\n";
    // The link must exist before the launch, and its target has known content, so a single
    // appended line would show.
    std::filesystem::create_symlink(target, data / "analytics.jsonl");
    ASSERT_EQ(RunGame(data), 0); // analytics never stops the game
    EXPECT_EQ(ReadFile(target), "precious\n");
    EXPECT_NE(ReadFile(data / "brimhold.log").find("[AnalyticsSdk] Cannot append to"), std::string::npos);
}
