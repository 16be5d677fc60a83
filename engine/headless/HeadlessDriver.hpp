#pragma once
#include "headless/Monkey.hpp"
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class Application;

// Plays the running game without a window from a script of one command per line:
//   frames N | wait SECONDS | wait-real SECONDS | tap PATH | tap-at X Y | clock SECONDS |
//   pause | resume | quit | screenshot FILE | expect-scene NAME | dump-tree |
//   step TEXT (prints "step N: TEXT") | wait-for PATH SECONDS (until the node is shown, real time) |
//   expect-node PATH | expect-no-node PATH | tap-if PATH (taps only a node that is shown) |
//   expect-text PATH TEXT (the node's label shows exactly TEXT) |
//   monkey FRAMES SEED [verbose] (random taps, see Monkey) | monkey-avoid PATH |
//   expect-no-error (no error line was logged since the game started)
// '#' starts a comment. The first failing line stops the script with an error naming it.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Application& app, std::ostream& out);

    struct Result {
        bool ok = true;
        int line = 0;
        std::string error;
        bool quit = false;
    };

    Result RunScript(std::istream& script);
    // Runs one command line; throws std::runtime_error with the reason when it fails.
    void RunLine(const std::string& line);
    bool QuitRequested() const { return _quit; }

    // Extra commands the program adds (the engine knows none of the game's). The handler gets the
    // rest of the line and throws std::runtime_error to fail it. A built-in name cannot be taken.
    using CommandHandler = std::function<void(const std::string& arguments)>;
    void AddCommand(const std::string& name, CommandHandler handler);

    void RunFrames(long long frames);
    void WaitGame(double seconds);
    void WaitReal(double seconds);
    // Runs frames until the condition holds; throws "timed out after N s: <what>" once `seconds`
    // of real time have passed without it.
    void WaitUntil(const std::function<bool()>& condition, double seconds, const std::string& what);
    void DumpTree() const;
    // Moves the wall clock; refuses a shift that would leave the years 1 to 9999.
    void ShiftClock(double seconds);
    // Writes a PNG of the last frame. Creates at most the file's own folder; throws naming the file.
    void SaveScreenshot(const std::filesystem::path& file);
    // Adds lines to every dump-tree after the node tree (the game lists its open screens).
    void AddDumpSection(std::function<void(std::ostream&)> section) {
        _dumpSections.push_back(std::move(section));
    }

    // A check the monkey runs after each of its actions (the game's invariants).
    void AddMonkeyCheck(Monkey::Check check) { _monkey.AddCheck(std::move(check)); }

    // Upper bound on frames one wait may run, so a stopped game clock cannot hang a script.
    static constexpr long long MaxFramesPerWait = 10'000'000;

private:
    // Refuses negative waits and waits the frame cap cannot cover at perFrame seconds a frame.
    void CheckWait(const char* command, double seconds, double perFrame) const;
    void Tap(const std::string& path);
    void TapAt(float x, float y);

    Application& _app;
    std::ostream& _out;
    bool _quit = false;
    std::vector<std::function<void(std::ostream&)>> _dumpSections;
    std::map<std::string, CommandHandler> _commands;
    int _steps = 0;
    Monkey _monkey;
};

} // namespace Engine
