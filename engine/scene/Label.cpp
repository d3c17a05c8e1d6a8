/*
 * Breaks text into lines as soon as its text, font or box changes, and draws those lines later.
 * layout() measures the characters, wraps them and sets the node's size; draw() then takes the
 * system or the bitmap path, depending on whether bitmapFile_ is empty. Both paths and inkRect()
 * place lines through lineOrigin(), so they agree on alignment. Textures for system text are
 * fetched in drawSystem(), once the scale on the window is known, and layout() drops them.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Draw.h"

namespace vorlan {

Label::Label() {
    setAnchor({0.5f, 0.5f});
}
Label::~Label() = default;

Ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, {}, HAlign::Left, VAlign::Top);
}

Ptr<Label> Label::create(const std::string& text, const std::string& font, float size, Size box, HAlign h,
                         VAlign v) {
    auto label = makeNode<Label>();
    label->font_ = font;
    label->fontSize_ = size;
    label->box_ = box;
    label->h_ = h;
    label->v_ = v;
    label->text_ = text;
    label->layout();
    return label;
}

Ptr<Label> Label::createBitmap(const std::string& text, const std::string& fontFile) {
    auto label = makeNode<Label>();
    label->text_ = text;
    label->setBitmapFont(fontFile);
    return label;
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

// Clearing bitmapFile_ is what returns the label to system text, since layout() and draw() both
// choose by it.
void Label::setFont(const std::string& font, float size) {
    font_ = font;
    fontSize_ = size;
    bitmapFile_.clear();
    bitmap_.reset();
    layout();
}

void Label::setBitmapFont(const std::string& fontFile) {
    bitmapFile_ = fontFile;
    // A null font still leaves bitmapFile_ set, so the label stays on the bitmap path with zero
    // advances and draws nothing.
    bitmap_ = BitmapFontCache::shared().get(fontFile);
    layout();
}

void Label::setBox(Size box) {
    box_ = box;
    layout();
}

// Needs no new layout: lineOrigin() reads the alignment when drawing, and neither wrapping nor
// size depends on it.
void Label::setAlignment(HAlign h, VAlign v) {
    h_ = h;
    v_ = v;
}

void Label::enableShadow(Color3B color, Vec2 offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::layout() {
    raster_.clear();
    rasterSize_ = 0;
    layoutLines_.clear();
    std::u32string codes = utf8::decode(text_);
    std::vector<float> advances;
    if (!bitmapFile_.empty()) {
        lineHeight_ = bitmap_ ? bitmap_->lineHeight : 0;
        for (char32_t c : codes) {
            // A character the font lacks keeps its slot with width 0; drawBitmap() skips it too,
            // so measured and drawn widths agree.
            float a = 0;
            if (bitmap_)
                if (auto it = bitmap_->glyphs.find(c); it != bitmap_->glyphs.end()) a = it->second.advance;
            advances.push_back(a);
        }
    } else {
        TextStyle style{font_, fontSize_};
        Renderer& renderer = Director::shared().renderer();
        lineHeight_ = renderer.lineHeight(style);
        renderer.measureCharacters(style, text_, advances);
        // The wrap loop below indexes advances by character, so there must be one for each; any
        // not measured count as half the font size.
        advances.resize(codes.size(), fontSize_ / 2);
    }
    // Wrap between any two characters once the box width is reached.
    Line line;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        char32_t c = codes[i];
        if (c == U'\n') {
            layoutLines_.push_back(std::move(line));
            line = {};
            continue;
        }
        // The test for an empty line keeps a character wider than the box from leaving a blank
        // line before it. With a box of 50 and advances of 20, the third character would reach 60
        // and so starts a new line.
        if (box_.width > 0 && !line.text.empty() && line.width + advances[i] > box_.width) {
            layoutLines_.push_back(std::move(line));
            line = {};
        }
        line.text.push_back(c);
        line.width += advances[i];
    }
    // A closing line break leaves an empty last line, so "a" followed by a break counts as two
    // lines.
    if (!line.text.empty() || layoutLines_.empty() || (!codes.empty() && codes.back() == U'\n'))
        layoutLines_.push_back(std::move(line));
    if (text_.empty()) layoutLines_.clear();

    lineTexts_.clear();
    float widest = 0;
    for (const auto& l : layoutLines_) {
        lineTexts_.push_back(utf8::encode(l.text));
        widest = std::max(widest, l.width);
    }
    float height = lineHeight_ * static_cast<float>(layoutLines_.size());
    // Must name Node's version: this class's override calls setBox(), which would call layout()
    // again without end.
    Node::setContentSize({box_.width > 0 ? box_.width : widest, box_.height > 0 ? box_.height : height});
}

// y grows upwards, so later lines get smaller values. With a height of 100 and three lines of 20,
// the first line's top is at 100 for Top, 80 for Center and 60 for Bottom.
Vec2 Label::lineOrigin(std::size_t index, float width) const {
    Size size = contentSize();
    float total = lineHeight_ * static_cast<float>(layoutLines_.size());
    float top = v_ == VAlign::Top ? size.height : v_ == VAlign::Center ? (size.height + total) / 2 : total;
    float x = h_ == HAlign::Left ? 0 : h_ == HAlign::Center ? (size.width - width) / 2 : size.width - width;
    return {x, top - lineHeight_ * static_cast<float>(index)};
}

Rect Label::inkRect() const {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (std::size_t i = 0; i < layoutLines_.size(); ++i) {
        const float width = layoutLines_[i].width;
        if (width <= 0) continue;
        const Vec2 origin = lineOrigin(i, width);
        // The ink sits in the middle of its line box.
        const float inkTop = origin.y - (lineHeight_ - fontSize_) / 2;
        // The first line with any width sets the edges outright; otherwise the starting zeros
        // would pull the rectangle to the node's corner.
        left = first ? origin.x : std::min(left, origin.x);
        right = first ? origin.x + width : std::max(right, origin.x + width);
        top = first ? inkTop : std::max(top, inkTop);
        bottom = first ? inkTop - fontSize_ : std::min(bottom, inkTop - fontSize_);
        first = false;
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

void Label::draw(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    if (layoutLines_.empty() || opacity == 0) return;
    if (bitmapFile_.empty()) {
        drawSystem(context, world, opacity);
    } else {
        drawBitmap(context, world, opacity);
    }
}

void Label::drawSystem(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    float k = context.pixelsPerUnit(world);
    if (k <= 0) return;
    // k is window pixels per design unit: size 20 at k 1.5 is rasterised at 30 pixels, and
    // dividing texture sizes by k brings them back to node units.
    int px = static_cast<int>(std::lround(fontSize_ * k));
    if (px <= 0) return;
    if (px != rasterSize_ || raster_.size() != layoutLines_.size()) {
        // Handles first taken, then the old ones let go: a line kept in the cache is not rasterised again.
        std::vector<TextCache::Handle> fresh;
        for (const auto& line : lineTexts_)
            fresh.push_back(Director::shared().textCache().get({font_, static_cast<float>(px)}, line));
        raster_ = std::move(fresh);
        rasterSize_ = px;
    }
    for (std::size_t i = 0; i < raster_.size(); ++i) {
        const TextureInfo& t = raster_[i].texture();
        if (!t.valid()) continue;
        float w = static_cast<float>(t.width) / k, h = static_cast<float>(t.height) / k;
        // The line's own measure keeps alignment steady while the raster is a pixel wider or narrower.
        Vec2 origin = lineOrigin(i, layoutLines_[i].width);
        Rect box{{origin.x, origin.y - h}, {w, h}};
        PixelRect src{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)};
        if (shadow_) {
            Rect shadowBox{{box.origin.x + shadowOffset_.x, box.origin.y + shadowOffset_.y}, box.size};
            context.quad(t.id, src, shadowBox, world, shadowColor_, opacity, false, false, false);
        }
        context.quad(t.id, src, box, world, color(), opacity, false, false, false);
    }
}

void Label::drawBitmap(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    if (!bitmap_ || !bitmap_->texture) return;
    for (std::size_t i = 0; i < layoutLines_.size(); ++i) {
        Vec2 origin = lineOrigin(i, layoutLines_[i].width);
        float x = origin.x;
        for (char32_t c : layoutLines_[i].text) {
            auto it = bitmap_->glyphs.find(c);
            if (it == bitmap_->glyphs.end()) continue;
            const BitmapFont::Glyph& g = it->second;
            // yOffset runs down from the line's top: at origin.y 100, with yOffset 4 and a glyph
            // 16 high, the box spans 80 to 96.
            Rect box{{x + g.xOffset, origin.y - g.yOffset - g.rect.h}, {g.rect.w, g.rect.h}};
            context.quad(*bitmap_->texture, g.rect, box, world, color(), opacity);
            x += g.advance;
        }
    }
}

}  // namespace vorlan
