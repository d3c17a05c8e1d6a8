// The refine and transfer panel by touch: random, directed and full refines paid by the piece and
// accepted, refusals that take nothing, the maximum shown in the unit of its value, and potentials moved
// from one hero's piece to another's, all kept across a restart.
#include <gtest/gtest.h>

#include "Classes/Common/CommonHelper.h"
#include "Classes/UI/Items/UIxilian.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kPlainWeapon = 11101;    // quality 1: no potential table
constexpr int kRefinedWeapon = 11601;  // quality 6: potentials
constexpr int kBetterWeapon = 11701;   // quality 7: potentials
constexpr int kRing = 11602;

class GearRefineTest : public GearTest {
  protected:
    UIxilian* open() {
        main->callxilian();
        player.frames(1);
        return panel<UIxilian>();
    }
    // Taps the piece's icon in the list of the hero's pieces.
    void tapInList(UIxilian* ui, EquipObj* piece) {
        for (const auto& child : ui->listNode()->children()) {
            auto* icon = dynamic_cast<IconItem*>(child.get());
            if (icon && shownAs<EquipObj>(icon->item()) == piece) return player.tapAt(icon->toWorld({0, 0}));
        }
        ADD_FAILURE() << "the piece is not listed";
    }
    int attack() const { return data->mainactor->getvaule(PRO_PHYATT); }
};

TEST_F(GearRefineTest, RandomRefineRollsForGoldAndTheAcceptedRollCounts) {
    EquipObj* weapon = wear(kRefinedWeapon, data->mainactor);
    data->setRmbMoney(EquipObj::kRandRefineGold);
    UIxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    tapInList(ui, weapon);
    ASSERT_EQ(ui->selected(), weapon);
    const ProList before = weapon->provec;
    const int attackBefore = attack();

    player.tap("金币洗炼");
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(weapon->provec, before);
    ASSERT_FALSE(weapon->newprovec.empty());
    EXPECT_TRUE(player.shows("(最大+"));
    const ProList roll = weapon->newprovec;

    player.tap("确认替换");
    EXPECT_EQ(weapon->provec, roll);
    EXPECT_TRUE(weapon->newprovec.empty());
    EXPECT_EQ(attack() - attackBefore, getvaulebypro(roll, PRO_PHYATT) - getvaulebypro(before, PRO_PHYATT));
    player.tap("确认替换");  // nothing pending: the accepted set stays
    EXPECT_EQ(weapon->provec, roll);

    press("mi_close");
    player.frames(1);
    restart();
    ASSERT_NE(data->mainactor->getWeapon(), nullptr);
    EXPECT_EQ(data->mainactor->getWeapon()->provec, roll);
}

TEST_F(GearRefineTest, DirectedRefinesStayWithinTheMaximumAndTheFullOneReachesIt) {
    EquipObj* weapon = wear(kRefinedWeapon, data->mainactor);
    data->setMoney(EquipObj::kFixRefineMoney);
    data->setRmbMoney(EquipObj::kMaxRefineGold);
    UIxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(player.visible("nd_super"));
    press("mi_dingxiang");
    EXPECT_TRUE(player.visible("nd_super"));
    tapInList(ui, weapon);

    player.tap("晶铢洗炼");
    EXPECT_EQ(data->getMoney(), 0);
    ASSERT_EQ(weapon->newprovec.size(), weapon->provec.size());
    for (std::size_t i = 0; i < weapon->newprovec.size(); ++i) {
        EXPECT_EQ(weapon->newprovec[i].key, weapon->provec[i].key);
        EXPECT_GE(weapon->newprovec[i].vaule, 0);
        EXPECT_LE(weapon->newprovec[i].vaule, weapon->getpromax(static_cast<int>(i), 3));
    }

    press("mi_jinbimax");
    EXPECT_EQ(data->getRmbMoney(), 0);
    std::vector<int> maxima;
    for (std::size_t i = 0; i < weapon->newprovec.size(); ++i) {
        maxima.push_back(weapon->getpromax(static_cast<int>(i), 3));
        EXPECT_EQ(weapon->newprovec[i].vaule, maxima.back());
    }
    player.tap("确认替换");
    for (std::size_t i = 0; i < weapon->provec.size(); ++i) EXPECT_EQ(weapon->provec[i].vaule, maxima[i]);

    // Switching the mode drops the selection.
    press("mi_suiji");
    EXPECT_EQ(ui->selected(), nullptr);
    EXPECT_FALSE(player.visible("nd_super"));
}

// Every refusal shows the tip and takes nothing: a piece without a potential table, a piece whose
// potentials were moved away (a directed or full refine would roll nothing), and a short balance.
TEST_F(GearRefineTest, RefusedRefinesTakeNothing) {
    struct Case {
        int piece;
        bool emptied;
        const char* mode;
        const char* button;
        int gold, money;
    };
    const Case cases[] = {
        {kPlainWeapon, false, "mi_suiji", "mi_jinbi", 100, 0},
        {kRefinedWeapon, false, "mi_suiji", "mi_jinbi", 9, 0},
        {kRefinedWeapon, false, "mi_suiji", "mi_jingzhu", 0, 19'999},
        {kRefinedWeapon, true, "mi_dingxiang", "mi_jingzhu", 0, 100'000},
        {kRefinedWeapon, true, "mi_dingxiang", "mi_jinbi", 100, 0},
        {kRefinedWeapon, true, "mi_dingxiang", "mi_jinbimax", 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.button + " piece " + std::to_string(c.piece));
        if (data->mainactor->getWeapon()) data->mainactor->down(EQ_WEAPON);
        EquipObj* weapon = wear(c.piece, data->mainactor);
        if (c.emptied) weapon->provec.clear();
        data->setRmbMoney(c.gold);
        data->setMoney(c.money);
        UIxilian* ui = open();
        ASSERT_NE(ui, nullptr);
        press(c.mode);
        tapInList(ui, weapon);
        press(c.button);
        EXPECT_TRUE(player.shows(UIxilian::kCannotRefine));
        EXPECT_EQ(data->getRmbMoney(), c.gold);
        EXPECT_EQ(data->getMoney(), c.money);
        EXPECT_TRUE(weapon->newprovec.empty());
        press("mi_close");
        player.wait(2);
    }
}

TEST_F(GearRefineTest, TheMaximumReadsInTheUnitOfItsValue) {
    // A potential table of one percent kind: values and maxima are hundredths of a percent.
    data->potdata["1"]["type"] = Json::Value(Json::arrayValue);
    Json::Value kind(Json::arrayValue);
    kind.append(static_cast<int>(PRO_PHYATT_PERCENT));
    kind.append(1);
    data->potdata["1"]["type"].append(kind);
    EquipObj* weapon = wear(kRefinedWeapon, data->mainactor);
    data->setRmbMoney(EquipObj::kRandRefineGold);
    UIxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    tapInList(ui, weapon);
    player.tap("金币洗炼");
    ASSERT_FALSE(weapon->newprovec.empty());
    const int most = weapon->getpromax(0, 3);
    EXPECT_EQ(most, 600);
    EXPECT_TRUE(player.shows("(最大+6%)")) << ::testing::PrintToString(player.texts());
    EXPECT_FALSE(player.shows("(最大+600)"));
}

TEST_F(GearRefineTest, TransferMovesPotentialsToAFittingPieceOfAnotherHero) {
    ActorObj* mate = recruit(12001);
    EquipObj* source = wear(kRefinedWeapon, data->mainactor);
    EquipObj* ring = wear(kRing, data->mainactor);
    EquipObj* target = wear(kBetterWeapon, mate);
    const ProList moved = source->provec;
    ASSERT_FALSE(moved.empty());
    source->newprovec = moved;  // a pending roll, which the transfer drops
    data->setRmbMoney(UIxilian::kTransferGold - 1);
    UIxilian* ui = open();
    ASSERT_NE(ui, nullptr);
    press("mi_zhuanyi");
    EXPECT_FALSE(player.visible("mi_tihuan"));

    tapInList(ui, source);
    tapInList(ui, source);  // the source again: ignored
    tapInList(ui, ring);    // another slot: ignored
    ASSERT_EQ(ui->transferPair(), std::vector<EquipObj*>{source});
    chooseInStrip(mate);
    EXPECT_EQ(ui->hero(), mate);
    tapInList(ui, target);
    ASSERT_EQ(ui->transferPair(), (std::vector<EquipObj*>{source, target}));

    player.tap("金币转移");  // 99 gold: nothing happens
    EXPECT_EQ(data->getRmbMoney(), UIxilian::kTransferGold - 1);
    EXPECT_EQ(source->provec, moved);
    EXPECT_EQ(ui->transferPair().size(), 2u);

    // The pair's icons take no taps while the transfer view is hidden.
    IconItem* shownTarget = iconOf(target, ui->transferNode());
    ASSERT_NE(shownTarget, nullptr);
    const Vec2 targetIcon = shownTarget->toWorld({0, 0});
    press("mi_suiji");
    player.tapAt(targetIcon);
    press("mi_zhuanyi");
    ASSERT_EQ(ui->transferPair().size(), 2u);

    data->setRmbMoney(UIxilian::kTransferGold);
    player.tap("金币转移");
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(target->provec, moved);
    EXPECT_TRUE(source->provec.empty());
    EXPECT_TRUE(source->newprovec.empty());
    EXPECT_TRUE(target->newprovec.empty());
    EXPECT_TRUE(ui->transferPair().empty());

    // From a piece without potentials nothing is charged and the target keeps its own.
    data->setMoney(UIxilian::kTransferMoney);
    chooseInStrip(data->mainactor);
    tapInList(ui, source);
    chooseInStrip(mate);
    tapInList(ui, target);
    ASSERT_EQ(ui->transferPair().size(), 2u);
    player.tap("晶铢转移");
    EXPECT_EQ(data->getMoney(), UIxilian::kTransferMoney);
    EXPECT_EQ(target->provec, moved);

    // A tap on the target's icon takes it out of the pair; one on the source empties it.
    player.tapAt(iconOf(target, ui->transferNode())->toWorld({0, 0}));
    EXPECT_EQ(ui->transferPair(), std::vector<EquipObj*>{source});
    player.tapAt(iconOf(source, ui->transferNode())->toWorld({0, 0}));
    EXPECT_TRUE(ui->transferPair().empty());

    press("mi_close");
    player.frames(1);
    restart();
    ActorObj* mateAgain = data->getactorbyid(12001, true);
    ASSERT_NE(mateAgain, nullptr);
    ASSERT_NE(mateAgain->getWeapon(), nullptr);
    EXPECT_EQ(mateAgain->getWeapon()->provec, moved);
    EXPECT_TRUE(data->mainactor->getWeapon()->provec.empty());
}

// A target may not be worse than the source in level limit or in quality; an equal one is taken.
TEST_F(GearRefineTest, ATransferTargetIsNeverWorseThanItsSource) {
    constexpr int kBestWeapon = 11801;
    const int sourceLimit = data->equipdata[std::to_string(kBetterWeapon)]["lvLimit"].asInt();
    // One respect worse each: a lower quality at the same limit, a lower limit at a higher quality.
    data->equipdata[std::to_string(kRefinedWeapon)]["lvLimit"] = sourceLimit;
    data->equipdata[std::to_string(kBestWeapon)]["lvLimit"] = sourceLimit - 1;
    struct Case {
        int id;
        bool taken;
    };
    const Case cases[] = {{kRefinedWeapon, false}, {kBestWeapon, false}, {kBetterWeapon, true}};
    ActorObj* mate = recruit(12001);
    EquipObj* source = wear(kBetterWeapon, data->mainactor);
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.id));
        EquipObj* target = wear(c.id, mate);
        UIxilian* ui = open();
        ASSERT_NE(ui, nullptr);
        press("mi_zhuanyi");
        tapInList(ui, source);
        chooseInStrip(mate);
        tapInList(ui, target);
        EXPECT_EQ(ui->transferPair().size(), c.taken ? 2u : 1u);
        press("mi_close");
        player.frames(1);
    }
}

}  // namespace
