#include "Classes/UI/Heroes/UIHeroStateTab.h"

#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"

using namespace vorlan;

namespace {

// Slots left of this x open their pop-up to the right; the others to the left.
constexpr float kMiddleX = 212;
// The pop-up's gap from the slot's centre and its bottom line in the tab.
constexpr float kPopupGap = 50;
constexpr float kPopupY = 20;
// A tall pop-up moves down until its title clears the hero strip, with this gap.
constexpr float kStripGap = 6;

}  // namespace

void UIHeroStateTab::hidebag() {
    if (bag_) bag_->setVisible(false);
}

IconItem* UIHeroStateTab::iconAt(int tag) const {
    return holder_ ? holder_->childByTag<IconItem>(tag) : nullptr;
}

void UIHeroStateTab::clearchose() {
    if (!holder_) return;
    for (const auto& child : holder_->children())
        if (auto* icon = dynamic_cast<IconItem*>(child.get())) icon->showchose(false);
}

void UIHeroStateTab::sethero(ActorObj* hero) {
    if (bag_ && hero != hero_) hidebag();
    hero_ = hero;
}

UIHeroState* UIHeroStateTab::screen() const {
    return dynamic_cast<UIHeroState*>(parent());
}

UIBag* UIHeroStateTab::openbag() {
    if (!bag_) {
        auto bag = createccb<UIBag>("UIBag");
        bag->setPositionX(kBagX);
        bag_ = addChild(bag);
    }
    if (UIHeroState* s = screen()) s->setPositionX(MainScene::offx(UIHeroState::kBagX));
    bag_->setVisible(true);
    return bag_;
}

void UIHeroStateTab::redrawscreen() {
    UIHeroState* s = screen();
    if (!s) return;
    const Vec2 at = s->position();
    s->refresh(s->hero());
    s->setPosition(at);
}

Node* UIHeroStateTab::holder() {
    if (!holder_) holder_ = addChild(Node::create());
    return holder_;
}

void UIHeroStateTab::clearholder() {
    if (holder_) holder_->removeAllChildren();
}

EquipDetil* UIHeroStateTab::addpopup(const Ptr<EquipDetil>& popup, Vec2 slot, int z) {
    const float x = slot.x < kMiddleX ? slot.x + kPopupGap : slot.x - kPopupGap - EquipDetil::kWidth;
    // The strip lies above the panels, so a pop-up whose top reached under it would lose its title.
    const float height = popup->s9_back ? popup->s9_back->contentSize().height : 0;
    const float top = toWorld({0, kPopupY + height}).y;
    const float highest = MainScene::kHeroStripY - kStripGap;
    const float y = top > highest ? kPopupY - (top - highest) : kPopupY;
    popup->setPosition(x, y);
    return addChild(popup, z);
}
