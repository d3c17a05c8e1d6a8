#pragma once
// UIHuitan (huitan: talks over drinks, the talks lottery): each talk costs 10 gold and brings one random
// reward: jingzhu, prestige, yueli, gold, or a partner still to be won. The last reward shows as a picture
// with a line of text; the partners still to be won stand in a strip below. Talks can also repeat on
// their own every 0.1 s until the gold runs out. Every paid talk saves the game.
#include <string>
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"

class UIHuitan : public CCBLayerBase {
  public:
    static constexpr int kPrice = 10;  // gold per talk
    static constexpr float kAutoInterval = 0.1f;
    static constexpr vorlan::Size kStripSize{620, 100};
    static constexpr vorlan::Vec2 kStripPos{200, 55};
    static constexpr vorlan::Size kStripCell{100, 100};
    static constexpr int kRewardTag = 100234;
    static constexpr vorlan::Vec2 kRewardPos{460, 300};
    static constexpr vorlan::Vec2 kNoticePos{45, 45};

    static vorlan::LayoutTable<UIHuitan> layout();
    UIHuitan();
    void onEnter() override;
    void update(float dt) override;

    // Rebuilds the partners still to be won and the strip.
    void refresh();

    void cb_huitan(vorlan::Node* sender);      // one talk
    void cb_huitanauto(vorlan::Node* sender);  // talks on their own
    void cb_close(vorlan::Node* sender);

    bool automatic() const { return auto_; }
    const std::vector<int>& partners() const { return partners_; }
    vorlan::TableView* strip() const { return strip_; }

    vorlan::Label* lb_des = nullptr;  // the last reward

  private:
    void stopAuto();
    void showReward(const std::string& picture, const std::string& text, bool partner);

    kit::ListSource source_;
    vorlan::TableView* strip_ = nullptr;
    std::vector<int> partners_;
    bool auto_ = false;
    float elapsed_ = 0;
    bool entered_ = false;
};
