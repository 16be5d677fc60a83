/*
 * Supplies the function that turns an asset path into a sprite: find the image, decode it, then
 * apply optional settings from a companion JSON file. The two stages have separate error handling,
 * so a failed image ends the load while failed metadata leaves a usable sprite with the settings
 * applied so far.
 */
#include "render/SpriteLoader.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "platform/Log.hpp"
#include "render/Sprite.hpp"
#include <cmath>
#include <string>

namespace Engine {

namespace {

// Demands exactly `count` finite numbers. `out` may be partly written when this returns false, so
// callers use it just on success.
bool ReadNumbers(const nlohmann::ordered_json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Applies the optional "<path>.sprite.json"; a bad value is reported and skipped, never fatal.
void ApplyMetadata(Sprite& sprite, const nlohmann::ordered_json& meta, std::string_view path) {
    auto warn = [&](std::string_view what) {
        Log::Warning("Sprite \"" + std::string(path) + "\": ignoring a bad \"" + std::string(what) + "\"");
    };
    if (!meta.is_object()) return warn("metadata object");
    if (auto it = meta.find("border"); it != meta.end()) {
        float b[4];
        // The array order matches the field order of Border: left, bottom, right, top. Negative
        // widths are refused here, while oversized ones pass and are clamped by SetBorder.
        if (ReadNumbers(*it, b, 4) && b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0)
            sprite.SetBorder({b[0], b[1], b[2], b[3]});
        else
            warn("border");
    }
    if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
        if (it->is_number() && it->get<float>() > 0.0f && std::isfinite(it->get<float>()))
            sprite.SetPixelsPerUnit(it->get<float>());
        else
            warn("pixelsPerUnit");
    }
    if (auto it = meta.find("pivot"); it != meta.end()) {
        float p[2];
        // No range check: a pivot outside 0..1 is accepted and lies outside the image.
        if (ReadNumbers(*it, p, 2))
            sprite.SetPivot({p[0], p[1]});
        else
            warn("pivot");
    }
}

std::shared_ptr<Sprite> LoadSprite(const Assets& assets, std::string_view path) {
    const auto file = assets.Resolve(path, {".png", ".jpg", ".bmp"});
    if (!file) {
        Log::Warning("Sprite not found: \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite;
    try {
        sprite = Sprite::LoadFile(*file);
    } catch (const std::exception& e) {
        Log::Error("Sprite \"" + std::string(path) + "\": " + e.what());
        return nullptr;
    }
    // Broken metadata costs the sprite its settings, not its pixels.
    try {
        // The suffix joins the extensionless path, so "Icon/Gold" asks for "Icon/Gold.sprite".
        if (auto meta = assets.LoadJson(std::string(path) + ".sprite")) ApplyMetadata(*sprite, *meta, path);
    } catch (const std::exception& e) {
        Log::Error("Sprite \"" + std::string(path) + "\" metadata: " + e.what());
    }
    return sprite;
}

} // namespace

void RegisterSpriteLoader(Resources& resources, const Assets& assets) {
    // The loader keeps a pointer rather than a copy of the assets, which is why their lifetime
    // matters after this call returns.
    const Assets* source = &assets;
    resources.RegisterLoader<Sprite>([source](std::string_view path) { return LoadSprite(*source, path); });
}

} // namespace Engine
