/*
 * Runs the talks lottery: a talk takes its price in gold, draws a reward through GameData, shows
 * it and saves. The button and the timer share one path, as update calls cb_huitan with a null
 * sender, so the price check and the saving are the same for both, and too little gold ends an
 * automatic run from inside that path. The strip reads partners_ through callbacks, so refresh
 * fills the vector before it reloads the table.
 */
#include "Classes/UI/Heroes/UIHuitan.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

namespace {

constexpr const char* kNoGold = "金币不足";
constexpr const char* kNotice = "animation/other/notice";

// The rewards of a talk, by the kind the draw answers.
enum RewardKind : int { kJingzhu = 1, kShengwang = 2, kYueli = 3, kGold = 4, kPartner = 5 };

struct RewardLook {
    const char* picture;
    const char* text;
};

// The default serves kJingzhu and whatever kind has no case of its own. cb_huitan handles kPartner
// before it gets here.
RewardLook lookOf(int kind) {
    switch (kind) {
        case kShengwang:
            return {"icon/headbig/big_rljulong.png", "获得%d声望"};
        case kYueli:
            return {"icon/headbig/big_xiong.png", "获得%d阅历"};
        case kGold:
            return {"icon/headbig/shengdanxueren.png", "获得%d金币"};
        default:
            return {"icon/headbig/big_hainiu.png", "获得%d晶铢"};
    }
}

// The format must hold exactly one %d: 50 with the prestige text gives "获得50声望". A result over 127
// bytes is cut.
std::string printed(const char* format, int n) {
    char out[128];
    std::snprintf(out, sizeof out, format, n);
    return out;
}

}  // namespace

LayoutTable<UIHuitan> UIHuitan::layout() {
    return {
        {"lb_des", &UIHuitan::lb_des},
        {"cb_huitan", &UIHuitan::cb_huitan},
        {"cb_huitanauto", &UIHuitan::cb_huitanauto},
        {"cb_close", &UIHuitan::cb_close},
    };
}

UIHuitan::UIHuitan()
    : source_(
          kStripCell, [this] { return static_cast<int>(partners_.size()); },
          [this](TableViewCell& cell, int index) {
              DT_Actor* record =
                  GameData::getIns()->getActorbyIdx(partners_[static_cast<std::size_t>(index)]);
              auto picture = Sprite::create("icon/" + record->getHeadId());
              picture->setAnchor({0, 0});
              cell.addChild(picture);
          }) {}

void UIHuitan::onEnter() {
    // A second entry would add another dimmer and strip.
    if (entered_) return;
    entered_ = true;
    setPositionX(static_cast<float>(MainScene::offwidth / 2));
    kit::addDimmer(*this);
    auto strip = TableView::create(&source_, kStripSize);
    strip->setDirection(ScrollDirection::Horizontal);
    strip->setFillOrder(FillOrder::TopDown);
    strip->setPosition(kStripPos);
    strip_ = addChild(strip);
    if (lb_des) lb_des->setText(" ");
    refresh();
    kit::makeModal(*this);
}

void UIHuitan::refresh() {
    partners_.clear();
    for (const auto& [id, taken] : GameData::getIns()->huitanvec)
        if (taken == 0) partners_.push_back(id);
    if (strip_) strip_->reloadData();
}

void UIHuitan::update(float dt) {
    elapsed_ += dt;
    // The time goes back to zero instead of losing one interval, so a long frame brings one talk,
    // not several. With frames of 0.04 s the third one reaches 0.12 and draws.
    if (elapsed_ > kAutoInterval) {
        elapsed_ = 0;
        cb_huitan(nullptr);
    }
}

void UIHuitan::stopAuto() {
    unscheduleUpdate();
    auto_ = false;
}

void UIHuitan::cb_huitan(Node*) {
    GameData* data = GameData::getIns();
    // Exactly 10 gold still pays for a talk; 9 shows the tip and stops.
    if (data->getRmbMoney() < kPrice) {
        if (MainScene* main = MainScene::getIns()) main->showtip(kNoGold, kit::kRed);
        stopAuto();
        return;
    }
    data->addrmbmoney(-kPrice);
    const auto [kind, amount] = data->dohuitan();
    if (kind == kPartner) {
        // For a partner the second value of the draw is the actor's id, not an amount.
        DT_Actor* record = data->getActorbyIdx(amount);
        refresh();
        showReward("icon/" + record->getHeadId(), "获得伙伴:" + record->getName(), true);
    } else {
        const RewardLook look = lookOf(kind);
        showReward(look.picture, printed(look.text, amount), false);
    }
    data->save(false);
}

void UIHuitan::showReward(const std::string& picture, const std::string& text, bool partner) {
    if (lb_des) lb_des->setText(text);
    // The tag finds the previous reward, so pictures don't pile up; a partner's notice is a child
    // of its picture and leaves with it.
    removeChildByTag(kRewardTag);
    auto sprite = Sprite::create(picture);
    sprite->setAnchor({0, 0});
    sprite->setPosition(kRewardPos);
    Sprite* shown = addChild(sprite, 0, kRewardTag);
    if (partner) {
        auto notice = createanisprite(kNotice, true, false, true, 0);
        notice->setPosition(kNoticePos);
        shown->addChild(notice);
    }
}

void UIHuitan::cb_huitanauto(Node*) {
    if (auto_) return;
    auto_ = true;
    scheduleUpdate();
}

void UIHuitan::cb_close(Node*) {
    stopAuto();
    close();
}

// The talks lottery, above the page.
void MainScene::callhuitan() {
    addChild(createccb<UIHuitan>("UIHuitan"), kZPanel);
}
