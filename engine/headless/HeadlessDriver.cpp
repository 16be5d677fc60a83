#include "headless/HeadlessDriver.hpp"
#include "app/Application.hpp"
#include "ui/PointerRouter.hpp"
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

double ParseNumber(const std::string& text, const char* what) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value))
        throw std::runtime_error(std::string("expected a number for ") + what + ", got \"" + text + "\"");
    return value;
}

std::vector<std::string> SplitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

void DumpNode(std::ostream& out, const Node& node) {
    out << node.Path() << (node.ActiveInHierarchy() ? " [active]" : " [inactive]") << "\n";
    for (const auto& child : node.Children())
        if (!child->IsDestroyed()) DumpNode(out, *child);
}

} // namespace

HeadlessDriver::HeadlessDriver(Application& app, std::ostream& out) : _app(app), _out(out) {}

void HeadlessDriver::RunFrames(long long frames) {
    for (long long i = 0; i < frames && !_app.IsQuitting(); ++i) _app.RunFrame();
}

void HeadlessDriver::WaitGame(double seconds) {
    if (_app.IsPaused() && seconds > 0)
        throw std::runtime_error("game time does not pass while paused (use wait-real)");
    const double target = _app.GetClocks().time + seconds;
    for (long long i = 0; _app.GetClocks().time < target && !_app.IsQuitting(); ++i) {
        if (i >= MaxFramesPerWait) throw std::runtime_error("game time does not advance (time scale 0?)");
        _app.RunFrame();
    }
}

void HeadlessDriver::WaitReal(double seconds) {
    const double target = _app.GetClocks().realtimeSinceStartup + seconds;
    for (long long i = 0; _app.GetClocks().realtimeSinceStartup < target && !_app.IsQuitting(); ++i) {
        if (i >= MaxFramesPerWait) throw std::runtime_error("real time does not advance");
        _app.RunFrame();
    }
}

void HeadlessDriver::Tap(const std::string& path) {
    Node* node = _app.GetScenes().FindByPath(path);
    if (!node) throw std::runtime_error("no node at \"" + path + "\"");
    if (!node->ActiveInHierarchy()) throw std::runtime_error("node \"" + path + "\" is hidden");
    if (!_app.GetPointer().TapNode(*node))
        throw std::runtime_error("node \"" + path + "\" did not take the tap");
    // The tap belongs to a frame, as a finger's would.
    _app.RunFrame();
}

void HeadlessDriver::TapAt(float x, float y) {
    if (x < 0 || y < 0 || x > 1080 || y > 2280)
        throw std::runtime_error("tap-at outside the 1080x2280 screen");
    // Scripts read positions off screenshots (origin top-left); the UI measures from the bottom.
    _app.GetPointer().TapAt(Vec2{x, 2280.0f - y});
    _app.RunFrame();
}

void HeadlessDriver::DumpTree() const {
    auto& scenes = _app.GetScenes();
    for (const auto& child : scenes.SceneRoot().Children())
        if (!child->IsDestroyed()) DumpNode(_out, *child);
    for (const auto& child : scenes.PersistentRoot().Children())
        if (!child->IsDestroyed()) DumpNode(_out, *child);
}

void HeadlessDriver::RunLine(const std::string& raw) {
    std::string line = raw;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) return;
    const auto space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    const auto needArg = [&](const char* what) {
        if (rest.empty()) throw std::runtime_error(command + " needs " + what);
    };

    if (command == "frames") {
        needArg("a frame count");
        const double n = ParseNumber(rest, "frames");
        if (n < 0 || n != std::floor(n)) throw std::runtime_error("frames needs a whole number >= 0");
        RunFrames(static_cast<long long>(n));
    } else if (command == "wait") {
        needArg("seconds");
        WaitGame(ParseNumber(rest, "wait"));
    } else if (command == "wait-real") {
        needArg("seconds");
        WaitReal(ParseNumber(rest, "wait-real"));
    } else if (command == "tap") {
        needArg("a node path");
        Tap(rest);
    } else if (command == "tap-at") {
        const auto words = SplitWords(rest);
        if (words.size() != 2) throw std::runtime_error("tap-at needs X and Y");
        TapAt(static_cast<float>(ParseNumber(words[0], "X")), static_cast<float>(ParseNumber(words[1], "Y")));
    } else if (command == "clock") {
        needArg("seconds");
        _app.GetWallClock().Shift(ParseNumber(rest, "clock"));
    } else if (command == "pause") {
        _app.Pause();
    } else if (command == "resume") {
        _app.Resume();
    } else if (command == "quit") {
        _app.RequestQuit();
        _quit = true;
    } else if (command == "screenshot") {
        needArg("a file");
        _app.SaveScreenshot(rest);
    } else if (command == "expect-scene") {
        needArg("a scene name");
        const auto& active = _app.GetScenes().ActiveSceneName();
        if (active != rest)
            throw std::runtime_error("expected scene \"" + rest + "\" but \"" + active + "\" is active");
    } else if (command == "dump-tree") {
        DumpTree();
    } else if (const auto added = _commands.find(command); added != _commands.end()) {
        added->second(rest);
    } else {
        throw std::runtime_error("unknown command \"" + command + "\"");
    }
}

void HeadlessDriver::AddCommand(const std::string& name, CommandHandler handler) {
    static const char* const builtIn[] = {"frames", "wait",       "wait-real",    "tap",
                                          "tap-at", "clock",      "pause",        "resume",
                                          "quit",   "screenshot", "expect-scene", "dump-tree"};
    for (const char* b : builtIn)
        if (name == b) throw std::invalid_argument("headless command \"" + name + "\" is built in");
    if (!handler) throw std::invalid_argument("headless command \"" + name + "\" has no handler");
    _commands[name] = std::move(handler);
}

HeadlessDriver::Result HeadlessDriver::RunScript(std::istream& script) {
    Result result;
    std::string line;
    while (std::getline(script, line)) {
        ++result.line;
        try {
            RunLine(line);
        } catch (const std::exception& e) {
            result.ok = false;
            result.error = e.what();
            _out.flush();
            return result;
        }
        if (_quit) break;
    }
    result.quit = _quit;
    return result;
}

} // namespace Engine
