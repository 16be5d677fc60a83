#pragma once
#include "core/Vec2.hpp"
#include <optional>

namespace Engine {

class Camera2D;
class Graphic;
class Node;
class SceneManager;

// Finds the topmost raycast target under a point: canvases from the last drawn (highest
// sorting order) down, and inside each the last drawn graphic first. Graphics under a group
// that does not block raycasts are skipped; so is anything outside an enclosing mask.
class UiRaycaster {
public:
    struct Hit {
        Node* node = nullptr;
        Graphic* graphic = nullptr;
        bool interactable = true; // false under a non-interactable group
    };

    static std::optional<Hit> Raycast(SceneManager& scenes, Vec2 reference, const Camera2D* camera);
};

} // namespace Engine
