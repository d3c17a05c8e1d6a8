// The pet island by touches: a pet hatched from an egg through the bag, trained, fed, taught, evolved
// and strengthened on the island, with every refusal taking nothing, and a restart keeping it all.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Data/Items/UseItem.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Pets/PetSkillTable.h"
#include "Classes/UI/Pets/UIJinhuaCell.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "tests/ui/PetFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kTurtleEgg = 110011;

class PetIslandTest : public PetTest {
  protected:
    // A button that cannot be pressed shows its greyed picture and a grey caption; one that can, its own.
    static void expectLooksPressable(MenuItem& button, bool pressable) {
        ASSERT_NE(button.disabledImage(), nullptr);
        EXPECT_EQ(button.disabledImage()->visible(), !pressable);
        ASSERT_NE(button.normalImage(), nullptr);
        EXPECT_EQ(button.normalImage()->visible(), pressable);
        for (const auto& child : button.children()) {
            if (auto* caption = dynamic_cast<Label*>(child.get())) {
                EXPECT_EQ(caption->color() == kit::kGrey, !pressable) << caption->text();
            }
        }
    }
};

TEST_F(PetIslandTest, AnEggUsedInTheBagHatchesAPetThatWandersTheIsland) {
    data->useitemvec.clear();
    data->gainitem(kTurtleEgg, 1);
    main->callbag();
    player.frames();
    auto* bag = child<UIBag>();
    ASSERT_NE(bag, nullptr);
    std::vector<TableViewCell*> cells = bag->grid()->visibleCells();
    ASSERT_FALSE(cells.empty());
    auto* icon = cells.front()->childByTag<IconItem>(UIBag::kIconTag);
    ASSERT_NE(icon, nullptr);
    player.tapAt(icon->toWorld({0, 0}));
    ASSERT_TRUE(player.tap("使用"));
    ASSERT_EQ(data->petvec.size(), 1u);
    EXPECT_EQ(data->petvec[0]->base->getId(), kTurtle);
    EXPECT_TRUE(data->useitemvec.empty());
    ASSERT_TRUE(player.tap("mi_close"));

    ASSERT_NE(openIsland(), nullptr);
    ASSERT_EQ(islandPets().size(), 1u);
    EXPECT_TRUE(player.shows("小海龟LV.1"));
    // No pet is in use yet: the tag is hidden.
    EXPECT_FALSE(islandPets()[0]->lb_eq->visible());

    restart();
    ASSERT_EQ(data->petvec.size(), 1u);
    EXPECT_EQ(data->petvec[0]->base->getId(), kTurtle);
}

TEST_F(PetIslandTest, RushesAndFeedingPayAndRefuseWithoutTakingAnything) {
    leaderLevel(30);
    PetObj* pet = newPet(kTurtle);
    UIPet* page = openIsland();
    ASSERT_NE(page, nullptr);
    tapPet(pet);
    ASSERT_TRUE(player.visible("nd_down"));
    EXPECT_FALSE(player.visible("mu_up"));
    EXPECT_EQ(player.text("lb_name"), "小海龟");
    EXPECT_EQ(player.text("lb_exp"), "EX:0/50");

    // Yueli rush: 4999 is refused, 5000 pays.
    data->setYueli(4999);
    ASSERT_TRUE(player.tap("mi_tufei"));
    EXPECT_EQ(tip(), "突飞失败,突飞需要5000阅历");
    EXPECT_EQ(data->getYueli(), 4999);
    EXPECT_EQ(pet->getLv(), 1);
    data->setYueli(5000);
    ASSERT_TRUE(player.tap("mi_tufei"));
    EXPECT_EQ(data->getYueli(), 0);
    const int rushed = pet->getLv();
    EXPECT_GT(rushed, 1);
    EXPECT_EQ(player.text("lb_lv"), "LV." + std::to_string(rushed));

    // Gold rush: 14 is refused, 15 pays.
    data->setRmbMoney(14);
    ASSERT_TRUE(player.tap("mi_jinbitufei"));
    EXPECT_EQ(tip(), "突飞失败,突飞需要15金币");
    EXPECT_EQ(data->getRmbMoney(), 14);
    EXPECT_EQ(pet->getLv(), rushed);
    data->setRmbMoney(15);
    ASSERT_TRUE(player.tap("mi_jinbitufei"));
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_GT(pet->getLv(), rushed);

    // At the leader's level no rush pays.
    pet->setLv(30);
    data->setYueli(5000);
    data->setRmbMoney(15);
    ASSERT_TRUE(player.tap("mi_tufei"));
    EXPECT_EQ(tip(), "宠物等级不能超过主角等级");
    ASSERT_TRUE(player.tap("mi_jinbitufei"));
    EXPECT_EQ(tip(), "宠物等级不能超过主角等级");
    EXPECT_EQ(data->getYueli(), 5000);
    EXPECT_EQ(data->getRmbMoney(), 15);

    // Feeding: 9999 yueli is refused; 10000 gives 101..500 evolution experience and saves.
    data->setYueli(9999);
    ASSERT_TRUE(player.tap("mi_weiyang"));
    EXPECT_EQ(tip(), "喂养宠物需要1w阅历");
    EXPECT_EQ(pet->getJExp(), 0);
    data->setYueli(10000);
    Random::shared().script({799});  // 799 % 400 + 101
    ASSERT_TRUE(player.tap("mi_weiyang"));
    EXPECT_EQ(data->getYueli(), 0);
    EXPECT_EQ(pet->getJExp(), 500);
    EXPECT_EQ(player.text("lb_jexp"), "PR:500/820");
    EXPECT_TRUE(std::filesystem::exists(saves / GameData::kSaveName));
}

TEST_F(PetIslandTest, TeachEvolveStrengthenAndUseThenARestartKeepsIt) {
    leaderLevel(60);
    PetObj* pet = newPet(kTurtle);
    pet->setLv(50);
    pet->setJExp(120);
    openIsland();
    tapPet(pet);

    // Comprehension learns a skill; its icon opens the skill's detail.
    const int points = pet->getSkillpoint();
    Random::shared().script({2});  // the third learnable skill
    ASSERT_TRUE(player.tap("mi_lingwu"));
    EXPECT_EQ(tip(), "领悟成功");
    ASSERT_EQ(pet->skillvec.size(), 1u);
    EXPECT_EQ(pet->skillvec[0].first->getId(), 3);
    EXPECT_EQ(pet->getSkillpoint(), points - 1);
    Node* holder = island()->nd_detail->childByTag(UIPet::kSkillHolderTag);
    ASSERT_NE(holder, nullptr);
    Sprite* icon = nullptr;
    walk(holder, [&](Node& n) {
        if (auto* s = dynamic_cast<Sprite*>(&n); s && s->hasPicture()) icon = s;
    });
    ASSERT_NE(icon, nullptr);
    player.tapAt(icon->toWorld({10, 10}));
    EXPECT_EQ(popups(), 1);
    player.tapAt({5, 5});  // the next touch closes it
    player.frames();

    // Without points comprehension takes nothing.
    const int kept = pet->getSkillpoint();
    pet->setSkillpoint(0);
    ASSERT_TRUE(player.tap("mi_lingwu"));
    EXPECT_EQ(tip(), "技能点不足");
    EXPECT_EQ(pet->skillvec.size(), 1u);
    pet->setSkillpoint(kept);

    // Aptitudes at evolution level 0 are capped at 0: strengthening eats nothing.
    data->setLantiaoyu(2);
    ASSERT_TRUE(player.tap("mi_qianghua"));
    EXPECT_EQ(tip(), "资质已达上限，请先进化");
    EXPECT_EQ(data->getLantiaoyu(), 2);

    // The evolution panel: 120 of 820 now, of 1120 at the next level; the button is off.
    ASSERT_TRUE(player.tap("mi_jinhua"));
    auto* panel = child<UIPetJinhua>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(player.visible("nd_down"));
    EXPECT_TRUE(player.shows("PR:120/820"));
    EXPECT_TRUE(player.shows("PR:120/1120"));
    EXPECT_EQ(panel->lb_tiaojian->text(), "宠物50级可以进化");
    EXPECT_FALSE(panel->mi_jinhua->enabled());
    expectLooksPressable(*panel->mi_jinhua, false);
    panel->cb_jinhua(nullptr);
    EXPECT_EQ(pet->getJLv(), 0);
    // Closing shows the details again; feeding brings the experience; the panel evolves.
    ASSERT_TRUE(player.tap("mi_close"));
    player.frames();
    ASSERT_TRUE(player.visible("nd_down"));
    data->setYueli(10000);
    Random::shared().script({799});
    ASSERT_TRUE(player.tap("mi_weiyang"));
    EXPECT_EQ(pet->getJExp(), 620);
    data->setYueli(10000);
    Random::shared().script({399});
    ASSERT_TRUE(player.tap("mi_weiyang"));
    ASSERT_EQ(pet->getJExp(), 1120);
    EXPECT_TRUE(player.visible("sp_kejinhua"));
    ASSERT_TRUE(player.tap("mi_jinhua"));
    panel = child<UIPetJinhua>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->mi_jinhua->enabled());
    expectLooksPressable(*panel->mi_jinhua, true);
    ASSERT_TRUE(player.tap("mi_jinhua"));
    EXPECT_EQ(tip(), "进化成功");
    EXPECT_EQ(pet->getJLv(), 1);
    EXPECT_EQ(pet->getJExp(), 300);
    EXPECT_TRUE(player.shows("PR:300/1120"));
    EXPECT_FALSE(panel->mi_jinhua->enabled());
    expectLooksPressable(*panel->mi_jinhua, false);
    ASSERT_TRUE(player.tap("mi_close"));
    player.frames();
    EXPECT_EQ(player.text("lb_jinhualv"), "1");

    // Now the caps are the growth values: one fish of the chosen kind raises two aptitudes.
    ASSERT_TRUE(player.tap("mi_fish2"));
    EXPECT_EQ(island()->fishtype, 2);
    data->setDenglong(0);
    ASSERT_TRUE(player.tap("mi_qianghua"));
    EXPECT_EQ(tip(), "鱼不够了");
    ASSERT_TRUE(player.tap("mi_fish1"));
    Random::shared().script({2, 3, 0, 0});  // gains 3 and 4; strength, then agility
    ASSERT_TRUE(player.tap("mi_qianghua"));
    EXPECT_EQ(data->getLantiaoyu(), 1);
    EXPECT_EQ(pet->getStr(), 3);
    EXPECT_EQ(pet->getAgi(), 4);
    EXPECT_EQ(player.text("lb_manli"), "3/10");

    // A skill reset costs evolution level + 1 gold: 1 is refused, 2 pays.
    data->setRmbMoney(1);
    ASSERT_TRUE(player.tap("mi_chongzhi"));
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_EQ(pet->skillvec.size(), 1u);
    EXPECT_EQ(data->getRmbMoney(), 1);
    data->setRmbMoney(2);
    ASSERT_TRUE(player.tap("mi_chongzhi"));
    EXPECT_EQ(tip(), "重置成功");
    EXPECT_TRUE(pet->skillvec.empty());
    EXPECT_EQ(data->getRmbMoney(), 0);
    // Learn again, and put the pet in use.
    Random::shared().script({4});
    ASSERT_TRUE(player.tap("mi_lingwu"));
    ASSERT_TRUE(player.tap("mi_eq"));
    EXPECT_EQ(data->eqingpet, pet);
    EXPECT_TRUE(islandPet(pet)->lb_eq->visible());
    EXPECT_TRUE(player.visible("mi_xie"));
    EXPECT_FALSE(player.visible("mi_eq"));

    const int points2 = pet->getSkillpoint();
    restart();
    ASSERT_EQ(data->petvec.size(), 1u);
    PetObj* back = data->petvec[0].get();
    EXPECT_EQ(back->getLv(), 50);
    EXPECT_EQ(back->getJLv(), 1);
    EXPECT_EQ(back->getJExp(), 300);
    EXPECT_EQ(back->getStr(), 3);
    EXPECT_EQ(back->getAgi(), 4);
    EXPECT_EQ(back->getSkillpoint(), points2);
    ASSERT_EQ(back->skillvec.size(), 1u);
    EXPECT_EQ(back->skillvec[0].first->getId(), 5);
    EXPECT_EQ(data->eqingpet, back);
    EXPECT_EQ(data->getLantiaoyu(), 1);
}

TEST_F(PetIslandTest, TheEvolutionPanelShowsThisLevelBesideTheNext) {
    leaderLevel(100);
    PetObj* pet = newPet(kTurtle);
    pet->setLv(70);
    pet->setJLv(19);
    openIsland();
    tapPet(pet);
    ASSERT_TRUE(player.tap("mi_jinhua"));
    auto* panel = child<UIPetJinhua>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->cells, nullptr);
    std::vector<UIJinhuaCell*> cells;
    for (const auto& c : panel->cells->children())
        if (auto* cell = dynamic_cast<UIJinhuaCell*>(c.get())) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 2u);
    // The level needed is five times the evolution level once that passes 50; the growth values stand.
    EXPECT_EQ(panel->lb_tiaojian->text(), "宠物95级可以进化");
    EXPECT_EQ(panel->lb_tizhi->text(), "12");

    // Evolution level 20 adds a slot, 20 starting points and seven skills to learn.
    struct Side {
        const char* level;
        const char* slots;
        const char* points;
        const char* progress;
        std::size_t skills;
        int rows;
    };
    const Side sides[] = {{"19", "3", "3", "PR:0/6520", 7, 4}, {"20", "4", "23", "PR:0/6820", 14, 7}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Side& side = sides[i];
        EXPECT_EQ(cells[i]->lb_jinhualv->text(), side.level) << i;
        EXPECT_EQ(cells[i]->lb_jinengshu->text(), side.slots) << i;
        EXPECT_EQ(cells[i]->lb_jinengdian->text(), side.points) << i;
        EXPECT_EQ(cells[i]->lb_jexp->text(), side.progress) << i;
        PetSkillTable* grid = nullptr;
        walk(cells[i], [&](Node& n) {
            if (auto* t = dynamic_cast<PetSkillTable*>(&n)) grid = t;
        });
        ASSERT_NE(grid, nullptr) << i;
        ASSERT_EQ(grid->skillids.size(), side.skills) << i;
        EXPECT_EQ(grid->skillids.front(), 3001) << i;
        EXPECT_EQ(grid->table->cellCount(), side.rows) << i;
        EXPECT_EQ(grid->table->contentSize().width, 200) << i;
    }
}

TEST_F(PetIslandTest, ATapOnAnotherPetWhileDetailsAreOpenDoesNothing) {
    PetObj* first = newPet(kTurtle);
    PetObj* second = newPet(kParrot);
    openIsland();
    tapPet(first);
    EXPECT_EQ(island()->curpet, first);
    island()->refreshstate(second);
    EXPECT_EQ(island()->curpet, first);
    ASSERT_TRUE(player.tap("mi_close"));
    EXPECT_TRUE(player.visible("mu_up"));
    tapPet(second);
    EXPECT_EQ(island()->curpet, second);
    EXPECT_EQ(player.text("lb_pinzhi"), "4星");
}

}  // namespace
