// What the town shows and where a tap takes the leader: a tap on a townsman or on the portal's gate is
// enough to reach him (or the chapter map), every town's townsmen are their own and stand in view, the
// tracker's button keeps its place, the menu column shows that it scrolls, the pets stand at the
// leader's heel, and the community button speaks in a sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Battle/UIchosebattle.h"
#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Town/PetSprite.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/UINpcTalk.h"
#include "Classes/UI/Town/UITaskHelp.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "tests/ui/TownFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class TownSightTest : public TownTest {
  protected:
    template <class T>
    T* panel() const {
        for (const auto& child : main->children())
            if (auto* p = dynamic_cast<T*>(child.get())) return p;
        return nullptr;
    }
    // Lets the walk end.
    void walk(UITown* town) {
        for (int i = 0; i < 20 && town->walkstate() != UITown::kStanding; ++i) player.wait(0.25);
    }
    NpcSprite* townsman(UITown* town, int id) {
        for (NpcSprite* npc : town->npcs())
            if (npc->id == id) return npc;
        return nullptr;
    }
};

// One tap anywhere on a townsman's figure walks the leader to stand beside him, a step in front, and his
// talk opens as the walk ends; from either side, on foot and riding.
TEST_F(TownSightTest, OneTapOnATownsmanOpensHisTalkWhenTheWalkEnds) {
    GameData* data = GameData::getIns();
    data->gainitem(3000002, 1);
    ASSERT_FALSE(data->zuoqivec.empty());
    struct Case {
        int npc;       // left of the start (103) or right of it (104)
        float height;  // where on his figure the tap lands, above his feet
        bool riding;
    };
    for (const Case c :
         {Case{103, 80, false}, Case{104, 140, false}, Case{104, 0, false}, Case{103, 80, true}}) {
        data->eqzuoqi = c.riding ? data->zuoqivec.back().get() : nullptr;
        data->showzuoqi = c.riding;
        UITown* town = openTown(1);
        ASSERT_NE(town, nullptr);
        NpcSprite* npc = townsman(town, c.npc);
        ASSERT_NE(npc, nullptr);
        player.tapAt(npc->toWorld({0, c.height}));
        walk(town);
        UINpcTalk* talk = panel<UINpcTalk>();
        ASSERT_NE(talk, nullptr) << c.npc << " at " << c.height;
        EXPECT_EQ(talk->speakername(), npc->npcName);
        const Vec2 off = town->player()->position() - npc->position();
        EXPECT_LT(off.length(), UITown::kTalkReach) << c.npc;
        // Beside him, not on him, and in front, so that he and his sign stay clear of the leader's face.
        EXPECT_GT(std::fabs(off.x), 20) << c.npc;
        EXPECT_LT(off.y, 0) << c.npc;
        talk->cb_close(nullptr);
        player.frames(1);
    }
}

// A tap on the portal's gate reaches the chapter map; a tap on the bare ground walks to the point.
TEST_F(TownSightTest, ATapOnThePortalsGateOpensTheChapterMap) {
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    // The camera at the map's right end, where the gate shows left of the menu column.
    town->map()->setPositionX(static_cast<float>(MainScene::offwidth) + 1024 - town->mapwidth());
    const Vec2 gate = town->portal()->toWorld({-60, 86});
    EXPECT_LT(gate.x + 75, static_cast<float>(MainScene::offwidth) + UITown::kColumnLeft);
    player.tapAt(gate);
    walk(town);
    UIchosebattle* chapters = panel<UIchosebattle>();
    ASSERT_NE(chapters, nullptr);
    chapters->removeFromParent();

    town = openTown(1);
    const Vec2 ground{300, 100};
    const float mapX = ground.x - town->map()->position().x;
    player.tapAt(ground);
    walk(town);
    EXPECT_NEAR(town->player()->position().x, mapX, 12);
    EXPECT_NEAR(town->player()->position().y, ground.y, 12);
    EXPECT_EQ(panel<UINpcTalk>(), nullptr);
}

// Each town's townsmen are figures of their own; at the start of a town every one stands whole in the
// window, left of the menu column and clear of the strengthening button, at both window sizes; and they
// keep the campaign's spacing.
TEST_F(TownSightTest, EveryTownShowsItsOwnTownsmenInViewAtTheStart) {
    NarrowFitOnExit restore;
    std::set<int> figures;
    int count = 0;
    for (Size pixels : {Size{1024, 660}, Size{1280, 720}}) {
        window(pixels);
        MainScene::fitscreen(pixels);
        const float column = static_cast<float>(MainScene::offwidth) + UITown::kColumnLeft;
        for (int number = 1; number <= 3; ++number) {
            UITown* town = openTown(number);
            ASSERT_NE(town, nullptr);
            Node* strengthen = player.named("mi_qianghua");
            ASSERT_NE(strengthen, nullptr);
            const float buttonRight = Player::middle(*strengthen).x + strengthen->contentSize().width / 2;
            for (NpcSprite* npc : town->npcs()) {
                const float x = npc->toWorld({0, 0}).x;
                EXPECT_GT(x - 40, 0) << number << " " << npc->npcName << " " << pixels.width;
                EXPECT_LT(x + 40, column) << number << " " << npc->npcName << " " << pixels.width;
                EXPECT_GT(x - 30, buttonRight) << number << " " << npc->npcName;
                EXPECT_LE(npc->position().y, UITown::kMaxWalkY);
                EXPECT_GE((npc->position() - town->portal()->position()).length(), 100);
                for (NpcSprite* other : town->npcs()) {
                    if (other == npc) continue;
                    EXPECT_GE((npc->position() - other->position()).length(), 100);
                }
                if (pixels.width == 1024) {
                    figures.insert(npc->typeid_);
                    ++count;
                }
            }
        }
    }
    EXPECT_EQ(static_cast<int>(figures.size()), count);
}

// The tracker's button stands in one place whether or not a portrait shows beside it.
TEST_F(TownSightTest, TheTrackersButtonKeepsItsPlaceWithoutAPortrait) {
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    ASSERT_TRUE(player.visible("mi_head"));
    const Vec2 with = Player::middle(*player.named("mi_head"));
    town->taskhelp()->setdata(town->portal()->position(), "去码头", UITaskHelp::kNoHead);
    ASSERT_TRUE(player.visible("mi_nohead"));
    const Vec2 without = Player::middle(*player.named("mi_nohead"));
    EXPECT_NEAR(with.x, without.x, 0.5f);
    EXPECT_NEAR(with.y, without.y, 0.5f);
}

// The menu column's scroll bar shows that it holds more doors than it shows and follows its scrolling.
TEST_F(TownSightTest, TheColumnsScrollBarFollowsTheColumn) {
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    Sprite* thumb = town->scrollthumb();
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(thumb->visible());
    auto top = [thumb] { return thumb->toWorld({0, thumb->contentSize().height}).y; };
    auto bottom = [thumb] { return thumb->toWorld({0, 0}).y; };
    EXPECT_NEAR(top(), 540, 1);
    EXPECT_GT(bottom(), 100);
    TableView* column = town->column();
    const Vec2 start = column->contentOffset();
    const Vec2 end = start.y == column->minOffset().y ? column->maxOffset() : column->minOffset();
    column->setContentOffset(end);
    EXPECT_NEAR(bottom(), 0, 1);
    EXPECT_LT(top(), 440);
}

// The pets stand behind the leader at the start, one behind the other, not over his legs or his mount.
// While a box that takes every touch stands over the town, the column's doors are out of reach: the town
// puts them away with their scroll bar, so no box is drawn half over them, and brings them back after.
TEST_F(TownSightTest, TheColumnStepsAsideUnderABoxThatTakesEveryTouch) {
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    player.frames(1);
    ASSERT_TRUE(town->column()->visibleOnStage());
    main->messagebox(true, {}, "出航吗", "提示");
    player.frames(1);
    EXPECT_FALSE(town->column()->visibleOnStage());
    EXPECT_FALSE(town->scrollthumb()->visibleOnStage());
    MsgBox* box = panel<MsgBox>();
    ASSERT_NE(box, nullptr);
    box->cb_close(nullptr);
    player.frames(2);
    EXPECT_TRUE(town->column()->visibleOnStage());
    EXPECT_TRUE(town->scrollthumb()->visibleOnStage());
    // A pop-up that closes on the next touch and lets that touch through leaves the doors in reach.
    Node* popup = main->addChild(Node::create(), MainScene::kZDialog);
    kit::closeOnNextTouch(*popup, false);
    player.frames(2);
    EXPECT_TRUE(town->column()->visibleOnStage());
    popup->removeFromParent();
}

TEST_F(TownSightTest, ThePetsStandAtTheLeadersHeel) {
    GameData* data = GameData::getIns();
    data->pushpet(1001);
    data->pushpet(1002);
    ASSERT_GE(data->petvec.size(), 2U);
    data->eqingpet = data->petvec[0]->isfuchong() ? data->petvec[1].get() : data->petvec[0].get();
    data->eqfcingpet = data->petvec[0]->isfuchong() ? data->petvec[0].get() : data->petvec[1].get();
    UITown* town = openTown(1);
    ASSERT_NE(town, nullptr);
    auto shownAt = [](Node* walker) { return walker->children().back()->toWorld({0, 0}).x; };
    const float leader = town->player()->toWorld({0, 0}).x;
    ASSERT_NE(town->follower(0), nullptr);
    ASSERT_NE(town->follower(1), nullptr);
    const float first = shownAt(town->follower(0));
    const float second = shownAt(town->follower(1));
    EXPECT_LT(first, leader - 50);
    EXPECT_LT(second, first - 40);
    // Behind a mount they stand further back, clear of its tail.
    data->gainitem(3000001, 1);
    data->eqzuoqi = data->zuoqivec.back().get();
    data->showzuoqi = true;
    Notifications::shared().post("shuaxinshizhuang");
    ASSERT_TRUE(town->player()->riding());
    EXPECT_LT(shownAt(town->follower(0)), leader - 120);
    EXPECT_LT(shownAt(town->follower(1)), shownAt(town->follower(0)) - 40);
}

// The community button has no page of its own on the desktop: the game's own box says so in a sentence,
// never the host's words.
TEST_F(TownSightTest, TheCommunityButtonSaysInASentenceThatItIsNotHere) {
    ASSERT_NE(openTown(1), nullptr);
    ASSERT_TRUE(player.tap("mi_shequ"));
    player.frames(1);
    MsgBox* box = panel<MsgBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lb_tex, nullptr);
    EXPECT_NE(box->lb_tex->text().find("手机版"), std::string::npos);
    EXPECT_FALSE(player.shows("shequ"));
    EXPECT_FALSE(player.shows("18"));
    box->cb_close(nullptr);
    player.frames(1);
    EXPECT_EQ(panel<MsgBox>(), nullptr);
}

}  // namespace
