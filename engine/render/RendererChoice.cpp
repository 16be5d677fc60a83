/*
 * Collects facts from the environment and the window's display, then picks the accelerated or
 * software renderer from them. Decide depends on nothing but its argument, so it can be exercised
 * with made-up facts and no window.
 */
#include "render/RendererChoice.hpp"
#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdlib>
#ifdef BRIMHOLD_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace Engine {

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Mesa renders in hardware through DRI2/DRI3 and NVIDIA's driver through its own extension; an X
// server offering none of them leaves GL to the CPU.
std::optional<bool> XDirectRendering([[maybe_unused]] SDL_Window* window) {
#ifdef BRIMHOLD_HAVE_X11
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    }
    return false;
#else
    return std::nullopt;
#endif
}

} // namespace

RendererChoice::EKind RendererChoice::Decide(const Facts& facts) {
    // Any name other than exactly "software" means accelerated, even when GL is forced to
    // software.
    if (facts.driverHint) return *facts.driverHint == "software" ? EKind::Software : EKind::Accelerated;
    if (facts.glForcedToSoftware) return EKind::Software;
    // An empty optional is not equal to false, so a display that could not be asked gets the
    // accelerated renderer.
    return facts.directRendering == false ? EKind::Software : EKind::Accelerated;
}

RendererChoice::Facts RendererChoice::Gather(SDL_Window* window) {
    Facts facts;
    facts.driverHint = Env("SDL_RENDER_DRIVER");
    const auto forced = Env("LIBGL_ALWAYS_SOFTWARE");
    facts.glForcedToSoftware = forced && *forced != "0" && *forced != "false";
    facts.directRendering = XDirectRendering(window);
    return facts;
}

const char* RendererChoice::Name(EKind kind) { return kind == EKind::Software ? "software" : "accelerated"; }

} // namespace Engine
