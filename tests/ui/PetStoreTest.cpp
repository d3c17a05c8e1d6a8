// Storing, taking out and selling pets by touches, the in-use pets following the leader in town, and the
// island pets' own walks.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/UI/Pets/PetSkillTable.h"
#include "Classes/UI/Town/PetSprite.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/PetFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Each test drives the windows by touches and then checks both sides of the result: the pets in
// GameData, where petvec holds the island's pets and petcangkuvec the stored ones, and the nodes
// drawn for them. After a restart the tests read the pets from the lists again, because pointers
// taken before it belong to the state that was dropped.
class PetStoreTest : public PetTest {
  protected:
    // The learned-skill icon of the details, as drawn.
    Sprite* learnedIcon() {
        Node* holder = island()->nd_detail->childByTag(UIPet::kSkillHolderTag);
        Sprite* icon = nullptr;
        // The last sprite with a picture that the walk reaches is kept, and the result stays null
        // when none is drawn, so callers check it before use.
        walk(holder, [&](Node& n) {
            if (auto* s = dynamic_cast<Sprite*>(&n); s && s->hasPicture()) icon = s;
        });
        return icon;
    }
};

TEST_F(PetStoreTest, APetInUseStaysAndAStoredPetLeavesNothingToTap) {
    PetObj* pet = newPet(kTurtle);
    // The scripted zero has to be in place before lingwu is called. The skill learned here gives
    // the details an icon, whose place is tapped after the pet is stored.
    Random::shared().script({0});
    pet->lingwu();
    openIsland();
    tapPet(pet);
    // With the pet in use the storing is refused: the tip gives the reason, and the list and the
    // island node both stay as they were.
    ASSERT_TRUE(player.tap("mi_eq"));
    ASSERT_TRUE(player.tap("mi_ruku"));
    EXPECT_EQ(tip(), "装备中的宠物无法入库，请先卸下");
    EXPECT_EQ(data->petvec.size(), 1u);
    EXPECT_NE(islandPet(pet), nullptr);

    ASSERT_TRUE(player.tap("mi_xie"));
    EXPECT_EQ(data->eqingpet, nullptr);
    // The icon's place is taken while the pet is still selected. Storing the pet clears the
    // details, so from then on only the saved point is used and not the sprite.
    Sprite* icon = learnedIcon();
    ASSERT_NE(icon, nullptr);
    const Vec2 where = icon->toWorld({10, 10});
    ASSERT_TRUE(player.tap("mi_ruku"));
    player.frames();
    EXPECT_TRUE(data->petvec.empty());
    ASSERT_EQ(data->petcangkuvec.size(), 1u);
    EXPECT_EQ(island()->curpet, nullptr);
    EXPECT_TRUE(islandPets().empty());
    EXPECT_TRUE(player.visible("mu_up"));
    // Where the stored pet's skill was, a tap opens nothing.
    player.tapAt(where);
    EXPECT_EQ(popups(), 0);

    // The restart shows that the move was saved along with the pet's learned skill.
    restart();
    EXPECT_TRUE(data->petvec.empty());
    ASSERT_EQ(data->petcangkuvec.size(), 1u);
    EXPECT_EQ(data->petcangkuvec[0]->skillvec.size(), 1u);
}

TEST_F(PetStoreTest, TakeOutSellAndARestartKeepTheWarehouse) {
    newPet(kTurtle);
    PetObj* parrot = newPet(kParrot);
    // The turtle was made first, so it is petvec[0]. Storing it leaves only the parrot on the
    // island, and the turtle's pointer is then read from the warehouse list.
    data->petcangku(data->petvec[0].get(), true);
    PetObj* turtle = data->petcangkuvec[0].get();
    data->setMoney(0);
    openIsland();
    ASSERT_EQ(islandPets().size(), 1u);
    ASSERT_TRUE(player.tap("mi_cangku"));
    auto* store = child<UIPetCangku>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->curpet, turtle);
    EXPECT_EQ(store->lb_name->text(), "小海龟");
    EXPECT_EQ(store->tv_pets->cellCount(), 1);

    // Take out: the island shows it at once; with nothing stored the details hide.
    ASSERT_TRUE(player.tap("mi_chuku"));
    EXPECT_EQ(data->petvec.size(), 2u);
    EXPECT_TRUE(data->petcangkuvec.empty());
    EXPECT_NE(islandPet(turtle), nullptr);
    EXPECT_FALSE(player.visible("nd_state"));
    EXPECT_EQ(store->tv_pets->cellCount(), 0);
    EXPECT_EQ(store->curpet, nullptr);
    ASSERT_TRUE(player.tap("mi_close"));
    // The closed window is looked for only after some frames have run, so that its removal has
    // taken effect.
    player.frames();
    EXPECT_EQ(child<UIPetCangku>(), nullptr);

    // Store the parrot and sell it: 5000 jingzhu, once.
    tapPet(parrot);
    ASSERT_TRUE(player.tap("mi_ruku"));
    ASSERT_TRUE(player.tap("mi_cangku"));
    // The earlier window is gone, so the pointer has to be fetched again from the one just opened.
    store = child<UIPetCangku>();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(player.visible("mi_maichu"));
    // The button's middle is saved before the sale because the details that hold it hide
    // afterwards. The same spot is then tapped again and both callbacks are called directly: with
    // nothing selected they must neither pay a second 5000 nor bring out a pet.
    const Vec2 sell = Player::middle(*player.named("mi_maichu"));
    ASSERT_TRUE(player.tap("mi_maichu"));
    EXPECT_EQ(tip(), "卖出成功");
    EXPECT_EQ(data->getMoney(), 5000);
    EXPECT_TRUE(data->petcangkuvec.empty());
    EXPECT_FALSE(player.visible("nd_state"));
    player.tapAt(sell);
    store->cb_maichu(nullptr);
    store->cb_chuku(nullptr);
    EXPECT_EQ(data->getMoney(), 5000);
    EXPECT_EQ(data->petvec.size(), 1u);
    ASSERT_TRUE(player.tap("mi_close"));

    restart();
    EXPECT_EQ(data->getMoney(), 5000);
    ASSERT_EQ(data->petvec.size(), 1u);
    // The turtle that was taken out is the one left, since the parrot was sold.
    EXPECT_EQ(data->petvec[0]->base->getId(), kTurtle);
    EXPECT_TRUE(data->petcangkuvec.empty());
}

TEST_F(PetStoreTest, ASaleAsksFirstAndATakeOutToAFullIslandIsRefused) {
    // With secondConfirm set, a sale opens a question first; the money stays 0 and the pet stays
    // stored until the question is confirmed.
    data->secondConfirm = true;
    for (int i = 0; i < GameData::kPetTeamMax; ++i) newPet(kTurtle);
    data->pushpet(kParrot);  // the island is full: it goes to the warehouse
    ASSERT_EQ(data->petcangkuvec.size(), 1u);
    data->setMoney(0);
    openIsland();
    EXPECT_EQ(islandPets().size(), 10u);
    ASSERT_TRUE(player.tap("mi_cangku"));
    // A refused take-out must change neither side: one pet stays stored and ten stay on the
    // island.
    ASSERT_TRUE(player.tap("mi_chuku"));
    EXPECT_EQ(tip(), "宠物岛宠物数量不能超过10个");
    EXPECT_EQ(data->petcangkuvec.size(), 1u);
    EXPECT_EQ(islandPets().size(), 10u);

    ASSERT_TRUE(player.tap("mi_maichu"));
    EXPECT_TRUE(player.shows("确定要卖出鹦鹉"));
    EXPECT_EQ(data->getMoney(), 0);
    // Cancelling must leave the sale possible, so the same button is tapped again and this time
    // confirmed.
    ASSERT_TRUE(player.tap("取消"));
    EXPECT_EQ(data->petcangkuvec.size(), 1u);
    ASSERT_TRUE(player.tap("mi_maichu"));
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->getMoney(), 5000);
    EXPECT_TRUE(data->petcangkuvec.empty());
}

TEST_F(PetStoreTest, TheLearnableGridHasARowForEveryThreeSkills) {
    PetObj* pet = newPet(kTurtle);
    data->petcangku(pet, true);
    openIsland();
    ASSERT_TRUE(player.tap("mi_cangku"));
    PetSkillTable* grid = nullptr;
    walk(child<UIPetCangku>(), [&](Node& n) {
        if (auto* t = dynamic_cast<PetSkillTable*>(&n)) grid = t;
    });
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->skillids.size(), 7u);
    ASSERT_NE(grid->table, nullptr);
    // Seven skills at three to a row fill two rows and leave one skill for a third, so the count
    // is rounded up.
    EXPECT_EQ(grid->table->cellCount(), 3);
    EXPECT_EQ(grid->table->contentSize().width, 300);
    // A tap on the first icon opens its detail inside the grid.
    TableViewCell* first = grid->table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    Sprite* icon = nullptr;
    // Only the first sprite among the cell's direct children is taken; later ones are passed over
    // once icon is set.
    for (const auto& c : first->children())
        if (!icon) icon = dynamic_cast<Sprite*>(c.get());
    ASSERT_NE(icon, nullptr);
    player.tapAt(icon->toWorld({8, 8}));
    EXPECT_EQ(popups(), 1);
}

TEST_F(PetStoreTest, AnIslandPetWalksWhereTheDiceSayAndFacesItsWay) {
    PetObj* pet = newPet(kTurtle);
    openIsland();
    PetNode* node = islandPet(pet);
    ASSERT_NE(node, nullptr);
    node->setPosition(500, 100);
    // Stay at the first decision (50), walk at the second: to (200 + 50, 100), 250 to the left.
    Random::shared().script({50});
    player.wait(3.1);
    EXPECT_FALSE(node->moving);
    // The 51 is just above the 50 that meant staying, so the pet walks. The 50 is added to 200 to
    // give x 250, and the 100 is the height, which equals the present one, so the walk is level.
    Random::shared().script({51, 50, 100});
    player.wait(3.1);
    ASSERT_TRUE(node->moving);
    EXPECT_TRUE(node->faceleft);
    player.wait(2.6);
    EXPECT_FALSE(node->moving);
    EXPECT_FLOAT_EQ(node->positionX(), 250);
    EXPECT_FLOAT_EQ(node->positionY(), 100);
    EXPECT_EQ(node->localZOrder(), 900);
    // Another pet stored leaves this one on the island.
    Notifications::shared().post("petruku", static_cast<PetObj*>(nullptr));
    // The notice carries no pet, so it matches no node, and the frames give a wrong removal time
    // to show.
    player.frames();
    EXPECT_EQ(islandPet(pet), node);
}

TEST_F(PetStoreTest, BothPetsInUseFollowTheLeaderThroughTown) {
    PetObj* turtle = newPet(kTurtle);
    PetObj* parrot = newPet(kParrot);
    openIsland();
    tapPet(turtle);
    ASSERT_TRUE(player.tap("mi_eq"));
    ASSERT_TRUE(player.tap("mi_close"));
    tapPet(parrot);
    ASSERT_TRUE(player.tap("mi_eq"));
    // The two pets take different places, so putting the parrot in use does not push the turtle
    // out.
    EXPECT_EQ(data->eqingpet, turtle);
    EXPECT_EQ(data->eqfcingpet, parrot);
    ASSERT_TRUE(player.tap("mi_close"));
    ASSERT_TRUE(player.tap("mi_back"));
    player.frames(2);
    auto* town = dynamic_cast<UITown*>(main->currentPage());
    ASSERT_NE(town, nullptr);
    PetSprite* first = town->follower(0);
    PetSprite* second = town->follower(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const Vec2 start = town->player()->position();
    // The tap needs a world point, 300 to the right of the leader, while start and end are
    // positions within its parent. The distances below therefore do not depend on where the parent
    // is drawn.
    const Vec2 target = town->player()->toWorld({0, 0}) + Vec2{300, 0};
    player.tapAt(target);
    player.wait(6);
    const Vec2 end = town->player()->position();
    EXPECT_GT(end.x - start.x, 100);
    // The bounds are loose because followers trail the leader: each must have moved clearly, and
    // the second may lag further behind than the first.
    EXPECT_GT(first->positionX() - start.x, 50);
    EXPECT_GT(second->positionX() - start.x, 50);
    EXPECT_LT(std::abs(first->positionX() - end.x), 200);
    EXPECT_LT(std::abs(second->positionX() - end.x), 300);
}

}  // namespace
