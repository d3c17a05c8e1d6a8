#pragma once
// UIBattleResult: the panel that closes a battle: the outcome title, the rounds, the rating picture and,
// for a win, the jingzhu, yueli and experience gained and the items dropped, all read from the battle
// record. Its confirm button closes the whole playback; the auto-battle hides it.
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class UIBattleResult : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<UIBattleResult> layout() {
        return {{"lb_money", &UIBattleResult::lb_money},     {"lb_yueli", &UIBattleResult::lb_yueli},
                {"lb_exp", &UIBattleResult::lb_exp},         {"lb_huihe", &UIBattleResult::lb_huihe},
                {"nd_queding", &UIBattleResult::nd_queding}, {"cb_queding", &UIBattleResult::cb_queding}};
    }
    static constexpr float kDropX = 430, kDropStep = 90, kDropY = 210;

    void onEnter() override;
    // queding: confirm; the playback that holds the panel goes.
    void cb_queding(vorlan::Node* sender);

    vorlan::Label* lb_money = nullptr;  // jingzhu gained
    vorlan::Label* lb_yueli = nullptr;  // yueli: training points gained
    vorlan::Label* lb_exp = nullptr;
    vorlan::Label* lb_huihe = nullptr;  // huihe: rounds fought
    vorlan::Node* nd_queding = nullptr;

  private:
    bool filled_ = false;
};
