#include "InGame/CameraResolutionAdapter.hpp"
#include "Core/@System/CameraSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "app/Application.hpp"
#include "render/Video.hpp"
#include <cmath>

namespace Brimhold {

void CameraResolutionAdapter::Update(float) {
    if (!Engine::Application::HasCurrent()) return;
    const Engine::Vec2 output = Engine::Application::Current().GetVideo().OutputSize();
    const int width = static_cast<int>(std::lround(output.x));
    const int height = static_cast<int>(std::lround(output.y));
    if (width == _lastWidth && height == _lastHeight) return;
    _lastWidth = width;
    _lastHeight = height;
    // The picture is letterboxed to 9:19, so the fit is that of the frame, not of the window.
    if (width > 0 && height > 0) SystemRegistry::Get<CameraSystem>().ApplyResolution();
}

} // namespace Brimhold
