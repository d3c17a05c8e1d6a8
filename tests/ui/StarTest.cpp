// The star chart panel, played by touches on the sample campaign: raising the main chart with its lit
// stars and refusals, buying star stones, opening, wearing and taking off a class chart, levelling its
// nodes with the refusals in their order, and the saves that a restart keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/UI/Heroes/UIStar.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "tests/ui/CrewFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Plays the star panel by touches and checks each step twice, in the star data and in what the
// panel draws. Tests set levels, class changes and stones directly in the data, then press a chart
// button so that the panel draws the new state. Prices are read before the press that pays them,
// because the next price depends on the level reached. Purchases and the close button write the
// save; a test then restarts and reads everything again through data.
constexpr int kChart = 2;  // the first class chart, "破法者"

class StarTest : public CrewTest {
  protected:
    void SetUp() override {
        CrewTest::SetUp();
        // With second confirmation off a purchase goes through on the first tap; the purchase test
        // turns it on for a moment to see the box.
        data->secondConfirm = false;
        // A shortcut into the current game only: after restart() the tests go through data->star
        // again.
        star = data->star.get();
    }
    UIStar* open() {
        main->callxingpan();
        player.frames(1);
        return panel<UIStar>();
    }
    // Once the file exists this stays true, so it can show only the first save of a test; that is
    // why tests expect false just before the step that saves.
    bool saved() const { return std::filesystem::exists(saves / GameData::kSaveName); }
    // The data offers only an addition, so the difference is added: from 1000000 stones,
    // setStones(0) adds -1000000.
    void setStones(int n) { data->addxingpanexp(n - data->getXinpanexp()); }
    // Gives the text of the first message box on the main scene, or an empty string when there is
    // none, which tests read as "not refused".
    std::string box() const {
        for (const auto& child : main->children())
            if (auto* b = dynamic_cast<MsgBox*>(child.get())) return b->lb_tex ? b->lb_tex->text() : "";
        return {};
    }
    void closeBox() {
        if (!box().empty()) {
            ASSERT_TRUE(player.tap("确定"));
        }
    }
    // Sprites keep no frame name here, so texture and rectangle origin are compared. A null node,
    // a node that is no sprite and a frame missing from the cache all give false.
    static bool showsFrame(const Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const Sprite*>(node);
        const SpriteFrame* wanted = SpriteFrameCache::shared().find(frame);
        return sprite && wanted && sprite->frame().texture == wanted->texture &&
               sprite->frame().rect.x == wanted->rect.x && sprite->frame().rect.y == wanted->rect.y;
    }
    // The picture of node cell i (built cells only).
    static const Node* orb(UIStar* panel, int i) {
        TableViewCell* cell = panel->nodeTable()->cellAtIndex(i);
        // A cell scrolled out of view may not be built; the null returned here makes showsFrame
        // answer false.
        if (!cell) return nullptr;
        for (const auto& child : cell->children())
            if (dynamic_cast<Sprite*>(child.get())) return child.get();
        return nullptr;
    }
    void tapNode(UIStar* panel, int i) { press(panel->nodeTable()->cellAtIndex(i)); }
    // The overlay holds one child for each lit star and one for each bonus line, so the lines are
    // taken off: 9 stars with 2 lines are 11 children and give 9.
    int litStars(UIStar* panel) const {
        return static_cast<int>(panel->mainOverlay()->children().size()) - lines();
    }
    int lines() const { return static_cast<int>(star->pro.size()); }

    DataStar* star = nullptr;
};

TEST_F(StarTest, TheMainChartLightsAStarALevelAndStopsAtStonesAndTheLeadersLevel) {
    data->mainactor->setLv(12);
    setStones(0);
    UIStar* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(player.visible("nd_ndmain"));
    EXPECT_FALSE(player.visible("nd_tf"));
    EXPECT_EQ(player.text("lb_lv"), "1阶0级");
    EXPECT_EQ(player.text("lb_stone"), "0");
    // The empty bonus board says what will come on it; the first bonus takes its place.
    EXPECT_TRUE(player.visible("lb_nobonus"));

    // Read before the press, so that the refusal text can be compared with the price of this very
    // level.
    const int first = star->getnextexp();
    ASSERT_TRUE(player.tap("mi_shengji"));
    EXPECT_EQ(tip(), "星灵石不足，升级需要" + std::to_string(first) + "星灵石头");
    EXPECT_EQ(star->getLv(), 0);

    setStones(1000000);
    int spent = 0;
    for (int level = 1; level <= 9; ++level) {
        // The price is added before the tap, since the tap raises the level and with it changes
        // what getnextexp() answers.
        spent += star->getnextexp();
        ASSERT_TRUE(player.tap("mi_shengji"));
    }
    EXPECT_EQ(player.text("lb_lv"), "1阶9级");
    EXPECT_EQ(litStars(screen), 9);
    EXPECT_EQ(data->getXinpanexp(), 1000000 - spent);
    EXPECT_EQ(player.text("lb_stone"), std::to_string(1000000 - spent));
    // Guards the front() below, which needs at least one bonus.
    ASSERT_GT(lines(), 0);
    EXPECT_FALSE(player.visible("lb_nobonus"));
    const auto& firstBonus = star->pro.front();
    EXPECT_TRUE(player.shows(ItemBase::getnamebyPROPERTY(static_cast<PROPERTY>(firstBonus.key)) + ":" +
                             std::to_string(firstBonus.vaule)));

    // The tenth rise fills the rank: level 10 reads as rank 2, level 0, and the lit stars start
    // again from none.
    ASSERT_TRUE(player.tap("mi_shengji"));
    EXPECT_EQ(player.text("lb_lv"), "2阶0级");
    EXPECT_EQ(litStars(screen), 0);

    // Level 12 is the leader's: enough stones, but no higher.
    player.tap("mi_shengji");
    // With the tap before it this takes the chart from 10 to 12, the leader's level.
    player.tap("mi_shengji");
    EXPECT_EQ(star->getLv(), 12);
    const int stones = data->getXinpanexp();
    ASSERT_TRUE(player.tap("mi_shengji"));
    EXPECT_EQ(tip(), "星盘总等级不能超过主角等级");
    EXPECT_EQ(tipColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(data->getXinpanexp(), stones);
    // Short of stones the stone text comes first, whatever the level.
    setStones(0);
    ASSERT_TRUE(player.tap("mi_shengji"));
    EXPECT_EQ(tip(), "星灵石不足，升级需要" + std::to_string(star->getnextexp()) + "星灵石头");
    EXPECT_EQ(star->getLv(), 12);

    // None of the rises wrote a save; the close button does.
    EXPECT_FALSE(saved());
    press(screen, "mi_close");
    EXPECT_EQ(panel<UIStar>(), nullptr);
    EXPECT_TRUE(saved());
    restart();
    EXPECT_EQ(data->star->getLv(), 12);
}

TEST_F(StarTest, StonesAreBoughtWithGoldOrJingzhuAndEachPurchaseSaves) {
    setStones(0);
    // The gold is exactly one purchase and the jingzhu one short of the 100000 that a purchase
    // costs, so the two buttons meet both sides of their limits.
    data->addrmbmoney(5000 - data->getRmbMoney());
    data->addmoney(99999 - data->getMoney());
    UIStar* screen = open();
    ASSERT_NE(screen, nullptr);

    data->secondConfirm = true;
    ASSERT_TRUE(player.tap("金币购买"));
    EXPECT_EQ(box(), "5000金币购买50000星灵石");
    ASSERT_TRUE(player.tap("取消"));
    // Cancelling the box leaves stones and gold as they were.
    EXPECT_EQ(data->getXinpanexp(), 0);
    EXPECT_EQ(data->getRmbMoney(), 5000);
    data->secondConfirm = false;

    ASSERT_TRUE(player.tap("晶铢购买"));
    EXPECT_EQ(tip(), "晶铢不足");
    EXPECT_EQ(data->getXinpanexp(), 0);
    // A refused purchase writes no save, so the file found after the next one is that purchase's
    // own.
    EXPECT_FALSE(saved());

    ASSERT_TRUE(player.tap("金币购买"));
    EXPECT_EQ(tip(), "购买成功");
    EXPECT_EQ(tipColor(), (Color3B{0, 255, 0}));
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(data->getXinpanexp(), 50000);
    EXPECT_EQ(player.text("lb_stone"), "50000");
    EXPECT_TRUE(saved());
    // Clears the success tip, so that the refusal read next cannot be an old text.
    clearTip();
    ASSERT_TRUE(player.tap("金币购买"));
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_EQ(data->getXinpanexp(), 50000);

    // 99999 + 1 pays the price exactly and leaves 0; the purchase adds 500 stones to the 50000.
    data->addmoney(1);
    ASSERT_TRUE(player.tap("晶铢购买"));
    EXPECT_EQ(data->getMoney(), 0);
    EXPECT_EQ(data->getXinpanexp(), 50500);

    // The save written by the purchase holds the stones: the panel goes without its close button, which
    // would save again.
    screen->removeFromParent();
    restart();
    EXPECT_EQ(data->getXinpanexp(), 50500);
}

TEST_F(StarTest, AClassChartOpensWithSevenClassChangesThenIsWornAndTakenOff) {
    star->setLv(star->openlv(kChart));
    // One class change short of the seven required, while the main chart already has its level, so
    // only the class changes keep the chart closed.
    data->mainactor->setZhuanshen(6);
    UIStar* screen = open();
    // Before any chart button the equip button's state is not drawn.
    EXPECT_EQ(screen->chart(), -1);
    press(screen, "mi_chart2");
    EXPECT_FALSE(player.visible("nd_ndmain"));
    EXPECT_TRUE(player.visible("nd_tf"));
    EXPECT_TRUE(player.visible("nd_ndtfme"));
    // A fatal check, because the next lines index the first child.
    ASSERT_EQ(screen->nd_mid->children().size(), 1u);
    EXPECT_TRUE(showsFrame(screen->nd_mid->children()[0].get(), "ast_2_2.png"));
    EXPECT_EQ(screen->nd_mid->children()[0]->position(), player.named("mi_chart2")->position());
    // Splits the required level into rank and level, the two numbers the condition text shows.
    const std::vector<int> opens = starlvzhuan(star->openlv(kChart));
    EXPECT_EQ(player.text("lb_kaiqitiaojian"), "开启破法者星盘\n需要转职次数7次\n需要主星盘" +
                                                   std::to_string(opens[0]) + "阶" +
                                                   std::to_string(opens[1]) + "级");
    EXPECT_EQ(player.text("lb_equip"), "未开启");
    EXPECT_EQ(screen->equipAction(), UIStar::kOpen);
    EXPECT_FALSE(screen->mi_equip->enabled());
    // The ratings of the chart show for a closed chart too.
    const float ratio = static_cast<float>(DataStar::getzhuan(kChart, static_cast<PROPERTY>(6))) / 10000;
    EXPECT_TRUE(player.shows("物攻天赋"));
    EXPECT_TRUE(player.shows(ratioGrade(static_cast<PROPERTY>(6), ratio).name));
    // tap() answers true because the caption was found and touched; that nothing opened shows only
    // in the chart's state.
    ASSERT_TRUE(player.tap("未开启"));  // disabled: nothing opens
    EXPECT_FALSE(star->iskaiqi(kChart));

    data->mainactor->setZhuanshen(7);
    // The panel works out the button's state when a chart is chosen, so the changed data needs
    // this press to show.
    press(screen, "mi_chart2");
    EXPECT_TRUE(screen->mi_equip->enabled());
    ASSERT_TRUE(player.tap("未开启"));
    EXPECT_TRUE(star->iskaiqi(kChart));
    EXPECT_FALSE(player.visible("lb_kaiqitiaojian"));
    EXPECT_EQ(player.text("lb_equip"), "装备");
    ASSERT_EQ(screen->nodes().size(), star->gettfvec(kChart).size());
    EXPECT_TRUE(showsFrame(orb(screen, 0), "qiu_0.png"));
    EXPECT_TRUE(player.shows("Lv0"));

    ASSERT_TRUE(player.tap("装备"));
    EXPECT_EQ(star->eq, kChart);
    EXPECT_EQ(player.text("lb_equip"), "卸下");
    ASSERT_EQ(screen->nd_mid2->children().size(), 1u);
    EXPECT_TRUE(showsFrame(screen->nd_mid2->children()[0].get(), "ast_b2_2.png"));
    EXPECT_EQ(screen->nd_mid2->children()[0]->position(), player.named("mi_chart2")->position());
    ASSERT_TRUE(player.tap("卸下"));
    // 0 stands for no chart worn.
    EXPECT_EQ(star->eq, 0);
    EXPECT_TRUE(screen->nd_mid2->children().empty());
    // Worn again, so that the restart below has a worn chart to find.
    ASSERT_TRUE(player.tap("装备"));

    press(screen, "mi_chart1");
    EXPECT_TRUE(player.visible("nd_ndmain"));
    EXPECT_FALSE(player.visible("nd_tf"));
    press(screen, "mi_close");
    restart();
    EXPECT_TRUE(data->star->iskaiqi(kChart));
    EXPECT_EQ(data->star->eq, kChart);
}

TEST_F(StarTest, NodesRiseForStonesRefuseInOrderAndKeepTheScroll) {
    star->setLv(star->openlv(kChart));
    // Opened in the data directly, as the open button has its own test.
    ASSERT_TRUE(star->opentianfu(kChart));
    // The scroll part needs a last node beyond nodes 1 and 2, which are raised by hand below.
    ASSERT_GE(star->gettfvec(kChart).size(), 4u);
    setStones(0);
    UIStar* screen = open();
    press(screen, "mi_chart2");

    // Short of stones: the record's text, nothing taken.
    tapNode(screen, 0);
    EXPECT_EQ(box(), "星灵石不足 需要" + std::to_string(star->getnextexp(kChart, 0)) + "星灵石");
    closeBox();
    // Plenty of stones, so that the next refusal can come only from the node before it.
    setStones(1000000);
    // Node 1 waits for node 0.
    tapNode(screen, 1);
    const std::string before =
        ItemBase::getnamebyPROPERTYeasy(static_cast<PROPERTY>(star->gettfvec(kChart)[0].first.key));
    EXPECT_EQ(box(), "需要" + before + "天赋5级");
    closeBox();
    EXPECT_EQ(data->getXinpanexp(), 1000000);

    const int cost = star->getnextexp(kChart, 0);
    tapNode(screen, 0);
    // An empty text means no box came up, so the rise was accepted.
    EXPECT_EQ(box(), "");
    EXPECT_EQ(star->gettfvec(kChart)[0].second, 1);
    EXPECT_EQ(data->getXinpanexp(), 1000000 - cost);
    EXPECT_EQ(player.text("lb_stone"), std::to_string(1000000 - cost));
    EXPECT_TRUE(showsFrame(orb(screen, 0), "qiu_1.png"));
    EXPECT_TRUE(player.shows("Lv1"));
    EXPECT_EQ(screen->chartBonuses()->children().size(), 1u);

    // At 19 a rise reads MAX, and the next touch is refused as full.
    star->tf[kChart][0].second = 19;
    // The level was written past the panel, so the chart is chosen again to redraw its nodes
    // before the tap takes node 0 from 19 to 20.
    press(screen, "mi_chart2");
    tapNode(screen, 0);
    EXPECT_TRUE(player.shows("MAX"));
    const int stones = data->getXinpanexp();
    tapNode(screen, 0);
    EXPECT_EQ(box(), "已经满级");
    closeBox();
    EXPECT_EQ(data->getXinpanexp(), stones);

    // A rise keeps the row where the player scrolled it.
    for (int i = 1; i < 3; ++i) star->tf[kChart][static_cast<std::size_t>(i)].second = 5;
    press(screen, "mi_chart2");
    TableView* table = screen->nodeTable();
    // Scrolls to the far end, where the last node's cell is built and can be tapped.
    table->setContentOffset(table->minOffset());
    const Vec2 offset = table->contentOffset();
    // With a zero offset the check after the rise could not tell a kept position from a reset one.
    ASSERT_NE(offset, (Vec2{0, 0}));
    const int last = static_cast<int>(screen->nodes().size()) - 1;
    // The last node waits for level 5 in the one before it, as node 1 did for node 0.
    star->tf[kChart][static_cast<std::size_t>(last - 1)].second = 5;
    press(screen, "mi_chart2");
    // The chart was chosen again just above, so the offset is set once more to give the rise a
    // known starting position.
    table->setContentOffset(offset);
    tapNode(screen, last);
    EXPECT_EQ(box(), "");
    EXPECT_EQ(star->gettfvec(kChart)[static_cast<std::size_t>(last)].second, 1);
    EXPECT_EQ(table->contentOffset(), offset);

    press(screen, "mi_close");
    restart();
    // 19 set by hand plus the one rise paid for; the refused touch at MAX added nothing.
    EXPECT_EQ(data->star->gettfvec(kChart)[0].second, 20);
    EXPECT_EQ(data->star->gettfvec(kChart)[static_cast<std::size_t>(last)].second, 1);
}

// Ten levels make a rank and ranks count from 1, so 15 gives 15 / 10 + 1 = 2 and 15 % 10 = 5. The
// pairs 9 and 10 check the step from one rank to the next.
TEST(StarLevels, AChartLevelReadsAsRankAndLevel) {
    EXPECT_EQ(starlvzhuan(0), (std::vector<int>{1, 0}));
    EXPECT_EQ(starlvzhuan(9), (std::vector<int>{1, 9}));
    EXPECT_EQ(starlvzhuan(10), (std::vector<int>{2, 0}));
    EXPECT_EQ(starlvzhuan(15), (std::vector<int>{2, 5}));
}

}  // namespace
