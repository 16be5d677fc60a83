#include "headless/Monkey.hpp"
#include "app/Application.hpp"
#include "platform/Log.hpp"
#include "render/Camera2D.hpp"
#include "render/InputEvent.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "ui/Canvas.hpp"
#include "ui/CanvasWalker.hpp"
#include "ui/Graphic.hpp"
#include "ui/IPointerHandler.hpp"
#include "ui/LayoutGroup.hpp"
#include "ui/PointerRouter.hpp"
#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

constexpr Rect kScreen{0.0f, 0.0f, 1080.0f, 2280.0f};
constexpr std::size_t kRecentActions = 16;

// Out of 1000 draws per action; the rest taps a target.
constexpr long long kClockMove = 20;
constexpr long long kFieldTap = 60;
constexpr long long kPause = 65;
constexpr long long kLongIdle = 115;

// How far a clock move goes: past the idle reward's first claim, its cap, a day; and once in a while
// back, as a player resetting the phone's clock would.
constexpr double kClockSteps[] = {61.0, 301.0, 3'600.0, 14'460.0, 86'400.0, -3'600.0};

const Component* HandlerOf(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        for (const auto& c : n->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<const IPointerHandler*>(c.get())) return c.get();
    return nullptr;
}

// Where a finger may aim on what is visible of a graphic: its centre first, then a grid over it, so
// a backdrop whose centre a panel covers can still be reached beside the panel.
std::vector<Vec2> AimPoints(const Rect& rect, const std::optional<Rect>& clip) {
    auto visible = Rect::Intersect(rect, kScreen);
    if (visible && clip) visible = Rect::Intersect(*visible, *clip);
    if (!visible) return {};
    std::vector<Vec2> points{visible->Center()};
    constexpr float kGrid[] = {0.05f, 0.5f, 0.95f};
    for (const float fy : kGrid)
        for (const float fx : kGrid)
            if (fx != 0.5f || fy != 0.5f)
                points.push_back({visible->x + visible->width * fx, visible->y + visible->height * fy});
    return points;
}

std::string Describe(const Vec2& p) {
    std::ostringstream out;
    // Scripts and screenshots measure from the top-left corner.
    out << "(" << p.x << ", " << kScreen.height - p.y << ")";
    return out.str();
}

} // namespace

Monkey::Monkey(Application& app, std::ostream& out) : _app(app), _out(out) {}

std::uint64_t Monkey::Next() {
    // splitmix64: the same numbers on every platform and standard library.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

long long Monkey::Below(long long n) {
    return static_cast<long long>(Next() % static_cast<std::uint64_t>(n));
}

std::vector<Monkey::Target> Monkey::Targets(SceneManager& scenes) {
    LayoutGroup::ApplyAll(scenes);
    const Camera2D* camera = Camera2D::Main(scenes);
    // Every graphic that can catch a press, bottom to top: canvases in drawing order, and inside each
    // the drawing order, so the last one containing a point is the one a press there hits (as
    // UiRaycaster decides, without walking the whole tree again for each point tried).
    struct Catcher {
        Node* node;
        const Component* handler;
        Rect rect;
        std::optional<Rect> clip;
        bool interactable;
        bool Contains(Vec2 p) const { return CanvasWalker::Inside(rect, clip, p); }
    };
    std::vector<Catcher> catchers;
    std::vector<Canvas*> canvases;
    Canvas::CollectLive(scenes, canvases);
    for (Canvas* canvas : canvases) {
        const auto space = canvas->Space(camera);
        if (!space) continue;
        CanvasWalker::Walk(*canvas, *space, [&](const CanvasWalker::Visit& v) {
            if (!v.CatchesPresses()) return;
            catchers.push_back({&v.node, HandlerOf(&v.node), v.rect, v.clip, v.interactable});
        });
    }
    // Covered where a press does not reach this very handler.
    const auto reaches = [&catchers](std::size_t index, Vec2 p) {
        for (std::size_t above = catchers.size(); above-- > index + 1;) {
            if (!catchers[above].Contains(p)) continue;
            return catchers[above].interactable && catchers[above].handler == catchers[index].handler;
        }
        return true;
    };
    std::vector<Target> targets;
    std::vector<const Component*> seen;
    for (std::size_t i = 0; i < catchers.size(); ++i) {
        const Catcher& c = catchers[i];
        if (!c.handler || !c.interactable || std::find(seen.begin(), seen.end(), c.handler) != seen.end())
            continue;
        const auto points = AimPoints(c.rect, c.clip);
        const auto at = std::find_if(points.begin(), points.end(), [&](Vec2 p) { return reaches(i, p); });
        if (at == points.end()) continue;
        seen.push_back(c.handler);
        targets.push_back({c.node, *at});
    }
    return targets;
}

Monkey::Report Monkey::Run(long long frames, std::uint64_t seed) {
    _state = seed;
    _frame = 0;
    _budget = frames;
    _recent.clear();
    _tapped.clear();
    _errorsAtStart = Log::ErrorCount();
    _errorReported = false;
    Report report;
    while (_frame < _budget) {
        Act(report);
        CheckAfterAction();
    }
    std::sort(_tapped.begin(), _tapped.end());
    report.distinctNodes =
        static_cast<std::size_t>(std::unique(_tapped.begin(), _tapped.end()) - _tapped.begin());
    report.frames = _frame;
    _out << "monkey: " << report.frames << " frames, " << report.taps << " taps on " << report.distinctNodes
         << " nodes, " << report.fieldTaps << " field taps, " << report.clockMoves << " clock moves, "
         << report.pauses << " pauses" << std::endl;
    return report;
}

void Monkey::Act(Report& report) {
    const long long draw = Below(1000);
    if (draw < kClockMove) {
        MoveClock();
        ++report.clockMoves;
        Idle(1 + Below(30));
    } else if (draw < kFieldTap) {
        const Vec2 at{static_cast<float>(Below(1080)) + 0.5f, static_cast<float>(Below(2280)) + 0.5f};
        // A random point may land on what the script keeps the monkey away from.
        if (const Node* hit = PointerRouter::Raycast(at, _app.GetScenes()); hit && Avoided(*hit)) {
            Note("keep off " + hit->Path() + " at " + Describe(at));
            return;
        }
        Note("tap the field at " + Describe(at));
        TapPoint(at);
        ++report.fieldTaps;
    } else if (draw < kPause) {
        Note("pause and resume");
        _app.Pause();
        Idle(1 + Below(10));
        _app.Resume(); // even when the budget ran out while paused
        ++report.pauses;
        Idle(1);
    } else if (draw < kLongIdle) {
        const long long frames = 120 + Below(480);
        Note("watch " + std::to_string(frames) + " frames");
        Idle(frames);
    } else {
        auto targets = Targets(_app.GetScenes());
        std::erase_if(targets, [this](const Target& t) { return Avoided(*t.node); });
        if (targets.empty()) {
            Note("nothing to tap");
            Idle(30);
            return;
        }
        const Target target =
            targets[static_cast<std::size_t>(Below(static_cast<long long>(targets.size())))];
        const std::string path = target.node->Path();
        Note("tap " + path);
        _tapped.push_back(path);
        TapTarget(target);
        ++report.taps;
    }
    // A finger rests a moment between taps, long enough for most tweens to start or end.
    Idle(Below(25));
}

void Monkey::TapTarget(const Target& target) { TapPoint(target.at); }

void Monkey::TapPoint(Vec2 at) {
    // Press and release in frames of their own; a tap is finished even past the frame budget.
    for (const auto type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
        _app.InjectEvent(InputEvent::Pointer(type, at));
        if (_app.IsQuitting()) return;
        _app.RunFrame();
        ++_frame;
    }
}

void Monkey::MoveClock() {
    const double seconds = kClockSteps[Below(static_cast<long long>(std::size(kClockSteps)))];
    std::ostringstream text;
    text << "clock " << seconds;
    Note(text.str());
    _app.GetWallClock().Shift(seconds);
}

void Monkey::Idle(long long frames) {
    for (long long i = 0; i < frames && _frame < _budget && !_app.IsQuitting(); ++i) {
        _app.RunFrame();
        ++_frame;
    }
}

void Monkey::Note(std::string action) {
    action = "frame " + std::to_string(_frame) + ": " + action;
    if (_verbose) _out << "monkey " << action << std::endl; // flushed: a crash must not lose the trail
    _recent.push_back(std::move(action));
    if (_recent.size() > kRecentActions) _recent.pop_front();
}

void Monkey::CheckAfterAction() {
    if (_app.IsQuitting()) Fail("the game quit");
    if (!_errorReported && Log::ErrorCount() > _errorsAtStart) {
        _errorReported = true;
        _out << "monkey: an error was logged by frame " << _frame << ": " << Log::LastError()
             << "\nmonkey: the last actions:\n";
        for (const auto& action : _recent) _out << "  " << action << "\n";
        _out.flush();
    }
    for (const auto& check : _checks)
        if (const auto failure = check()) Fail(*failure);
}

void Monkey::Fail(const std::string& why) const {
    std::string message = "monkey: " + why + " by frame " + std::to_string(_frame) + "; the last actions:";
    for (const auto& action : _recent) message += "\n  " + action;
    throw std::runtime_error(message);
}

bool Monkey::Avoided(const Node& node) const {
    const std::string path = node.Path();
    return std::any_of(_avoid.begin(), _avoid.end(), [&path](const std::string& avoid) {
        return path == avoid || (path.size() > avoid.size() && path.compare(0, avoid.size(), avoid) == 0 &&
                                 path[avoid.size()] == '/');
    });
}

} // namespace Engine
