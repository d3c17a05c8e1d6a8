#pragma once
#include <memory>
#include <string>

#include "engine/scene/Caches.h"
#include "engine/scene/Node.h"

namespace vorlan {

// A picture: a whole file or a named atlas frame, with tint (the node's colour), opacity, mirroring and
// greyscale. A sprite whose picture is missing draws nothing, measures 0 x 0 and says so in hasPicture();
// the missing name is logged once.
class Sprite : public Node {
  public:
    Sprite();
    static Ptr<Sprite> create();
    // From a picture file under the resource root.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithFrame(const std::string& frameName);

    bool setFile(const std::string& file);
    bool setFrame(const std::string& frameName);
    void setFrame(const SpriteFrame& frame);
    bool hasPicture() const { return frame_.texture != nullptr; }
    const SpriteFrame& frame() const { return frame_; }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool greyscale() const { return grey_; }
    void setGreyscale(bool g) { grey_ = g; }

    void draw(DrawContext& context, const Affine& world, std::uint8_t opacity) override;

  protected:
    SpriteFrame frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool grey_ = false;
};

// A picture cut in nine by insets, stretched to its content size with the corners kept.
class Scale9Sprite : public Node {
  public:
    Scale9Sprite();
    static Ptr<Scale9Sprite> create(const std::string& file, float inset);
    static Ptr<Scale9Sprite> createWithFrame(const std::string& frameName, float inset);
    bool setFile(const std::string& file);
    bool setFrame(const std::string& frameName);
    // Insets in picture pixels from each edge.
    void setInsets(float left, float right, float top, float bottom);
    bool hasPicture() const { return frame_.texture != nullptr; }
    const SpriteFrame& frame() const { return frame_; }
    void draw(DrawContext& context, const Affine& world, std::uint8_t opacity) override;

  private:
    SpriteFrame frame_;
    float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// A bar that shows a part of its picture: the percentage grows the shown part from the midpoint along
// the axes whose change rate is 1 (rate (1, 0) and midpoint (0, 0) fill from the left).
class ProgressBar : public Node {
  public:
    ProgressBar();
    static Ptr<ProgressBar> create(const std::string& file);
    static Ptr<ProgressBar> createWithFrame(const std::string& frameName);
    bool hasPicture() const { return frame_.texture != nullptr; }
    float percentage() const { return percent_; }
    void setPercentage(float p);
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setChangeRate(Vec2 r) { rate_ = r; }
    void draw(DrawContext& context, const Affine& world, std::uint8_t opacity) override;

  private:
    SpriteFrame frame_;
    float percent_ = 0;
    Vec2 midpoint_;
    Vec2 rate_{1, 0};
};

}  // namespace vorlan
