/*
 * Builds item icons from a quality frame and a picture, and turns qualities and ratios into
 * colours. Each setdata overload ignores null, picks a frame number and picture path for its kind
 * and passes both to show, which keeps the item for the tap handler. The tap listener sits on the
 * picture, so addtouch has to follow setdata. createItemIcon builds a similar icon from bare
 * sprites, with no item or touch attached.
 */
#include "Classes/UI/Widgets/IconItem.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"

using namespace vorlan;

namespace {

// The quality frames that exist: goods_quality_0.png to goods_quality_8.png.
constexpr int kLowestFrame = 0;
constexpr int kHighestFrame = 8;
// No frame at all (talents).
constexpr int kNoFrame = -1;

std::string frameName(int number) {
    char name[32];
    // Numbers outside the range take the nearest existing frame: 12 gives goods_quality_8.png.
    // kNoFrame has to be caught before this call, since -1 would become frame 0.
    std::snprintf(name, sizeof name, "goods_quality_%d.png", std::clamp(number, kLowestFrame, kHighestFrame));
    return name;
}

int capped(int quality) {
    return std::min(quality, IconItem::kTopFrame);
}

std::string itemPicture(const std::string& icon) {
    return IconItem::kItemFolder + icon;
}

}  // namespace

void IconItem::show(ShownItem item, int frameNumber, const std::string& picturePath) {
    item_ = item;
    // Added before the picture so that the picture draws over it. Earlier sprites are not removed,
    // so an icon is filled once.
    if (frameNumber != kNoFrame) frame_ = addChild(Sprite::createWithFrame(frameName(frameNumber)));
    picture_ = addChild(Sprite::create(picturePath));
}

void IconItem::setdata(EquipObj* equip) {
    if (!equip) return;
    show(equip, capped(equip->getQuality()), itemPicture(equip->getIcon()));
}

void IconItem::setdata(GemObj* gem) {
    if (!gem) return;
    show(gem, gem->getQuality(), itemPicture(gem->getIcon()));
}

void IconItem::setdata(ItemwithCount* stack, bool withCount) {
    if (!stack) return;
    // Unlike equipment, a stack's quality is not capped at kTopFrame; only the clamp in frameName
    // limits it.
    show(stack, stack->getQuality(), itemPicture(stack->getIcon()));
    if (!withCount) return;
    auto count = Label::create("x" + std::to_string(stack->getCount()), "Arial", kCountSize);
    count->setAnchor({0, 0});
    count->setPosition(kCountPlace);
    count->enableShadow();
    count_ = addChild(count);
}

void IconItem::setdata(ShizhuangObj* costume) {
    if (!costume) return;
    show(costume, kFixedFrame, itemPicture(costume->getIcon()));
}

void IconItem::setdata(ZuoqiObj* mount) {
    if (!mount) return;
    show(mount, kFixedFrame, itemPicture(mount->getIcon()));
}

void IconItem::setdata(BaowuObj* treasure) {
    if (!treasure) return;
    show(treasure, kTopFrame, itemPicture(treasure->getIcon()));
}

void IconItem::setdata(EMGuoshiObj* fruit) {
    if (!fruit) return;
    show(fruit, capped(fruit->getqua()), itemPicture(fruit->geticon()));
}

void IconItem::setdata(ZhuangshiObj* ornament) {
    if (!ornament) return;
    show(ornament, capped(ornament->getqua()), itemPicture(ornament->getIcon()));
}

void IconItem::setdata(YuansuObj* element) {
    if (!element) return;
    show(element, kFixedFrame, itemPicture(element->geticon()));
}

void IconItem::setdata(Tianfu* talent) {
    if (!talent) return;
    show(talent, kNoFrame, kTalentFolder + talent->getIcon());
}

void IconItem::addtouch(ItemHandler handler) {
    // Stored even when no listener is added below. The listener reads handler_ at tap time, so a
    // later handler takes effect without registering again.
    handler_ = std::move(handler);
    // One listener on the picture, however often the handler changes; it ends with the picture.
    if (!picture_ || tapArmed_) return;
    tapArmed_ = true;
    TouchListener* listener = picture_->addTouchListener(false);
    listener->onBegan = [this](const Touch& touch) { return tapped(touch); };
}

bool IconItem::tapped(const Touch& touch) {
    // Converting to the picture's own space keeps the bounds test valid wherever the icon is
    // placed. Edges count as inside: with a width of 80, x = 80 hits and x = 81 misses.
    Vec2 local = picture_->toLocal(touch.location);
    Size size = picture_->contentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    // Runs as the touch begins, not on release. A hit returns true even when no handler is set.
    if (handler_) handler_(item_);
    return true;
}

void IconItem::showchose(bool shown) {
    if (sp_chose) sp_chose->setVisible(shown);
}

void IconItem::onEnter() {
    // The selection frame draws above the quality frame and the picture.
    if (sp_chose) sp_chose->setLocalZOrder(1);
}

Ptr<Sprite> createItemIcon(const ItemIcon& icon) {
    // An explicit frame name wins; the quality counts only when that name is empty.
    auto frame = Sprite::createWithFrame(icon.frame.empty() ? frameName(icon.quality) : icon.frame);
    frame->setAnchor({0, 0});
    if (!icon.picture.empty()) {
        auto picture = Sprite::create(icon.picture);
        picture->setAnchor({0, 0});
        frame->addChild(picture);
    }
    return frame;
}

Color3B getcolorbyqua(int quality) {
    static constexpr std::array<Color3B, 7> kColors = {{
        {0, 0, 0},
        {0, 255, 0},
        {0, 0, 255},
        {255, 255, 0},
        {255, 0, 0},
        {255, 0, 255},
        {255, 155, 0},
    }};
    // Qualities count from 1 and the array from 0: quality 3 reads index 2, blue. Zero and below
    // give black, 8 and above the last orange.
    const int index = std::clamp(quality, 1, static_cast<int>(kColors.size())) - 1;
    return kColors[static_cast<std::size_t>(index)];
}

ZhuanhuanGrade ratioGrade(PROPERTY kind, float value) {
    constexpr PROPERTY kLastAttackKind = PRO_MAGATT;
    // Depends on the declaration order of PROPERTY: kinds up to and including PRO_MAGATT pass
    // true, later ones false. A kind inserted before it changes group.
    return zhuanhuanGrade(kind <= kLastAttackKind, value);
}

// The label ends up showing the grade's name in the grade's colour, not the number itself.
void setlabelcolor(PROPERTY kind, float value, Label* label) {
    if (!label) return;
    ZhuanhuanGrade grade = ratioGrade(kind, value);
    label->setText(grade.name);
    label->setColor(grade.color);
}
