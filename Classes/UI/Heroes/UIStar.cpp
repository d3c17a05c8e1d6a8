/*
 * Builds the star chart panel, switches between its views, and handles the main chart and the
 * purchase of star stones. onEnter takes the star record from GameData and creates the holder
 * nodes and the node table, which the refresh methods then empty and fill. cb_change sends a chart
 * button's tag to refreshman or refreshtf, which show one view and hide the other. Raising a level
 * or buying stones changes the shared game data first and redraws the affected labels afterwards.
 * Purchases and closing save the game.
 */
#include "Classes/UI/Heroes/UIStar.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

using kit::format;

constexpr int kLevelsPerRank = 10;
// The node table of a class chart: a horizontal row of node cells.
constexpr Size kNodeTableSize{300, 150};
constexpr Vec2 kNodeTablePlace{240, 310};
// A lit star's twinkle, in the star's own space.
constexpr Vec2 kTwinklePlace{20, 25};
// Bonus lines: two columns from (kLinesX, kLinesTop), kColumnStep apart, rows kRowStep apart.
constexpr float kLinesX = 710, kColumnStep = 125, kLinesTop = 500, kRowStep = 30;
constexpr float kLineSize = 18;

void tip(const std::string& text, Color3B colour) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, colour);
}

}  // namespace

// Level 37 becomes {4, 7} and level 0 becomes {1, 0}. A multiple of ten starts a new rank at 0, so
// level 40 is {5, 0} and shows no lit star.
std::vector<int> starlvzhuan(int lv) {
    return {lv / kLevelsPerRank + 1, lv % kLevelsPerRank};
}

// Integer division pairs the lines into rows: i = 3 with top 500 gives x = 710 + 125 = 835 and y =
// 500 - 30 = 470.
Vec2 UIStar::linePlace(int i, float top) {
    return {kLinesX + kColumnStep * static_cast<float>(i % 2), top - kRowStep * static_cast<float>(i / 2)};
}

// The node owns the label. The returned pointer lets the caller style it further and is good only
// until the node is emptied.
Label* UIStar::addLine(Node& node, const std::string& text, Vec2 at) {
    auto label = Label::create(text, "Arial", kLineSize);
    label->setAnchor({0, 0});
    label->setPosition(at);
    return node.addChild(label);
}

LayoutTable<UIStar> UIStar::layout() {
    return {
        {"lb_lv", &UIStar::lb_lv},
        {"lb_stone", &UIStar::lb_stone},
        {"lb_kaiqitiaojian", &UIStar::lb_kaiqitiaojian},
        {"lb_equip", &UIStar::lb_equip},
        {"mi_equip", &UIStar::mi_equip},
        {"nd_ndmain", &UIStar::nd_ndmain},
        {"nd_tf", &UIStar::nd_tf},
        {"nd_mid", &UIStar::nd_mid},
        {"nd_mid2", &UIStar::nd_mid2},
        {"nd_ndtfme", &UIStar::nd_ndtfme},
        {"sp_star", &UIStar::sp_star},
        {"m_chosemi", &UIStar::m_chosemi},
        {"cb_change", &UIStar::cb_change},
        {"cb_equip", &UIStar::cb_equip},
        {"cb_shengji", &UIStar::cb_shengji},
        {"cb_buygold", &UIStar::cb_buygold},
        {"cb_buy", &UIStar::cb_buy},
        {"cb_close", &UIStar::cb_close},
    };
}

void UIStar::loadArt() {
    SpriteFrameCache::shared().addAtlas(kAtlas);
}

void UIStar::onEnter() {
    if (entered_) return;
    entered_ = true;
    setPositionX(static_cast<float>(MainScene::offwidth / 2));
    // A borrowed pointer: GameData keeps the record, which has to outlive the panel. It may be
    // null, so the methods that use it test it first.
    star_ = GameData::getIns()->star.get();
    loadArt();
    kit::addDimmer(*this);
    // Without its layout nodes the panel still draws, onto itself.
    Node* mainView = nd_ndmain ? nd_ndmain : this;
    Node* chartView = nd_tf ? nd_tf : this;
    // Drawn content goes into separate holders so that a redraw can empty them without removing
    // the nodes of the layout. They must exist before the refresh calls, which use them unchecked.
    overlay_ = mainView->addChild(Node::create());
    bonuses_ = chartView->addChild(Node::create());
    ratings_ = chartView->addChild(Node::create());
    auto table = TableView::create(this, kNodeTableSize);
    table->setDirection(ScrollDirection::Horizontal);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kNodeTablePlace);
    table_ = (nd_ndtfme ? nd_ndtfme : this)->addChild(table);
    // No class chart is chosen yet (chart_ is -1), so this call only places the marker of the worn
    // chart.
    refreshqeuip();
    refreshpubilc();
    refreshman();
    kit::makeModal(*this);
}

// Changes visibility only; chart_ keeps the class chart shown last.
void UIStar::refreshman() {
    if (nd_ndmain) nd_ndmain->setVisible(true);
    if (nd_tf) nd_tf->setVisible(false);
    if (nd_ndtfme) nd_ndtfme->setVisible(false);
}

void UIStar::cb_change(Node* sender) {
    if (!sender) return;
    const int t = sender->tag();
    if (nd_mid) {
        // nd_mid holds just the marker of the chosen button, so emptying it removes the old one.
        // Tag 3 uses the frame ast_3_2.png.
        nd_mid->removeAllChildren();
        auto marker = Sprite::createWithFrame(format("ast_%d_2.png", t));
        marker->setPosition(sender->position());
        nd_mid->addChild(marker);
    }
    if (t == kMainChart) {
        refreshman();
    } else if (t >= DataStar::kFirstBranch && t <= DataStar::kLastBranch) {
        refreshtf(t);
    }
}

// The rank and level, the stones, one lit star for each level of the rank and the chart's bonuses.
void UIStar::refreshpubilc() {
    if (!star_) return;
    const std::vector<int> shown = starlvzhuan(star_->getLv());
    if (lb_lv) lb_lv->setText(format("%d阶%d级", shown[0], shown[1]));
    showStones();
    overlay_->removeAllChildren();
    for (int k = 0; k < shown[1]; ++k) {
        // The star places have tags from 1, so level 37 lights tags 1 to 7. A place absent from
        // the layout is skipped.
        Node* place = nd_ndmain ? nd_ndmain->childByTag(k + 1) : nullptr;
        if (!place) continue;
        auto lit = Sprite::createWithFrame("AstrolabeStart_3.png");
        lit->setPosition(place->position());
        auto twinkle = createanisprite(kTwinkle, true, false, true, 0);
        twinkle->setPosition(kTwinklePlace);
        twinkle->setAnchor({0.5f, 0.5f});
        lit->addChild(twinkle);
        overlay_->addChild(lit);
    }
    const ProList& bonuses = star_->pro;
    // Before the first level the board says what will appear on it instead of standing empty.
    if (Node* hint = nd_ndmain ? nd_ndmain->childByName("lb_nobonus") : nullptr)
        hint->setVisible(bonuses.empty());
    for (std::size_t i = 0; i < bonuses.size(); ++i) {
        const auto& pair = bonuses[i];
        addLine(
            *overlay_,
            format("%s:%d", ItemBase::getnamebyPROPERTY(static_cast<PROPERTY>(pair.key)).c_str(), pair.vaule),
            linePlace(static_cast<int>(i), kLinesTop));
    }
}

// Kept apart from refreshpubilc so that a purchase or a node level-up can update the balance
// without redrawing the chart.
void UIStar::showStones() {
    if (lb_stone) lb_stone->setText(format("%d", GameData::getIns()->getXinpanexp()));
}

// The main chart rises while the stones pay and it stays below the leader's level.
void UIStar::cb_shengji(Node*) {
    if (!star_) return;
    GameData* data = GameData::getIns();
    const int cost = star_->getnextexp();
    const int leaderLevel = data->mainactor ? data->mainactor->getLv() : 0;
    // The chart's level must be strictly below the leader's: at 40 against 40 it is refused.
    // Without a leader the limit is 0. When both conditions fail, the message is about the stones.
    if (data->getXinpanexp() >= cost && star_->getLv() < leaderLevel) {
        star_->lvup();
        refreshpubilc();
    } else if (data->getXinpanexp() < cost) {
        tip(format("星灵石不足，升级需要%d星灵石头", cost), kit::kRed);
    } else {
        tip("星盘总等级不能超过主角等级", kit::kRed);
    }
}

void UIStar::cb_buygold(Node*) {
    // The answer to the question may come after the panel has gone. The lambda holds a bare this,
    // so it tests the weak pointer before touching any member.
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive] {
            if (!alive.expired()) buy(true);
        },
        "5000金币购买50000星灵石", "购买星灵石");
}

void UIStar::cb_buy(Node*) {
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive] {
            if (!alive.expired()) buy(false);
        },
        "10W晶铢购买500星灵石", "购买星灵石");
}

// The balance is tested before anything changes, so a refusal leaves both currencies as they were;
// a balance equal to the price is enough.
void UIStar::buy(bool gold) {
    GameData* data = GameData::getIns();
    if (gold) {
        if (data->getRmbMoney() < kGoldPrice) return tip("金币不足", kit::kRed);
        data->addxingpanexp(kGoldStones);
        data->addrmbmoney(-kGoldPrice);
    } else {
        if (data->getMoney() < kMoneyPrice) return tip("晶铢不足", kit::kRed);
        data->addxingpanexp(kMoneyStones);
        data->addmoney(-kMoneyPrice);
    }
    data->save(false);
    tip("购买成功", kit::kGreen);
    showStones();
}

void UIStar::cb_close(Node*) {
    // cb_shengji, cb_equip and levelNode do not call save themselves, so their changes are written
    // here. Saving comes before close, after which the panel may no longer exist.
    GameData::getIns()->save(false);
    close();
}

// The main scene's opener of the star chart, above every other panel.
void MainScene::callxingpan() {
    // The frames are loaded before createccb, since building the layout can already ask for them.
    UIStar::loadArt();
    auto panel = createccb<UIStar>("UIStar");
    addChild(panel, kZDialog);
}
