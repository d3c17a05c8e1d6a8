/*
 * Draws the leader's status bar in the town from GameData. onEnter does the work needed once: it
 * swaps the placeholder sprite for a real progress bar, picks the portrait and subscribes to
 * "refreshherobar". After that, each such notification runs refresh, which reads the values anew
 * and keeps no copy of them.
 */
#include "Classes/UI/Town/HeadState.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/UI/Town/TownFormat.h"

using namespace vorlan;

namespace {
constexpr int kHundredMillion = 100000000;
constexpr int kTenThousand = 10000;
constexpr const char* kBarPicture = "Town/exp_bar.png";
}  // namespace

LayoutTable<HeadState> HeadState::layout() {
    return {{"lb_money", &HeadState::lb_money}, {"lb_sw", &HeadState::lb_sw},
            {"lb_yueli", &HeadState::lb_yueli}, {"lb_gold", &HeadState::lb_gold},
            {"lb_lv", &HeadState::lb_lv},       {"sp_exp", &HeadState::sp_exp},
            {"sp_head", &HeadState::sp_head}};
}

int HeadState::headnumber(int heroId) {
    switch (heroId) {
        case 11001:
            return 4;
        case 11002:
            return 1;
        case 11003:
            return 2;
        case 11004:
            return 6;
        case 11005:
            return 3;
        case 11006:
            return 5;
        default:
            return 0;
    }
}

// Divides as integers, so the rest is cut off and not rounded: 99999 stays "99999", 129999 gives
// "12万", 99999999 gives "9999万" and 100000000 gives "1亿". The larger unit has to be tested first,
// since such amounts pass the second test too.
std::string HeadState::vaulezhuan(int a) {
    if (a > kHundredMillion - 1) return std::to_string(a / kHundredMillion) + "亿";
    if (a > 99999) return std::to_string(a / kTenThousand) + "万";
    return std::to_string(a);
}

void HeadState::onEnter() {
    GameData* data = GameData::getIns();
    const int number = headnumber(data->mainactor ? data->mainactor->getId() : 0);
    // The layout's sprite only marks the spot: the bar takes over its position, parent and z
    // order.
    if (sp_exp && sp_exp->parent()) {
        auto bar = ProgressBar::create(kBarPicture);
        bar->setPosition(sp_exp->position());
        bar->setAnchor({0, 0});
        bar->setMidpoint({0, 0});
        // Change rate 1 across and 0 upwards ties the percentage to the bar's width alone.
        bar->setChangeRate({1, 0});
        bar_ = sp_exp->parent()->addChild(bar, sp_exp->localZOrder());
        sp_exp->removeFromParent();
        // The sprite may be gone once its parent lets go of it, so the pointer is cleared. It also
        // means that entering again builds no second bar.
        sp_exp = nullptr;
    }
    if (sp_head) sp_head->setFile(town::format("Town/head/head_%d.png", number));
    herobar_ =
        Notifications::shared().observe("refreshherobar", this, [this](const std::any&) { refresh(); });
    refresh();
}

void HeadState::refresh() {
    GameData* data = GameData::getIns();
    if (lb_money) lb_money->setText(vaulezhuan(data->getMoney()));
    if (lb_sw) lb_sw->setText(vaulezhuan(data->getShengwang()));
    if (lb_yueli) lb_yueli->setText(vaulezhuan(data->getYueli()));
    if (lb_gold) lb_gold->setText(vaulezhuan(data->getRmbMoney()));
    MainActorObj* leader = data->mainactor;
    // Without a leader the balances are still drawn, while the bar and the level keep what they
    // showed.
    if (!leader) return;
    const int next = leader->getNextexp();
    if (bar_) {
        // A next value of 0 would divide by zero, so the bar is then empty. Otherwise 50 of 200
        // gives 25. The cast to float comes before the division, as an integer division would give
        // 0.
        bar_->setPercentage(
            next == 0 ? 0.0f : static_cast<float>(leader->getExp()) / static_cast<float>(next) * 100.0f);
    }
    if (lb_lv) lb_lv->setText(std::to_string(leader->getLv()));
}
