/*
 * Runs the hero screen: a shared header and six tabs, of which one is shown at a time. hero_ is
 * the single source for what is drawn; it starts as the player's own character and changes when
 * the observed choice event arrives, after which the header and the tabs made so far are redrawn.
 * Each show method first hides everything, then turns on its header parts and its tab, creating
 * the tab on first use. Tabs already made are kept and refreshed even while hidden, so they can be
 * shown again without being rebuilt.
 */
#include "Classes/UI/Heroes/UIHeroState.h"

#include <json/json.h>

#include <cstdio>
#include <string>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/UI/Heroes/UIHeroState_baowu.h"
#include "Classes/UI/Heroes/UIHeroState_emo.h"
#include "Classes/UI/Heroes/UIHeroState_state.h"
#include "Classes/UI/Heroes/UIHeroState_vaule.h"
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"
#include "Classes/UI/Heroes/UIYuansu.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/UITopHero.h"

using namespace vorlan;

namespace {

// Shared by the constructor and the destructor, so that the same event is observed and released.
constexpr const char* kChosen = "xuanzhongjuese";

// The format must take exactly two ints.
std::string printed(const char* format, int a, int b) {
    char out[64];
    std::snprintf(out, sizeof out, format, a, b);
    return out;
}

// Accepts null, because layout nodes may be absent and tabs are null until first shown.
void show(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Makes a tab from its layout on first use, adds it to the screen and keeps its pointer; with
// refreshFirst the tab is refreshed before it is added, otherwise after.
template <class Tab>
Tab* maketab(UIHeroState& screen, Tab*& slot, const char* name, ActorObj* hero, bool refreshFirst) {
    auto tab = createccb<Tab>(name);
    if (refreshFirst) tab->refresh(hero);
    // The slot is filled only here; while a refreshFirst tab draws itself, refreshTabs would still
    // skip it.
    slot = screen.addChild(tab);
    if (!refreshFirst) slot->refresh(hero);
    return slot;
}

}  // namespace

// Only three tabs have a button handler here; values, treasures and elements are opened by calling
// their show methods.
LayoutTable<UIHeroState> UIHeroState::layout() {
    return {
        {"sp_selete", &UIHeroState::sp_selete},
        {"nd_hpbar", &UIHeroState::nd_hpbar},
        {"sp_hp", &UIHeroState::sp_hp},
        {"lb_hp", &UIHeroState::lb_hp},
        {"nd_expbar", &UIHeroState::nd_expbar},
        {"sp_exp", &UIHeroState::sp_exp},
        {"lb_exp", &UIHeroState::lb_exp},
        {"sp_backemo", &UIHeroState::sp_backemo},
        {"sp_backzhuanshen", &UIHeroState::sp_backzhuanshen},
        {"nd_ani", &UIHeroState::nd_ani},
        {"lb_name", &UIHeroState::lb_name},
        {"cb_close", &UIHeroState::cb_close},
        {"cb_xinxi", &UIHeroState::cb_xinxi},
        {"cb_emo", &UIHeroState::cb_emo},
        {"cb_zhuanshen", &UIHeroState::cb_zhuanshen},
    };
}

UIHeroState::UIHeroState() {
    // Observing starts at construction, but onEnter sets the hero to mainactor, so a choice posted
    // earlier does not last.
    observe(kChosen, [this](const std::any& posted) { refresh(posted); });
}

UIHeroState::~UIHeroState() {
    // The handler captures this, so it must be released before the screen is gone.
    stopObserving(kChosen);
    GameData::getIns()->save(false);
}

void UIHeroState::onEnter() {
    // A second entry would add another dimmer and reset the chosen hero.
    if (entered_) return;
    entered_ = true;
    kit::makeModal(*this);
    // With h as half the extra width, the screen rests at 320 + h and the dimmer sits at -320 - h
    // inside it, so the two cancel out at the scene's left edge.
    auto dimmer = LayerColor::create({0, 0, 0, kit::kDimAlpha}, {kDimWidth, kDimHeight});
    // From the scene's left and bottom edges, below the raised panel.
    dimmer->setPosition(kDimX - MainScene::offx(0), -positionY());
    addChild(dimmer, -1);
    if (lb_exp) lb_exp->setLocalZOrder(1);
    hero_ = GameData::getIns()->mainactor;
    // The bag's equip actions act on the hero last chosen in the strip: from now on that is the hero
    // shown here, not whichever portrait the strip happened to choose first.
    if (MainScene* main = MainScene::getIns(); main && hero_) main->choseactor = hero_;
    // No tab exists yet, so this draws the header only; showstate then makes the equipment tab.
    refresh(hero_);
    showstate();
}

void UIHeroState::refresh(ActorObj*) {
    if (hero_) drawHeader();
    // Done before the tabs redraw, so a position that a tab sets during its own refresh is kept.
    setPositionX(MainScene::offx(kRestX));
    refreshTabs();
}

void UIHeroState::refresh(const std::any& posted) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly: a posted pointer to a derived class is ignored, so posters must send an
    // ActorObj*.
    auto* const* chosen = std::any_cast<ActorObj*>(&posted);
    if (!chosen || !*chosen || *chosen == hero_) return;
    hero_ = *chosen;
    // hero_ is an ActorObj*, so this picks the other overload and does not recurse.
    refresh(hero_);
}

// Needs a hero; refresh checks for it before calling.
void UIHeroState::drawHeader() {
    if (lb_name) {
        char out[128];
        std::snprintf(out, sizeof out, "%s LV:%d", hero_->getname().c_str(), hero_->getLv());
        lb_name->setText(out);
    }
    drawExperience();
    if (lb_hp) lb_hp->setText(std::to_string(hero_->gethp()));
    drawFigure();
}

void UIHeroState::drawExperience() {
    const int exp = hero_->getExp();
    const int next = hero_->getNextexp();
    // A next value of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25,
    // set as 25 percent.
    const float ratio = next != 0 ? static_cast<float>(exp) / static_cast<float>(next) : 0.0f;
    // Runs once: the bar takes the place of sp_exp, whose position is read before the sprite is
    // removed. Midpoint and change rate make it grow from the left along x only.
    if (!expbar_ && sp_exp && nd_expbar) {
        auto bar = ProgressBar::create(kExpPicture);
        bar->setPosition(sp_exp->position());
        bar->setAnchor({0, 0});
        bar->setMidpoint({0, 0});
        bar->setChangeRate({1, 0});
        expbar_ = nd_expbar->addChild(bar);
        sp_exp->removeFromParent();
        sp_exp = nullptr;
    }
    if (expbar_) expbar_->setPercentage(ratio * 100);
    if (lb_exp) lb_exp->setText(printed("%d/%d", exp, next));
}

void UIHeroState::drawFigure() {
    // The figure is rebuilt on each redraw, because another hero may need other frames; ani_ stays
    // null if the layout has no nd_ani.
    if (ani_) {
        ani_->removeFromParent();
        ani_ = nullptr;
    }
    if (!nd_ani) return;
    const std::string action = "battleXML/" + hero_->getAcionId() + "_stand";
    SpriteFrameCache::shared().addAtlas(action + ".plist");
    Json::Value frames;
    // A failed read passes on an empty value, not whatever the reader may have left in frames.
    if (!readJsonFrompath(action + "_.json", frames, false)) frames = Json::Value();
    auto figure = AniSprite::create();
    figure->setScale(1.0f);
    figure->setPosition(kFigureX, kFigureY);
    ani_ = nd_ani->addChild(figure);
    ani_->setdata(frames, true, false, true, 0);
}

// Hidden tabs are refreshed too; showstate, showemo and showzhuanzhi rely on it, as they show an
// existing tab without refreshing it.
void UIHeroState::refreshTabs() {
    if (state_) state_->refresh(hero_);
    if (emo_) emo_->refresh(hero_);
    if (zhuanzhi_) zhuanzhi_->refresh(hero_);
    if (vaule_) vaule_->refresh(hero_);
    if (baowu_) baowu_->refresh(hero_);
    if (yuansu_) yuansu_->refresh(hero_);
}

void UIHeroState::hideall() {
    // The cast gives the list one element type, which the loop needs to deduce it. Parts that are
    // null are skipped by show.
    for (Node* part :
         {nd_hpbar, nd_expbar, nd_ani, static_cast<Node*>(lb_name), sp_backemo, sp_backzhuanshen})
        show(part, false);
    for (Node* tab : std::initializer_list<Node*>{state_, emo_, zhuanzhi_, vaule_, baowu_, yuansu_})
        show(tab, false);
}

// Only turns parts on; callers run hideall first so that parts of the previous tab do not remain.
void UIHeroState::showHeader(bool withBars, bool withFigure) {
    if (withBars) {
        show(nd_hpbar, true);
        show(nd_expbar, true);
    }
    if (withFigure) {
        show(nd_ani, true);
        show(lb_name, true);
    }
}

void UIHeroState::showstate() {
    // Must come before hideall, after which no tab is visible. Pressing the button of the tab
    // already shown therefore leaves its bag alone.
    if (state_ && !state_->visible()) state_->hidebag();
    hideall();
    showHeader(true, true);
    if (state_) {
        state_->setVisible(true);
    } else {
        maketab(*this, state_, "UIHeroState_state", hero_, false);
    }
}

void UIHeroState::showemo() {
    // Unlike the equipment tab, this closes the bag even when the tab is already in view. The
    // screen's x is set afterwards, so it ends at rest.
    if (emo_) emo_->hidebag();
    setPositionX(MainScene::offx(kRestX));
    hideall();
    showHeader(false, true);
    show(sp_backemo, true);
    if (emo_) {
        emo_->setVisible(true);
    } else {
        maketab(*this, emo_, "UIHeroState_emo", hero_, true);
    }
}

void UIHeroState::showzhuanzhi() {
    setPositionX(MainScene::offx(kRestX));
    hideall();
    showHeader(false, true);
    show(sp_backzhuanshen, true);
    if (zhuanzhi_) {
        zhuanzhi_->setVisible(true);
        // Called on each return to an existing tab; a newly made one goes through refresh instead.
        zhuanzhi_->hide();
    } else {
        maketab(*this, zhuanzhi_, "UIHeroState_zhuanzhi", hero_, true);
    }
}

// The values tab is shown without any header part, so nothing is turned back on after hideall.
void UIHeroState::showvaule() {
    setPositionX(MainScene::offx(kRestX));
    hideall();
    if (vaule_) {
        vaule_->refresh(hero_);
        vaule_->setVisible(true);
    } else {
        maketab(*this, vaule_, "UIHeroState_vaule", hero_, true);
    }
}

void UIHeroState::showbaowu() {
    // Visibility is tested before hideall clears it, as in showstate; here the screen also returns
    // to its resting x.
    if (baowu_ && !baowu_->visible()) baowu_->hidebag();
    setPositionX(MainScene::offx(kRestX));
    hideall();
    showHeader(true, true);
    if (baowu_) {
        baowu_->refresh(hero_);
        baowu_->setVisible(true);
    } else {
        maketab(*this, baowu_, "UIHeroState_baowu", hero_, false);
    }
}

void UIHeroState::showyuansu() {
    if (yuansu_ && !yuansu_->visible()) yuansu_->hidebag();
    setPositionX(MainScene::offx(kRestX));
    hideall();
    showHeader(true, true);
    if (yuansu_) {
        // Refreshed while still hidden, then shown with the current hero's data.
        yuansu_->refresh(hero_);
        yuansu_->setVisible(true);
    } else {
        maketab(*this, yuansu_, "UIYuansu", hero_, false);
    }
}

void UIHeroState::moveMarker(Node* sender) {
    // The position is copied unchanged, so marker and buttons must share one parent's coordinates.
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
}

void UIHeroState::cb_xinxi(Node* sender) {
    moveMarker(sender);
    showstate();
}

void UIHeroState::cb_emo(Node* sender) {
    moveMarker(sender);
    showemo();
}

void UIHeroState::cb_zhuanshen(Node* sender) {
    moveMarker(sender);
    showzhuanzhi();
}

void UIHeroState::cb_close(Node*) {
    // Undoes the showtophero(true) of callstate; close comes last, since the screen may not
    // outlive it.
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}

// The opener of the hero screen.
void MainScene::callstate() {
    // The strip is set up before the screen exists, so a choice it posts meanwhile does not reach
    // the new screen.
    showtophero(true);
    if (UITopHero* strip = tophero()) strip->settype(0);
    addChild(createccb<UIHeroState>("UIHeroState"), kZPanel);
}
