#pragma once
// UIStar (xingpan: the star chart): the panel of the player's star chart, one record for the whole crew.
// The main chart rises with star stones, one lit star a level, and each level adds a bonus; the eight
// class charts (2 to 9) open from the main chart, level their nodes with star stones, and one of them at a
// time is worn by the leader. The panel also sells star stones. The rules belong to DataStar; the panel
// asks it, shows the answers and saves after a purchase and when it closes.
#include <string>
#include <vector>

#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

// starlvzhuan: a chart level as {rank, level within the rank}: {lv / 10 + 1, lv % 10}.
std::vector<int> starlvzhuan(int lv);

class UIStar : public CCBLayerBase, public vorlan::TableSource {
  public:
    // What mi_equip does for the shown class chart.
    enum EquipAction : int { kTakeOff = 0, kEquip = 1, kOpen = 2 };
    // The main chart's button and the class charts' (2..9).
    static constexpr int kMainChart = 1;
    // Star-stone purchases: gold and jingzhu (the soft currency).
    static constexpr int kGoldPrice = 5000;
    static constexpr int kGoldStones = 50000;
    static constexpr int kMoneyPrice = 100000;
    static constexpr int kMoneyStones = 500;
    // A closed class chart opens only for a leader with more class changes than this.
    static constexpr int kOpenClassChanges = 6;
    static constexpr vorlan::Size kNodeCellSize{100, 150};
    // The picture atlas of the panel's frames, and the twinkle of a lit star.
    static constexpr const char* kAtlas = "star/star.plist";
    static constexpr const char* kTwinkle = "animation/other/m47";

    // The display name of class chart 2..9 ("" otherwise).
    static std::string chartName(int chart);

    static vorlan::LayoutTable<UIStar> layout();
    void onEnter() override;

    void refreshman();          // shows the main chart view
    void refreshpubilc();       // redraws the main chart and the stone balance
    void refreshtf(int chart);  // shows and draws class chart 2..9
    void refreshqeuip();        // the equipped marker, the open state, the button and the node table
    void refreshtfstate();      // the shown class chart's node bonuses

    void cb_change(vorlan::Node* sender);  // a chart button (tag 1..9)
    void cb_equip(vorlan::Node* sender);
    void cb_shengji(vorlan::Node* sender);  // shengji: raise the main chart a level
    void cb_buygold(vorlan::Node* sender);
    void cb_buy(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);

    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;
    void cellTouched(vorlan::TableView& table, vorlan::TableViewCell& cell) override;

    int chart() const { return chart_; }
    EquipAction equipAction() const { return action_; }
    const std::vector<StarNode>& nodes() const { return nodes_; }
    vorlan::Node* mainOverlay() const { return overlay_; }
    vorlan::Node* chartBonuses() const { return bonuses_; }
    vorlan::Node* chartRatings() const { return ratings_; }
    vorlan::TableView* nodeTable() const { return table_; }

    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_stone = nullptr;
    vorlan::Label* lb_kaiqitiaojian = nullptr;  // kaiqi tiaojian: what opens the chart
    vorlan::Label* lb_equip = nullptr;
    vorlan::MenuItem* mi_equip = nullptr;
    vorlan::Node* nd_ndmain = nullptr;
    vorlan::Node* nd_tf = nullptr;  // tf (tianfu, talent): the class chart view
    vorlan::Node* nd_mid = nullptr;
    vorlan::Node* nd_mid2 = nullptr;
    vorlan::Node* nd_ndtfme = nullptr;
    vorlan::Sprite* sp_star = nullptr;
    vorlan::Menu* m_chosemi = nullptr;

    // Loads the panel's frames (the opener does it before the layout is built).
    static void loadArt();

  private:
    // The place of line i of a two-column block whose first row is at y = top.
    static vorlan::Vec2 linePlace(int i, float top);
    static vorlan::Label* addLine(vorlan::Node& node, const std::string& text, vorlan::Vec2 at);
    void buy(bool gold);
    void showStones();
    void levelNode(int index);

    int chart_ = -1;
    EquipAction action_ = kTakeOff;
    DataStar* star_ = nullptr;
    std::vector<StarNode> nodes_;
    vorlan::Node* overlay_ = nullptr;
    vorlan::Node* bonuses_ = nullptr;
    vorlan::Node* ratings_ = nullptr;
    vorlan::TableView* table_ = nullptr;
    bool entered_ = false;
};
