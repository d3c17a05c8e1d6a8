/*
 * Turns node rectangles into draw calls in window pixels: corners go through the node's world
 * transform into scene units, then through the Director's fit into the window. Quads keep their
 * rotation and mirroring, while fills and clips shrink to the upright box around the transformed
 * rectangle. The clip stack lives here, and the renderer is told the top entry after each push and
 * pop.
 */
#include "engine/scene/Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Director.h"

namespace vorlan {

Rect transformedBox(const Rect& local, const Affine& world) {
    Vec2 corners[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                       world.apply({local.minX(), local.maxY()}), world.apply({local.maxX(), local.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    // Under rotation any corner can be the extreme one, so all four count: a 10 by 10 square
    // turned 45 degrees gives a box about 14.1 wide.
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

DrawContext::DrawContext(Renderer& renderer) : renderer_(renderer) {
    renderer_.setClip(nullptr);
}

void DrawContext::quad(const Texture& texture, const PixelRect& source, const Rect& local,
                       const Affine& world, Color3B tint, std::uint8_t opacity, bool flipX, bool flipY,
                       bool grey) {
    quad(texture.id(), source, local, world, tint, opacity, flipX, flipY, grey);
}

void DrawContext::quad(TextureId texture, const PixelRect& source, const Rect& local, const Affine& world,
                       Color3B tint, std::uint8_t opacity, bool flipX, bool flipY, bool grey) {
    if (opacity == 0 || texture == kNoTexture || local.size.width <= 0 || local.size.height <= 0) return;
    const Director& director = Director::shared();
    Vec2 tl = director.sceneToWindow(world.apply({local.minX(), local.maxY()}));
    Vec2 tr = director.sceneToWindow(world.apply({local.maxX(), local.maxY()}));
    Vec2 bl = director.sceneToWindow(world.apply({local.minX(), local.minY()}));
    Vec2 across = tr - tl;
    Vec2 down = bl - tl;
    QuadDraw q;
    q.texture = texture;
    q.source = source;
    q.target = {tl.x, tl.y, across.length(), down.length()};
    // An edge along +x needs no angle. One along -x has y = 0 too, so the sign of x is tested as
    // well and gives 180 degrees.
    if (across.y != 0 || across.x < 0)
        q.rotation = std::atan2(across.y, across.x) * 180.0f / std::numbers::pi_v<float>;
    // A negative cross product means the transform mirrors. For scale x = -1, across (-100, 0) and
    // down (0, 50) give -5000: the half turn above plus a vertical flip make the horizontal
    // mirror.
    bool mirrored = across.x * down.y - across.y * down.x < 0;
    q.flipX = flipX;
    q.flipY = flipY != mirrored;
    q.tint = tint;
    q.opacity = opacity;
    q.greyscale = grey;
    renderer_.drawQuad(q);
}

void DrawContext::fill(const Rect& local, const Affine& world, Color4B color) {
    if (color.a == 0) return;
    renderer_.fillRect(Director::shared().sceneToWindow(transformedBox(local, world)), color);
}

void DrawContext::pushClip(const Rect& local, const Affine& world) {
    PixelRect r = Director::shared().sceneToWindow(transformedBox(local, world));
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
        // Each entry is already cut by those below it, so a pop only has to drop the top.
        // Rectangles that do not meet give size 0, never a negative one.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void DrawContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void DrawContext::applyClip() {
    // The pointer leads into the vector, so it holds only until the next push or pop.
    renderer_.setClip(clips_.empty() ? nullptr : &clips_.back());
}

float DrawContext::pixelsPerUnit(const Affine& world) const {
    // The root of the determinant averages uneven scales: 2 by 8 counts as 4.
    return Director::shared().pixelScale() * std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
}

}  // namespace vorlan
