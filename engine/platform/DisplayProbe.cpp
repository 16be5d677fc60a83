#include "platform/DisplayProbe.hpp"
#include <SDL2/SDL.h>

namespace Engine {

bool DisplayProbe::IsInvisibleDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

std::optional<std::string> DisplayProbe::WhyUnseen() {
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string driver = name ? name : "";
    if (driver.empty() || IsInvisibleDriver(driver)) return "the video driver is \"" + driver + "\"";
    return std::nullopt;
}

std::optional<std::string> DisplayProbe::WhyNoDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("video does not start: ") + SDL_GetError();
    if (auto why = WhyUnseen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return why;
    }
    // Kept started: SDL counts starts, so the window opens on this very driver. Started again, it
    // could meet a display that fails to answer that once and fall back to drawing nowhere.
    return std::nullopt;
}

} // namespace Engine
