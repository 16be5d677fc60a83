#pragma once
#include "core/Vec2.hpp"
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Application;
class Component;
class Node;
class SceneManager;

// A random-tap tester: for a number of frames it taps, with a seeded generator, what a finger could
// reach on the open screens (live, shown, interactable and not covered), now and then the empty
// field, moves the wall clock so timers and day changes happen, and sends the app to the background
// and back. The same seed and the same game state give the same taps.
class Monkey {
public:
    // A live tap target: the node its press lands on and the point (reference pixels, y up).
    struct Target {
        Node* node = nullptr;
        Vec2 at{};
    };

    // Returns a failure to stop the run (the game's own checks, e.g. no negative wallet), or nothing.
    using Check = std::function<std::optional<std::string>()>;

    struct Report {
        long long frames = 0;
        long long taps = 0;
        long long fieldTaps = 0;
        long long clockMoves = 0;
        long long pauses = 0;
        std::size_t distinctNodes = 0;
    };

    Monkey(Application& app, std::ostream& out);

    // Nodes at or under this path are never tapped (say, a data reset that quits the game).
    void Avoid(std::string path) { _avoid.push_back(std::move(path)); }
    void AddCheck(Check check) { _checks.push_back(std::move(check)); }
    // Prints every action as it is taken.
    void SetVerbose(bool verbose) { _verbose = verbose; }

    // Plays for `frames` frames. Throws std::runtime_error, with the last actions, when the game
    // quits or a check fails. The first error line logged during the run is reported on the output.
    Report Run(long long frames, std::uint64_t seed);

    // Every target a tap could reach now, one per pointer handler, in drawing order.
    static std::vector<Target> Targets(SceneManager& scenes);

private:
    std::uint64_t Next();
    // Uniform in [0, n) for n > 0.
    long long Below(long long n);

    void Act(Report& report);
    void TapTarget(const Target& target);
    void TapPoint(Vec2 at);
    void MoveClock();
    void Idle(long long frames);
    void Note(std::string action);
    void CheckAfterAction();
    [[noreturn]] void Fail(const std::string& why) const;
    bool Avoided(const Node& node) const;

    Application& _app;
    std::ostream& _out;
    std::vector<std::string> _avoid;
    std::vector<Check> _checks;
    bool _verbose = false;
    std::uint64_t _state = 0;
    long long _frame = 0;
    long long _budget = 0;
    std::deque<std::string> _recent;
    std::vector<std::string> _tapped;
    std::size_t _errorsAtStart = 0;
    bool _errorReported = false;
};

} // namespace Engine
