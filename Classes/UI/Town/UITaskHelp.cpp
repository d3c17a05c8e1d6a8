/*
 * Keeps the tracker's text, portrait and button in step with one of three modes: walk, travel or
 * finished. Each update removes the old portrait by its tag, so repeated calls never stack them.
 * The button tests finished first, then travel, and otherwise walks.
 */
#include "Classes/UI/Town/UITaskHelp.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Town/UITown.h"

using namespace vorlan;

namespace {
constexpr float kBelowTarget = 10;
constexpr Color3B kYellow{255, 255, 0};
constexpr float kHeadScale = 0.75f;
constexpr float kHeadInset = 8;
}  // namespace

LayoutTable<UITaskHelp> UITaskHelp::layout() {
    return {{"lb_des", &UITaskHelp::lb_des},
            {"mi_nohead", &UITaskHelp::mi_nohead},
            {"mi_head", &UITaskHelp::mi_head},
            {"cb_call", &UITaskHelp::cb_call}};
}

void UITaskHelp::onEnter() {
    if (lb_des) {
        // Raises the text above the portrait, which is added at order 0.
        lb_des->setLocalZOrder(1);
        lb_des->setColor(kYellow);
    }
}

void UITaskHelp::showhead(bool head) {
    if (mi_nohead) mi_nohead->setVisible(!head);
    if (mi_head) mi_head->setVisible(head);
}

void UITaskHelp::setdata(Vec2 target, const std::string& text, int headid) {
    travel_ = false;
    removeChildByTag(kHeadTag);
    // A target at (500, 170) is stored as (500, 160), so the figure stops in front of it.
    target_ = {target.x, target.y - kBelowTarget};
    if (lb_des) lb_des->setText(text);
    if (headid == kNoHead) {
        showhead(false);
        return;
    }
    char path[64];
    std::snprintf(path, sizeof path, "icon/npcHead/npcHead_%d.png", headid);
    // The portrait sits at the tracker's right end, inside the frame.
    auto head = Sprite::create(path);
    head->setAnchor({1, 0.5f});
    head->setScale(kHeadScale);
    head->setPosition(-kHeadInset, 0);
    addChild(head, 0, kHeadTag);
    showhead(true);
}

// The stored point stays as it was; cb_call() tests travel_ first and does not use it.
void UITaskHelp::setdata(const std::string& text) {
    removeChildByTag(kHeadTag);
    showhead(false);
    if (lb_des) lb_des->setText(text);
    travel_ = true;
}

void UITaskHelp::endoftask() {
    // Neither setdata() clears this, so the button stays idle even if the text is set again.
    finished_ = true;
    removeChildByTag(kHeadTag);
    showhead(true);
    if (lb_des) lb_des->setText("后续剧情待开放");
}

void UITaskHelp::cb_call(Node*) {
    if (finished_) return;
    if (travel_) {
        if (MainScene* main = MainScene::getIns())
            main->changeLayer(LT_TOWN, GameData::getIns()->zhangjiejindu, true);
        return;
    }
    // Walking needs the town as direct parent; under another node the button does nothing. The
    // target is set first because readymove() takes its direction from it.
    auto* town = dynamic_cast<UITown*>(parent());
    if (!town) return;
    town->target = target_;
    town->readymove();
}
