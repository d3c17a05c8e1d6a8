// Advancement: a story hero advances once its nightmare copy is cleared, by touches through the lists,
// the copy map and the confirmation; the copy button and the confirmation refuse in their order with
// their texts and take nothing; a restart keeps the advanced hero.
#include <gtest/gtest.h>

#include <functional>

#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UICopyHero.h"
#include "Classes/UI/Heroes/UIJinjie.h"
#include "Classes/UI/Heroes/UIJinjiesure.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "tests/ui/CrewFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Drives the advancement screens through presses and reads back the tips and the game data. open()
// builds the list screen, storyCell() finds a story row in it, and pressing a row brings up either
// the copy map or the confirmation. advance() skips the lists and feeds a hand-made row straight
// to the confirmation, so its checks can be tried without matching table data. Panels are looked
// up by class and the first match wins, so a helper or loop has to close its panel before the next
// one opens.
class CrewAdvanceTest : public CrewTest {
  protected:
    // Answers null when the screen did not come up. Data that the lists are to show has to be set
    // before this call.
    UIJinjie* open() {
        main->calljinjie();
        player.frames(1);
        return panel<UIJinjie>();
    }
    // The row's widget is the first child of the table cell. Answers null when the table has no
    // cell at that index, the cell is empty or the child is of another class, so a caller that
    // reads the widget's fields must know that the row exists.
    UIJinjiecell* storyCell(UIJinjie* screen, int index) {
        TableViewCell* cell = screen->storyList()->table()->cellAtIndex(index);
        return cell && !cell->children().empty() ? dynamic_cast<UIJinjiecell*>(cell->children()[0].get())
                                                 : nullptr;
    }
    // The copy map's opening talk is read through by the player; here it is simply put away.
    void skipTalk() {
        for (const auto& child : main->children())
            if (dynamic_cast<TalkNormal*>(child.get())) child->removeFromParent();
        player.frames(1);
    }
    // Opens the confirmation of a row, presses advance and closes it; answers the tip.
    std::string advance(const DT_Jinjie& row) {
        // The old tip goes first, so that the text read below comes from this press.
        clearTip();
        openjinjiesure(row);
        player.frames(1);
        UIJinjiesure* sure = panel<UIJinjiesure>();
        // This text matches no expected tip, so a confirmation that failed to open shows up as a
        // failed comparison in the caller.
        if (!sure) return "no panel";
        press(sure, "mi_jinjie");
        const std::string said = tip();
        // Without this close, the next call's lookup would find this old panel and press it with
        // the old row.
        press(sure, "mi_close");
        return said;
    }
    // Searches the roster and the storage, since hire() can leave a hero in either. Pointers to
    // the dropped heroes must not be used afterwards.
    void dropHeroes(int id) {
        for (auto* list : {&data->actorvec, &data->actorcangkuvec})
            std::erase_if(*list, [id](const auto& h) { return h->getId() == id; });
    }
};

TEST_F(CrewAdvanceTest, AStoryHeroAdvancesAfterItsNightmareCopyIsCleared) {
    constexpr int kHero = 12001, kAfter = 13001, kCopy = 301;
    ActorObj* hero = hire(kHero, true, 30);
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    ASSERT_NE(formation, nullptr);
    // The copy button refuses a hero that is owned but stands outside the formation, so the hero
    // joins it before the copy is tried.
    formation->append(hero, -1);
    // Exactly the price of this row, 6000 yueli and 300 blue souls, so both must read 0 after the
    // advancement.
    data->setYueli(6000);
    data->setLanhun(300);
    UIJinjie* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lb_lanhunc->text(), "300");
    UIJinjiecell* cell = storyCell(screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lb_name->text(), hero->getname());
    EXPECT_FALSE(cell->sp_yijinjie->visible());

    // Before the copy: refused, nothing taken.
    press(cell, "mi_jinjie");
    UIJinjiesure* sure = panel<UIJinjiesure>();
    ASSERT_NE(sure, nullptr);
    press(sure, "mi_jinjie");
    EXPECT_EQ(tip(), "请先通关梦魇副本");
    EXPECT_EQ(data->getYueli(), 6000);
    EXPECT_EQ(hero->getId(), kHero);
    press(sure, "mi_close");
    EXPECT_EQ(panel<UIJinjiesure>(), nullptr);

    // The copy button opens the nightmare map; beating its armies clears it.
    press(cell, "mi_fuben");
    UICopyHero* map = panel<UICopyHero>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->copyId(), kCopy);
    skipTalk();
    for (int army : {3001, 3002, 3003}) map->tongguan(army);
    EXPECT_TRUE(data->tongguanmy(kCopy));
    player.wait(3);
    map->removeFromParent();
    skipTalk();
    player.frames(1);

    // The row is looked up again, since the pointer from before the copy may belong to a cell that
    // has been replaced.
    cell = storyCell(screen, 0);
    press(cell, "mi_jinjie");
    sure = panel<UIJinjiesure>();
    ASSERT_NE(sure, nullptr);
    EXPECT_EQ(sure->lb_needlv->text(), "30");
    EXPECT_EQ(sure->lb_needzhuan->text(), "0转");
    clearTip();
    press(sure, "mi_jinjie");
    EXPECT_EQ(tip(), "进阶完成");
    EXPECT_EQ(tipColor(), kit::kGreen);
    EXPECT_EQ(data->getYueli(), 0);
    EXPECT_EQ(data->getLanhun(), 0);
    // The same object takes the new id and keeps its level, so the pointer held since hire() still
    // serves.
    EXPECT_EQ(hero->getId(), kAfter);
    EXPECT_EQ(hero->getLv(), 30);
    // The record holds the id from before the advancement, which is also the id yijinjie() is
    // asked about after the restart.
    EXPECT_EQ(data->jinjievec, std::vector<int>{kHero});
    // The screen below redrew in place.
    EXPECT_EQ(screen->lb_lanhunc->text(), "0");
    EXPECT_TRUE(storyCell(screen, 0)->sp_yijinjie->visible());

    // Once only.
    data->setYueli(6000);
    data->setLanhun(300);
    clearTip();
    press(sure, "mi_jinjie");
    EXPECT_EQ(tip(), "已经进阶");
    EXPECT_EQ(data->getYueli(), 6000);
    EXPECT_EQ(data->jinjievec.size(), 1u);
    press(sure, "mi_close");
    // restart() wants every panel closed, because it throws away the data they were showing.
    press(screen, "mi_close");
    EXPECT_EQ(panel<UIJinjie>(), nullptr);

    data->setYueli(0);  // not saved: the advancement's own save is what counts
    restart();
    ASSERT_NE(data->getactorbyid(kAfter, false), nullptr);
    EXPECT_EQ(data->getactorbyid(kHero, true), nullptr);
    EXPECT_TRUE(data->yijinjie(kHero));
    EXPECT_TRUE(data->tongguanmy(kCopy));
    // Memory held 300 blue souls just before the restart, so 0 can come only from the save written
    // by the advancement.
    EXPECT_EQ(data->getLanhun(), 0);
}

TEST_F(CrewAdvanceTest, TheConfirmationRefusesInOrderAndTakesNothing) {
    // Small prices of the test's own, so that the cases can stand one point below them or exactly
    // on them.
    constexpr int kHero = 12010, kAfter = 13005, kSouls = 100, kYueli = 500;
    DT_Jinjie base;
    base.needHeroTid = kHero;
    base.afterTransferTid = kAfter;
    base.costSoul = kSouls;
    base.costYueLi = kYueli;
    base.needHeroLevel = 30;
    base.needHeroRebirth = 1;
    base.soulType = 1;
    // soulType and copy go into the row; advanced, hero and stored set up the crew; the numbers
    // are what the hero and the player have.
    struct Case {
        const char* what;
        int soulType, copy;
        bool advanced, hero, stored;
        int rebirth, level, yueli, lanhun, zihun;
        const char* tip;
    };
    // In the order cases, later conditions fail too, so the tip proves which check comes first:
    // with 0 rebirths, level 1 and 0 yueli, the rebirths are named. The shortage cases miss by
    // one, such as 499 yueli of 500. "Blue one short" has 99 blue and 1000 purple souls, so the
    // other colour must not fill the gap. Type 1 pays blue; 2 and 7 pay purple. Copy 0 asks for no
    // copy.
    const Case cases[] = {
        {"advanced before all", 1, 999, true, false, false, 0, 1, 0, 0, 0, "已经进阶"},
        {"copy before the hero", 1, 999, false, false, false, 0, 1, 0, 0, 0, "请先通关梦魇副本"},
        {"no hero", 1, 0, false, false, false, 0, 1, 0, 0, 0, "没有该伙伴或者没完成前置进阶"},
        {"rebirths before level", 1, 0, false, true, false, 0, 1, 0, 0, 0, "转生不足"},
        {"level before yueli", 1, 0, false, true, false, 1, 29, 0, 0, 0, "等级不足"},
        {"yueli one short", 1, 0, false, true, false, 1, 30, kYueli - 1, 0, 0, "阅历不足"},
        {"blue one short", 1, 0, false, true, false, 1, 30, kYueli, kSouls - 1, 1000, "蓝魂不足"},
        {"purple one short", 2, 0, false, true, false, 1, 30, kYueli, 1000, kSouls - 1, "紫魂不足"},
        {"other type pays purple", 7, 0, false, true, false, 1, 30, kYueli, 1000, kSouls - 1, "紫魂不足"},
        {"other type, exact purple", 7, 0, false, true, true, 1, 30, kYueli, 1000, kSouls, "进阶完成"},
        {"blue exact, stored hero", 1, 0, false, true, true, 1, 30, kYueli, kSouls, 1000, "进阶完成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropHeroes(kHero);
        // A case that succeeds leaves its hero under the new id, so both ids are cleared before
        // the next one.
        dropHeroes(kAfter);
        data->jinjievec.clear();
        if (c.advanced) data->jinjievec.push_back(kHero);
        ActorObj* hero = nullptr;
        if (c.hero) {
            // A stored hero stays out of the roster, which shows that advancement reaches the
            // storage as well.
            hero = hire(kHero, !c.stored, c.level);
            hero->setZhuanshen(c.rebirth);
        }
        data->setYueli(c.yueli);
        data->setLanhun(c.lanhun);
        data->setZihun(c.zihun);
        DT_Jinjie row = base;
        row.soulType = c.soulType;
        row.needPastCopyid = c.copy;
        EXPECT_EQ(advance(row), c.tip);
        const bool done = std::string(c.tip) == "进阶完成";
        if (!done) {
            EXPECT_EQ(data->getYueli(), c.yueli);
            EXPECT_EQ(data->getLanhun(), c.lanhun);
            EXPECT_EQ(data->getZihun(), c.zihun);
            EXPECT_EQ(data->jinjievec.size(), c.advanced ? 1u : 0u);
            if (hero) {
                EXPECT_EQ(hero->getId(), kHero);
            }
            continue;
        }
        EXPECT_EQ(data->getYueli(), 0);
        // One colour pays and the other stays whole: type 1 with 100 blue and 1000 purple ends at
        // 0 and 1000, type 7 with 1000 blue and 100 purple ends at 1000 and 0.
        EXPECT_EQ(data->getLanhun(), c.soulType == 1 ? 0 : c.lanhun);
        EXPECT_EQ(data->getZihun(), c.soulType == 1 ? c.zihun : 0);
        EXPECT_EQ(hero->getId(), kAfter);
        EXPECT_EQ(data->jinjievec, std::vector<int>{kHero});
    }
}

TEST_F(CrewAdvanceTest, TheCopyButtonRefusesInOrder) {
    struct Case {
        const char* what;
        int cell;
        // Runs inside the loop after the records are cleared, so a case starts from empty lists
        // and adds just what it needs.
        std::function<void()> setup;
        const char* tip;
        Color3B color;
    };
    // Cell 0 is the row of hero 12001 and cell 1 that of 12002, whose turn comes after 12001 has
    // advanced. In the third case 12002 is outside the formation too, yet the tip names the hero
    // before, so that check comes first.
    const Case cases[] = {
        {"advanced, copy never cleared", 0, [this] { data->jinjievec = {12001}; }, "已进阶", kit::kGreen},
        {"cleared, not advanced", 0, [this] { data->mycopyvec = {301}; }, "已通关", kit::kGreen},
        {"the hero before not advanced", 1, [this] { hire(12002, true, 40); }, "请先完成上个伙伴的进阶",
         kit::kRed},
        {"owned but not in the formation", 1,
         [this] {
             data->jinjievec = {12001};
             hire(12002, true, 40);
         },
         "请先上阵要进阶的伙伴", kit::kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->jinjievec.clear();
        data->mycopyvec.clear();
        dropHeroes(12002);
        c.setup();
        UIJinjie* screen = open();
        ASSERT_NE(screen, nullptr);
        clearTip();
        press(storyCell(screen, c.cell), "mi_fuben");
        EXPECT_EQ(tip(), c.tip);
        EXPECT_EQ(tipColor(), c.color);
        EXPECT_EQ(panel<UICopyHero>(), nullptr);
        EXPECT_TRUE(data->mycopyvec.size() <= 1u);
        // Closed so that the next open() finds its own screen and not this one.
        press(screen, "mi_close");
    }
    // In the formation, the copy opens.
    data->jinjievec = {12001};
    // The last hero of the roster is the 12002 hired by the final case above, which the loop
    // leaves in place; a new case after it would have to keep that so.
    data->getcurrentzhenzheng()->append(data->actorvec.back().get(), -1);
    UIJinjie* screen = open();
    press(storyCell(screen, 1), "mi_fuben");
    UICopyHero* map = panel<UICopyHero>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->copyId(), 302);
}

TEST_F(CrewAdvanceTest, FreeListsShowFourARowWithTheirSoulColour) {
    UIJinjie* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen, "mi_ziyou");
    JinjieFreeCellNode* list = screen->freeList(1);
    ASSERT_TRUE(list->visible());
    EXPECT_FALSE(screen->storyList()->visible());
    EXPECT_EQ(list->table()->cellCount(), 1);
    TableViewCell* row = list->table()->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    // Both heroes share the single table row, and their cells are told apart by tag, counted from
    // kCellTag.
    auto* blue = row->childByTag<UIJinjiefreecell>(JinjieFreeCellNode::kCellTag);
    auto* purple = row->childByTag<UIJinjiefreecell>(JinjieFreeCellNode::kCellTag + 1);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(purple, nullptr);
    // In a cell sp_hun2 marks blue souls and sp_hun1 purple ones; in the confirmation below,
    // purple is sp_hun and sp_hun2 stays hidden.
    EXPECT_TRUE(blue->sp_hun2->visible());
    EXPECT_FALSE(blue->sp_hun1->visible());
    EXPECT_TRUE(purple->sp_hun1->visible());
    EXPECT_EQ(purple->lb_counthun->text(), "800");
    press(purple, "mi_jinjie");
    UIJinjiesure* sure = panel<UIJinjiesure>();
    ASSERT_NE(sure, nullptr);
    // The confirmation must carry the row of the cell that was pressed, the second one, and not
    // the first of the table row.
    EXPECT_EQ(sure->row().needHeroTid, 12004);
    EXPECT_TRUE(sure->sp_hun->visible());
    EXPECT_FALSE(sure->sp_hun2->visible());
    EXPECT_EQ(sure->lb_needyueli->text(), "9000");
}

TEST_F(CrewAdvanceTest, ListsHoldEveryRowFourAFreeRow) {
    // A free row of the table, copied n times into the first free list.
    const Json::Value sample = data->jinjiedata["yijin"][0u];
    struct Case {
        int rows, tableRows, lastRowCells;
    };
    // Four cells fill a table row and a remainder starts another: 5 rows make 2 with 1 cell in the
    // last, while 8 make 2 full ones and no empty third.
    for (const Case c : {Case{0, 0, 0}, Case{4, 1, 4}, Case{5, 2, 1}, Case{8, 2, 4}}) {
        SCOPED_TRACE(c.rows);
        // Made as an array from the start, so that the case with no rows gives an empty list and
        // not a null value.
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < c.rows; ++i) rows.append(sample);
        // Both lists are replaced before the screen opens. The next test loads its tables anew, so
        // the change does not reach it.
        data->jinjiedata["yijin"] = rows;
        data->jinjiedata["juqing"] = Json::Value(Json::arrayValue);
        UIJinjie* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->storyList()->table()->cellCount(), 0);
        TableView* table = screen->freeList(1)->table();
        EXPECT_EQ(table->cellCount(), c.tableRows);
        if (c.tableRows > 0) {
            TableViewCell* last = table->cellAtIndex(c.tableRows - 1);
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(static_cast<int>(last->children().size()), c.lastRowCells);
            auto* first = last->childByTag<UIJinjiefreecell>(JinjieFreeCellNode::kCellTag);
            ASSERT_NE(first, nullptr);
            // A lone cell in the last row starts at the row's left edge, just as in a full row.
            EXPECT_EQ(first->position(), (Vec2{0, 0}));
        }
        press(screen, "mi_close");
    }
}

}  // namespace
