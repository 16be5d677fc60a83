#pragma once

namespace GenSprites {

// How a paint combines with what is already on the canvas.
enum class Blend {
    Over,  // normal painting
    Atop,  // paint only where the canvas already has paint, keeping its alpha (shading a silhouette)
    Add,   // light: adds colour, for glows and sparks
    Erase, // cuts holes: removes alpha where the shape covers
};

} // namespace GenSprites
