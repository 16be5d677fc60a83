/*
 * Draws the sprites attached to a rig's bones as quads at the node. Binding a skeleton reloads the
 * sprites only when its rig differs from the one they were loaded for, and Draw pairs sprite i
 * with part i. Placement goes from the bone through the flip and the node chain to world space,
 * then through the camera to the screen.
 */
#include "anim/SkeletonRenderer.hpp"
#include "assets/Resources.hpp"
#include "render/Camera2D.hpp"
#include "render/DrawContext.hpp"
#include "render/ReferenceFrame.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

Skeleton& SkeletonRenderer::SetRig(std::shared_ptr<const RigData> rig) {
    // Nothing else holds it (it may be bound here): a reset one is as new, without the allocations.
    const long holders = _own == _skeleton ? 2 : 1;
    // Both pointers of this renderer may share the skeleton, so a count equal to holders means no
    // outside owner; with one, Reset would wipe the pose under it.
    if (_own && rig && _own->RigPtr() == rig && _own.use_count() == holders)
        _own->Reset();
    else
        _own = std::make_shared<Skeleton>(std::move(rig));
    SetSkeleton(_own);
    return *_skeleton;
}

void SkeletonRenderer::SetSkeleton(std::shared_ptr<Skeleton> skeleton) {
    _skeleton = std::move(skeleton);
    // Binding the same rig again also keeps pictures put in by SetAttachmentSprite.
    if (_skeleton && _skeleton->RigPtr() != _spritesRig) LoadSprites();
}

void SkeletonRenderer::LoadSprites() {
    // Clearing first makes each slot null after the resize, and Draw skips null slots.
    _sprites.clear();
    _spritesRig = _skeleton->RigPtr();
    const auto& parts = _skeleton->Rig().Sprites();
    _sprites.resize(parts.size());
    if (!_source && !Resources::HasCurrent()) return;
    for (std::size_t i = 0; i < parts.size(); ++i)
        _sprites[i] = _source ? _source(parts[i].Sprite) : Resources::Current().Load<Sprite>(parts[i].Sprite);
}

void SkeletonRenderer::SetAttachmentSprite(std::size_t index, std::shared_ptr<Sprite> sprite) {
    if (index < _sprites.size()) _sprites[index] = std::move(sprite);
}

BoneTransform SkeletonRenderer::NodeToWorld(const Node& node) {
    BoneTransform m = BoneTransform::Local(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
    // Each parent goes on the left, so a point passes through the node's own transform first and
    // the root's last.
    for (const Node* p = node.Parent(); p; p = p->Parent())
        m = BoneTransform::Local(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

BoneTransform SkeletonRenderer::RigToWorld() const {
    const BoneTransform node = NodeToWorld(GetNode());
    // The mirror is on the right, so it negates rig x before the node turns or moves it.
    return _flipX ? node * BoneTransform{-1, 0, 0, 1, 0, 0} : node;
}

Vec2 SkeletonRenderer::BoneWorldPosition(std::string_view bone) const {
    const BoneTransform world = RigToWorld();
    return world.Apply(_skeleton ? _skeleton->BoneWorldPosition(bone) : Vec2{});
}

float SkeletonRenderer::BoneWorldRotation(std::string_view bone) const {
    if (!_skeleton) return 0;
    const int index = _skeleton->Rig().FindBone(bone);
    if (index < 0) return 0;
    return (RigToWorld() * _skeleton->BoneWorld(index)).Rotation();
}

void SkeletonRenderer::Draw(DrawContext& context, const Camera2D& camera) {
    const float alpha = _color.a * _flashColor.a;
    if (!_skeleton || alpha <= 0.0f) return;
    const BoneTransform rigToWorld = RigToWorld();
    const float ppu = camera.PixelsPerUnit();
    const auto& parts = _skeleton->Rig().Sprites();
    for (std::size_t i = 0; i < parts.size() && i < _sprites.size(); ++i) {
        const Sprite* sprite = _sprites[i].get();
        if (!sprite) continue;
        const RigSprite& part = parts[i];
        const BoneTransform m = rigToWorld * _skeleton->BoneWorld(part.Bone) *
                                BoneTransform{1, 0, 0, 1, part.Offset.x, part.Offset.y};
        // Split the linear part into rotation, scale and a mirror (negative determinant).
        const float sx = std::hypot(m.A, m.C);
        // Guards the division below; written as a negation, it also drops NaN.
        if (!(sx > 1e-6f)) continue;
        // Determinant over x scale gives the signed y scale: A -1, D 1 with B and C 0 give sx 1
        // and sy -1, so a mirror is drawn as flipY.
        const float sy = (m.A * m.D - m.B * m.C) / sx;
        DrawQuad quad;
        quad.position = camera.WorldToScreen(m.Position());
        quad.size = {part.Size.x * sx * ppu, part.Size.y * std::fabs(sy) * ppu};
        // Width plus height is at least the diagonal, so a quad turned any way about a pivot
        // inside it stays within reach: 30 by 40 gives 70, against a diagonal of 50.
        const float reach = quad.size.x + quad.size.y;
        if (quad.position.x + reach < 0 || quad.position.y + reach < 0 ||
            quad.position.x - reach > ReferenceFrame::Width ||
            quad.position.y - reach > ReferenceFrame::Height)
            continue;
        quad.pivot = sprite->Pivot();
        quad.rotation = m.Rotation();
        quad.flipY = sy < 0;
        quad.color = {_color.r, _color.g, _color.b, alpha};
        quad.flash = std::clamp(_flashAmount, 0.0f, 1.0f);
        // Its alpha already went into the opacity above.
        quad.flashColor = {_flashColor.r, _flashColor.g, _flashColor.b, 1.0f};
        context.DrawSprite(sprite, quad);
    }
}

} // namespace Engine
