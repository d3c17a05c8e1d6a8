#pragma once
// HeadState: the status bar at the top left of the town: the leader's portrait and level, the four
// balances and the experience bar. It redraws whenever a balance changes.
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Scene.h"

class HeadState : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<HeadState> layout();
    void onEnter() override;
    void refresh();
    // vaulezhuan: value conversion, the short text of a balance ("12万", "2亿").
    static std::string vaulezhuan(int a);
    // The portrait number of a leader's hero id (0 for any other hero).
    static int headnumber(int heroId);

    vorlan::Label* lb_money = nullptr;
    vorlan::Label* lb_sw = nullptr;  // shengwang: prestige
    vorlan::Label* lb_yueli = nullptr;
    vorlan::Label* lb_gold = nullptr;
    vorlan::Label* lb_lv = nullptr;
    vorlan::Sprite* sp_exp = nullptr;
    vorlan::Sprite* sp_head = nullptr;
    vorlan::ProgressBar* bar() const { return bar_; }

  private:
    vorlan::ProgressBar* bar_ = nullptr;
    vorlan::Observation herobar_;
};
