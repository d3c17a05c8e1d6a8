/*
 * Gives many favour stacks to one hero in a single step. refresh rebuilds the list of picked
 * stacks from the player's stacks and derives pieces, cost and gain from it; setdata and the
 * buttons call it after each change. cb_quding then charges, grants and takes exactly what the
 * last refresh stored. The picked pointers are borrowed from GameData, so they hold only until
 * those stacks change.
 */
#include "Classes/UI/Heroes/UIGiftSongliauto.h"

#include <algorithm>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/UI/Heroes/UIGift.h"
#include "Classes/UI/Heroes/UIGiftSongli.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Log.h"

using namespace vorlan;

LayoutTable<UIsongliauto> UIsongliauto::layout() {
    return {
        {"lb_count", &UIsongliauto::lb_count},   {"lb_tisheng", &UIsongliauto::lb_tisheng},
        {"lb_lb1", &UIsongliauto::lb_lb1},       {"lb_lb2", &UIsongliauto::lb_lb2},
        {"lb_lb3", &UIsongliauto::lb_lb3},       {"sp_chose", &UIsongliauto::sp_chose},
        {"nd_like", &UIsongliauto::nd_like},     {"cb_close", &UIsongliauto::cb_close},
        {"cb_like", &UIsongliauto::cb_like},     {"cb_chose", &UIsongliauto::cb_chose},
        {"cb_quding", &UIsongliauto::cb_quding},
    };
}

void UIsongliauto::onEnter() {
    kit::makeModal(*this);
}

// The visibility of nd_like is itself the setting, with no separate flag; a layout without that
// node gives all suitable kinds.
bool UIsongliauto::likedOnly() const {
    return nd_like && nd_like->visible();
}

void UIsongliauto::setdata(ActorObj* hero) {
    hero_ = hero;
    if (nd_like) nd_like->setVisible(false);
    refresh();
}

// Picks the stacks to give and sums their favour. Liked-only takes its quarter once, of the sum; giving
// all takes it stack by stack, truncating each time.
void UIsongliauto::refresh() {
    // Cleared before the hero check, so without a hero the list is empty and cb_quding does
    // nothing.
    picked_.clear();
    std::int64_t sum = 0, bonus = 0;
    pieces_ = 0;
    if (!hero_) return;
    const bool ownCharacter = hero_ == GameData::getIns()->mainactor;
    const bool liked = likedOnly();
    for (const auto& stack : GameData::getIns()->haoganvec) {
        const int kind = stack->getGift_type();
        // For the player's own character, liked-only picks nothing and giving all picks every
        // stack, whatever its kind.
        const bool pick =
            liked ? !ownCharacter && kind == hero_->getlike() : kind != hero_->getunlike() || ownCharacter;
        if (!pick) continue;
        picked_.push_back(stack.get());
        const std::int64_t base = static_cast<std::int64_t>(stack->getHaogan_baseValue()) * stack->getCount();
        sum += base;
        pieces_ += stack->getCount();
        // Two liked stacks of base 30 add 7 + 7 = 14 here, while liked-only takes a quarter of 60,
        // which is 15. The disliked kind is not picked for other heroes, so no malus arises.
        if (!liked && !ownCharacter && kind == hero_->getlike()) bonus += songli::share(base, true);
    }
    if (liked) bonus = songli::share(sum, true);
    if (lb_count) lb_count->setText(std::to_string(pieces_));
    Label* lines[] = {lb_lb1, lb_lb2, lb_lb3};
    for (int i = 0; i < 3; ++i) {
        if (lines[i]) lines[i]->setText(songli::priceLine(i + 2, pieces_, sum));
    }
    const songli::Mode& chosen = songli::mode(mode_);
    // pieces_ is already 64 bits wide, so the product is too.
    cost_ = pieces_ * chosen.goldPerPiece;
    const std::int64_t gained = songli::favour(sum, chosen.rate);
    gain_ = gained + bonus;
    if (lb_tisheng) lb_tisheng->setText(songli::gainText(gained, bonus));
}

// The toggle changes which stacks are picked, so refresh has to rebuild the list and the price.
void UIsongliauto::cb_like(Node*) {
    if (nd_like) nd_like->setVisible(!nd_like->visible());
    refresh();
}

void UIsongliauto::cb_chose(Node* sender) {
    if (!sender) return;
    // Keeps the kMarks index within 0..3.
    mode_ = std::clamp(sender->tag(), songli::kFirstMode, songli::kLastMode);
    if (sp_chose) sp_chose->setPosition(kMarks[mode_ - songli::kFirstMode]);
    refresh();
}

void UIsongliauto::cb_close(Node*) {
    close();
}

void UIsongliauto::cb_quding(Node*) {
    // Also the case when liked-only finds no matching stack; the dialog stays open and nothing is
    // charged.
    if (picked_.empty() || !hero_) {
        vorlan::log::info("无礼物");
        return;
    }
    GameData* data = GameData::getIns();
    if (data->getRmbMoney() < cost_) {
        if (MainScene* main = MainScene::getIns()) main->showtip("金币不足", kit::kRed);
        return;
    }
    // The stored totals cover all picked stacks, so gold and favour move once, before the stacks
    // are taken one by one.
    data->addrmbmoney(static_cast<int>(-cost_));
    hero_->gainhaoganexp(songli::storedGain(gain_));
    // Each stack is read before it is taken, since taking the whole stack destroys it.
    for (HaoganItem* stack : picked_) {
        const int id = stack->getId();
        const int count = stack->getCount();
        // The loop runs over picked_, a separate list, so a stack leaving GameData's own list does
        // not disturb it.
        data->gainitem(id, -count);
    }
    // The pointers may now refer to destroyed stacks, so they are dropped before anything else can
    // read them.
    picked_.clear();
    data->save(false);
    ActorObj* hero = hero_;
    // Comes last, since the panel's redraw may remove this dialog; the hero is passed from a local
    // for the same reason.
    if (UIGift* panel = songli::panelOf(*this)) {
        panel->reloadtable();
        panel->refresh(hero);
    } else {
        close();
    }
}
