/*
 * Previews one army, fights it through BattleCtrl and settles a win. The opener adds the panel to
 * its page and calls setdata, which loads army_ and fills the grids, texts and drops from it. The
 * fight button and the auto-battle clock both go through battlechek, and a win outside a nightmare
 * copy goes on to settle, which pays into GameData and writes the amounts into the BattleCtrl
 * record. The playback or the result panel is created only after that, because it shows what the
 * record holds. Auto-battle repeats this on the same army_ until it is stopped or the gold runs
 * short.
 */
#include "Classes/UI/Battle/UIBeforeFight.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_Monster.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBattleResult.h"
#include "Classes/UI/Battle/UICopyHero.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Files.h"
#include "engine/base/Notifications.h"
#include "engine/base/Random.h"

using namespace vorlan;

namespace {

constexpr const char* kIconFolder = "icon/";
// The menu lies above the auto-battle result at kGuajiResultZ, 99, so the button that stops
// auto-battle is not drawn over; the caption and the counter lie higher still.
constexpr int kMenuZ = 100;
constexpr int kCaptionZ = 101;
constexpr int kCountZ = 999;

std::string nameAndLevel(const std::string& name, int level) {
    char text[256];
    std::snprintf(text, sizeof text, "%s LV.%d", name.c_str(), level);
    return text;
}

void setNumber(Label* label, int n) {
    if (label) label->setText(std::to_string(n));
}

// The fixed own-side line-up of this id: nine cells, or an empty list when the file or entry is missing
// or damaged.
std::vector<int> npcLineup(int id) {
    std::vector<int> cells;
    Json::Value all;
    const std::string text = files::read(files::resourcePath(UIBeforeFight::kNpcLineups)).value_or("");
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &all, &errors) ||
        !all.isObject())
        return cells;
    const Json::Value& entry = all[std::to_string(id)];
    if (!entry.isArray()) return cells;
    // At most kCells entries are read. A value that is not an integer becomes 0, an empty cell, so
    // the cells after it keep their places; a short entry gives a short list.
    for (Json::ArrayIndex k = 0; k < entry.size() && k < UIBeforeFight::kCells; ++k)
        cells.push_back(entry[k].isIntegral() ? entry[k].asInt() : 0);
    return cells;
}

}  // namespace

LayoutTable<UIBeforeFight> UIBeforeFight::layout() {
    return {
        {"lb_name1", &UIBeforeFight::lb_name1},
        {"lb_name2", &UIBeforeFight::lb_name2},
        {"lb_name3", &UIBeforeFight::lb_name3},
        {"lb_exp", &UIBeforeFight::lb_exp},
        {"lb_yueli", &UIBeforeFight::lb_yueli},
        {"lb_jingzhu", &UIBeforeFight::lb_jingzhu},
        {"lb_des", &UIBeforeFight::lb_des},
        {"lb_tiaojian", &UIBeforeFight::lb_tiaojian},
        {"lb_huitan", &UIBeforeFight::lb_huitan},
        {"nd_gezi", &UIBeforeFight::nd_gezi},
        {"nd_mu", &UIBeforeFight::nd_mu},
        {"cb_close", &UIBeforeFight::cb_close},
        {"cb_battle", &UIBeforeFight::cb_battle},
        {"cb_guaji", &UIBeforeFight::cb_guaji},
        {"mi_startbattle", &UIBeforeFight::mi_startbattle},
        {"mi_guaji", &UIBeforeFight::mi_guaji},
        {"lb_guaji", &UIBeforeFight::lb_guaji},
        {"lb_guajicount", &UIBeforeFight::lb_guajicount},
    };
}

void UIBeforeFight::onEnter() {
    if (modal_) return;
    modal_ = true;
    kit::addDimmer(*this);
    if (nd_mu) nd_mu->setLocalZOrder(kMenuZ);
    if (lb_guaji) lb_guaji->setLocalZOrder(kCaptionZ);
    if (lb_guajicount) {
        lb_guajicount->setVisible(false);
        lb_guajicount->setLocalZOrder(kCountZ);
    }
    kit::makeModal(*this);
}

// ---- Filling.

void UIBeforeFight::setdata(int armyId, int copy, int count) {
    count_ = count;
    copy_ = copy;
    army_.init(armyId);
    // Must come before the texts are shown: the value stays in army_, where showTexts and later
    // grantSmallRewards both read it. A level 12 floor gives 12 * 100 = 1200.
    if (kind_ == kKindJianyu) army_.setexperence(army_.getLv() * kJianyuYueliPerLevel);
    showOwnSide();
    showTexts();
    showEnemySide();
    showClickTalk();
    showDrops();
    showCosts();
}

void UIBeforeFight::putInCell(int tag, const std::string& picture, bool flip) {
    if (!nd_gezi) return;
    Node* cell = nd_gezi->childByTag(tag);
    if (!cell || !files::exists(files::resourcePath(picture))) return;
    auto sprite = Sprite::create(picture);
    sprite->setAnchor({0, 0});
    sprite->setFlipX(flip);
    // The portrait sits inside the cell's frame, shrunk to the frame's inner well.
    const Size size = sprite->contentSize();
    const float side = std::max(size.width, size.height);
    // Portraits are only ever shrunk: a longest side of 132 gives scale 0.5, and one of 50 stays
    // as it is. The inset is (80 - 66) / 2 = 7 on both axes.
    if (side > kCellWell) sprite->setScale(kCellWell / side);
    const float inset = (kCellSide - kCellWell) / 2;
    sprite->setPosition(inset, inset);
    cell->addChild(sprite);
}

void UIBeforeFight::showOwnSide() {
    GameData* data = GameData::getIns();
    // An army with its own line-up replaces the player's formation in the preview. In that list 0
    // is an empty cell, 1 the main hero and another number a monster id.
    if (army_.getnpcFormID() != 0) {
        const std::vector<int> cells = npcLineup(army_.getnpcFormID());
        for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
            const int who = cells[static_cast<std::size_t>(k)];
            if (who == 1 && data->mainactor) {
                putInCell(k, kIconFolder + data->mainactor->geticon(), false);
            } else if (who != 0) {
                putInCell(k, kIconFolder + data->getMonsterbyIdx(who)->getHeadId(), false);
            }
        }
        return;
    }
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    if (!formation) return;
    for (int k = 0; k < kCells; ++k)
        if (ActorObj* hero = formation->findactorbypos(k)) putInCell(k, kIconFolder + hero->geticon(), false);
}

void UIBeforeFight::showTexts() {
    GameData* data = GameData::getIns();
    if (lb_name3) lb_name3->setText(army_.getName());
    if (lb_name2) lb_name2->setText(nameAndLevel(army_.getName(), army_.getLv()));
    if (lb_name1) lb_name1->setText(nameAndLevel(data->name, data->mainactor ? data->mainactor->getLv() : 0));
    // The same test as in grantExperience, but nothing is used up here: the preview must not spend
    // a doubled win.
    setNumber(lb_exp, data->getShuangexp() > 0 ? army_.getExp() * 2 : army_.getExp());
    setNumber(lb_yueli, army_.getexperence());
    setNumber(lb_jingzhu, data->getShuangjingzhu() > 0 ? army_.getJingzhu() * 2 : army_.getJingzhu());
    if (lb_des) lb_des->setText(army_.getInfo());
    if (lb_huitan) lb_huitan->setVisible(army_.drophero != 0);
    if (lb_tiaojian) lb_tiaojian->setText(army_.getvitorCondition());
}

void UIBeforeFight::showEnemySide() {
    GameData* data = GameData::getIns();
    for (int k = 0; k < kCells; ++k) {
        // Own cells carry the tags 0 to 8, so enemy cell 4 has tag 13.
        if (const int monster = army_.getMonsterAt(k); monster != 0)
            putInCell(k + kCells, kIconFolder + data->getMonsterbyIdx(monster)->getHeadId(), true);
    }
}

void UIBeforeFight::showClickTalk() {
    GameData* data = GameData::getIns();
    const int talk = army_.getclickTalkID();
    // The talk plays only in the campaign copy now in progress, for an army not beaten yet whose
    // talk has data.
    if (kind_ != kKindCopy || data->copyjindu != copy_ || data->isguocopy(army_.getId()) || talk == 0 ||
        data->gettalkdata(talk).isNull())
        return;
    // The list of shown talks lives on the parent page, so the panel has to be added to it before
    // setdata runs; under another kind of parent no talk plays.
    auto* page = dynamic_cast<ShownTalks*>(parent());
    if (!page) return;
    for (int shown : page->talkvec)
        if (shown == talk) return;
    page->talkvec.push_back(talk);
    if (MainScene* main = MainScene::getIns()) main->showtalk(talk, -1, "");
    setVisible(false);
    observe("talkover", [this](const std::any&) { talkover(nullptr); });
}

void UIBeforeFight::showDrops() {
    GameData* data = GameData::getIns();
    for (std::size_t i = 0; i < army_.dropitems.size(); ++i) {
        auto icon = createItemIcon(data->getitemicon(army_.dropitems[i]));
        icon->setPosition(kDropX + kDropStep * static_cast<float>(i), kDropY);
        addChild(icon);
    }
}

// Auto-battle and the skip are paid in gold: the panel says how much, and how far the player's gold goes,
// before the balance runs out.
void UIBeforeFight::showCosts() {
    auto* line = dynamic_cast<Label*>(childByName("lb_cost"));
    if (!line) return;
    const int gold = GameData::getIns()->getRmbMoney();
    char text[192];
    // The division counts whole fights: 250 gold at 100 each gives 2.
    std::snprintf(text, sizeof text, kCostLine, kGuajiCost, UIBattleMain::kSkipPrice, gold,
                  gold / kGuajiCost);
    line->setText(text);
}

void UIBeforeFight::talkover(Node*) {
    setVisible(true);
}

// ---- Fight and settlement.

void UIBeforeFight::battlechek() {
    BattleCtrl* battle = BattleCtrl::getIns();
    battle->setarmy(&army_);
    battle->isjianyu = kind_ == kKindJianyu;
    const int result = battle->start();
    // A loss or a draw ends here, with no reward, no progress and no save.
    if (result != kBattleWin) return;
    // A nightmare copy keeps its own progress on its map; this panel grants nothing for it.
    if (kind_ == kKindNightmare) {
        if (auto* map = dynamic_cast<UICopyHero*>(parent())) map->tongguan(army_.getId());
        return;
    }
    settle();
}

void UIBeforeFight::settle() {
    GameData* data = GameData::getIns();
    rollDrops();
    grantMoney();
    const int exp = grantExperience();
    grantSmallRewards();
    // Pets gain the army's plain experience, the heroes in the formation the amount after
    // doubling: with 200 and a doubling active that is 200 and 400.
    for (auto& pet : data->petvec) pet->gainexp(army_.getExp());
    if (DT_zhenxing* formation = data->getcurrentzhenzheng()) {
        for (int k = 0; k < kCells; ++k)
            if (ActorObj* hero = formation->findactorbypos(k)) hero->gainexp(exp);
    }
    if (kind_ == kKindCopy) advanceCopy();
    if (kind_ == kKindJianyu) advanceJianyu();
    if (kind_ == kKindCopy) markTask();
    if (army_.drophero != 0) data->pushhuitan(army_.drophero);
    // Saved last, so that one save holds the rewards, the progress and the task state together.
    data->save(false);
}

void UIBeforeFight::rollDrops() {
    GameData* data = GameData::getIns();
    Json::Value& record = BattleCtrl::getIns()->record;
    // Every drop is rolled before any is given: a new piece of equipment draws its own potentials, and
    // those draws must not come between the rolls.
    std::vector<int> won;
    for (std::size_t i = 0; i < army_.dropitems.size(); ++i) {
        int chance = army_.getDropChance(static_cast<int>(i));
        // The chance is a percentage, and a 0 in the data counts as 1, so such an item still gets
        // a roll.
        if (chance == 0) chance = 1;
        if (Random::shared().below(100) < chance) won.push_back(army_.dropitems[i]);
    }
    for (int id : won) {
        // On a missing member append starts an array, from which UIBattleResult draws its icons.
        record["drop"].append(id);
        data->gainitem(id, 1);
    }
}

int UIBeforeFight::grantMoney() {
    GameData* data = GameData::getIns();
    int money = army_.getJingzhu();
    if (data->getShuangjingzhu() > 0) {
        // Each settled win uses up one doubling, in auto-battle too. With 300 and a doubling left
        // the player gets 600, and the record takes 600 as well.
        data->addshuangjingzhu(-1);
        money *= 2;
    }
    BattleCtrl::getIns()->record["jingzhu"] = money;
    data->addmoney(money);
    return money;
}

int UIBeforeFight::grantExperience() {
    GameData* data = GameData::getIns();
    int exp = army_.getExp();
    if (data->getShuangexp() > 0) {
        data->addshuangexp(-1);
        exp *= 2;
    }
    BattleCtrl::getIns()->record["exp"] = exp;
    return exp;
}

void UIBeforeFight::grantSmallRewards() {
    GameData* data = GameData::getIns();
    Random& dice = Random::shared();
    BattleCtrl::getIns()->record["yueli"] = army_.getexperence();
    data->addyueli(army_.getexperence());
    data->addshengwang(dice.below(10));
    // Eating a negative number of fish adds them.
    data->eatfish(0, -dice.below(10));
    data->eatfish(1, -dice.below(5));
    data->eatfish(2, -dice.below(2));
}

void UIBeforeFight::advanceCopy() {
    GameData* data = GameData::getIns();
    // Only the first win over an army of the copy in progress counts; fighting in a finished copy
    // or beating an army again changes no progress.
    if (data->copyjindu != copy_ || data->isguocopy(army_.getId())) return;
    if (army_.getheroDrop() != 0) data->pushactor(army_.getheroDrop());
    BattleCtrl::getIns()->record["vtalk"] = army_.getvictoryTalkID();
    data->copyvec.push_back(army_.getId());
    // For a campaign copy count_ is the number of figures on its map, so with 8 figures the eighth
    // entry in copyvec completes it.
    if (static_cast<int>(data->copyvec.size()) == count_) {
        if (MainScene* main = MainScene::getIns()) main->showeff(kCompleteEffect);
        data->copyjindu += 1;
        // Progress that goes from 110 to 111 moves straight on to 112.
        if (data->copyjindu == kSkippedCopy) data->copyjindu += 1;
        // copyvec holds the beaten armies of the copy in progress alone, so the next copy has to
        // start with an empty list.
        data->copyvec.clear();
    }
    // An open UICopy observes this and works out its figures and arrow anew.
    Notifications::shared().post("refreshcopy", {});
}

void UIBeforeFight::advanceJianyu() {
    GameData* data = GameData::getIns();
    // Only the floor the player has reached advances: beating floor 4 with jianyujindu at 4 gives
    // 5, and beating it again leaves 5.
    if (data->jianyujindu != copy_) return;
    data->jianyujindu += 1;
    Notifications::shared().post("refreshcopy", {});
}

void UIBeforeFight::markTask() {
    GameData* data = GameData::getIns();
    if (army_.getTaskID() == 0 || !data->task) return;
    if (data->task->taskType == DT_task::kTypeArmy && data->task->key == army_.getId())
        data->task->taskstate = DT_task::kStateCanHandIn;
}

// ---- Buttons.

void UIBeforeFight::cb_battle(Node*) {
    battlechek();
    if (MainScene* main = MainScene::getIns()) main->addChild(UIBattleMain::create(), kPlaybackZ);
    close();
}

void UIBeforeFight::cb_close(Node*) {
    close();
}

// ---- Auto-battle.

void UIBeforeFight::cb_guaji(Node*) {
    if (guaji_) {
        stopGuaji();
    } else {
        startGuaji();
    }
}

void UIBeforeFight::startGuaji() {
    if (lb_guajicount) lb_guajicount->setVisible(true);
    guajicount_ = 0;
    scheduleUpdate();
    if (lb_guaji) lb_guaji->setText(kGuajiRunning);
    if (mi_startbattle) mi_startbattle->setEnabled(false);
    guaji_ = true;
}

void UIBeforeFight::stopGuaji() {
    if (lb_guajicount) lb_guajicount->setVisible(false);
    unscheduleUpdate();
    if (lb_guaji) lb_guaji->setText(kGuajiStopped);
    if (mi_startbattle) mi_startbattle->setEnabled(true);
    removeChildByTag(kGuajiResultTag);
    guaji_ = false;
}

void UIBeforeFight::update(float dt) {
    guajitimer_ += dt;
    if (guajitimer_ <= kGuajiInterval) return;
    if (GameData::getIns()->getRmbMoney() < kGuajiCost) {
        if (MainScene* main = MainScene::getIns()) main->showtip(kNoGold, kit::kRed);
        stopGuaji();
        return;
    }
    guajiFight();
}

void UIBeforeFight::guajiFight() {
    ++guajicount_;
    removeChildByTag(kGuajiResultTag);
    // Set to 0 rather than reduced by the interval, so one long frame brings one fight and not
    // several.
    guajitimer_ = 0;
    // Taken before the fight, so the save at the end of a settled win already includes the price;
    // a lost fight costs the same.
    GameData::getIns()->addrmbmoney(-kGuajiCost);
    battlechek();
    // Created after battlechek, since the panel reads the record as it enters the scene.
    auto result = createccb<UIBattleResult>("UIBattleResult");
    // Its confirm button removes the result's parent, which under the playback is the playback but
    // here would be this whole panel.
    if (result->nd_queding) result->nd_queding->setVisible(false);
    addChild(result, kGuajiResultZ, kGuajiResultTag);
    showCosts();
    if (lb_guajicount) {
        char text[64];
        std::snprintf(text, sizeof text, kGuajiCount, guajicount_);
        lb_guajicount->setText(text);
    }
}
