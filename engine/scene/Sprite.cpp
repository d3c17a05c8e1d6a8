/*
 * Draws pictures as textured quads in three ways: whole, cut in nine, or shown in part. A picture
 * comes from a file or from a named atlas frame, is held as a SpriteFrame, and lends its size to
 * the node. On each draw a source rectangle of that frame is mapped to a target in the node's own
 * units and goes to the DrawContext with the world transform, tint and opacity. A frame without a
 * texture ends the draw at once.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Draw.h"

namespace vorlan {

namespace {
// The frame over a whole picture file, or an empty frame when it is missing (logged once by the cache).
SpriteFrame fileFrame(const std::string& file) {
    return SpriteFrame::whole(TextureCache::shared().get(file));
}

SpriteFrame namedFrame(const std::string& name) {
    if (const SpriteFrame* f = SpriteFrameCache::shared().find(name)) return *f;
    log::missingResource(name);
    return {};
}
}  // namespace

Sprite::Sprite() {
    setAnchor({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create() {
    return makeNode<Sprite>();
}

Ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = makeNode<Sprite>();
    s->setFile(file);
    return s;
}

Ptr<Sprite> Sprite::createWithFrame(const std::string& frameName) {
    auto s = makeNode<Sprite>();
    s->setFrame(frameName);
    return s;
}

// A false answer also means the earlier picture is gone, since the empty frame has already
// replaced it.
bool Sprite::setFile(const std::string& file) {
    setFrame(fileFrame(file));
    return hasPicture();
}

bool Sprite::setFrame(const std::string& frameName) {
    setFrame(namedFrame(frameName));
    return hasPicture();
}

// Both name-based setters end here. The content size follows the picture on every call, so a size
// set by hand has to be set again after a change of picture.
void Sprite::setFrame(const SpriteFrame& frame) {
    frame_ = frame;
    setContentSize(frame_.texture ? frame_.size() : Size{});
}

void Sprite::draw(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    if (!frame_.texture) return;
    context.quad(*frame_.texture, frame_.rect, {{0, 0}, contentSize()}, world, color(), opacity, flipX_,
                 flipY_, grey_);
}

// --- Nine slices ---

Scale9Sprite::Scale9Sprite() {
    setAnchor({0.5f, 0.5f});
}

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, float inset) {
    auto s = makeNode<Scale9Sprite>();
    s->setFile(file);
    s->setInsets(inset, inset, inset, inset);
    return s;
}

Ptr<Scale9Sprite> Scale9Sprite::createWithFrame(const std::string& frameName, float inset) {
    auto s = makeNode<Scale9Sprite>();
    s->setFrame(frameName);
    s->setInsets(inset, inset, inset, inset);
    return s;
}

bool Scale9Sprite::setFile(const std::string& file) {
    frame_ = fileFrame(file);
    // Only a node that still measures 0 x 0 takes the picture's size. A size set earlier, or taken
    // from the first picture, survives later changes.
    if (contentSize() == Size{} && frame_.texture) setContentSize(frame_.size());
    return hasPicture();
}

bool Scale9Sprite::setFrame(const std::string& frameName) {
    frame_ = namedFrame(frameName);
    if (contentSize() == Size{} && frame_.texture) setContentSize(frame_.size());
    return hasPicture();
}

void Scale9Sprite::setInsets(float left, float right, float top, float bottom) {
    // A negative inset would put the cut lines outside the picture, so it counts as 0.
    left_ = std::max(0.0f, left), right_ = std::max(0.0f, right);
    top_ = std::max(0.0f, top), bottom_ = std::max(0.0f, bottom);
}

void Scale9Sprite::draw(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    if (!frame_.texture) return;
    const PixelRect& r = frame_.rect;
    // Insets never take more than the picture or the node has.
    float l = std::min(left_, r.w / 2), rt = std::min(right_, r.w / 2);
    float t = std::min(top_, r.h / 2), b = std::min(bottom_, r.h / 2);
    Size size = contentSize();
    // Corners keep their size until the node is smaller than both insets together, then they
    // shrink in proportion. Insets of 20 and 20 in a node 30 wide give sx = 0.75: two corners of
    // 15 and a middle of 0. The floor of 1 avoids dividing by zero when there are no insets.
    float sx = std::min(1.0f, size.width / std::max(1.0f, l + rt));
    float sy = std::min(1.0f, size.height / std::max(1.0f, t + b));
    float dl = l * sx, dr = rt * sx, dt = t * sy, db = b * sy;
    // Columns and rows: source (picture pixels, top down) and target (node units, bottom up).
    float srcX[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    float srcY[4] = {r.y, r.y + t, r.y + r.h - b, r.y + r.h};
    float dstX[4] = {0, dl, size.width - dr, size.width};
    // Runs from the top edge down to 0, so that row 0 is the top row in both srcY and dstY. The
    // lower edge of a target row is therefore dstY[row + 1].
    float dstY[4] = {size.height, size.height - dt, db, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            PixelRect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            Rect dst{{dstX[col], dstY[row + 1]}, {dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]}};
            // A cell without source pixels is skipped: with all insets 0 only the centre cell is
            // drawn, and a picture 40 wide with insets of 20 and 20 has no middle column.
            if (src.w <= 0 || src.h <= 0) continue;
            context.quad(*frame_.texture, src, dst, world, color(), opacity);
        }
    }
}

// --- Bars ---

ProgressBar::ProgressBar() {
    setAnchor({0.5f, 0.5f});
}

Ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    auto p = makeNode<ProgressBar>();
    p->frame_ = fileFrame(file);
    if (p->frame_.texture) p->setContentSize(p->frame_.size());
    return p;
}

Ptr<ProgressBar> ProgressBar::createWithFrame(const std::string& frameName) {
    auto p = makeNode<ProgressBar>();
    p->frame_ = namedFrame(frameName);
    if (p->frame_.texture) p->setContentSize(p->frame_.size());
    return p;
}

void ProgressBar::setPercentage(float p) {
    percent_ = std::clamp(p, 0.0f, 100.0f);
}

void ProgressBar::draw(DrawContext& context, const Affine& world, std::uint8_t opacity) {
    // The test for 0 is needed for rates below 1: their formula leaves part of the picture showing
    // even at 0 percent.
    if (!frame_.texture || percent_ <= 0) return;
    float alpha = percent_ / 100;
    // The shown share along each axis, and where it starts (fractions of the picture, x right, y up).
    float fx = 1 - rate_.x * (1 - alpha), fy = 1 - rate_.y * (1 - alpha);
    // At 25 percent with rate (1, 0), fx is 0.25 and fy is 1. Midpoint x 0 gives x0 = 0, the left
    // quarter; midpoint x 0.5 gives x0 = 0.375, so the part from 0.375 to 0.625 shows.
    float x0 = midpoint_.x * (1 - fx), y0 = midpoint_.y * (1 - fy);
    const PixelRect& r = frame_.rect;
    Size size = contentSize();
    // Source rows count downwards, so the start is flipped: y0 = 0 with fy = 0.25 begins at 0.75
    // of the height, the bottom quarter. Source and target use the same fractions, which crops the
    // picture instead of squeezing it.
    PixelRect src{r.x + x0 * r.w, r.y + (1 - y0 - fy) * r.h, fx * r.w, fy * r.h};
    Rect dst{{x0 * size.width, y0 * size.height}, {fx * size.width, fy * size.height}};
    context.quad(*frame_.texture, src, dst, world, color(), opacity);
}

}  // namespace vorlan
