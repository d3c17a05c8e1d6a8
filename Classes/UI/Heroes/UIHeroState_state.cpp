/*
 * Turns the tab's hero into a set of icons and answers the taps on them. A refresh rebuilds the
 * icons, and each worn item is tagged with its slot number, by which a later tap finds it and
 * chooses between a take-off pop-up and the bag. The take-off handlers first check that the item
 * is still worn, then change the hero and redraw the icons, the bag and the screen from the new
 * state. The talent upgrade waits for an answer to a question, so its conditions are checked
 * before asking and again afterwards.
 */
#include "Classes/UI/Heroes/UIHeroState_state.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

namespace {

constexpr const char* kTalentTitle = "升级天赋";
constexpr const char* kTalentAsk = "是否花费2000金币提升天赋等级";
constexpr const char* kGoldShort = "金币不足";

}  // namespace

LayoutTable<UIHeroState_state> UIHeroState_state::layout() {
    return {
        {"mi_shizhuang", &UIHeroState_state::mi_shizhuang},
        {"cb_equip", &UIHeroState_state::cb_equip},
        {"cb_chakanshuzhi", &UIHeroState_state::cb_chakanshuzhi},
        {"cb_chakanbaowu", &UIHeroState_state::cb_chakanbaowu},
        {"cb_chakanyuansu", &UIHeroState_state::cb_chakanyuansu},
        {"cb_huanzhuang", &UIHeroState_state::cb_huanzhuang},
    };
}

UIHeroState_state::~UIHeroState_state() = default;

void UIHeroState_state::onEnter() {
    // Without this flag a second call would add another touch listener.
    if (entered_) return;
    entered_ = true;
    holder();
    // A touch anywhere first clears the slot highlight; it still reaches the menus.
    TouchListener* listener = addTouchListener(false);
    listener->onBegan = [this](const Touch&) {
        clearchose();
        return true;
    };
}

void UIHeroState_state::refresh(ActorObj* hero) {
    sethero(hero);
    if (mi_shizhuang) mi_shizhuang->setVisible(hero_ && hero_->isMain());
    refreshequip();
}

void UIHeroState_state::addicon(int tag, EquipObj* piece, Vec2 position) {
    addslot(tag, piece, position);
}

void UIHeroState_state::refreshequip() {
    clearholder();
    // Emptying the holder also removes the talent icon, so the pointer is cleared before the early
    // return; otherwise talenticon() would hand out an icon that is gone.
    talent_ = nullptr;
    if (!hero_) return;
    // The enum values double as icon tags and as indexes into kSlotPlaces, so their numbering and
    // that table must change together.
    for (int t = EQ_WEAPON; t <= EQ_XIANGLIAN; ++t)
        if (EquipObj* piece = hero_->getEquip(t)) addicon(t, piece, kSlotPlaces[t]);
    if (ShizhuangObj* costume = hero_->getshizhuang())
        addslot(kCostumeTag, costume, kSlotPlaces[kCostumeTag]);
    if (Tianfu* talent = hero_->getTianfu()) {
        // The talent icon stands at the costume's place but carries no slot tag. A lookup by tag 8
        // therefore does not take it for a costume, and its taps go to its own handler.
        talent_ = addslot(kNoTag, talent, kSlotPlaces[kCostumeTag]);
        talent_->addtouch(this, &UIHeroState_state::showtf);
    }
}

void UIHeroState_state::cb_equip(Node* sender) {
    if (!sender || !hero_) return;
    const int tag = sender->tag();
    clearchose();
    if (IconItem* icon = iconAt(tag)) {
        openpopup(tag, *icon);
        return;
    }
    // Only the leader has a costume slot.
    if (tag < EQ_WEAPON || tag > EQ_SHIZHUANG || (tag == kCostumeTag && !hero_->isMain())) return;
    // The range check above makes this cast valid: the tag lies between EQ_WEAPON and EQ_SHIZHUANG
    // here.
    openbag()->apend(static_cast<Eqtype>(tag));
}

void UIHeroState_state::openpopup(int tag, IconItem& icon) {
    icon.showchose(true);
    auto popup = createccb<EquipDetil>("EquipDetil");
    // The tag alone tells which class the icon's item has: 8 is a costume, any other an equipment
    // piece. The data and the handler must be of the same class in each branch.
    if (tag == kCostumeTag) {
        popup->setdata(shownAs<ShizhuangObj>(icon.item()), "卸下");
        popup->addtouch(this, &UIHeroState_state::shizhuangdown);
    } else {
        popup->setdata(shownAs<EquipObj>(icon.item()), "卸下");
        popup->addtouch(this, &UIHeroState_state::equipdown);
    }
    addpopup(popup, icon.position());
}

void UIHeroState_state::equipdown(EquipObj* piece) {
    // The slot is found before the piece comes off, because afterwards the hero no longer holds it
    // and the bag still needs the slot to list matching pieces.
    const int slot = heldslot(&ActorObj::getEquip, piece, EQ_XIANGLIAN);
    if (slot == 0) return;
    hero_->down(static_cast<Eqtype>(slot));
    refreshequip();
    if (bag_) bag_->apend(static_cast<Eqtype>(slot));
    redrawscreen();
}

void UIHeroState_state::shizhuangdown(ShizhuangObj* costume) {
    // The costume is checked on the leader from the game data, not on hero_, so the result does
    // not depend on which hero the tab shows. A costume that is already off fails the comparison.
    MainActorObj* leader = GameData::getIns()->mainactor;
    if (!leader || !costume || leader->getshizhuang() != costume) return;
    leader->down(EQ_SHIZHUANG);
    refreshequip();
    if (bag_) bag_->apend(EQ_SHIZHUANG);
    redrawscreen();
    // Posted last, so the costume is already off when listeners hear of it.
    Notifications::shared().post("shuaxinshizhuang");
}

void UIHeroState_state::showtf(Tianfu* talent) {
    if (!talent) return;
    auto popup = createccb<EquipDetil>("EquipDetil");
    // A talent at level 9 still gets the upgrade handler; from level 10 on the pop-up only shows
    // its details.
    if (talent->getLv() >= kTalentTopLevel) {
        popup->setdata(talent, "");
    } else {
        popup->setdata(talent, "升级");
        popup->addtouch(this, &UIHeroState_state::tfshengji);
    }
    addpopup(popup, kSlotPlaces[kCostumeTag]);
}

void UIHeroState_state::tfshengji(Tianfu* talent) {
    ActorObj* owner = hero_;
    if (!owner || !talent || owner->getTianfu() != talent) return;
    // The answer may come after this tab is gone, so the callback tests this weak handle before it
    // touches any member.
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive, owner, talent] {
            if (!alive.expired()) upgradetalent(owner, talent);
        },
        kTalentAsk, kTalentTitle);
}

void UIHeroState_state::upgradetalent(ActorObj* owner, Tianfu* talent) {
    // The question may have stayed open while the hero shown changed: act only on the talent it was
    // asked for, on the hero that still holds it.
    if (owner != hero_ || !hero_ || hero_->getTianfu() != talent) return;
    GameData* data = GameData::getIns();
    // Exactly 2000 gold is enough and leaves 0; with 1999 the message appears and neither the gold
    // nor the talent changes.
    if (data->getRmbMoney() < kTalentPrice) {
        if (MainScene* main = MainScene::getIns()) main->messagebox(true, {}, kGoldShort, kTalentTitle);
        return;
    }
    data->addrmbmoney(-kTalentPrice);
    talent->lvup();
    redrawscreen();
}

// This link and the next two only ask the screen to switch tabs; without a hero screen as parent
// they do nothing.
void UIHeroState_state::cb_chakanshuzhi(Node*) {
    if (UIHeroState* s = screen()) s->showvaule();
}

void UIHeroState_state::cb_chakanbaowu(Node*) {
    if (UIHeroState* s = screen()) s->showbaowu();
}

void UIHeroState_state::cb_chakanyuansu(Node*) {
    if (UIHeroState* s = screen()) s->showyuansu();
}

void UIHeroState_state::cb_huanzhuang(Node*) {}
