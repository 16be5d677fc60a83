#pragma once
#include "anim/BoneTransform.hpp"
#include "anim/Skeleton.hpp"
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Node;
class Sprite;

// Draws a skeleton's attached sprites at its node, in the rig's draw order, as one renderer in the world
// sort (so a character's parts never interleave with another's). The node's position, rotation and scale
// apply on top of rig space. Flash works like the character shader: FlashAmount pulls the colour towards
// FlashColor's colour, and FlashColor's alpha is the character's opacity.
class SkeletonRenderer : public Renderer2D {
public:
    // Where the rig's sprites come from; by default Resources::Current(), which does not cache, so
    // a game with a cache of its own passes it here.
    using SpriteSource = std::shared_ptr<Sprite> (*)(const std::string& path);
    void SetSpriteSource(SpriteSource source) { _source = source; }

    // A fresh skeleton of this rig, owned here; its sprites load from the sprite source.
    Skeleton& SetRig(std::shared_ptr<const RigData> rig);
    // Draws a skeleton owned elsewhere (the battle model's, so headless and window share one pose).
    // The sprites of the last rig are kept while no skeleton is set, so a pooled view bound again
    // to the same rig loads nothing.
    void SetSkeleton(std::shared_ptr<Skeleton> skeleton);
    Skeleton* GetSkeleton() const { return _skeleton.get(); }
    const std::shared_ptr<Skeleton>& SkeletonPtr() const { return _skeleton; }

    // The picture of one of the rig's sprites (index into RigData::Sprites()); nullptr hides it.
    void SetAttachmentSprite(std::size_t index, std::shared_ptr<Sprite> sprite);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FlashAmount() const { return _flashAmount; }
    void SetFlashAmount(float amount) { _flashAmount = amount; }
    Color FlashColor() const { return _flashColor; }
    void SetFlashColor(Color color) { _flashColor = color; }
    // Mirrors the drawing around the node (the skeleton's own flip mirrors its bones as well).
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }

    // From rig space to world space: the node's transform, then the renderer's flip.
    BoneTransform RigToWorld() const;
    // A bone's world position and rotation (degrees) as drawn; the node's position without a skeleton.
    Vec2 BoneWorldPosition(std::string_view bone) const;
    float BoneWorldRotation(std::string_view bone) const;

    void Draw(DrawContext& context, const Camera2D& camera) override;

    static BoneTransform NodeToWorld(const Node& node);

private:
    void LoadSprites();

    std::shared_ptr<Skeleton> _skeleton;
    std::shared_ptr<Skeleton> _own; // the last one SetRig made, reset for its next call on the same rig
    std::vector<std::shared_ptr<Sprite>> _sprites; // one per rig sprite
    std::shared_ptr<const RigData> _spritesRig;    // the rig _sprites belong to
    SpriteSource _source = nullptr;
    Color _color{};
    float _flashAmount = 0.0f;
    Color _flashColor{};
    bool _flipX = false;
};

} // namespace Engine
