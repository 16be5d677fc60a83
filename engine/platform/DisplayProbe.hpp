#pragma once
#include <optional>
#include <string>

namespace Engine {

// Whether a window run can show anything: SDL quietly falls back to its offscreen or dummy
// driver where there is no display, and the game would then run unseen.
class DisplayProbe {
public:
    static constexpr const char* NoDisplayMessage = "no display: use --headless, or run under xvfb-run";

    // Nothing when a real video driver starts, which is then left started for the window; otherwise
    // why not (the driver's name or SDL's error).
    static std::optional<std::string> WhyNoDisplay();
    // With video started: why its driver shows nothing (none, offscreen or dummy), if it does not.
    static std::optional<std::string> WhyUnseen();
    // True for the drivers that draw nowhere.
    static bool IsInvisibleDriver(const std::string& driver);
};

} // namespace Engine
