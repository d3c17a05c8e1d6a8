#pragma once
// UISeaSoul: the sea soul, a growth track of 3000 levels shared by every hero, bought with yueli. It is
// drawn as a sea chart: 30 stages (seas) of ten souls (islands), each soul of ten stars (buoys). Every
// level adds a small bonus; every tenth completes a soul and may add a larger one or teach the leader a
// skill. The screen lists the bonuses gathered, the price of the next level, and buys one level or as
// many as the yueli pays for. The game is saved when the screen goes.
#include <array>
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"

class UISeaSoul : public CCBLayerBase {
  public:
    static constexpr int kStages = 30;
    static constexpr int kSouls = 10;
    static constexpr int kStars = 10;
    static constexpr int kLabelTag = 11;  // soul label i has tag kLabelTag + i
    static constexpr float kFontSize = 18;
    static constexpr float kListX = 50, kListColumn = 125, kListTop = 600, kListLine = 30;
    // The stage names, one per stage.
    static const std::array<const char*, kStages> kStageNames;

    static vorlan::LayoutTable<UISeaSoul> layout();
    ~UISeaSoul() override;
    void onEnter() override;

    // Redraws everything from the sea-soul record.
    void refresh();

    void cb_shengji(vorlan::Node* sender);      // shengji: one level up
    void cb_shengjiauto(vorlan::Node* sender);  // as many levels as the yueli pays for
    void cb_back(vorlan::Node* sender);

    // The text of lb_jineng (jineng: skill) for the tenth soul of stage s and the leader's id.
    static std::string skilltext(int stage, int leaderId);
    // A bonus list line: "%s:%.2f" for main stats, "%s:%.3f" for ratios, "%s:%d" otherwise.
    static std::string bonustext(int kind, int value);
    vorlan::Node* bonusList() const { return list_; }

    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_jineng = nullptr;
    vorlan::Label* lb_cost = nullptr;
    vorlan::Node* nd_right = nullptr;
    vorlan::Node* nd_starnd = nullptr;

  private:
    void drawSouls(int stage, int lit, int current);
    void drawStars(int current, int lit);
    void drawBonuses();

    vorlan::Node* list_ = nullptr;
    bool entered_ = false;
};
