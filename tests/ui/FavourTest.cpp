// The favour panel and its two gift dialogs, played by touches on the sample campaign: giving one stack
// and every stack in each giving mode, the refusals that take nothing, the gold boost, the end of the
// favour tables, and the saves that a restart keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Heroes/UIGift.h"
#include "Classes/UI/Heroes/UIGiftSongli.h"
#include "Classes/UI/Heroes/UIGiftSongliauto.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "Classes/UI/Widgets/SkillDetil.h"
#include "tests/ui/CrewFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Asan: likes kind 4 (kitchenware), dislikes kind 2 (machinery), learns a skill at favour level 5.
constexpr int kAsan = 12002;
constexpr const char* kAsanName = "阿珊";
constexpr int kLikedGift = 154101, kLikedGift2 = 154102, kDislikedGift = 152101, kPlainGift = 151101;
// Every test gift gives 10 favour a piece, whatever the campaign's table says.
constexpr int kBase = 10;

class FavourTest : public CrewTest {
  protected:
    UIGift* open() {
        main->callhaogan();
        player.frames(1);
        return panel<UIGift>();
    }
    HaoganItem* stack(int id) const {
        for (const auto& s : data->haoganvec)
            if (s->getId() == id) return s.get();
        return nullptr;
    }
    HaoganItem* give(int id, int count) {
        data->gainitem(id, count);
        HaoganItem* s = stack(id);
        if (s) s->setHaogan_baseValue(kBase);
        return s;
    }
    // The icon of stack i in the gift table (built rows only).
    static Node* giftIcon(UIGift* gift, int i) {
        TableViewCell* cell = gift->table()->cellAtIndex(i / UIGift::kIconsPerRow);
        return cell ? cell->childByTag(UIGift::kIconTag + i % UIGift::kIconsPerRow) : nullptr;
    }
    template <class T>
    static T* inHolder(UIGift* gift) {
        for (const auto& child : gift->holder()->children())
            if (auto* p = dynamic_cast<T*>(child.get())) return p;
        return nullptr;
    }
    bool saved() const { return std::filesystem::exists(saves / GameData::kSaveName); }
    void setGold(int gold) { data->addrmbmoney(gold - data->getRmbMoney()); }
    // The words of the message box on screen, or "".
    std::string box() const {
        for (const auto& child : main->children())
            if (auto* b = dynamic_cast<MsgBox*>(child.get())) return b->lb_tex ? b->lb_tex->text() : "";
        return {};
    }
    // Opens the give-one dialog of stack i by its icon and the detail's button.
    UIsongli* openGiveOne(UIGift* gift, int i) {
        press(giftIcon(gift, i));
        EXPECT_TRUE(player.tap("使用"));
        return inHolder<UIsongli>(gift);
    }
};

TEST_F(FavourTest, GivingOneStackPricesEachModeRefusesShortGoldAndSavesWhenThePanelCloses) {
    ActorObj* hero = hire(kAsan, true, 30);
    HaoganItem* liked = give(kLikedGift, 4);
    ASSERT_NE(liked, nullptr);
    UIGift* gift = open();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(player.tap(kAsanName));
    ASSERT_EQ(gift->hero(), hero);
    UIsongli* dialog = openGiveOne(gift, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(player.text("lb_count"), "4");  // the whole stack is offered at first

    // 4 pieces of 10, liked: base 40 and a bonus of 10 in every mode.
    struct Case {
        int mode;
        const char* gain;
        int cost;
    } cases[] = {{2, "46+10", 4}, {3, "54+10", 12}, {4, "60+10", 20}, {1, "40+10", 0}, {3, "54+10", 12}};
    for (const auto& c : cases) {
        press(dialog, "mi_mode" + std::to_string(c.mode));
        EXPECT_EQ(player.text("lb_tisheng"), c.gain) << c.mode;
        EXPECT_EQ(dialog->cost(), c.cost) << c.mode;
        EXPECT_EQ(dialog->sp_chose->position(), UIsongli::kMarks[c.mode - 1]) << c.mode;
    }
    EXPECT_EQ(player.text("lb_lb1"), "4金币:(好感46)");
    EXPECT_EQ(player.text("lb_lb2"), "12金币:(好感54)");
    EXPECT_EQ(player.text("lb_lb3"), "20金币:(好感60)");

    // The count stays within 1 and the stack.
    for (int i = 0; i < 5; ++i) press(dialog, "mi_jian");
    EXPECT_EQ(player.text("lb_count"), "1");
    for (int i = 0; i < 5; ++i) press(dialog, "mi_jia");
    EXPECT_EQ(player.text("lb_count"), "4");

    // Mode 3 costs 12 gold: with 11 nothing is paid, given or taken, and the dialog stays.
    setGold(11);
    ASSERT_TRUE(player.tap("赠送"));
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_EQ(tipColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(data->getRmbMoney(), 11);
    EXPECT_EQ(hero->gethaoganExp(), 0);
    EXPECT_EQ(liked->getCount(), 4);
    EXPECT_EQ(inHolder<UIsongli>(gift), dialog);

    setGold(12);
    ASSERT_TRUE(player.tap("赠送"));
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(hero->gethaoganExp(), 64);
    EXPECT_EQ(stack(kLikedGift), nullptr);
    EXPECT_EQ(gift->table()->cellCount(), 0);
    EXPECT_EQ(inHolder<UIsongli>(gift), nullptr);
    EXPECT_EQ(player.text("lb_exp"), "64/" + std::to_string(hero->getnexthaoganext()));
    EXPECT_FALSE(saved());  // a single gift waits for the panel to close

    press(gift, "mi_close");
    EXPECT_EQ(panel<UIGift>(), nullptr);
    EXPECT_TRUE(saved());
    restart();
    ActorObj* again = data->getactorbyid(kAsan, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gethaoganExp(), 64);
    EXPECT_EQ(stack(kLikedGift), nullptr);
}

TEST_F(FavourTest, TheDislikedKindTakesAQuarterAndPartOfAStackStays) {
    ActorObj* hero = hire(kAsan, true, 30);
    give(kDislikedGift, 3);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    UIsongli* dialog = openGiveOne(gift, 0);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "mi_jian");
    press(dialog, "mi_jian");
    EXPECT_EQ(player.text("lb_tisheng"), "10-2");  // -2.5 truncated toward zero
    EXPECT_EQ(dialog->cost(), 0);
    setGold(0);  // the free mode goes through without gold
    ASSERT_TRUE(player.tap("赠送"));
    EXPECT_EQ(hero->gethaoganExp(), 8);
    ASSERT_NE(stack(kDislikedGift), nullptr);
    EXPECT_EQ(stack(kDislikedGift)->getCount(), 2);
    ASSERT_NE(giftIcon(gift, 0), nullptr);
    EXPECT_TRUE(player.shows("x2"));
}

TEST_F(FavourTest, GivingAllLeavesDislikedStacksOutTruncatesPerStackAndSavesAtOnce) {
    ActorObj* hero = hire(kAsan, true, 30);
    give(kLikedGift, 1);
    give(kLikedGift2, 1);
    give(kPlainGift, 2);
    give(kDislikedGift, 1);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    ASSERT_TRUE(player.tap("一键赠送"));
    auto* dialog = inHolder<UIsongliauto>(gift);
    ASSERT_NE(dialog, nullptr);
    // All: the two liked, the plain two; bonus 2 + 2 truncated stack by stack.
    EXPECT_EQ(player.text("lb_count"), "4");
    EXPECT_EQ(player.text("lb_tisheng"), "40+4");
    EXPECT_EQ(dialog->picked().size(), 3u);
    // Liked only: a quarter of the sum, truncated once.
    press(dialog, "mi_like");
    EXPECT_TRUE(player.visible("nd_like"));
    EXPECT_EQ(player.text("lb_count"), "2");
    EXPECT_EQ(player.text("lb_tisheng"), "20+5");
    EXPECT_EQ(player.text("lb_lb1"), "2金币:(好感23)");
    press(dialog, "mi_mode2");
    EXPECT_EQ(dialog->cost(), 2);

    setGold(1);
    ASSERT_TRUE(player.tap("全部赠送"));
    EXPECT_EQ(tip(), "金币不足");
    EXPECT_EQ(data->getRmbMoney(), 1);
    EXPECT_EQ(hero->gethaoganExp(), 0);
    EXPECT_NE(stack(kLikedGift), nullptr);
    EXPECT_FALSE(saved());

    setGold(2);
    ASSERT_TRUE(player.tap("全部赠送"));
    EXPECT_EQ(data->getRmbMoney(), 0);
    EXPECT_EQ(hero->gethaoganExp(), 28);  // 20 x 115% + 5
    EXPECT_EQ(stack(kLikedGift), nullptr);
    EXPECT_EQ(stack(kLikedGift2), nullptr);
    EXPECT_NE(stack(kPlainGift), nullptr);
    EXPECT_NE(stack(kDislikedGift), nullptr);
    EXPECT_EQ(inHolder<UIsongliauto>(gift), nullptr);
    EXPECT_EQ(gift->table()->cellCount(), 1);
    EXPECT_TRUE(saved());  // before the panel closes

    press(gift, "mi_close");
    restart();
    EXPECT_EQ(data->getactorbyid(kAsan, false)->gethaoganExp(), 28);
    EXPECT_EQ(stack(kLikedGift), nullptr);
    EXPECT_EQ(stack(kPlainGift)->getCount(), 2);
}

TEST_F(FavourTest, TheLeaderIgnoresLikesAndAHeroWithOnlyDislikedGiftsGetsNone) {
    give(kLikedGift, 1);
    give(kDislikedGift, 2);
    UIGift* gift = open();
    ASSERT_EQ(gift->hero(), data->mainactor);  // the strip chooses its first hero, the leader
    EXPECT_FALSE(player.shows("需要好感等级"));
    EXPECT_FALSE(player.visible("nd_likes"));
    ASSERT_TRUE(player.tap("一键赠送"));
    auto* dialog = inHolder<UIsongliauto>(gift);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(player.text("lb_count"), "3");
    EXPECT_EQ(player.text("lb_tisheng"), "30");  // no bonus for the leader
    press(dialog, "mi_like");
    EXPECT_EQ(player.text("lb_count"), "0");
    ASSERT_TRUE(player.tap("全部赠送"));  // nothing picked: nothing happens
    EXPECT_EQ(data->mainactor->gethaoganExp(), 0);
    EXPECT_EQ(stack(kLikedGift)->getCount(), 1);
    EXPECT_FALSE(saved());
    press(dialog, "mi_close");

    // Asan only dislikes what is left once the liked stack is gone.
    data->gainitem(kLikedGift, -1);
    gift->reloadtable();
    hire(kAsan, true, 30);
    main->showtophero(true);
    ASSERT_TRUE(player.tap(kAsanName));
    ASSERT_TRUE(player.tap("一键赠送"));
    EXPECT_EQ(tip(), "无礼物可以送");
    EXPECT_EQ(tipColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(inHolder<UIsongliauto>(gift), nullptr);
}

TEST_F(FavourTest, TheGoldBoostAsksPaysAndStopsAtTheGate) {
    ActorObj* hero = hire(kAsan, true, 1);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    // A level-1 hero without rebirths is stopped at the first favour level.
    EXPECT_FALSE(player.visible("nd_next"));
    EXPECT_TRUE(player.shows("需要等级大于5级或1次转生"));
    setGold(5000);
    ASSERT_TRUE(player.tap("金币提升"));
    EXPECT_EQ(box(), "暂时无法提升");
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->getRmbMoney(), 5000);

    hero->setLv(20);
    gift->refresh(hero);
    EXPECT_TRUE(player.visible("nd_next"));
    EXPECT_FALSE(player.visible("nd_cur"));  // favour level 0
    // Asked first while the second confirmation is on; cancelling changes nothing.
    data->secondConfirm = true;
    ASSERT_TRUE(player.tap("金币提升"));
    EXPECT_EQ(box(), "是否花费2000金币提升100000好感");
    ASSERT_TRUE(player.tap("取消"));
    EXPECT_EQ(hero->gethaoganlv(), 0);
    EXPECT_EQ(data->getRmbMoney(), 5000);

    data->secondConfirm = false;
    setGold(1999);
    ASSERT_TRUE(player.tap("金币提升"));
    EXPECT_EQ(box(), "金币不足");
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(hero->gethaoganlv(), 0);
    EXPECT_EQ(data->getRmbMoney(), 1999);

    setGold(2000);
    ASSERT_TRUE(player.tap("金币提升"));
    EXPECT_EQ(data->getRmbMoney(), 0);
    ASSERT_GT(hero->gethaoganlv(), 1);  // several levels at once
    EXPECT_FALSE(hero->canhaogan());
    EXPECT_EQ(player.text("lb_lv"), "LV." + std::to_string(hero->gethaoganlv()));
    // Stopped at the gate the rest stays as favour exp beyond the need, and the bar is full.
    EXPECT_GT(hero->gethaoganExp(), hero->getnexthaoganext());
    EXPECT_EQ(player.text("lb_exp"),
              std::to_string(hero->gethaoganExp()) + "/" + std::to_string(hero->getnexthaoganext()));
    ASSERT_NE(gift->bar(), nullptr);
    EXPECT_FLOAT_EQ(gift->bar()->percentage(), 100);
    EXPECT_TRUE(player.visible("nd_cur"));
    EXPECT_FALSE(player.visible("nd_next"));
}

TEST_F(FavourTest, PastTheLastFavourLevelTheGateIsClosedAndGiftsStillLand) {
    ActorObj* hero = hire(kAsan, true, 150);
    const int last = static_cast<int>(data->giftstatedata.size());
    hero->sethaoganlv(last);
    give(kPlainGift, 1);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    EXPECT_EQ(player.text("lb_exp"), "0/0");
    EXPECT_FLOAT_EQ(gift->bar()->percentage(), 100);
    EXPECT_TRUE(player.shows("好感已达最高等级"));
    EXPECT_FALSE(player.visible("nd_next"));
    ASSERT_TRUE(player.tap("金币提升"));
    EXPECT_EQ(box(), "暂时无法提升");
    ASSERT_TRUE(player.tap("确定"));

    UIsongli* dialog = openGiveOne(gift, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(player.tap("赠送"));
    EXPECT_EQ(hero->gethaoganlv(), last);
    EXPECT_EQ(hero->gethaoganExp(), kBase);
    EXPECT_EQ(player.text("lb_exp"), std::to_string(kBase) + "/0");
}

TEST_F(FavourTest, TheSkillRowOpensItsSkillAndChoosingAnotherHeroClearsThePanel) {
    ActorObj* hero = hire(kAsan, true, 30);
    give(kPlainGift, 1);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    ASSERT_TRUE(player.shows("需要好感等级:5"));
    EXPECT_TRUE(player.visible("nd_likes"));
    const std::string skill = data->getSkillbyIdx(hero->getgiftskill())->getName();
    EXPECT_TRUE(player.shows(skill));
    // The skill's icon lies right of its name.
    Node* icon = nullptr;
    for (const auto& child : gift->holder()->children())
        if (child->position() == Vec2{210, 75}) icon = child.get();
    ASSERT_NE(icon, nullptr);
    press(icon);
    EXPECT_NE(inHolder<SkillDetil>(gift), nullptr);
    player.tapAt({5, 5});  // the pop-up closes on the next touch
    EXPECT_EQ(inHolder<SkillDetil>(gift), nullptr);

    ASSERT_NE(openGiveOne(gift, 0), nullptr);
    ASSERT_TRUE(player.tap("潮生"));  // the leader, in the strip: the dialog goes with the redraw
    EXPECT_EQ(gift->hero(), data->mainactor);
    EXPECT_EQ(inHolder<UIsongli>(gift), nullptr);
    EXPECT_FALSE(player.shows(skill));

    hero->sethaoganlv(5);  // learnt: the row is gone
    gift->refresh(hero);
    EXPECT_FALSE(player.shows("需要好感等级"));
}

// Favour sums are formed in 64 bits: a stack worth more than an int shows its true sums and grants the
// stored ceiling at most, never a wrapped negative amount.
TEST_F(FavourTest, StacksWorthMoreThanAnIntNeverWrap) {
    ActorObj* hero = hire(kAsan, true, 150);
    give(kPlainGift, 3)->setHaogan_baseValue(1'000'000'000);
    give(kLikedGift, 2)->setHaogan_baseValue(1'000'000'000);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    UIsongli* dialog = openGiveOne(gift, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(player.text("lb_tisheng"), "3000000000");
    EXPECT_EQ(player.text("lb_lb3"), "15金币:(好感4500000000)");
    press(dialog, "mi_close");

    ASSERT_TRUE(player.tap("一键赠送"));
    auto* all = inHolder<UIsongliauto>(gift);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(player.text("lb_tisheng"), "5000000000+500000000");
    EXPECT_EQ(all->gain(), 5'500'000'000LL);
    ASSERT_TRUE(player.tap("全部赠送"));
    EXPECT_GT(hero->gethaoganlv(), 0);
    EXPECT_GE(hero->gethaoganExp(), 0);
    EXPECT_TRUE(data->haoganvec.empty());
}

// A hero record whose liked or disliked kind lies outside 1..5 shows no icon for it (and asks for no
// picture that does not exist).
TEST_F(FavourTest, AKindOutsideTheFiveShowsNoIcon) {
    EXPECT_EQ(UIGift::kindIcon(0), "");
    EXPECT_EQ(UIGift::kindIcon(6), "");
    EXPECT_EQ(UIGift::kindIcon(4), "icon/item/tongchu.png");
    ActorObj* hero = hire(kAsan, true, 30);
    hero->getActor()->setGood_will_like(0);
    hero->getActor()->setGood_will_mislike(6);
    UIGift* gift = open();
    ASSERT_TRUE(player.tap(kAsanName));
    for (const auto& child : gift->holder()->children()) {
        EXPECT_NE(child->position(), (Vec2{320, 70}));
        EXPECT_NE(child->position(), (Vec2{455, 70}));
    }
}

}  // namespace
