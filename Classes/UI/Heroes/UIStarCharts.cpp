// The class charts of the star chart panel: their conversion ratings, the open, equip and take-off
// button, the node table and the node level-up.
#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/UI/Heroes/UIStar.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

using kit::format;

// The conversion ratings in display order: attacks on the left, defences on the right.
struct Rating {
    const char* name;
    PROPERTY kind;
};
// linePlace puts even entries in the left column and odd ones in the right, so each attack has to
// be followed by its defence to share a row.
constexpr Rating kRatings[] = {
    {"物攻天赋", static_cast<PROPERTY>(6)}, {"物防天赋", static_cast<PROPERTY>(9)},
    {"必攻天赋", static_cast<PROPERTY>(7)}, {"必防天赋", static_cast<PROPERTY>(10)},
    {"魔攻天赋", static_cast<PROPERTY>(8)}, {"魔防天赋", static_cast<PROPERTY>(11)},
};
constexpr float kRatingsTop = 200;
constexpr float kGradeOffset = 90;
constexpr float kBonusTop = 500;
// getzhuan gives ten-thousandths, so 8500 is a ratio of 0.85.
constexpr float kRatioUnit = 10000;
// Node cells: the kind's name above the orb, the level below it.
constexpr Vec2 kNodeNamePlace{50, 110};
constexpr Vec2 kNodeLevelPlace{50, 20};
constexpr float kNodeTextSize = 18;

// In chart order from DataStar::kFirstBranch, with one name for each class chart; chartName
// subtracts that first number to get the index.
constexpr const char* kChartNames[] = {"破法者", "重骑士", "魔法师", "狂战士",
                                       "圣职者", "阿修罗", "魔导师", "天剑者"};

// Unlike addLine, this anchors the text at its middle, so names and levels of different width stay
// centred on the orb.
Label* centred(Node& node, const std::string& text, Vec2 at) {
    auto label = Label::create(text, "Arial", kNodeTextSize);
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(at);
    return node.addChild(label);
}

}  // namespace

std::string UIStar::chartName(int chart) {
    // The range test guards the array index below; the main chart and the initial -1 get an empty
    // name.
    if (chart < DataStar::kFirstBranch || chart > DataStar::kLastBranch) return {};
    return kChartNames[chart - DataStar::kFirstBranch];
}

// Shows a class chart, open or closed. chart_ is set first because refreshqeuip, called at the
// end, reads it to decide the button and the node table.
void UIStar::refreshtf(int chart) {
    chart_ = chart;
    // A closed chart never reaches refreshtfstate, so without this the bonus lines of the chart
    // shown before would stay.
    bonuses_->removeAllChildren();
    ratings_->removeAllChildren();
    if (nd_ndmain) nd_ndmain->setVisible(false);
    if (nd_tf) nd_tf->setVisible(true);
    if (nd_ndtfme) nd_ndtfme->setVisible(true);
    for (int i = 0; i < static_cast<int>(std::size(kRatings)); ++i) {
        const Rating& rating = kRatings[i];
        const float ratio = static_cast<float>(DataStar::getzhuan(chart, rating.kind)) / kRatioUnit;
        const Vec2 at = linePlace(i, kRatingsTop);
        addLine(*ratings_, rating.name, at);
        // The grade starts as an empty label beside the name and is passed to setlabelcolor with
        // the ratio. For i = 3 the name is at (835, 170) and the grade at x = 925.
        Label* grade = addLine(*ratings_, "", {at.x + kGradeOffset, at.y});
        setlabelcolor(rating.kind, ratio, grade);
    }
    refreshqeuip();
}

// Works in two parts: first the marker of the worn chart, whichever chart is shown, then the state
// of the shown chart. For the second part nodes_, the table, the button's text and action_ have to
// change together, as cb_equip and the table callbacks read them later.
void UIStar::refreshqeuip() {
    if (!star_) return;
    const int equipped = star_->eq;
    if (nd_mid2) {
        nd_mid2->removeAllChildren();
        Node* button = m_chosemi ? m_chosemi->childByTag(equipped) : nullptr;
        // With no class chart worn eq is 0, which must not pick a button; 1 is the main chart and
        // cannot be worn.
        if (equipped > kMainChart && button) {
            auto marker = Sprite::createWithFrame(format("ast_b%d_2.png", equipped));
            marker->setPosition(button->position());
            nd_mid2->addChild(marker);
        }
    }
    // Stops here until a class chart has been chosen, as on the call from onEnter.
    if (chart_ < DataStar::kFirstBranch) return;
    if (star_->iskaiqi(chart_)) {
        if (lb_kaiqitiaojian) lb_kaiqitiaojian->setVisible(false);
        if (mi_equip) mi_equip->setEnabled(true);
        // nodes_ is filled before reloadData because cellCount and cellAt answer from it.
        nodes_ = star_->gettfvec(chart_);
        table_->reloadData();
        action_ = equipped == chart_ ? kTakeOff : kEquip;
        if (lb_equip) lb_equip->setText(action_ == kTakeOff ? "卸下" : "装备");
        refreshtfstate();
        return;
    }
    // An emptied table leaves no node to touch while the chart is closed.
    nodes_.clear();
    table_->reloadData();
    const int opensAt = star_->openlv(chart_);
    // The needed main chart level is shown in ranks: 35 reads as rank 4, level 5.
    const std::vector<int> shown = starlvzhuan(opensAt);
    if (lb_equip) lb_equip->setText("未开启");
    if (lb_kaiqitiaojian) {
        lb_kaiqitiaojian->setVisible(true);
        lb_kaiqitiaojian->setText(format("开启%s星盘\n需要转职次数7次\n需要主星盘%d阶%d级",
                                         chartName(chart_).c_str(), shown[0], shown[1]));
    }
    action_ = kOpen;
    const MainActorObj* leader = GameData::getIns()->mainactor;
    // More than kOpenClassChanges (6) means at least 7, the number written into the text above;
    // the two have to be changed together.
    const bool opens = star_->getLv() >= opensAt && leader && leader->getZhuanshen() > kOpenClassChanges;
    if (mi_equip) mi_equip->setEnabled(opens);
}

// Asks the record for the chart's summed bonuses afresh, so it can be called after any node
// change. Values go through getvaulebyPROPERTY, which formats them by kind, where the main chart
// prints plain integers.
void UIStar::refreshtfstate() {
    bonuses_->removeAllChildren();
    if (!star_) return;
    const ProList bonuses = star_->gettfupall(chart_);
    for (std::size_t i = 0; i < bonuses.size(); ++i) {
        const PROPERTY kind = static_cast<PROPERTY>(bonuses[i].key);
        addLine(*bonuses_,
                format("%s:%s", ItemBase::getnamebyPROPERTY(kind).c_str(),
                       ItemBase::getvaulebyPROPERTY(kind, bonuses[i].vaule).c_str()),
                linePlace(static_cast<int>(i), kBonusTop));
    }
}

void UIStar::cb_equip(Node*) {
    if (!star_ || chart_ < DataStar::kFirstBranch) return;
    // action_ was set by the last refreshqeuip, so the tap does what the button's text said. eq
    // holds a single chart, so equipping one replaces the one worn before.
    switch (action_) {
        case kTakeOff:
            star_->eq = 0;
            refreshqeuip();
            break;
        case kEquip:
            star_->eq = chart_;
            refreshqeuip();
            break;
        case kOpen:
            star_->opentianfu(chart_);
            // The whole chart is redrawn, and refreshqeuip asks iskaiqi again, so the button
            // follows what the record says after the attempt.
            refreshtf(chart_);
            break;
    }
}

int UIStar::cellCount(TableView&) {
    return static_cast<int>(nodes_.size());
}

Size UIStar::cellSize(TableView&) {
    return kNodeCellSize;
}

TableViewCell* UIStar::cellAt(TableView& table, int index) {
    TableViewCell* cell = table.freshCell();
    // An index outside nodes_ gets a blank cell, so the table still has something to show.
    if (index < 0 || index >= static_cast<int>(nodes_.size())) return cell;
    const StarNode& node = nodes_[static_cast<std::size_t>(index)];
    const int level = node.second;
    centred(*cell, ItemBase::getnamebyPROPERTYeasy(static_cast<PROPERTY>(node.first.key)), kNodeNamePlace);
    // A node at level 0 has the frame qiu_0.png. After that neighbours share a picture: indexes 0
    // and 1 use qiu_1.png, index 5 uses qiu_3.png.
    auto orb =
        Sprite::createWithFrame(level == 0 ? std::string("qiu_0.png") : format("qiu_%d.png", index / 2 + 1));
    orb->setAnchor({0, 0});
    cell->addChild(orb);
    centred(*cell, level >= DataStar::kNodeMaxLevel ? std::string("MAX") : format("Lv%d", level),
            kNodeLevelPlace);
    return cell;
}

void UIStar::cellTouched(TableView&, TableViewCell& cell) {
    levelNode(cell.index());
}

// A node rises when the star record allows it; a refusal shows the record's own words.
void UIStar::levelNode(int index) {
    if (!star_ || chart_ < DataStar::kFirstBranch) return;
    // An empty string means the node may rise; otherwise the text is the reason and nothing is
    // changed.
    const std::string refusal = star_->canlvuptf(chart_, index);
    if (!refusal.empty()) {
        if (MainScene* main = MainScene::getIns()) main->messagebox(true, {}, refusal, " ");
        return;
    }
    star_->lvuptf(chart_, index);
    // The scroll offset is taken before the reload and put back after it, so the row stays where
    // the player had moved it.
    const Vec2 offset = table_->contentOffset();
    // nodes_ is the panel's own copy and does not follow the record, so it is fetched again before
    // the cells are rebuilt.
    nodes_ = star_->gettfvec(chart_);
    table_->reloadData();
    table_->setContentOffset(offset);
    showStones();
    refreshtfstate();
}
