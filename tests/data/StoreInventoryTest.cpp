// Giving items by id, stacks, roster and storage moves, icons, the talks lottery and the new game.
#include <gtest/gtest.h>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "engine/base/Random.h"
#include "tests/data/DataFixture.h"

namespace {

// Covers what the game data owns: items given by id, heroes and pets that move between team and
// storage, the talks lottery and the start of a new game. The range of an item id picks its kind,
// and the kind picks the list, the table for its name and the rule for its count. The lists own
// their objects, while formations, suits and the pet in use hold plain pointers into them, so
// moves must keep those in step. The tests share the data() object and the shared random source,
// which the lottery test scripts in advance.
class StoreInventory : public DataFixture {
  protected:
    // Adds up the ten item lists, leaving out heroes and pets. An id that gives nothing must leave
    // this sum unchanged, whichever list it might have reached.
    std::size_t owned(GameData* gd) const {
        return gd->equipvec.size() + gd->gemvec.size() + gd->guoshivec.size() + gd->useitemvec.size() +
               gd->haoganvec.size() + gd->shizhuangvec.size() + gd->baowuvec.size() + gd->yuansuvec.size() +
               gd->zuoqivec.size() + gd->zhuangshivec.size();
    }
};

TEST_F(StoreInventory, TheIdRangeDecidesTheKind) {
    struct Case {
        int id;
        ItemKind kind;
    };
    // The cases sit on the edges of the ranges. 21000, 50000 and 2400000 still belong to their
    // kind, and the next number does not. The value 2300000 is the last Baowu and 2300001 the
    // first Yuansu. Ids below 2000 are ornaments, including 0 and negative ones, so a wrong 0 is
    // not caught as None.
    const Case cases[] = {
        {11000, ItemKind::Equip},    {21000, ItemKind::Equip},       {21001, ItemKind::None},
        {39999, ItemKind::None},     {40000, ItemKind::Gem},         {50000, ItemKind::Gem},
        {50001, ItemKind::None},     {80000, ItemKind::Guoshi},      {109999, ItemKind::Guoshi},
        {110000, ItemKind::UseItem}, {129999, ItemKind::UseItem},    {130000, ItemKind::None},
        {150000, ItemKind::Haogan},  {159999, ItemKind::Haogan},     {160000, ItemKind::None},
        {2100000, ItemKind::None},   {2100001, ItemKind::Shizhuang}, {2100136, ItemKind::Shizhuang},
        {2100137, ItemKind::None},   {2200000, ItemKind::Baowu},     {2300000, ItemKind::Baowu},
        {2300001, ItemKind::Yuansu}, {2400000, ItemKind::Yuansu},    {2400001, ItemKind::None},
        {3000000, ItemKind::None},   {3000001, ItemKind::Zuoqi},     {3999999, ItemKind::Zuoqi},
        {4000000, ItemKind::None},   {1999, ItemKind::Zhuangshi},    {0, ItemKind::Zhuangshi},
        {-7, ItemKind::Zhuangshi},   {2000, ItemKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(GameData::itemkind(c.id), c.kind) << c.id;
}

TEST_F(StoreInventory, GainGivesTheRightObjectsAndCounts) {
    GameData* gd = data();
    gd->gainitem(11000, 3);
    gd->gainitem(40000, 2);
    gd->gainitem(80000, 1);
    gd->gainitem(2100001, 5);
    gd->gainitem(2200000, 4);
    gd->gainitem(2300000, 1);
    gd->gainitem(2300001, 9);
    EXPECT_EQ(gd->equipvec.size(), 3u);
    // Equipment does not stack: a count of 3 makes three separate objects.
    EXPECT_NE(gd->equipvec[0].get(), gd->equipvec[1].get());
    EXPECT_EQ(gd->equipvec[2]->getId(), 11000);
    EXPECT_EQ(gd->gemvec.size(), 2u);
    EXPECT_EQ(gd->guoshivec.size(), 1u);
    EXPECT_EQ(gd->shizhuangvec.size(), 1u) << "count is ignored for costumes";
    // The count is ignored here as well. The calls with 4 and with 1 give one object each, and a
    // Yuansu asked for nine times arrives once.
    EXPECT_EQ(gd->baowuvec.size(), 2u);
    EXPECT_EQ(gd->yuansuvec.size(), 1u);
    const std::size_t before = owned(gd);
    // These ids lie between the ranges, and giving them must do nothing.
    for (int id : {21001, 2100000, 2100137, 4000000, 50001}) gd->gainitem(id, 1);
    EXPECT_EQ(owned(gd), before);
}

TEST_F(StoreInventory, StacksGrowShrinkAndVanishAtZero) {
    GameData* gd = data();
    gd->gainitem(110001, 2);
    gd->gainitem(110001, 2);
    ASSERT_EQ(gd->useitemvec.size(), 1u);
    EXPECT_EQ(gd->useitemvec[0]->getCount(), 4);
    // A negative amount takes from the stack. With 4 minus 4 the entry itself goes, so the list
    // has no stacks of 0.
    gd->pushuseitem(110001, -4);
    EXPECT_TRUE(gd->useitemvec.empty());

    gd->gainitem(150001, 1);
    gd->gainitem(150002, 3);
    gd->pushhaoganitem(150001, -1);
    ASSERT_EQ(gd->haoganvec.size(), 1u);
    EXPECT_EQ(gd->haoganvec[0]->getId(), 150002);
    // The stack holds 3, and the two calls would bring it to 4000000003, more than an int can
    // hold.
    gd->pushhaoganitem(150002, 2000000000);
    gd->pushhaoganitem(150002, 2000000000);
    EXPECT_GT(gd->haoganvec[0]->getCount(), 0) << "no wrap-around";
}

TEST_F(StoreInventory, OwnedMountsAndOrnamentsAreNotGivenTwice) {
    table("zhuangshidata", R"({"12": {"name": "海螺坠", "position": 2}})");
    GameData* gd = data();
    gd->buildsuits();
    gd->gainitem(3000001, 1);
    gd->gainitem(3000001, 1);
    EXPECT_EQ(gd->zuoqivec.size(), 1u);
    // One tip after two calls: the first mount arrives silently and the second is refused.
    ASSERT_EQ(tips().size(), 1u);
    EXPECT_EQ(tips()[0].text, "已经拥有该坐骑了，相同坐骑不可叠加");
    EXPECT_EQ(tips()[0].color, vorlan::colors::kGreen);

    gd->gainitem(12, 1);
    gd->gainitem(12, 1);
    EXPECT_EQ(gd->zhuangshivec.size(), 1u);
    ASSERT_EQ(tips().size(), 2u);
    // The ornament's tip takes its name from the table, so the row for 12 has to exist.
    EXPECT_EQ(tips()[1].text, "获得海螺坠，但是该装饰已经获取");
}

TEST_F(StoreInventory, SuitsRecountWhenAnOrnamentArrivesAndAfterALoad) {
    const char* suits = R"({"1": {"name": "潮汐", "item": [12, 13, 0, 0, 0, 0], "pro": [[6, 10]]}})";
    const char* ornaments = R"({"12": {"name": "坠", "position": 2}, "13": {"name": "链", "position": 3}})";
    const char* formations = R"([{"id": 1, "opensort": [4, 1, 7, 3, 5]}])";
    table("zhuangshisuitdata", suits);
    table("zhuangshidata", ornaments);
    table("zhenxingdata", formations);
    GameData* gd = data();
    gd->buildsuits();
    // The table describes one suit, but sixteen are built, so code can index them without asking
    // which are defined.
    ASSERT_EQ(gd->zssuitvec.size(), 16u);
    EXPECT_EQ(gd->zssuitvec[0]->jihuoshu, 0);
    // jihuoshu counts the owned pieces of the suit. It follows the gain at once, from 0 to 1 to 2,
    // without another call to buildsuits.
    gd->gainitem(12, 1);
    EXPECT_EQ(gd->zssuitvec[0]->jihuoshu, 1);
    gd->gainitem(13, 1);
    EXPECT_EQ(gd->zssuitvec[0]->jihuoshu, 2);
    // Starting a new game writes the save that is loaded below. The two ornaments given before it
    // are kept and saved.
    gd->newgame(11001, "阿浪");

    // The reset drops the game data, so the tables are entered again and gd is fetched anew. The
    // old pointer must not be used after this line.
    GameData::resetForTests();
    table("zhuangshisuitdata", suits);
    table("zhuangshidata", ornaments);
    table("zhenxingdata", formations);
    gd = data();
    // The suits are built before the load, which then counts the loaded ornaments into them.
    gd->buildsuits();
    ASSERT_TRUE(gd->load(false));
    EXPECT_EQ(gd->zssuitvec[0]->jihuoshu, 2);
    // The suit must point to the ornament made by the load, not to one from before the reset.
    EXPECT_EQ(gd->zssuitvec[0]->pieces[0], gd->zhuangshivec[0].get());
}

TEST_F(StoreInventory, NamesAndIconsFollowTheRange) {
    table("itemusedata", R"({"110001": {"name": "药", "itemSmall": "yao.png", "quality": 3}})");
    table("baowudata", R"({"2200001": {"name": "宝", "itemSmall": "bao.png", "quality": 9}})");
    table("zuoqidata", R"({"3000001": {"name": "海龟", "icon": "gui.png"}})");
    table("shizhuangdata", R"({"2100001": {"name": "衣", "itemSmall": "yi.png", "quality": 1}})");
    table("zhuangshidata", R"({"12": {"name": "坠"}})");
    table("equipdata", R"({"11001": {"name": "刀", "itemSmall": "dao.png", "quality": 4}})");
    GameData* gd = data();
    EXPECT_EQ(gd->getitemname(110001), "药");
    EXPECT_EQ(gd->getitemname(2200001), "宝");
    EXPECT_EQ(gd->getitemname(12), "坠");
    EXPECT_EQ(gd->getitemname(11001), "刀");
    // 30000 lies in no range and gives an empty name.
    EXPECT_EQ(gd->getitemname(30000), "");

    struct Case {
        int id;
        int quality;
        const char* picture;
    };
    // Quality is not always the table's value: 9 is cut to 7 for 2200001, and mounts and costumes
    // show 6 even though the costume's row says 1. Mounts take their picture from the icon key.
    // Ornament 12 has a name but no picture and quality 0, the same as an unknown id.
    for (const Case c : {Case{110001, 3, "icon/item/yao.png"}, Case{2200001, 7, "icon/item/bao.png"},
                         Case{3000001, 6, "icon/item/gui.png"}, Case{2100001, 6, "icon/item/yi.png"},
                         Case{11001, 4, "icon/item/dao.png"}, Case{12, 0, ""}, Case{30000, 0, ""}}) {
        const ItemIcon icon = gd->getitemicon(c.id);
        EXPECT_EQ(icon.quality, c.quality) << c.id;
        EXPECT_EQ(icon.frame, "goods_quality_" + std::to_string(c.quality) + ".png");
        EXPECT_EQ(icon.picture, c.picture) << c.id;
    }
}

TEST_F(StoreInventory, PopsUnlinkWithoutDestroying) {
    GameData* gd = data();
    gd->gainitem(11000, 2);
    EquipObj* first = gd->equipvec[0].get();
    // Ownership passes to the caller, so first stays valid as long as taken holds it.
    std::unique_ptr<EquipObj> taken = gd->popequip(first);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(gd->equipvec.size(), 1u);
    // The object is no longer in the list, so the second pop finds nothing and gives null.
    EXPECT_EQ(gd->popequip(first), nullptr);
    gd->pushequip(std::move(taken));
    // Null is ignored. Otherwise the size below would be 3 and later loops would meet an empty
    // entry.
    gd->pushequip(nullptr);
    EXPECT_EQ(gd->equipvec.size(), 2u);
    EXPECT_EQ(gd->equipvec[1].get(), first);

    // The first pet goes to the team, not to storage, so poppet does not find it.
    gd->pushpet(1);
    EXPECT_EQ(gd->poppet(gd->petvec[0].get()), nullptr) << "only storage pets are popped";
    EXPECT_EQ(gd->petvec.size(), 1u);
}

TEST_F(StoreInventory, RosterAndTeamLimits) {
    GameData* gd = data();
    // The team holds ten pets, and the eleventh goes to storage by itself.
    for (int i = 0; i < 11; ++i) gd->pushpet(1);
    EXPECT_EQ(gd->petvec.size(), 10u);
    EXPECT_EQ(gd->petcangkuvec.size(), 1u);
    PetObj* stored = gd->petcangkuvec[0].get();
    // With false the pet moves to the team, with true to storage. actorcangku below uses the flag
    // the same way.
    gd->petcangku(stored, false);
    EXPECT_EQ(gd->petcangkuvec.size(), 1u) << "a full team refuses silently";
    PetObj* member = gd->petvec[3].get();
    gd->eqingpet = member;
    gd->petcangku(member, true);
    EXPECT_EQ(gd->petvec.size(), 9u);
    EXPECT_EQ(gd->petcangkuvec.back().get(), member);
    EXPECT_EQ(gd->eqingpet, member) << "the pet in use is the caller's business";
    // Storing the member freed a place, so the move that was refused above now works, and the pet
    // joins at the end.
    gd->petcangku(stored, false);
    EXPECT_EQ(gd->petvec.back().get(), stored);

    // Unlike pets, new heroes go to storage even when the team is empty.
    for (int i = 0; i < 21; ++i) gd->pushactor(11002);
    EXPECT_EQ(gd->actorcangkuvec.size(), 21u);
    EXPECT_TRUE(gd->actorvec.empty());
    // Takes the front of the storage each time, because a moved hero leaves the list and the next
    // one steps up. The roster holds twenty, so the last call is refused and one hero stays.
    for (int i = 0; i < 21; ++i) gd->actorcangku(gd->actorcangkuvec[0].get(), false);
    EXPECT_EQ(gd->actorvec.size(), 20u);
    EXPECT_EQ(gd->actorcangkuvec.size(), 1u);
    EXPECT_EQ(gd->getactorbyid(11002, false), gd->actorvec[0].get());
}

TEST_F(StoreInventory, StoringAHeroTakesItOutOfEveryFormation) {
    table("zhenxingdata",
          R"([{"id": 1, "opensort": [4, 1, 7, 3, 5]}, {"id": 2, "opensort": [1, 4, 7, 3, 5]}])");
    GameData* gd = data();
    // Builds zxvec from the table, which has to be entered first.
    gd->rebuildformations();
    gd->pushactor(11003);
    ActorObj* hero = gd->actorcangkuvec[0].get();
    // With false the search covers the roster alone, with true the storage too.
    EXPECT_EQ(gd->getactorbyid(11003, false), nullptr);
    EXPECT_EQ(gd->getactorbyid(11003, true), hero);
    gd->actorcangku(hero, false);
    for (const auto& f : gd->zxvec) f->append(hero, -1);
    ASSERT_TRUE(gd->zxvec[0]->includeactor(hero) && gd->zxvec[1]->includeactor(hero));
    // Storing must clear the hero from both formations, or they would send a hero into battle who
    // is not in the roster. It works although the hero is the last one in each.
    gd->actorcangku(hero, true);
    EXPECT_FALSE(gd->zxvec[0]->includeactor(hero));
    EXPECT_FALSE(gd->zxvec[1]->includeactor(hero));
    EXPECT_EQ(gd->actorcangkuvec[0].get(), hero);
    // Storing a hero who is already in storage changes nothing and makes no second entry.
    gd->actorcangku(hero, true);
    EXPECT_EQ(gd->actorcangkuvec.size(), 1u);
}

TEST_F(StoreInventory, TalksLotteryBandsAndTheHeroDraw) {
    GameData* gd = data();
    auto& dice = vorlan::Random::shared();
    struct Case {
        int roll;
        int second;
        int kind;
        int amount;
    };
    // The first roll picks the band: 0 to 30, 31 to 60, 61 to 90 and 91 to 105. The second is
    // added to the band's base of 10000, 100, 5000 or 10, so a roll of 31 with 5 gives kind 2 and
    // 105. Both ends of each band are tried.
    for (const Case c :
         {Case{0, 0, 1, 10000}, Case{30, 9999, 1, 19999}, Case{31, 5, 2, 105}, Case{60, 99, 2, 199},
          Case{61, 0, 3, 5000}, Case{90, 4999, 3, 9999}, Case{91, 0, 4, 10}, Case{105, 9, 4, 19}}) {
        dice.script({c.roll, c.second});
        EXPECT_EQ(gd->dohuitan(), std::make_pair(c.kind, c.amount)) << c.roll;
    }
    // Each kind pays into its own balance, and the sums prove that dohuitan pays as well as
    // reports. The last one is 10 plus 19.
    EXPECT_EQ(gd->getMoney(), 10000 + 19999);
    EXPECT_EQ(gd->getShengwang(), 105 + 199);
    EXPECT_EQ(gd->getYueli(), 5000 + 9999);
    EXPECT_EQ(gd->getRmbMoney(), 29);

    // A roll above 105 asks for a hero, but none is listed yet. The next number then serves as the
    // jingzhu amount, 10000 plus 1.
    dice.script({110, 1});
    EXPECT_EQ(gd->dohuitan(), std::make_pair(1, 10001)) << "an empty roll gives jingzhu";
    gd->pushhuitan(11004);
    gd->pushhuitan(11005);
    // With heroes listed, the second number is the index in huitanvec, so 1 picks 11005. The entry
    // is marked as taken and the hero goes to storage.
    dice.script({114, 1});
    EXPECT_EQ(gd->dohuitan(), std::make_pair(5, 11005));
    EXPECT_EQ(gd->huitanvec[1].second, 1);
    ASSERT_EQ(gd->actorcangkuvec.size(), 1u);
    // Index 1 is already taken, so a third number is drawn for the jingzhu amount: 10000 plus 0.
    dice.script({106, 1, 0});
    EXPECT_EQ(gd->dohuitan(), std::make_pair(1, 10000)) << "a taken hero gives jingzhu";
    EXPECT_EQ(gd->actorcangkuvec.size(), 1u);
}

TEST_F(StoreInventory, NewGameSetsTheStartAndSaves) {
    table("zhenxingdata",
          R"([{"id": 1, "opensort": [4, 1, 7, 3, 5]}, {"id": 2, "opensort": [1, 4, 7, 3, 5]}])");
    table("zhuanzhidata", R"({"learn": {"11001": {"0": {"normal": [101, 102], "skill": [201, 202]}}}})");
    // The story starts at task 15. It has an accepting npc, so it waits to be accepted instead of
    // starting at once.
    table("taskdata", R"({"15": {"taskName": "启航", "acceptNpcId": 3, "nextTaskId": 16}})");
    GameData* gd = data();
    // No save exists yet, and load reports this by returning false.
    EXPECT_FALSE(gd->load(false));
    gd->newgame(11001, "阿浪");
    EXPECT_EQ(gd->name, "阿浪");
    EXPECT_EQ(gd->getMoney(), 1000000);
    EXPECT_EQ(gd->getRmbMoney(), 500);
    EXPECT_EQ(gd->task->taskid, 15);
    EXPECT_EQ(gd->task->taskstate, DT_task::kStateCanAccept);
    ASSERT_NE(gd->mainactor, nullptr);
    EXPECT_EQ(gd->mainactor->getId(), 11001);
    ASSERT_EQ(gd->actorvec.size(), 1u);
    EXPECT_EQ(gd->actorvec[0].get(), gd->mainactor);
    // The leader is put on the first cell of each formation's own opening order: 4 in the first, 1
    // in the second.
    EXPECT_EQ(gd->zxvec[0]->findactorbypos(4), gd->mainactor);
    EXPECT_EQ(gd->zxvec[1]->findactorbypos(1), gd->mainactor);
    // The learn table is read by hero id. The first normal skill is chosen, and it is the only one
    // learned although two are listed. Both entries under skill are learned, and the second, 202,
    // becomes bishaskill.
    EXPECT_EQ(gd->normalskill, 101);
    EXPECT_EQ(gd->bishaskill, 202);
    EXPECT_EQ(gd->ptsvec, std::vector<int>{101});
    EXPECT_EQ(gd->skillvec, (std::vector<int>{201, 202}));
    EXPECT_FALSE(readdatafromwritepath("savevr").empty());
}

}  // namespace
