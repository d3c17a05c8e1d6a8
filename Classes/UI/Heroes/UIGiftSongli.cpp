/*
 * Works out what a favour gift costs and grants, and runs the dialog that gives pieces of one
 * stack to one hero. setdata stores stack and hero; each button then changes the count or the mode
 * and calls refresh, which redraws the labels and stores cost_ and gain_. cb_quding pays and
 * grants from those stored amounts without recomputing them, so a change to count_ or mode_ must
 * be followed by refresh. The give-all dialog uses the same songli functions, so both dialogs
 * price and print alike.
 */
#include "Classes/UI/Heroes/UIGiftSongli.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Records/Saturate.h"
#include "Classes/UI/Heroes/UIGift.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace songli {

// A mode outside 1..4 is clamped, so the index stays inside kModes: 0 is read as mode 1, 9 as mode
// 4.
const Mode& mode(int m) {
    return kModes[std::clamp(m, kFirstMode, kLastMode) - kFirstMode];
}

// Multiplying before dividing keeps the percentage in whole numbers: 50 at 115 is 5750 / 100 = 57,
// while dividing first would give 0.
std::int64_t favour(std::int64_t base, int rate) {
    return base * rate / 100;
}

// A base of 30 gives 7.5, so 7 when liked and -7 when disliked.
std::int64_t share(std::int64_t base, bool liked) {
    const double part = static_cast<double>(base) * (liked ? kLikedShare : -kLikedShare);
    return static_cast<std::int64_t>(part);
}

std::string gainText(std::int64_t favourGained, std::int64_t bonus) {
    char out[64];
    if (bonus >= 1) {
        std::snprintf(out, sizeof out, "%" PRId64 "+%" PRId64, favourGained, bonus);
    } else if (bonus < 0) {
        // A negative bonus prints its own minus sign, so no separator is needed: 115 and -25 read
        // "115-25".
        std::snprintf(out, sizeof out, "%" PRId64 "%" PRId64, favourGained, bonus);
    } else {
        std::snprintf(out, sizeof out, "%" PRId64, favourGained);
    }
    return out;
}

// The favour shown leaves out the liked or disliked quarter: 10 pieces with base 500 in mode 3
// show 30 gold and 675 favour.
std::string priceLine(int m, std::int64_t pieces, std::int64_t base) {
    const Mode& chosen = mode(m);
    char out[96];
    std::snprintf(out, sizeof out, "%" PRId64 "金币:(好感%" PRId64 ")", pieces * chosen.goldPerPiece,
                  favour(base, chosen.rate));
    return out;
}

// A holder whose parent is missing or of another type also gives null; the dialogs then close
// themselves.
UIGift* panelOf(Node& dialog) {
    Node* holder = dialog.parent();
    return holder ? dynamic_cast<UIGift*>(holder->parent()) : nullptr;
}

int storedGain(std::int64_t gain) {
    return saturate::capStored(std::max<std::int64_t>(gain, 0));
}

}  // namespace songli

LayoutTable<UIsongli> UIsongli::layout() {
    return {
        {"lb_count", &UIsongli::lb_count},   {"lb_tisheng", &UIsongli::lb_tisheng},
        {"lb_lb1", &UIsongli::lb_lb1},       {"lb_lb2", &UIsongli::lb_lb2},
        {"lb_lb3", &UIsongli::lb_lb3},       {"sp_chose", &UIsongli::sp_chose},
        {"cb_close", &UIsongli::cb_close},   {"cb_jian", &UIsongli::cb_jian},
        {"cb_jia", &UIsongli::cb_jia},       {"cb_chose", &UIsongli::cb_chose},
        {"cb_quding", &UIsongli::cb_quding},
    };
}

void UIsongli::onEnter() {
    kit::makeModal(*this);
}

// Call once per dialog, since each call adds another icon. Without a gift nothing is drawn, and
// refresh and cb_quding return early.
void UIsongli::setdata(HaoganItem* gift, ActorObj* hero) {
    hero_ = hero;
    gift_ = gift;
    if (!gift_) return;
    count_ = gift_->getCount();
    auto icon = createccb<IconItem>("IconItem");
    icon->setdata(static_cast<ItemwithCount*>(gift_), false);
    icon->showchose(false);
    icon->setPosition(kIconPlace);
    addChild(icon);
    refresh();
}

void UIsongli::refresh() {
    if (!gift_ || !hero_) return;
    if (lb_count) lb_count->setText(std::to_string(count_));
    const std::int64_t base = static_cast<std::int64_t>(count_) * gift_->getHaogan_baseValue();
    std::int64_t bonus = 0;
    // The player's own character has no liked or disliked kind here, so its bonus stays 0.
    const bool ownCharacter = hero_ == GameData::getIns()->mainactor;
    if (!ownCharacter && gift_->getGift_type() == hero_->getlike()) {
        bonus = songli::share(base, true);
    } else if (!ownCharacter && gift_->getGift_type() == hero_->getunlike()) {
        bonus = songli::share(base, false);
    }
    Label* lines[] = {lb_lb1, lb_lb2, lb_lb3};
    for (int i = 0; i < 3; ++i) {
        // Line i belongs to mode i + 2; mode 1 costs no gold and has no line.
        if (lines[i]) lines[i]->setText(songli::priceLine(i + 2, count_, base));
    }
    const songli::Mode& chosen = songli::mode(mode_);
    cost_ = static_cast<std::int64_t>(count_) * chosen.goldPerPiece;
    // The rate applies to the base only and the bonus is added unscaled: a liked gift of base 100
    // in mode 4 gains 150 + 25 = 175.
    const std::int64_t gained = songli::favour(base, chosen.rate);
    gain_ = gained + bonus;
    if (lb_tisheng) lb_tisheng->setText(songli::gainText(gained, bonus));
}

void UIsongli::cb_jian(Node*) {
    count_ = std::max(1, count_ - 1);
    refresh();
}

void UIsongli::cb_jia(Node*) {
    if (gift_) count_ = std::min(gift_->getCount(), count_ + 1);
    refresh();
}

void UIsongli::cb_chose(Node* sender) {
    if (!sender) return;
    // Clamped before it indexes kMarks, where a tag of 0 would become index -1.
    mode_ = std::clamp(sender->tag(), songli::kFirstMode, songli::kLastMode);
    if (sp_chose) sp_chose->setPosition(kMarks[mode_ - songli::kFirstMode]);
    refresh();
}

void UIsongli::cb_close(Node*) {
    close();
}

void UIsongli::cb_quding(Node*) {
    if (!gift_ || !hero_) return;
    GameData* data = GameData::getIns();
    // Checked before anything changes, so a refusal leaves gold, favour and stack as they were and
    // the dialog open.
    if (data->getRmbMoney() < cost_) {
        if (MainScene* main = MainScene::getIns()) main->showtip("金币不足", kit::kRed);
        return;
    }
    data->addrmbmoney(static_cast<int>(-cost_));
    hero_->gainhaoganexp(songli::storedGain(gain_));
    // Hero and panel go into locals while this dialog still hangs in the tree; after the panel's
    // redraw its members must not be used.
    ActorObj* hero = hero_;
    UIGift* panel = songli::panelOf(*this);
    data->gainitem(gift_->getId(), -count_);
    // The stack may be gone now; the panel's redraw removes this dialog.
    gift_ = nullptr;
    if (panel) {
        panel->reloadtable();
        panel->refresh(hero);
    } else {
        close();
    }
}
