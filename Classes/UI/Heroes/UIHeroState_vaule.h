#pragma once
// UIHeroState_vaule (vaule: values): the values tab of the hero screen. It lists the hero's star grade,
// main stats, the grades of the six conversion ratios, the six attack and defence totals and the names
// and texts of its two skills. It changes nothing and keeps no hero: each redraw is given one.
#include "Classes/UI/Widgets/CCBLayerBase.h"

class ActorObj;

class UIHeroState_vaule : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<UIHeroState_vaule> layout();

    // Fills every label for the hero.
    void refresh(ActorObj* hero);
    void cb_back(vorlan::Node* sender);

    vorlan::Label* lb_zizhi = nullptr;  // zizhi: aptitude, the star grade
    vorlan::Label* lb_str1 = nullptr;
    vorlan::Label* lb_agi1 = nullptr;
    vorlan::Label* lb_int1 = nullptr;
    // Grades (1) and totals (2): wu physical, bi bisha, mo magic; gong attack, fang defence.
    vorlan::Label* lb_wugong1 = nullptr;
    vorlan::Label* lb_wufang1 = nullptr;
    vorlan::Label* lb_bigong1 = nullptr;
    vorlan::Label* lb_bifang1 = nullptr;
    vorlan::Label* lb_mogong1 = nullptr;
    vorlan::Label* lb_mofang1 = nullptr;
    vorlan::Label* lb_wugong2 = nullptr;
    vorlan::Label* lb_wufang2 = nullptr;
    vorlan::Label* lb_bigong2 = nullptr;
    vorlan::Label* lb_bifang2 = nullptr;
    vorlan::Label* lb_mogong2 = nullptr;
    vorlan::Label* lb_mofang2 = nullptr;
    // putong: the normal skill; bisha: the rage skill. des1 is the tip, des2 the description.
    vorlan::Label* lb_putongname = nullptr;
    vorlan::Label* lb_bishaname = nullptr;
    vorlan::Label* lb_putongdes1 = nullptr;
    vorlan::Label* lb_bishades1 = nullptr;
    vorlan::Label* lb_putongdes2 = nullptr;
    vorlan::Label* lb_bishades2 = nullptr;
};
