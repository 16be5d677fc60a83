/*
 * Turns text commands into actions on the running application. RunScript reads and counts lines,
 * RunLine splits each into a command and its arguments and picks the branch or added handler for
 * it, and a failure travels back as an exception that RunScript turns into a Result. Game progress
 * comes from the commands that run frames: frames, the waits, the taps and the monkey. Commands
 * such as clock and pause run none here, so a script follows them with one that does before it
 * checks the outcome.
 */
#include "headless/HeadlessDriver.hpp"
#include "app/Application.hpp"
#include "app/WallClock.hpp"
#include "platform/Log.hpp"
#include "ui/Label.hpp"
#include "ui/PointerRouter.hpp"
#include "ui/RectTransform.hpp"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

// Strips blanks, tabs and line ends from both ends, including the carriage return that getline
// leaves on scripts with Windows line ends. Text of nothing but these gives an empty string.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// Plain decimal text only: an optional sign, digits, an optional fraction and exponent. Hex,
// "inf", "nan" and trailing junk are refused, so a typo cannot become a different number.
double ParseNumber(const std::string& text, const char* what) {
    // regex_match must cover the whole text, so "5.", ".5" and "1e3" pass while "5s" and an empty
    // string fail.
    static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    double value = 0.0;
    bool ok = std::regex_match(text, decimal);
    if (ok) {
        errno = 0;
        value = std::strtod(text.c_str(), nullptr);
        // The pattern limits the form, not the size: "1e400" matches it but overflows a double,
        // and is refused here.
        ok = errno != ERANGE && std::isfinite(value);
    }
    if (!ok)
        throw std::runtime_error(std::string("expected a decimal number for ") + what + ", got \"" + text +
                                 "\"");
    return value;
}

// A frame count: digits only, at most the cap of one command.
long long ParseFrames(const std::string& text) {
    static const std::regex digits(R"(\+?\d+)");
    if (!std::regex_match(text, digits))
        throw std::runtime_error("frames needs a whole number >= 0 in decimal digits, got \"" + text + "\"");
    const std::string body = text.front() == '+' ? text.substr(1) : text;
    const auto cap = std::to_string(HeadlessDriver::MaxFramesPerWait);
    const auto first = body.find_first_not_of('0');
    // Without leading zeros, a longer string of digits is a larger number, and strings of equal
    // length compare as their numbers do. With the cap 10000000, "0012" becomes "12" and passes,
    // while "10000001" has the same length but sorts after it and is refused. The check comes
    // before stoll, so a very long input gets the message below instead of an out-of-range
    // exception.
    const std::string trimmed = first == std::string::npos ? "0" : body.substr(first);
    if (trimmed.size() > cap.size() || (trimmed.size() == cap.size() && trimmed > cap))
        throw std::runtime_error("frames " + text + " is more than one command may run (" + cap + ")");
    return std::stoll(trimmed);
}

std::vector<std::string> SplitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Prints a node before its children, depth first. Inactive nodes are listed and marked, while a
// destroyed child is left out together with everything under it.
void DumpNode(std::ostream& out, const Node& node) {
    out << node.Path() << (node.ActiveInHierarchy() ? " [active]" : " [inactive]") << "\n";
    for (const auto& child : node.Children())
        if (!child->IsDestroyed()) DumpNode(out, *child);
}

} // namespace

// Keeps references only, and hands the same two to the monkey, so the application and the stream
// must outlive the driver.
HeadlessDriver::HeadlessDriver(Application& app, std::ostream& out)
    : _app(app), _out(out), _monkey(app, out) {}

// Stops early without an error once the application is quitting; a count of 0 runs nothing.
void HeadlessDriver::RunFrames(long long frames) {
    for (long long i = 0; i < frames && !_app.IsQuitting(); ++i) _app.RunFrame();
}

// Catches an impossible wait before any frame runs. At 0.02 s a frame, for example, 10,000,000
// frames cover 200,000 s, and a longer wait is refused. A perFrame of 0 skips the length check, as
// no length could be worked out from it; WaitGame's own frame count then ends the wait.
void HeadlessDriver::CheckWait(const char* command, double seconds, double perFrame) const {
    if (seconds < 0) throw std::runtime_error(std::string(command) + " needs seconds >= 0");
    const double longest = static_cast<double>(MaxFramesPerWait) * perFrame;
    if (perFrame > 0 && seconds > longest)
        throw std::runtime_error(std::string(command) + " " + std::to_string(seconds) +
                                 " s is longer than one wait may run (" + std::to_string(MaxFramesPerWait) +
                                 " frames, " + std::to_string(longest) + " s); split it into shorter waits");
}

void HeadlessDriver::WaitGame(double seconds) {
    // Game time is measured in scaled frames: half the time scale means twice as many frames for
    // the same seconds, so the cap covers half as much.
    CheckWait("wait", seconds, _app.Config().headlessFrameStep * _app.GetClocks().timeScale);
    if (_app.IsPaused() && seconds > 0)
        throw std::runtime_error("game time does not pass while paused (use wait-real)");
    // A fixed target on the clock makes the wait end on the first frame that reaches it, so it may
    // overshoot by part of a frame. Waiting 0 seconds runs no frame and is allowed even while
    // paused.
    const double target = _app.GetClocks().time + seconds;
    for (long long i = 0; _app.GetClocks().time < target && !_app.IsQuitting(); ++i) {
        // The time scale can change or the game can pause during the wait, after the checks above
        // have passed, so the loop counts its frames too.
        if (i >= MaxFramesPerWait) throw std::runtime_error("game time does not advance (time scale 0?)");
        _app.RunFrame();
    }
}

// Follows the unscaled clock, so it also works while the game is paused.
void HeadlessDriver::WaitReal(double seconds) {
    CheckWait("wait-real", seconds, _app.Config().headlessFrameStep);
    const double target = _app.GetClocks().realtimeSinceStartup + seconds;
    for (long long i = 0; _app.GetClocks().realtimeSinceStartup < target && !_app.IsQuitting(); ++i) {
        if (i >= MaxFramesPerWait) throw std::runtime_error("real time does not advance");
        _app.RunFrame();
    }
}

void HeadlessDriver::WaitUntil(const std::function<bool()>& condition, double seconds,
                               const std::string& what) {
    CheckWait("wait-for", seconds, _app.Config().headlessFrameStep);
    const double deadline = _app.GetClocks().realtimeSinceStartup + seconds;
    // The condition is tested before the quit and the deadline, so one that already holds costs no
    // frame, and one that comes true on the very last frame still counts. Quitting is an error
    // here, unlike in WaitGame and WaitReal, because the awaited state was not reached.
    while (!condition()) {
        if (_app.IsQuitting()) throw std::runtime_error("the game quit while waiting for " + what);
        if (_app.GetClocks().realtimeSinceStartup >= deadline)
            throw std::runtime_error("timed out after " + std::to_string(static_cast<long long>(seconds)) +
                                     " s waiting for " + what);
        _app.RunFrame();
    }
}

namespace {

// Walks up the parents. A node counts as within itself, and a null node is within nothing.
bool IsWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->Parent())
        if (node == ancestor) return true;
    return false;
}

} // namespace

void HeadlessDriver::Tap(const std::string& path) {
    Node* node = _app.GetScenes().FindByPath(path);
    if (!node) throw std::runtime_error("no node at \"" + path + "\"");
    if (!node->ActiveInHierarchy()) throw std::runtime_error("node \"" + path + "\" is hidden");
    // A finger lands on the node's centre and is caught by whatever is on top there.
    const Vec2 at = RectTransform::FrameOf(*node).rect.Center();
    Node* hit = PointerRouter::Raycast(at, _app.GetScenes());
    if (!hit) throw std::runtime_error("nothing at the centre of \"" + path + "\" takes a tap");
    // A hit on a descendant or an ancestor is accepted: a press aimed at a button may land on the
    // picture inside it, and one aimed at a caption may be caught by the button around it. A hit
    // on a sibling or another screen means the node is covered.
    if (!IsWithin(hit, node) && !IsWithin(node, hit))
        throw std::runtime_error("node \"" + path + "\" is covered by \"" + hit->Path() + "\"");
    // Press and release in frames of their own, as a finger's are.
    _app.InjectEvent(InputEvent::Pointer(InputEvent::Type::PointerDown, at));
    _app.RunFrame();
    _app.InjectEvent(InputEvent::Pointer(InputEvent::Type::PointerUp, at));
    _app.RunFrame();
}

// Takes a raw point, edges included, and does not check what lies there. A y of 280 from the top
// becomes 2000 from the bottom.
void HeadlessDriver::TapAt(float x, float y) {
    if (x < 0 || y < 0 || x > 1080 || y > 2280)
        throw std::runtime_error("tap-at outside the 1080x2280 screen");
    // Scripts read positions off screenshots (origin top-left); the UI measures from the bottom.
    _app.GetPointer().TapAt(Vec2{x, 2280.0f - y});
    _app.RunFrame();
}

void HeadlessDriver::ShiftClock(double seconds) {
    // Checked in seconds before any tick sum is formed: the clock must stay within years 1 to 9999.
    constexpr double kMaxTicks = 3'155'378'975'999'999'999.0;
    const double now = static_cast<double>(_app.GetWallClock().UtcNowTicks());
    const double target = now + seconds * static_cast<double>(WallClock::TicksPerSecond);
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    if (!(target >= 0.0 && target <= kMaxTicks))
        throw std::runtime_error("clock " + std::to_string(seconds) +
                                 " s would move the clock outside the years 1 to 9999");
    _app.GetWallClock().Shift(seconds);
}

void HeadlessDriver::SaveScreenshot(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (file.empty() || fs::is_directory(file, ec))
        throw std::runtime_error("screenshot: \"" + file.string() + "\" is not a file name");
    // Only the file's own folder may be made; a typo must not plant a tree of folders elsewhere.
    const fs::path parent = file.parent_path();
    // A bare "shot.png" has no parent and needs no folder. For "out/shot.png" the folder "out" may
    // be created, while "a/b/shot.png" needs "a" to exist already.
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        const fs::path grand = parent.parent_path();
        if (!grand.empty() && !fs::is_directory(grand, ec))
            throw std::runtime_error("screenshot: the folder \"" + grand.string() + "\" does not exist");
        // create_directory also returns false when the folder already exists, so the second look
        // accepts one that something else made in the meantime.
        if (!fs::create_directory(parent, ec) && !fs::is_directory(parent))
            throw std::runtime_error("screenshot: cannot create the folder \"" + parent.string() +
                                     "\": " + ec.message());
    }
    _app.SaveScreenshot(file);
}

// Lists the scene's nodes, then the persistent ones, then the added sections in the order they
// were added. The two roots themselves are not printed.
void HeadlessDriver::DumpTree() const {
    auto& scenes = _app.GetScenes();
    for (const auto& child : scenes.SceneRoot().Children())
        if (!child->IsDestroyed()) DumpNode(_out, *child);
    for (const auto& child : scenes.PersistentRoot().Children())
        if (!child->IsDestroyed()) DumpNode(_out, *child);
    for (const auto& section : _dumpSections) section(_out);
}

void HeadlessDriver::RunLine(const std::string& raw) {
    std::string line = raw;
    // A '#' cuts the line wherever it stands, so no argument can contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) return;
    const auto space = line.find_first_of(" \t");
    // With no blank in the line, space is npos and substr takes the whole line as the command.
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    const auto needArg = [&](const char* what) {
        if (rest.empty()) throw std::runtime_error(command + " needs " + what);
    };

    if (command == "frames") {
        needArg("a frame count");
        RunFrames(ParseFrames(rest));
    } else if (command == "wait") {
        needArg("seconds");
        WaitGame(ParseNumber(rest, "wait"));
    } else if (command == "wait-real") {
        needArg("seconds");
        WaitReal(ParseNumber(rest, "wait-real"));
    } else if (command == "tap") {
        needArg("a node path");
        Tap(rest);
    } else if (command == "expect-text") {
        const auto space = rest.find_first_of(" \t");
        if (space == std::string::npos) throw std::runtime_error("expect-text needs a node path and a text");
        // The first blank ends the path, so a path with spaces cannot be given here, though tap
        // and expect-node take the whole rest as one. Blanks inside the expected text are kept.
        const std::string path = rest.substr(0, space);
        const std::string text = Trim(rest.substr(space));
        const Node* node = _app.GetScenes().FindByPath(path);
        const auto* label = node ? node->GetComponent<Label>() : nullptr;
        if (!label) throw std::runtime_error("node \"" + path + "\" shows no text");
        if (label->Text() != text)
            throw std::runtime_error("node \"" + path + "\" shows \"" + label->Text() + "\", not \"" + text +
                                     "\"");
    } else if (command == "tap-if") {
        needArg("a node path");
        // Scripts that meet screens which may or may not be up (a confirmation, say) tap only what shows.
        const Node* node = _app.GetScenes().FindByPath(rest);
        if (node && node->ActiveInHierarchy()) Tap(rest);
    } else if (command == "tap-at") {
        const auto words = SplitWords(rest);
        if (words.size() != 2) throw std::runtime_error("tap-at needs X and Y");
        TapAt(static_cast<float>(ParseNumber(words[0], "X")), static_cast<float>(ParseNumber(words[1], "Y")));
    } else if (command == "clock") {
        needArg("seconds");
        ShiftClock(ParseNumber(rest, "clock"));
    } else if (command == "pause") {
        _app.Pause();
    } else if (command == "resume") {
        _app.Resume();
    } else if (command == "quit") {
        _app.RequestQuit();
        // The driver keeps its own flag so that RunScript stops reading at this line.
        _quit = true;
    } else if (command == "screenshot") {
        needArg("a file");
        SaveScreenshot(rest);
    } else if (command == "expect-scene") {
        needArg("a scene name");
        const auto& active = _app.GetScenes().ActiveSceneName();
        if (active != rest)
            throw std::runtime_error("expected scene \"" + rest + "\" but \"" + active + "\" is active");
    } else if (command == "dump-tree") {
        DumpTree();
    } else if (command == "step") {
        needArg("a description");
        // The number continues across scripts run by the same driver, and endl flushes so the last
        // step reached is visible even if the game then crashes.
        _out << "step " << ++_steps << ": " << rest << std::endl;
    } else if (command == "wait-for") {
        const auto words = SplitWords(rest);
        if (words.size() != 2) throw std::runtime_error("wait-for needs a node path and seconds");
        auto& scenes = _app.GetScenes();
        const std::string path = words[0];
        WaitUntil(
            [&scenes, &path] {
                // Looked up afresh before each frame, since the node may be created, replaced or
                // destroyed while waiting.
                const Node* node = scenes.FindByPath(path);
                return node && node->ActiveInHierarchy();
            },
            ParseNumber(words[1], "wait-for"), "node \"" + path + "\"");
    } else if (command == "expect-node" || command == "expect-no-node") {
        needArg("a node path");
        const Node* node = _app.GetScenes().FindByPath(rest);
        const bool shown = node && node->ActiveInHierarchy();
        // A node that does not exist counts as not shown. The branch fails when the state differs
        // from the one asked for: a shown node fails expect-no-node, a missing or hidden one fails
        // expect-node.
        if (shown != (command == "expect-node"))
            throw std::runtime_error("node \"" + rest + (shown ? "\" is shown" : "\" is not shown"));
    } else if (command == "monkey") {
        const auto words = SplitWords(rest);
        if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "verbose"))
            throw std::runtime_error("monkey needs frames and a seed (and optionally \"verbose\")");
        const long long frames = ParseFrames(words[0]);
        // Nineteen digits at most keep the seed within 64 bits: the largest, 9999999999999999999,
        // is below 18446744073709551615, so stoull cannot overflow.
        static const std::regex digits(R"(\d{1,19})");
        if (!std::regex_match(words[1], digits))
            throw std::runtime_error("monkey needs a seed in decimal digits, got \"" + words[1] + "\"");
        // Set on each run, so "verbose" does not carry over to the next monkey line.
        _monkey.SetVerbose(words.size() == 3);
        _monkey.Run(frames, std::stoull(words[1]));
    } else if (command == "monkey-avoid") {
        needArg("a node path");
        _monkey.Avoid(rest);
    } else if (command == "expect-no-error") {
        if (const auto errors = Log::ErrorCount(); errors > 0)
            throw std::runtime_error(std::to_string(errors) + " error line" + (errors == 1 ? "" : "s") +
                                     " logged, the last: " + Log::LastError());
    } else if (const auto added = _commands.find(command); added != _commands.end()) {
        // The handler gets the trimmed rest, which may be empty, and must check its own arguments.
        added->second(rest);
    } else {
        throw std::runtime_error("unknown command \"" + command + "\"");
    }
}

void HeadlessDriver::AddCommand(const std::string& name, CommandHandler handler) {
    static const char* const builtIn[] = {
        "frames",      "wait",           "wait-real",  "tap",          "tap-at",         "clock", "pause",
        "resume",      "quit",           "screenshot", "expect-scene", "dump-tree",      "step",  "wait-for",
        "expect-node", "expect-no-node", "monkey",     "monkey-avoid", "expect-no-error"};
    for (const char* b : builtIn)
        if (name == b) throw std::invalid_argument("headless command \"" + name + "\" is built in");
    // An empty function is refused at registration, before a script line could call it.
    if (!handler) throw std::invalid_argument("headless command \"" + name + "\" has no handler");
    // Adding a name again replaces its earlier handler.
    _commands[name] = std::move(handler);
}

HeadlessDriver::Result HeadlessDriver::RunScript(std::istream& script) {
    Result result;
    std::string line;
    while (std::getline(script, line)) {
        // Counted before the line runs, blank and comment lines included, so on failure the number
        // matches the script as an editor shows it. On success it is the last line read.
        ++result.line;
        try {
            RunLine(line);
        } catch (const std::exception& e) {
            // Whatever standard exception a command throws ends the script here, and the lines
            // after it are not read.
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
