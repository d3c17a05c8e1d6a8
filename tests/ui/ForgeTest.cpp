// The strengthening panel by touch: every kind rises for its price and the hero's totals follow, one click
// stops where the item's rules stop, refusals show their text and take nothing, an empty tab or an item
// the hero no longer wears is never acted on, the detail views read the item's values, and closing saves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Items/UIqianghuaCell.h"
#include "Classes/UI/Widgets/Kit.h"
#include "tests/ui/ForgeFixture.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kWeapon = 11101, kRing = 11102, kHat = 11105, kCloth = 11104, kCloak = 11106;
constexpr int kGoldenWeapon = 11701;  // quality 7: gilding takes it
constexpr int kTreasure = 2200011;    // quality 4, type 1, level limit 0
constexpr int kElement = 2300011;     // type 1
constexpr int kFruit = 80001;
constexpr int kCostume = 2100001;  // the costume of leader 11001

class ForgeTest : public GearTest {
  protected:
    UIqianghua* open() {
        main->callqianghua();
        player.frames(1);
        return panel<UIqianghua>();
    }
    std::vector<QianghuaCell*> rows(UIqianghua* ui) const {
        std::vector<QianghuaCell*> out;
        for (const auto& child : ui->listNode()->children())
            if (auto* row = dynamic_cast<QianghuaCell*>(child.get())) out.push_back(row);
        return out;
    }
    // The text of the tip on screen, or "" when none shows.
    std::string tip() const {
        Node* bar = main->childByTag(MainScene::kTipTag);
        if (!bar) return "";
        for (const auto& child : bar->children())
            if (auto* label = dynamic_cast<Label*>(child.get())) return label->text();
        return "";
    }
    MainActorObj* leader() const { return data->mainactor; }

    BaowuObj* wearTreasure(ActorObj* hero) {
        data->gainitem(kTreasure, 1);
        BaowuObj* treasure = data->baowuvec.back().get();
        EXPECT_TRUE(hero->equipbw(treasure));
        return treasure;
    }
    YuansuObj* wearElement(ActorObj* hero) {
        data->gainitem(kElement, 1);
        YuansuObj* element = data->yuansuvec.back().get();
        EXPECT_TRUE(hero->equipys(element));
        return element;
    }
    EMGuoshiObj* wearFruit(ActorObj* hero) {
        data->gainitem(kFruit, 1);
        EMGuoshiObj* fruit = data->guoshivec.back().get();
        EXPECT_TRUE(hero->equipemgs(fruit, 2));
        return fruit;
    }
    ShizhuangObj* dressCostume() {
        data->gainitem(kCostume, 1);
        ShizhuangObj* costume = data->shizhuangvec.back().get();
        leader()->equipshizhuang(costume);
        EXPECT_EQ(leader()->getshizhuang(), costume);
        return costume;
    }
    int fee(const EquipObj& piece, int level) const {
        return (*data->getEqfeedata())[std::to_string(piece.getQuality())][level].asInt();
    }
};

TEST_F(ForgeTest, StrengtheningKeepsThePieceShownRaisesTheHeroAndIsSavedOnClose) {
    data->setMoney(5'000'000);
    std::vector<EquipObj*> pieces;
    for (int id : {kWeapon, kRing, kCloth, kHat, kCloak}) pieces.push_back(wear(id, leader()));
    UIqianghua* ui = open();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->hero(), leader());
    ASSERT_EQ(rows(ui).size(), 5u);
    EXPECT_TRUE(player.visible("nd_zbright"));

    // The cloth is the third row; its hp grows with every level.
    EquipObj* cloth = pieces[2];
    player.tapAt(Player::middle(*rows(ui)[2]));
    ASSERT_EQ(ui->currentEquip(), cloth);
    EXPECT_EQ(player.text("lb_rname"), cloth->getname());
    EXPECT_EQ(player.text("lb_rcost"), "花费" + std::to_string(fee(*cloth, 0)) + "晶铢");
    const int hpBefore = leader()->getvaule(PRO_LIFE);
    const int spentBefore = cloth->getAllmoney();

    press("lb_qh");
    EXPECT_EQ(cloth->getLv(), 1);
    EXPECT_EQ(data->getMoney(), 5'000'000 - fee(*cloth, 0));
    EXPECT_EQ(cloth->getAllmoney(), spentBefore + fee(*cloth, 0));
    EXPECT_EQ(ui->currentEquip(), cloth);
    EXPECT_EQ(player.text("lb_rlv"), "+1");
    EXPECT_EQ(leader()->getvaule(PRO_LIFE) - hpBefore, cloth->getupHp());
    EXPECT_GT(cloth->getupHp(), 0);

    // One click: up to the leader's level, each level paying its own fee.
    int money = data->getMoney();
    for (int lv = 1; lv < leader()->getLv(); ++lv) money -= fee(*cloth, lv);
    press("lb_yjqh");
    EXPECT_EQ(cloth->getLv(), leader()->getLv());
    EXPECT_EQ(data->getMoney(), money);
    EXPECT_EQ(ui->currentEquip(), cloth);
    // At the leader's level both buttons do nothing and say nothing.
    press("lb_qh");
    press("lb_yjqh");
    EXPECT_EQ(cloth->getLv(), leader()->getLv());
    EXPECT_EQ(data->getMoney(), money);
    EXPECT_EQ(tip(), "");

    press("mi_close");
    EXPECT_EQ(panel<UIqianghua>(), nullptr);
    restart();
    ASSERT_NE(data->mainactor->getCloth(), nullptr);
    EXPECT_EQ(data->mainactor->getCloth()->getLv(), 60);
    EXPECT_EQ(data->getMoney(), money);
}

// A game that ends with the panel open (the window closed) keeps what was strengthened.
TEST_F(ForgeTest, AGameEndedWithThePanelOpenKeepsTheLevels) {
    EquipObj* weapon = wear(kWeapon, leader());
    data->setMoney(1'000'000);
    ASSERT_NE(open(), nullptr);
    press("lb_qh");
    ASSERT_EQ(weapon->getLv(), 1);
    restart();
    ASSERT_NE(data->mainactor->getWeapon(), nullptr);
    EXPECT_EQ(data->mainactor->getWeapon()->getLv(), 1);
    EXPECT_EQ(data->getMoney(), 1'000'000 - fee(*data->mainactor->getWeapon(), 0));
}

// One step on each kind: the level rises by one and the kind's price is paid in its currency.
TEST_F(ForgeTest, EachKindRisesOneStepForItsPrice) {
    struct Case {
        const char* tab;
        std::function<std::function<int()>()> setup;  // puts the item on and answers its level
        bool gold;
        int price;
    };
    const std::vector<Case> cases = {
        {"宝物强化",
         [&] {
             BaowuObj* t = wearTreasure(leader());
             return std::function<int()>([t] { return t->getLv(); });
         },
         true, 20},
        {"时装强化",
         [&] {
             ShizhuangObj* c = dressCostume();
             return std::function<int()>([c] { return c->getLv(); });
         },
         true, 100},
        {"装备镀金",
         [&] {
             EquipObj* p = wear(kGoldenWeapon, leader());
             return std::function<int()>([p] { return p->getDujinLv(); });
         },
         false, 1'000'000},
        {"果实强化",
         [&] {
             EMGuoshiObj* f = wearFruit(leader());
             return std::function<int()>([f] { return f->getLv(); });
         },
         true, 500},
        {"元素强化",
         [&] {
             YuansuObj* e = wearElement(leader());
             return std::function<int()>([e] { return e->getLv(); });
         },
         true, 500},
    };
    UIqianghua* ui = open();
    ASSERT_NE(ui, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        auto level = c.setup();
        data->setRmbMoney(10'000);
        data->setMoney(3'000'000);
        player.tap(c.tab);
        ASSERT_TRUE(player.visible("nd_zbright"));
        const int before = level();
        press("lb_qh");
        EXPECT_EQ(level(), before + 1);
        EXPECT_EQ(data->getRmbMoney(), c.gold ? 10'000 - c.price : 10'000);
        EXPECT_EQ(data->getMoney(), c.gold ? 3'000'000 : 3'000'000 - c.price);
        EXPECT_EQ(tip(), "");
    }
}

// Each level shows in the hero's totals by the item's own value of the kind.
TEST_F(ForgeTest, TreasuresElementsAndCostumesRaiseTheHerosTotals) {
    BaowuObj* treasure = wearTreasure(leader());
    YuansuObj* element = wearElement(leader());
    ShizhuangObj* costume = dressCostume();
    data->setRmbMoney(10'000);
    open();
    struct Case {
        const char* tab;
        PROPERTY kind;
        std::function<int()> value;
    };
    const std::vector<Case> cases = {
        {"宝物强化", PRO_LIFE, [treasure] { return treasure->getvaule(PRO_LIFE); }},
        {"元素强化", PRO_PHYATT, [element] { return element->getvaule(PRO_PHYATT); }},
        {"时装强化", PRO_LIFE, [costume] { return costume->getvaule(PRO_LIFE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        player.tap(c.tab);
        const int total = leader()->getvaule(c.kind), own = c.value();
        press("lb_qh");
        EXPECT_GT(c.value(), own);
        EXPECT_EQ(leader()->getvaule(c.kind) - total, c.value() - own);
    }
}

TEST_F(ForgeTest, OneClickStopsWhereTheRulesStop) {
    EquipObj* golden = wear(kGoldenWeapon, leader());
    golden->setDujinLv(19);
    EMGuoshiObj* fruit = wearFruit(leader());
    fruit->setLv(7);
    YuansuObj* element = wearElement(leader());
    element->setLv(29);
    BaowuObj* treasure = wearTreasure(leader());
    ShizhuangObj* costume = dressCostume();
    UIqianghua* ui = open();
    ASSERT_NE(ui, nullptr);

    data->setMoney(1'000'000);
    player.tap("装备镀金");
    press("lb_yjqh");
    EXPECT_EQ(golden->getDujinLv(), 20);
    EXPECT_EQ(data->getMoney(), 0);

    data->setRmbMoney(1600);
    player.tap("果实强化");
    press("lb_yjqh");
    EXPECT_EQ(fruit->getLv(), 10);
    EXPECT_EQ(data->getRmbMoney(), 100);

    data->setRmbMoney(1000);
    player.tap("元素强化");
    press("lb_yjqh");
    EXPECT_EQ(element->getLv(), 30);
    EXPECT_EQ(data->getRmbMoney(), 500);

    // A leader of level 60 caps treasures at 20 levels: 400 gold.
    data->setRmbMoney(1000);
    player.tap("宝物强化");
    press("lb_yjqh");
    EXPECT_EQ(treasure->getLv(), 20);
    EXPECT_EQ(data->getRmbMoney(), 600);

    // The costume: gold runs out first (six levels for 600); then the leader's level 60 lets it rise while
    // it is at most 20.
    player.tap("时装强化");
    press("lb_yjqh");
    EXPECT_EQ(costume->getLv(), 6);
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(player.text("lb_rlv"), "+7");
    data->setRmbMoney(5000);
    press("lb_yjqh");
    EXPECT_EQ(costume->getLv(), 21);
    EXPECT_EQ(data->getRmbMoney(), 3500);
}

// Each refusal leaves its tip on screen and changes no level and no balance.
TEST_F(ForgeTest, RefusalsShowTheirTextAndTakeNothing) {
    struct Case {
        const char* tab;
        std::function<std::function<int()>()> setup;
        int gold, money, leaderLevel;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"宝物强化",
         [&] {
             BaowuObj* t = wearTreasure(leader());
             t->setLv(20);
             return std::function<int()>([t] { return t->getLv(); });
         },
         25, 0, 60, "主角等级不足"},
        {"宝物强化",
         [&] {
             BaowuObj* t = leader()->getBaowu(1);
             t->setLv(0);
             return std::function<int()>([t] { return t->getLv(); });
         },
         19, 0, 60, "金币不足"},
        {"时装强化",
         [&] {
             ShizhuangObj* c = dressCostume();
             c->setLv(10);
             return std::function<int()>([c] { return c->getLv(); });
         },
         99, 0, 29, "需要主角30级"},
        {"装备镀金",
         [&] {
             EquipObj* p = wear(kGoldenWeapon, leader());
             p->setDujinLv(20);
             return std::function<int()>([p] { return p->getDujinLv(); });
         },
         0, 999'999, 60, "晶铢不足"},
        {"果实强化",
         [&] {
             EMGuoshiObj* f = wearFruit(leader());
             f->setLv(10);
             return std::function<int()>([f] { return f->getLv(); });
         },
         5000, 0, 60, "已满级"},
        {"元素强化",
         [&] {
             YuansuObj* e = wearElement(leader());
             e->setLv(30);
             return std::function<int()>([e] { return e->getLv(); });
         },
         5000, 0, 60, "已满级"},
    };
    UIqianghua* ui = open();
    ASSERT_NE(ui, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        leader()->setLv(c.leaderLevel);
        auto level = c.setup();
        data->setRmbMoney(c.gold);
        data->setMoney(c.money);
        player.tap(c.tab);
        const int before = level();
        press("lb_qh");
        EXPECT_EQ(tip(), c.text);
        EXPECT_EQ(level(), before);
        EXPECT_EQ(data->getRmbMoney(), c.gold);
        EXPECT_EQ(data->getMoney(), c.money);
        player.wait(2);
    }
    // With 99 gold the costume's two tips come in turn: gold first, the level last.
    EXPECT_EQ(leader()->getshizhuang()->getLv(), 10);
}

// Buttons pressed while the tab lists nothing, or on an item the hero no longer wears, do nothing.
TEST_F(ForgeTest, EmptyTabsAndItemsNoLongerWornAreLeftAlone) {
    EquipObj* weapon = wear(kWeapon, leader());
    ShizhuangObj* costume = dressCostume();
    ActorObj* mate = recruit(12001);
    data->setMoney(1'000'000);
    data->setRmbMoney(1000);
    UIqianghua* ui = open();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->currentEquip(), weapon);

    chooseInStrip(mate);
    ASSERT_EQ(ui->hero(), mate);
    EXPECT_TRUE(rows(ui).empty());
    EXPECT_FALSE(player.visible("nd_zbright"));
    ui->cb_zbqianghua(nullptr);
    ui->cb_zbqianghuaauto(nullptr);
    player.tap("时装强化");
    EXPECT_FALSE(player.visible("nd_zbright"));
    ui->cb_zbqianghua(nullptr);
    ui->cb_zbqianghuaauto(nullptr);
    EXPECT_EQ(weapon->getLv(), 0);
    EXPECT_EQ(costume->getLv(), 0);
    EXPECT_EQ(data->getMoney(), 1'000'000);
    EXPECT_EQ(data->getRmbMoney(), 1000);
    // Choosing the leader again keeps the tab and lists the costume.
    chooseInStrip(leader());
    EXPECT_EQ(ui->tab(), UIqianghua::kCostume);
    EXPECT_EQ(rows(ui).size(), 1u);
    EXPECT_TRUE(player.visible("nd_zbright"));

    // The weapon is taken off elsewhere while the panel shows it: the press redraws and does nothing.
    player.tap("装备强化");
    ASSERT_EQ(ui->currentEquip(), weapon);
    leader()->down(EQ_WEAPON);
    press("lb_qh");
    EXPECT_EQ(weapon->getLv(), 0);
    EXPECT_EQ(data->getMoney(), 1'000'000);
    EXPECT_TRUE(rows(ui).empty());
    EXPECT_FALSE(player.visible("nd_zbright"));
}

TEST_F(ForgeTest, DetailViewsReadTheItemsValues) {
    dressCostume();
    EquipObj* golden = wear(kGoldenWeapon, leader());
    BaowuObj* treasure = wearTreasure(leader());
    data->setRmbMoney(99);
    data->setMoney(999'999);
    UIqianghua* ui = open();
    ASSERT_NE(ui, nullptr);

    // A costume at level 0 shows its next level.
    player.tap("时装强化");
    EXPECT_EQ(player.text("lb_rlv"), "+1");
    EXPECT_EQ(countShown("5300"), 1);
    EXPECT_EQ(countShown("530"), 6);
    EXPECT_EQ(countShown("0.053"), 6);
    EXPECT_EQ(countShown("3.5"), 3);
    EXPECT_EQ(player.text("lb_rcost"), "花费100金币");
    EXPECT_EQ(player.named<Label>("lb_rcost")->color(), kit::kRed);
    data->setRmbMoney(100);
    player.tap("时装强化");
    EXPECT_EQ(player.named<Label>("lb_rcost")->color(), (Color3B{255, 255, 255}));

    // A never-gilded piece: level 0, no value lines, the gilding header and star.
    player.tap("装备镀金");
    ASSERT_EQ(rows(ui).size(), 1u);
    EXPECT_EQ(ui->currentEquip(), golden);
    EXPECT_EQ(player.text("lb_rlv"), "0");
    EXPECT_FALSE(player.visible("lb_rvname1"));
    EXPECT_FALSE(player.visible("lb_rvname2"));
    EXPECT_TRUE(player.shows("[镀金属性]"));
    EXPECT_EQ(player.text("lb_rcost"), "花费100万晶铢");
    EXPECT_EQ(player.named<Label>("lb_rcost")->color(), kit::kRed);
    EXPECT_EQ(rows(ui)[0]->gilding(), true);
    EXPECT_EQ(rows(ui)[0]->lb_lv->text(), "0");

    // The same piece on the equipment tab reads its strengthening level.
    player.tap("装备强化");
    ASSERT_EQ(rows(ui).size(), 1u);
    EXPECT_EQ(rows(ui)[0]->lb_lv->text(), "+0");
    EXPECT_TRUE(player.visible("lb_rvname1"));

    // A treasure with all seven values: two columns from 220 down, hp alone on the fourth line.
    player.tap("宝物强化");
    ASSERT_EQ(ui->currentTreasure(), treasure);
    Node* holder = ui->detailHolder();
    ASSERT_NE(holder, nullptr);
    Label* hp = nullptr;
    for (const auto& child : holder->children())
        if (auto* label = dynamic_cast<Label*>(child.get()); label && label->text() == "生命") hp = label;
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->position(), (Vec2{500, 160}));
}

}  // namespace

namespace {

// Seeded taps through the panel and the hero strip, with the panel opened again whenever a tap closed it:
// every item stays in exactly one place and none is lost.
TEST_F(ForgeTest, RandomTapsNeverLoseOrDoubleAnItem) {
    ActorObj* mate = recruit(12002);
    for (int id : {kWeapon, kRing, kGoldenWeapon}) wear(id, leader());
    wear(kHat, mate);
    wearTreasure(leader());
    wearTreasure(mate);
    wearElement(leader());
    wearFruit(mate);
    dressCostume();
    data->gainitem(kCloak, 1);  // one piece in the bag
    data->setMoney(30'000'000);
    data->setRmbMoney(20'000);
    const std::map<const void*, int> before = itemPlaces(*data);
    ASSERT_EQ(before.size(), 10u);
    RandomTapper tapper(20261229);
    int opened = 0;
    for (int i = 0; i < 600; ++i) {
        if (!panel<UIqianghua>()) {
            ASSERT_NE(open(), nullptr);
            ++opened;
        }
        tapper.tap(player);
        ASSERT_EQ(itemPlaces(*data), before) << "after tap " << i;
    }
    // The run reached the buttons: money and gold went into levels.
    EXPECT_GT(opened, 1);
    EXPECT_LT(data->getMoney(), 30'000'000);
    EXPECT_LT(data->getRmbMoney(), 20'000);
}

}  // namespace
