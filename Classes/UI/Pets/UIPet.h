#pragma once
// UIPet: the pet island page. The pets of the pet list wander over the island; tapping one opens its
// details with its numbers, skills and actions: put it in use or take it out of use, level rushes paid
// in yueli or gold, feeding for evolution experience, strengthening with fish, skill comprehension and
// reset, evolution and storing it in the warehouse. The page saves the game when it goes.
#include <any>

#include "Classes/UI/Pets/PetKit.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

class PetObj;

class UIPet : public CCBLayerBase {
  public:
    // Prices and amounts of the actions.
    static constexpr int kRushYueli = 5000;  // tufei: level rush
    static constexpr int kRushGold = 15;
    static constexpr int kRushExp = 50000;
    static constexpr int kFeedYueli = 10000;  // weiyang: feeding
    static constexpr int kFeedLow = 101, kFeedSpread = 400;
    // The tag of the holder of the learned-skill list and its place.
    static constexpr int kSkillHolderTag = 111222;
    static constexpr vorlan::Size kSkillView{330, 200};
    static constexpr vorlan::Vec2 kSkillViewAt{640, 430};
    static constexpr float kSkillRow = 95, kSkillColumn = 100, kSkillX = 40, kSkillDrop = 45;
    static constexpr vorlan::Vec2 kSkillDetailAt{400, 400};
    static constexpr vorlan::Vec2 kFigureAt{200, 480};
    static constexpr vorlan::Vec2 kInnateAt{780, 250};
    static constexpr vorlan::Vec2 kInnateDetailShift{-140, -50};

    static vorlan::LayoutTable<UIPet> layout();
    ~UIPet() override;
    void onEnter() override;

    // The island pets: one for every pet of the pet list, or one more for a pet taken out of storage.
    void addpets();
    void addpet(PetObj* pet);
    // "showpet": opens the details of the pet (the object), unless details are open already.
    void refreshstate(const std::any& object);
    void refreshstate(PetObj* pet);
    void refreshchange();
    // Numbers, bars, fish stocks and the may-evolve mark.
    void refreshbar();
    // Skill points and the learned-skill list.
    void refreshskill();
    // The use and take-off buttons; then posts "showpeteq".
    void refreshequip();
    // The pet's slot: the second slot for a fuchong pet, else the main one.
    static PetObj*& slotOf(const PetObj& pet);

    void cb_back(vorlan::Node* sender);
    void cb_cangku(vorlan::Node* sender);  // cangku: the warehouse
    void cb_equip(vorlan::Node* sender);
    void cb_xiexia(vorlan::Node* sender);      // xiexia: take out of use
    void cb_tufei(vorlan::Node* sender);       // tufei: level rush for yueli
    void cb_jinbitufei(vorlan::Node* sender);  // jinbi tufei: level rush for gold
    void cb_weiyang(vorlan::Node* sender);     // weiyang: feeding
    void cb_jinhua(vorlan::Node* sender);      // jinhua: evolution
    void cb_ruku(vorlan::Node* sender);        // ruku: into storage
    void cb_close(vorlan::Node* sender);
    void cb_chosefish(vorlan::Node* sender);
    void cb_qianghua(vorlan::Node* sender);  // qianghua: strengthening with one fish
    void cb_lingwu(vorlan::Node* sender);    // lingwu: skill comprehension
    void cb_chongzhi(vorlan::Node* sender);  // chongzhi: skill reset
    void cb_qianghuaauto(vorlan::Node* sender);

    int fishtype = 1;
    PetObj* curpet = nullptr;
    vorlan::Sprite* sp_back = nullptr;
    vorlan::Node* mu_up = nullptr;
    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Sprite* sp_exp = nullptr;
    vorlan::Label* lb_exp = nullptr;
    vorlan::Sprite* sp_jexp = nullptr;
    vorlan::Label* lb_jexp = nullptr;
    vorlan::Sprite* sp_manli = nullptr;
    vorlan::Label* lb_manli = nullptr;
    vorlan::Sprite* sp_lingmin = nullptr;
    vorlan::Label* lb_lingmin = nullptr;
    vorlan::Sprite* sp_zhihui = nullptr;
    vorlan::Label* lb_zhihui = nullptr;
    vorlan::Sprite* sp_tizhi = nullptr;
    vorlan::Label* lb_tizhi = nullptr;
    vorlan::MenuItem* mi_eq = nullptr;
    vorlan::MenuItem* mi_xie = nullptr;
    vorlan::Label* lb_lanyu = nullptr;     // lantiaoyu stock (fish kind 1)
    vorlan::Label* lb_denglong = nullptr;  // denglong stock (kind 2)
    vorlan::Label* lb_shayu = nullptr;     // shayu stock (kind 3)
    vorlan::Sprite* sp_chose = nullptr;
    vorlan::Label* lb_jinengdian = nullptr;
    vorlan::Label* lb_jinhualv = nullptr;
    vorlan::Label* lb_pinzhi = nullptr;  // pinzhi: quality
    vorlan::Sprite* sp_kejinhua = nullptr;
    petkit::Bars bars{};
    vorlan::Node* nd_detail = nullptr;
    vorlan::Node* nd_down = nullptr;

  private:
    void rush(bool withGold);
    bool entered_ = false;
};
