#pragma once
// UIHeroState_zhuanzhi (zhuanzhi: class change): the class-change tab of the hero screen. For the leader
// it shows the class changes done, the requirements and costs of the next one (up to seven) with the rage
// skills it teaches, the two active skills and the way to the skill choice. For any other hero it shows
// the rebirth: the level it needs and the growth each rebirth brings.
#include <json/json.h>

#include "Classes/UI/Widgets/CCBLayerBase.h"

class ActorObj;

class UIHeroState_zhuanzhi : public CCBLayerBase {
  public:
    // The skill choice panel carries this tag while it is open on the tab.
    static constexpr int kChoseSkillTag = 112233;
    // The class changes a leader can make.
    static constexpr int kMaxChanges = 7;
    // Places of the active skills' icons and of the next change's skill icons.
    static constexpr vorlan::Vec2 kNormalSkillPlace{64, 100};
    static constexpr vorlan::Vec2 kRageSkillPlace{207, 100};
    static constexpr float kLearnX = 225, kLearnStep = 110, kLearnY = 145, kLearnScale = 0.7f;

    static vorlan::LayoutTable<UIHeroState_zhuanzhi> layout();

    // Makes the hero current and redraws the whole tab.
    void refresh(ActorObj* hero);
    // Used when the tab is shown again: leaves the requirements view and redraws the skill row.
    void hide();
    // The class-change count.
    void refreshmain();
    // The requirements view of the next class change.
    void refreshzz();
    // The skill row: the active skills, or the skills the next change teaches. The skill choice panel
    // calls it after the player confirms a choice.
    void refreshskillnode();

    void cb_zhuanzhi(vorlan::Node* sender);      // opens the requirements view
    void cb_back(vorlan::Node* sender);          // closes it
    void cb_zhuanzhisure(vorlan::Node* sender);  // sure: confirms the class change
    void cb_zhuanshen(vorlan::Node* sender);     // zhuanshen: the rebirth of another hero
    void cb_jineng(vorlan::Node* sender);        // jineng: skill, opens the skill choice
    void cb_jineng1(vorlan::Node* sender);       // detail of the normal skill
    void cb_jineng2(vorlan::Node* sender);       // detail of the rage skill

    ActorObj* hero() const { return hero_; }
    vorlan::Node* skillnode() const { return skillnode_; }

    vorlan::Node* nd_actor = nullptr;
    vorlan::Node* nd_normal = nullptr;
    vorlan::Node* nd_zhuanzhixueqiu = nullptr;  // xuqiu: requirements
    vorlan::Node* mi_putong = nullptr;
    vorlan::Node* mi_nuqi = nullptr;
    vorlan::Label* lb_zhuanzhicishu = nullptr;  // cishu: count
    vorlan::MenuItem* mi_zhuanshen = nullptr;
    vorlan::MenuItem* mi_zhuanzhi = nullptr;
    vorlan::Label* lb_upliliang = nullptr;  // liliang strength, minjie agility, zhili intelligence
    vorlan::Label* lb_upminjie = nullptr;
    vorlan::Label* lb_upzhili = nullptr;
    vorlan::Label* lb_zhuanshenglv = nullptr;
    vorlan::Label* lb_zhuanshengcishu = nullptr;
    vorlan::Label* lb_xuqiudengji = nullptr;     // dengji: level
    vorlan::Label* lb_xuqiushengwang = nullptr;  // shengwang: prestige
    vorlan::Label* lb_xuqiujingzhu = nullptr;    // jingzhu: the soft currency
    vorlan::Label* lb_xuqiuyueli = nullptr;      // yueli: training points
    vorlan::Label* lb_liliangup1 = nullptr;
    vorlan::Label* lb_minjieup1 = nullptr;
    vorlan::Label* lb_zhiihuiup1 = nullptr;
    vorlan::Label* lb_liliangup2 = nullptr;
    vorlan::Label* lb_minjieup2 = nullptr;
    vorlan::Label* lb_zhiihuiup2 = nullptr;

  private:
    bool isleader() const;
    void showrebirth();
    void addlearnicons();
    // The skills change n + 1 teaches the leader: "learn"[id][n + 1]["skill"], or null.
    const Json::Value* learned() const;
    void setparentfigure(bool shown);

    ActorObj* hero_ = nullptr;
    vorlan::Node* skillnode_ = nullptr;
};
