#pragma once

namespace Engine {

class Resources;
class Assets;

// Registers the Sprite loader: Load<Sprite>("Sprites/UIs/Icon/Gold") reads
// <assets>/Sprites/UIs/Icon/Gold.png (or .jpg or .bmp: full-screen opaque art decodes much faster
// that way). An optional "Gold.sprite.json" next to it sets
// {"border": [left, bottom, right, top], "pixelsPerUnit": 100, "pivot": [0.5, 0.5]}.
// A missing image gives nullptr (with a warning); a broken one is logged as an error and gives nullptr.
// `assets` must outlive `resources`' use of the loader.
void RegisterSpriteLoader(Resources& resources, const Assets& assets);

} // namespace Engine
