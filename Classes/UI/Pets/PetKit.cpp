/*
 * Helpers that pet screens call to turn layout pictures into progress bars, fill them from a pet's
 * numbers, back labels with plates and place tappable skill icons. A screen makes its bars once
 * with makeBar, keeps them in an array indexed by Bar, and passes that array to fillBars whenever
 * the numbers change. No state is kept here between calls.
 */
#include "Classes/UI/Pets/PetKit.h"

#include <cstdio>

#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Widgets/IconItem.h"

using namespace vorlan;

namespace petkit {

ProgressBar* makeBar(Sprite* picture) {
    if (!picture || !picture->parent()) return nullptr;
    const SpriteFrame& frame = picture->frame();
    auto bar = frame.texture ? ProgressBar::create(frame.texture->path()) : makeNode<ProgressBar>();
    // The position is copied but the anchor is set to the bottom left corner, so the bar matches
    // its picture only when that is anchored there too.
    bar->setPosition(picture->position());
    bar->setAnchor({0, 0});
    bar->setScale(picture->scaleX(), picture->scaleY());
    bar->setMidpoint({0, 0});
    bar->setChangeRate({1, 0});
    Node* parent = picture->parent();
    ProgressBar* placed = parent->addChild(bar, picture->localZOrder());
    // Comes last, because frame refers into the picture and the parent and z-order are read from
    // it. Callers should use the returned bar from here on.
    picture->removeFromParent();
    return placed;
}

float percentOf(int value, int maximum) {
    if (maximum == 0) return 0;
    // Dividing as double keeps the fraction that integer division would drop: 30 of 120 gives 25.
    // The result is not capped, so 150 of 120 gives 125.
    return static_cast<float>(static_cast<double>(value) / maximum * 100);
}

void fillBar(ProgressBar* bar, Label* label, const char* prefix, int value, int maximum) {
    if (bar) bar->setPercentage(percentOf(value, maximum));
    if (!label) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s%d/%d", prefix, value, maximum);
    label->setText(text);
}

void fillBars(const Bars& bars, const BarLabels& labels, const PetObj& pet) {
    fillBar(bars[BAR_EXP], labels[BAR_EXP], kExpPrefix, pet.getExp(), pet.getnextExp());
    fillBar(bars[BAR_JEXP], labels[BAR_JEXP], kJExpPrefix, pet.getJExp(), pet.getnextJinjieExp(-1));
    fillBar(bars[BAR_MANLI], labels[BAR_MANLI], "", pet.getStr(), pet.getmaxstr());
    fillBar(bars[BAR_LINGMIN], labels[BAR_LINGMIN], "", pet.getAgi(), pet.getmaxagi());
    fillBar(bars[BAR_ZHIHUI], labels[BAR_ZHIHUI], "", pet.getInt(), pet.getmaxint());
    fillBar(bars[BAR_TIZHI], labels[BAR_TIZHI], "", pet.getVit(), pet.getmaxvit());
}

Color3B qualityColour(const PetObj& pet) {
    return getcolorbyqua(pet.getquality());
}

void addPlate(Label& label) {
    constexpr float kMargin = 12, kHeightShare = 1.3f;
    constexpr int kDarkText = 110;  // below this brightness (0..255) the text counts as dark
    const Color3B c = label.color();
    // The weights add up to 1000, so the result stays within 0..255. Pure green gives 149 and gets
    // the dark plate; pure blue gives 29 and gets the light one.
    const int brightness = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    auto plate = Sprite::create(brightness < kDarkText ? "pet/plate_light.png" : "pet/plate_dark.png");
    // Measured once: a later change of the label's text does not resize the plate.
    const Size text = label.contentSize();
    const Size own = plate->contentSize();
    if (own.width > 0 && own.height > 0)
        plate->setScale((text.width + kMargin) / own.width, text.height * kHeightShare / own.height);
    plate->setPosition(text.width / 2, text.height / 2);
    // Behind its label, and hidden with it.
    label.addChild(plate, -1);
}

std::string standName(int action) {
    return "animation/pet/pet_" + std::to_string(action) + "_stand";
}

std::string runName(int action) {
    return "animation/pet/pet_" + std::to_string(action) + "_run";
}

std::string skillIconPath(const DT_PetSkill& skill) {
    return "icon/petSkill/" + skill.getIcon();
}

Sprite* addSkillIcon(Node& parent, const DT_PetSkill& skill, Vec2 at,
                     std::function<void(Sprite& icon)> onTap) {
    Sprite* icon = parent.addChild(Sprite::create(skillIconPath(skill)));
    icon->setPosition(at);
    TouchListener* listener = icon->addTouchListener(false);
    listener->onBegan = [icon, tap = std::move(onTap)](const Touch& touch) {
        if (!icon->visibleOnStage()) return false;
        const Vec2 p = icon->toLocal(touch.location);
        const Size s = icon->contentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        // An empty onTap is allowed; the touch is claimed all the same.
        if (tap) tap(*icon);
        return true;
    };
    return icon;
}

}  // namespace petkit
