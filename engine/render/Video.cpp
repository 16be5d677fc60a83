/*
 * Opens an SDL output, either a resizable window or an in-memory surface, and runs frames and
 * input through it. Render picks a target, draws the world and then the UI through one
 * DrawContext, and in a window leaves the result in a texture. Present copies that texture into
 * the window, so the frame can also be shown again or read back for a screenshot. Pointer input
 * goes back through the same letterbox that places the frame.
 */
#include "render/Video.hpp"
#include "platform/DisplayProbe.hpp"
#include "platform/Log.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "render/Font.hpp"
#include "render/Letterbox.hpp"
#include "render/ReferenceFrame.hpp"
#include "render/Renderer2D.hpp"
#include "render/RendererChoice.hpp"
#include "scene/SceneManager.hpp"
#include "ui/UiRenderPass.hpp"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {

constexpr int kMaxEdge = 16384;

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxEdge || height > kMaxEdge)
        throw std::invalid_argument("Video size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxEdge));
}

// A missing font does not stop the program: the reason is logged and the null result travels on to
// DrawContext and HasFont.
std::unique_ptr<Font> OpenDefaultFont() {
    try {
        return std::make_unique<Font>(Font::FindDefault());
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + "; text will not be drawn");
        return nullptr;
    }
}

// One world renderer in drawing order: layer, order in layer, then tree order (the sort is stable).
struct DrawEntry {
    int layer;
    int order;
    std::uint32_t index;
    Renderer2D* renderer;
    // Entry (layer 0, order 5) goes before (layer 1, order 0) because the layer decides first. The
    // index is unique within a frame, so no two entries tie and the result does not depend on the
    // sort algorithm.
    bool operator<(const DrawEntry& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return index < o.index;
    }
};

// The lists are kept from frame to frame, so a warm draw allocates nothing for them.
struct WorldLists {
    std::vector<Renderer2D*> found;
    std::vector<DrawEntry> order;
};

void DrawWorld(DrawContext& context, SceneManager& scenes, const Camera2D& camera, WorldLists& lists) {
    auto& found = lists.found;
    found.clear();
    scenes.SceneRoot().GetComponentsInChildren(found);
    scenes.PersistentRoot().GetComponentsInChildren(found);
    auto& order = lists.order;
    order.clear();
    for (auto* r : found)
        if (r->IsActiveAndEnabled())
            order.push_back(
                {r->SortingLayer(), r->OrderInLayer(), static_cast<std::uint32_t>(order.size()), r});
    // std::sort with the tree index as the last key: std::stable_sort would allocate a buffer.
    std::sort(order.begin(), order.end());
    for (const auto& entry : order) {
        // Caught per entry, so one renderer that throws loses its own picture and the rest of the
        // frame is still drawn.
        try {
            entry.renderer->Draw(context, camera);
        } catch (const std::exception& e) {
            Log::Error("Drawing \"" + entry.renderer->GetNode().Path() + "\": " + e.what());
        }
    }
}

// Both ends are included, so a clamped x can equal size.x, a value OnFrame counts as outside.
Vec2 Clamp(Vec2 p, Vec2 size) { return {std::clamp(p.x, 0.0f, size.x), std::clamp(p.y, 0.0f, size.y)}; }

} // namespace

struct Video::Impl {
    bool headless = true;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // headless target
    // Its pixels: zero pages from calloc, so a headless run that never draws never makes them resident.
    std::unique_ptr<void, decltype(&std::free)> surfacePixels{nullptr, &std::free};
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr; // windowed: the frame, drawn at its on-screen size
    int frameWidth = 0;
    int frameHeight = 0;
    // Refreshed by BeginTarget and read by Present, so it belongs to the last frame drawn, not to
    // the window's current size.
    SDL_Rect screenRect{}; // where the frame goes in the window
    std::unique_ptr<Font> font;
    std::unique_ptr<DrawContext> context;
    WorldLists world;
    bool rendered = false;
    bool minimised = false;
    // A left press began on the frame and has not been released; moves and the release then count
    // even off the frame.
    bool pointerDown = false;

    // A factory can throw halfway, so each raw handle is tested before it is released. The order
    // runs from dependents to what they depend on.
    ~Impl() {
        context.reset(); // textures go before their renderer
        font.reset();
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        // The surface only borrows this buffer, so the buffer must outlive it.
        surfacePixels.reset();
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void CreateWindowRenderer(RendererChoice::EKind kind) {
        if (kind == RendererChoice::EKind::Accelerated) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer)
                Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                             "); drawing in software");
        }
        if (!renderer) {
            // Without this SDL backs the window surface with a GL texture, which loads the GL driver anyway.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?") + " (" +
                  RendererChoice::Name(kind) + " chosen)");
    }

    void Finish() {
        // SDL's default for fills is no blending, which would write translucent colours as if
        // opaque.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        font = OpenDefaultFont();
        context = std::make_unique<DrawContext>(renderer, font.get());
    }

    Vec2 OutputSize() const {
        int w = 0, h = 0;
        if (headless) return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Keeps the texture while the size is unchanged; otherwise the old one goes, along with its
    // picture. On failure the stored size is 0 and frame is null, so the next Render tries again.
    bool EnsureFrameTexture(int w, int h) {
        if (frame && frameWidth == w && frameHeight == h) return true;
        if (frame) SDL_DestroyTexture(frame);
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        frameWidth = frame ? w : 0;
        frameHeight = frame ? h : 0;
        if (!frame) Log::Error(std::string("Cannot make the frame texture: ") + SDL_GetError());
        return frame != nullptr;
    }

    // The target to draw on and the frame's place in it.
    std::optional<Letterbox> BeginTarget() {
        const Vec2 out = OutputSize();
        const Letterbox screen(static_cast<int>(out.x), static_cast<int>(out.y));
        if (screen.IsEmpty()) return std::nullopt;
        // The surface is already the renderer's target and includes the bars, so the letterbox
        // keeps its offsets.
        if (headless) return screen;
        if (!EnsureFrameTexture(screen.Width(), screen.Height())) return std::nullopt;
        screenRect = {screen.X(), screen.Y(), screen.Width(), screen.Height()};
        SDL_SetRenderTarget(renderer, frame);
        // The texture holds the frame alone, so drawing needs a box that fills it while the
        // offsets stay in screenRect. For a 1000x950 output and a 9:19 frame the texture is
        // 450x950.
        return Letterbox(screen.Width(), screen.Height());
    }

    // Scales window points to output pixels, then undoes the letterbox. A 450-point-wide window
    // with 900 pixels gives sx = 2, so x = 100 becomes pixel 200. The result is not clamped:
    // callers test it or clamp it.
    Vec2 WindowToReference(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const Vec2 out = OutputSize();
        // Window points and output pixels differ on high-density displays.
        const float sx = ww > 0 ? out.x / ww : 1.0f, sy = wh > 0 ? out.y / wh : 1.0f;
        const Letterbox box(static_cast<int>(out.x), static_cast<int>(out.y));
        return box.ToReference({x * sx, y * sy});
    }

    bool OnFrame(int x, int y) const {
        const Vec2 p = WindowToReference(x, y);
        return p.x >= 0 && p.y >= 0 && p.x < ReferenceFrame::Width && p.y < ReferenceFrame::Height;
    }

    void Translate(const SDL_Event& e, std::vector<InputEvent>& events) {
        using T = InputEvent::Type;
        const Vec2 ref = ReferenceFrame::Size();
        switch (e.type) {
        case SDL_QUIT: events.push_back({T::Quit, {}}); break;
        // Going to the background and minimising share one flag, so a platform that sends both
        // yields one Pause.
        case SDL_APP_WILLENTERBACKGROUND: SetMinimised(true, events); break;
        case SDL_APP_DIDENTERFOREGROUND: SetMinimised(false, events); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetMinimised(true, events);
            // minimised starts false, so the shown event of a newly opened window produces no
            // Resume.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                SetMinimised(false, events);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press on the bars leaves pointerDown false, so its release is dropped as well and
            // PointerUp never comes without a PointerDown.
            if (e.button.button != SDL_BUTTON_LEFT || !OnFrame(e.button.x, e.button.y)) break;
            pointerDown = true;
            events.push_back({T::PointerDown, WindowToReference(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !pointerDown) break;
            pointerDown = false;
            events.push_back({T::PointerUp, Clamp(WindowToReference(e.button.x, e.button.y), ref)});
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown || OnFrame(e.motion.x, e.motion.y))
                events.push_back({T::PointerMove, Clamp(WindowToReference(e.motion.x, e.motion.y), ref)});
            break;
        case SDL_KEYDOWN:
            // Repeats are skipped so that holding the key gives one Back. SDLK_AC_BACK is what
            // Android's back button sends.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                events.push_back({T::Back, {}});
            break;
        default: break;
        }
    }

    void SetMinimised(bool now, std::vector<InputEvent>& events) {
        if (minimised == now) return;
        minimised = now;
        events.push_back({now ? InputEvent::Type::Pause : InputEvent::Type::Resume, {}});
    }

    // Returns a new surface that the caller must free, or null with the reason left in
    // SDL_GetError.
    SDL_Surface* ReadFrame() {
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) return nullptr;
        // SDL reads pixels from the current target, so the texture is bound for the read and
        // unbound before the result is checked, on success and failure alike.
        SDL_SetRenderTarget(renderer, frame);
        const int result =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        SDL_SetRenderTarget(renderer, nullptr);
        if (result != 0) {
            SDL_FreeSurface(shot);
            return nullptr;
        }
        return shot;
    }
};

Video::Video(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Video::~Video() = default;

std::unique_ptr<Video> Video::CreateWindowed(std::string title, int width, int height) {
    CheckSize(width, height);
    auto impl = std::make_unique<Impl>();
    impl->headless = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot start video: ") + SDL_GetError());
    impl->videoStarted = true;
    // A window nobody can see is a failure, not a run.
    if (const auto why = DisplayProbe::WhyUnseen())
        throw std::runtime_error(std::string("Cannot open the window: ") + DisplayProbe::NoDisplayMessage +
                                 " (" + *why + ")");
    // SDL reads this hint when a texture is created, so it has to be set before the frame texture
    // exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(impl->window, 90, 190);
    impl->CreateWindowRenderer(RendererChoice::Decide(RendererChoice::Gather(impl->window)));
    impl->Finish();
    return std::unique_ptr<Video>(new Video(std::move(impl)));
}

std::unique_ptr<Video> Video::CreateHeadless(int width, int height) {
    CheckSize(width, height);
    auto impl = std::make_unique<Impl>();
    // Four bytes per ARGB8888 pixel: the default 540x1140 takes 2,462,400 bytes. The cast makes
    // the product std::size_t rather than int.
    impl->surfacePixels.reset(std::calloc(static_cast<std::size_t>(width) * height, 4));
    if (!impl->surfacePixels) throw std::runtime_error("Cannot make the headless surface: out of memory");
    impl->surface = SDL_CreateRGBSurfaceWithFormatFrom(impl->surfacePixels.get(), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface)
        throw std::runtime_error(std::string("Cannot make the headless surface: ") + SDL_GetError());
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer)
        throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    impl->Finish();
    return std::unique_ptr<Video>(new Video(std::move(impl)));
}

void Video::Render(SceneManager& scenes) {
    Impl& I = *_impl;
    const auto target = I.BeginTarget();
    if (!target) return;
    // The camera may be null: the background is then black and the world is skipped, but the UI is
    // still drawn.
    Camera2D* camera = Camera2D::Main(scenes);
    // The fill waits for the first draw, which skips it when a full-screen picture hides it.
    I.context->BeginFrame(*target, camera ? camera->BackgroundColor() : Color::Black());
    if (camera) DrawWorld(*I.context, scenes, *camera, I.world);
    UiRenderPass::Draw(*I.context, scenes, camera);
    I.context->EndFrame();
    // While a texture is bound, SDL gives its size as the renderer's output size, so OutputSize
    // would measure the frame instead of the window.
    if (!I.headless) SDL_SetRenderTarget(I.renderer, nullptr);
    I.rendered = true;
}

void Video::Present() {
    Impl& I = *_impl;
    if (I.headless) return;
    SDL_SetRenderTarget(I.renderer, nullptr);
    SDL_SetRenderDrawColor(I.renderer, 0, 0, 0, 255);
    // Clearing the whole window to black paints the bars; before the first Render this is all that
    // shows.
    SDL_RenderClear(I.renderer);
    if (I.rendered && I.frame) SDL_RenderCopy(I.renderer, I.frame, nullptr, &I.screenRect);
    SDL_RenderPresent(I.renderer);
}

void Video::SaveScreenshot(const std::filesystem::path& file) {
    Impl& I = *_impl;
    const std::string name = file.string();
    if (!I.rendered)
        throw std::runtime_error("Cannot save screenshot '" + name + "': no frame has been rendered yet");
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Headless this is the live surface, owned by Impl; in a window it is a fresh copy. That is
    // why only the second is freed below, and before the result is tested so a failed save does
    // not leak it.
    SDL_Surface* shot = I.headless ? I.surface : I.ReadFrame();
    if (!shot) throw std::runtime_error("Cannot save screenshot '" + name + "': " + SDL_GetError());
    const auto ext = file.extension().string();
    const bool jpeg = ext == ".jpg" || ext == ".jpeg" || ext == ".JPG" || ext == ".JPEG";
    const int result = jpeg ? IMG_SaveJPG(shot, name.c_str(), 92) : IMG_SavePNG(shot, name.c_str());
    if (!I.headless) SDL_FreeSurface(shot);
    if (result != 0) throw std::runtime_error("Cannot save screenshot '" + name + "': " + IMG_GetError());
}

void Video::SetVSync(bool enabled) {
    if (_impl->headless) return;
    if (SDL_RenderSetVSync(_impl->renderer, enabled ? 1 : 0) != 0)
        Log::Warning(std::string("Cannot change vertical sync: ") + SDL_GetError());
}

void Video::PollEvents(std::vector<InputEvent>& events) {
    if (_impl->headless) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) _impl->Translate(e, events);
}

Vec2 Video::ReferenceSize() { return ReferenceFrame::Size(); }
bool Video::IsHeadless() const { return _impl->headless; }
Vec2 Video::OutputSize() const { return _impl->OutputSize(); }
bool Video::HasFont() const { return _impl->font != nullptr; }
std::string Video::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_impl->renderer, &info) != 0 || !info.name) return {};
    return info.name;
}
// Finish has made the context before a factory returns, so the pointer is set for the whole life
// of a Video.
DrawContext& Video::Context() { return *_impl->context; }

} // namespace Engine
