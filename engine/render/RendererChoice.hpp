#pragma once
#include <optional>
#include <string>

struct SDL_Window;

namespace Engine {

// Which SDL renderer a window gets. Where the display can only run OpenGL on the CPU (an X server
// without direct rendering, such as Xvfb, or Mesa forced to software), SDL's own software renderer
// draws the same frame without loading the GL driver's LLVM code and its copy of every texture:
// about half the window's memory.
class RendererChoice {
public:
    enum class EKind { Accelerated, Software };

    struct Facts {
        std::optional<std::string> driverHint; // SDL_RENDER_DRIVER, when the user set one
        bool glForcedToSoftware = false;       // LIBGL_ALWAYS_SOFTWARE set and not "0"
        std::optional<bool> directRendering;   // nothing when the display cannot be asked
    };

    // A driver the user named wins; otherwise software only where GL would be software anyway.
    static EKind Decide(const Facts& facts);
    // The facts of the process environment and the window's display.
    static Facts Gather(SDL_Window* window);
    static const char* Name(EKind kind);
};

} // namespace Engine
