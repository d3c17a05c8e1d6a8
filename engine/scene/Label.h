#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Caches.h"
#include "engine/scene/Node.h"

namespace vorlan {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Text in a system font or a bitmap font. Text is UTF-8; with a box width it wraps between any two
// characters (and at line breaks). System-font text is rasterised at the window's resolution, so it stays
// sharp, and only again when its text, font or size on the window changes. The node's colour tints it.
class Label : public Node {
  public:
    Label();
    ~Label() override;
    // System font: a name (every name maps to the one Chinese font) and a size in design units.
    static Ptr<Label> create(const std::string& text, const std::string& font, float size);
    static Ptr<Label> create(const std::string& text, const std::string& font, float size, Size box,
                             HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    // Bitmap font file (docs/formats.md). A missing font is logged once and shows nothing.
    static Ptr<Label> createBitmap(const std::string& text, const std::string& fontFile);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void setFont(const std::string& font, float size);
    void setBitmapFont(const std::string& fontFile);
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    // A box of width 0 never wraps; a height of 0 grows with the text.
    void setBox(Size box);
    void setAlignment(HAlign h, VAlign v = VAlign::Top);
    void enableShadow(Color3B color = colors::kBlack, Vec2 offset = {2, -2});
    // The lines after wrapping.
    const std::vector<std::string>& lines() const { return lineTexts_; }
    // Where the text's lines stand in the node's own units: each line as wide as its characters and as
    // high as the font's size (the ink; the line box is a little higher). Empty for an empty text.
    Rect inkRect() const;

    void setContentSize(Size s) override { setBox(s); }
    void draw(DrawContext& context, const Affine& world, std::uint8_t opacity) override;

  private:
    struct Line {
        std::u32string text;
        float width = 0;  // design units
    };
    void layout();
    void drawSystem(DrawContext& context, const Affine& world, std::uint8_t opacity);
    void drawBitmap(DrawContext& context, const Affine& world, std::uint8_t opacity);
    Vec2 lineOrigin(std::size_t index, float width) const;  // top left of the line, in node units

    std::string text_;
    std::string font_ = "Arial";
    float fontSize_ = 20;
    std::string bitmapFile_;
    std::shared_ptr<const BitmapFont> bitmap_;
    Size box_;
    HAlign h_ = HAlign::Left;
    VAlign v_ = VAlign::Top;
    bool shadow_ = false;
    Color3B shadowColor_ = colors::kBlack;
    Vec2 shadowOffset_{2, -2};

    std::vector<Line> layoutLines_;
    std::vector<std::string> lineTexts_;
    float lineHeight_ = 0;
    // Rasterised lines at the last pixel size.
    int rasterSize_ = 0;
    std::vector<TextCache::Handle> raster_;
};

}  // namespace vorlan
