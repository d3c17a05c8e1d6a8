/*
 * Shows and performs a hero's rebirths, called class changes for the leader, in one of three
 * views. The leader has a summary with the two current skills (nd_actor) and the requirements of
 * the next change (nd_zhuanzhixueqiu); other heroes have a rebirth panel (nd_normal). A refresh
 * picks the view by the kind of hero, and the buttons switch the leader between the first two. The
 * skill icons depend on whether nd_actor is visible, so refreshskillnode must run after the views
 * have been switched. The requirements and learnable skills come from the zhuanzhidata tables in
 * GameData.
 */
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"

#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Battle/UIchoseskill.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/SkillDetil.h"

using namespace vorlan;
using itemjson::getInt;
using itemjson::member;

namespace {

constexpr const char* kSkillFolder = "icon/skill/";

void show(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The format must contain exactly one int conversion; a result longer than 63 bytes is cut.
std::string printed(const char* format, int n) {
    char out[64];
    std::snprintf(out, sizeof out, format, n);
    return out;
}

// Writes a requirement and colours it: green when met, red when not. Answers whether it is met.
bool requirement(Label* label, const char* format, int needed, int have) {
    // The comparison runs even without a label, so an unbound label does not make an unmet
    // requirement count as met.
    const bool met = have >= needed;
    if (label) {
        label->setText(printed(format, needed));
        label->setColor(met ? kit::kGreen : kit::kRed);
    }
    return met;
}

}  // namespace

LayoutTable<UIHeroState_zhuanzhi> UIHeroState_zhuanzhi::layout() {
    using Z = UIHeroState_zhuanzhi;
    return {
        {"nd_actor", &Z::nd_actor},
        {"nd_normal", &Z::nd_normal},
        {"nd_zhuanzhixueqiu", &Z::nd_zhuanzhixueqiu},
        {"mi_putong", &Z::mi_putong},
        {"mi_nuqi", &Z::mi_nuqi},
        {"lb_zhuanzhicishu", &Z::lb_zhuanzhicishu},
        {"mi_zhuanshen", &Z::mi_zhuanshen},
        {"mi_zhuanzhi", &Z::mi_zhuanzhi},
        {"lb_upliliang", &Z::lb_upliliang},
        {"lb_upminjie", &Z::lb_upminjie},
        {"lb_upzhili", &Z::lb_upzhili},
        {"lb_zhuanshenglv", &Z::lb_zhuanshenglv},
        {"lb_zhuanshengcishu", &Z::lb_zhuanshengcishu},
        {"lb_xuqiudengji", &Z::lb_xuqiudengji},
        {"lb_xuqiushengwang", &Z::lb_xuqiushengwang},
        {"lb_xuqiujingzhu", &Z::lb_xuqiujingzhu},
        {"lb_xuqiuyueli", &Z::lb_xuqiuyueli},
        {"lb_liliangup1", &Z::lb_liliangup1},
        {"lb_minjieup1", &Z::lb_minjieup1},
        {"lb_zhiihuiup1", &Z::lb_zhiihuiup1},
        {"lb_liliangup2", &Z::lb_liliangup2},
        {"lb_minjieup2", &Z::lb_minjieup2},
        {"lb_zhiihuiup2", &Z::lb_zhiihuiup2},
        {"cb_zhuanzhi", &Z::cb_zhuanzhi},
        {"cb_jineng", &Z::cb_jineng},
        {"cb_jineng1", &Z::cb_jineng1},
        {"cb_jineng2", &Z::cb_jineng2},
        {"cb_zhuanshen", &Z::cb_zhuanshen},
        {"cb_zhuanzhisure", &Z::cb_zhuanzhisure},
        {"cb_back", &Z::cb_back},
    };
}

// Also false when no hero is set, so code that has passed this check may use hero_ without a null
// test of its own.
bool UIHeroState_zhuanzhi::isleader() const {
    return hero_ && hero_->isMain();
}

void UIHeroState_zhuanzhi::setparentfigure(bool shown) {
    // The figure and the name belong to the screen, not to this tab, so whatever hides them must
    // be matched by a step that shows them again: cb_zhuanzhi hides them, cb_back and refresh
    // restore them.
    if (auto* s = dynamic_cast<UIHeroState*>(parent())) {
        show(s->nd_ani, shown);
        show(s->lb_name, shown);
    }
}

void UIHeroState_zhuanzhi::refresh(ActorObj* hero) {
    // Closes a skill chooser that cb_jineng opened, so it does not stay open over another hero's
    // panel.
    removeChildByTag(kChoseSkillTag);
    hero_ = hero;
    // The requirements view hides the screen's figure and name; leaving it brings them back. While
    // another tab is shown the screen decides what its header shows.
    if (visible()) setparentfigure(true);
    show(nd_zhuanzhixueqiu, false);
    if (!hero_) return;
    if (isleader()) {
        show(nd_actor, true);
        show(nd_normal, false);
        refreshmain();
        // The requirements are filled while their view is hidden, because cb_zhuanzhi only shows
        // that view and does not refill it.
        refreshzz();
    } else {
        showrebirth();
    }
    refreshskillnode();
}

void UIHeroState_zhuanzhi::showrebirth() {
    show(nd_actor, false);
    show(nd_normal, true);
    const int n = hero_->getZhuanshen();
    // Each rebirth already made adds one step to the needed level: the first asks for the base
    // alone, and after two the base plus two steps. Reaching the level exactly enables the button.
    const int needed = ActorObj::kRebirthBaseLevel + ActorObj::kRebirthLevelStep * n;
    if (lb_zhuanshengcishu) lb_zhuanshengcishu->setText(printed("%d", n));
    if (lb_zhuanshenglv) lb_zhuanshenglv->setText(printed("LV.%d", needed));
    if (mi_zhuanshen) mi_zhuanshen->setEnabled(hero_->getLv() >= needed);
    // Growth is stored in hundredths, so 250 is shown as +2.50.
    auto growth = [](Label* label, int hundredths) {
        if (!label) return;
        char out[32];
        std::snprintf(out, sizeof out, "+%.2f", static_cast<float>(hundredths) / 100.0f);
        label->setText(out);
    };
    growth(lb_upliliang, hero_->getstrup());
    growth(lb_upminjie, hero_->getagiup());
    growth(lb_upzhili, hero_->getintup());
}

// Returns to the first view of the current hero without rewriting its texts; unlike cb_back it
// leaves the screen's figure and name as they are.
void UIHeroState_zhuanzhi::hide() {
    show(nd_zhuanzhixueqiu, false);
    show(nd_actor, isleader());
    show(nd_normal, !isleader());
    refreshskillnode();
}

void UIHeroState_zhuanzhi::refreshmain() {
    if (lb_zhuanzhicishu && hero_) lb_zhuanzhicishu->setText(printed("%d", hero_->getZhuanshen()));
}

void UIHeroState_zhuanzhi::refreshzz() {
    if (!hero_) return;
    const int n = hero_->getZhuanshen();
    Label* values[] = {lb_liliangup1, lb_minjieup1,  lb_zhiihuiup1,   lb_liliangup2,    lb_minjieup2,
                       lb_zhiihuiup2, lb_xuqiuyueli, lb_xuqiujingzhu, lb_xuqiushengwang};
    // At the last change there is no next row to read, so this branch returns before the table
    // lookup. The level label is not in the values array because it carries the closing message
    // while the others are hidden.
    if (n >= kMaxChanges) {
        if (lb_xuqiudengji) {
            lb_xuqiudengji->setText("已经满转");
            lb_xuqiudengji->setColor(kit::kGreen);
        }
        for (Label* label : values) show(label, false);
        if (mi_zhuanzhi) mi_zhuanzhi->setEnabled(false);
        return;
    }
    // An earlier refresh may have hidden these labels for a leader with no changes left, so they
    // are shown again.
    for (Label* label : values) show(label, true);
    GameData* data = GameData::getIns();
    // The row is that of the change to come: after 0 changes entry 1 is read, after 2 changes
    // entry 3.
    const Json::Value& row = itemjson::at(member(data->zhuanzhidata, "vaule"), n + 1);
    // Integer division drops the fraction, so 250 gives 2; the three current stats below are cut
    // in the same way.
    const int growth = getInt(row, "zh") / 100;
    if (lb_liliangup1) lb_liliangup1->setText(printed("力量 %d", hero_->getvaule(PRO_STRENGTH) / 100));
    if (lb_minjieup1) lb_minjieup1->setText(printed("敏捷 %d", hero_->getvaule(PRO_AGILITY) / 100));
    if (lb_zhiihuiup1) lb_zhiihuiup1->setText(printed("智慧 %d", hero_->getvaule(PRO_INTELLIGENCE) / 100));
    for (Label* label : {lb_liliangup2, lb_minjieup2, lb_zhiihuiup2})
        if (label) label->setText(printed("%d", growth));
    // Every requirement is checked and coloured, also after one has failed.
    bool ok = requirement(lb_xuqiudengji, "人物等级:%d", getInt(row, "need_lv"), hero_->getLv());
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, a failed level would leave the remaining labels with old text and colour.
    ok = requirement(lb_xuqiushengwang, "声望达到:%d", getInt(row, "need_prestige"), data->getShengwang()) &&
         ok;
    ok = requirement(lb_xuqiujingzhu, "消耗晶铢:%d", getInt(row, "cost_jinzu"), data->getMoney()) && ok;
    ok = requirement(lb_xuqiuyueli, "消耗阅历:%d", getInt(row, "cost_experence"), data->getYueli()) && ok;
    if (mi_zhuanzhi) mi_zhuanzhi->setEnabled(ok);
}

const Json::Value* UIHeroState_zhuanzhi::learned() const {
    if (!hero_) return nullptr;
    const int n = hero_->getZhuanshen();
    if (n >= kMaxChanges) return nullptr;
    // The path is learn, hero id, number of the next change, skill, with the numbers turned into
    // text keys. A hero with id 5 and one change made reads learn, 5, 2, skill. Anything but an
    // array at the end counts as nothing to learn.
    const Json::Value& byHero = member(GameData::getIns()->zhuanzhidata, "learn");
    const Json::Value& skills =
        member(member(member(byHero, std::to_string(hero_->getId()).c_str()), std::to_string(n + 1).c_str()),
               "skill");
    return skills.isArray() ? &skills : nullptr;
}

void UIHeroState_zhuanzhi::refreshskillnode() {
    // The node is made once and then only emptied. This also closes a skill pop-up opened from a
    // learnable icon, since that is added to the same node.
    if (skillnode_) {
        skillnode_->removeAllChildren();
    } else {
        skillnode_ = addChild(Node::create());
    }
    if (!isleader()) {
        skillnode_->setVisible(false);
        return;
    }
    skillnode_->setVisible(true);
    if (nd_actor && nd_actor->visible()) {
        auto normal = Sprite::create(kSkillFolder + hero_->getNormalskill()->getIcon());
        normal->setPosition(kNormalSkillPlace);
        skillnode_->addChild(normal);
        auto rage = Sprite::create(kSkillFolder + hero_->getBishaskill()->getIcon());
        rage->setPosition(kRageSkillPlace);
        skillnode_->addChild(rage);
        return;
    }
    addlearnicons();
}

void UIHeroState_zhuanzhi::addlearnicons() {
    const Json::Value* skills = learned();
    if (!skills) return;
    for (Json::ArrayIndex i = 0; i < skills->size(); ++i) {
        DT_Skill* skill = GameData::getIns()->getSkillbyIdx(itemjson::asInt((*skills)[i]));
        // An unknown skill is skipped but its place stays free, because x is worked out from i: if
        // the second of three is unknown, the third still stands two steps from kLearnX.
        if (!skill) continue;
        auto icon = Sprite::create(kSkillFolder + skill->getIcon());
        // With the anchor in the lower left corner, the position below is that corner, whatever
        // the size of the picture.
        icon->setAnchor({0, 0});
        icon->setScale(kLearnScale);
        icon->setPosition(kLearnX + kLearnStep * static_cast<float>(i), kLearnY);
        Sprite* placed = skillnode_->addChild(icon);
        TouchListener* listener = placed->addTouchListener(false);
        Node* row = skillnode_;
        listener->onBegan = [placed, row, skill](const Touch& touch) {
            // The touch is converted into the icon's own coordinates, where its scale no longer
            // counts, so it is compared with the unscaled content size. Every icon has its own
            // listener, and a touch outside its picture is refused with false.
            const Vec2 at = placed->toLocal(touch.location);
            const Size size = placed->contentSize();
            if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return false;
            auto detail = createccb<SkillDetil>("SkillDetil");
            // The pop-up goes into the row and not into the icon, whose scale it would otherwise
            // take on.
            row->addChild(detail)->setdata(skill);
            return true;
        };
    }
}

void UIHeroState_zhuanzhi::cb_zhuanzhi(Node*) {
    if (!isleader()) return;
    show(nd_zhuanzhixueqiu, true);
    show(nd_actor, false);
    setparentfigure(false);
    refreshskillnode();
}

void UIHeroState_zhuanzhi::cb_back(Node*) {
    show(nd_zhuanzhixueqiu, false);
    show(nd_actor, isleader());
    setparentfigure(true);
    refreshskillnode();
}

void UIHeroState_zhuanzhi::cb_zhuanzhisure(Node*) {
    if (!isleader()) return;
    hero_->zhuanshen();
    // The requirements view stays open, so it is refilled from the new count, either with the next
    // change or with the closing message.
    refreshzz();
    refreshmain();
    refreshskillnode();
}

void UIHeroState_zhuanzhi::cb_zhuanshen(Node*) {
    // The hero test is needed beside isleader(), which is false without a hero too. The leader's
    // change goes through cb_zhuanzhisure instead.
    if (!hero_ || isleader()) return;
    ActorObj* hero = hero_;
    hero->zhuanshen();
    refresh(hero);
    if (auto* s = dynamic_cast<UIHeroState*>(parent())) s->refresh(hero);
    refreshskillnode();
}

void UIHeroState_zhuanzhi::cb_jineng(Node*) {
    // The tag keeps the chooser single: while one is among the children, another tap adds none.
    if (!isleader() || childByTag(kChoseSkillTag)) return;
    addChild(createccb<UIchoseskill>("UIchoseskill"), 0, kChoseSkillTag);
}

// Unlike cb_jineng, this handler and the next serve any hero, leader or not. The skill is read at
// the moment of the tap, so the pop-up does not depend on the icons drawn earlier.
void UIHeroState_zhuanzhi::cb_jineng1(Node*) {
    if (!hero_) return;
    addChild(createccb<SkillDetil>("SkillDetil"))->setdata(hero_->getNormalskill());
}

void UIHeroState_zhuanzhi::cb_jineng2(Node*) {
    if (!hero_) return;
    addChild(createccb<SkillDetil>("SkillDetil"))->setdata(hero_->getBishaskill());
}
