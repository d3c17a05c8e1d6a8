#pragma once
#include <vector>

#include "engine/scene/Caches.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace vorlan {

// Carries a frame's drawing down the tree: turns node coordinates into window pixels for the renderer
// and keeps the stack of clip rectangles.
class DrawContext {
  public:
    explicit DrawContext(Renderer& renderer);
    Renderer& renderer() { return renderer_; }

    // Draws `source` of the texture over the node rectangle `local` (node units, y up) under `world`.
    void quad(const Texture& texture, const PixelRect& source, const Rect& local, const Affine& world,
              Color3B tint, std::uint8_t opacity, bool flipX = false, bool flipY = false, bool grey = false);
    void quad(TextureId texture, const PixelRect& source, const Rect& local, const Affine& world,
              Color3B tint, std::uint8_t opacity, bool flipX, bool flipY, bool grey);
    void fill(const Rect& local, const Affine& world, Color4B color);
    // Narrows the clip to the node rectangle; pop restores the previous one.
    void pushClip(const Rect& local, const Affine& world);
    void popClip();
    // The pixel size of one design unit of a node drawn under `world`.
    float pixelsPerUnit(const Affine& world) const;

  private:
    void applyClip();
    Renderer& renderer_;
    std::vector<PixelRect> clips_;
};

// The upright box around a node rectangle under a transform, in scene units.
Rect transformedBox(const Rect& local, const Affine& world);

}  // namespace vorlan
