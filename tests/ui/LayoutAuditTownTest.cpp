// The layout tour of the town: every town at both ends of its map, on foot and riding, with the menu
// column at both ends of its scroll; every townsman's talk; and every door of the column, at each window
// size.
#include <gtest/gtest.h>

#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Town/UINpcTalk.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "engine/scene/ScrollView.h"
#include "tests/ui/AuditFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class LayoutAuditTownTest : public AuditTest {
  protected:
    // What a door of the column shows: the name of its picture.
    static std::string cellDoor(const TableViewCell& cell) {
        return cell.children().empty() ? std::string() : cell.children().front()->name();
    }
    // What the town hit-tests itself: the townsmen and the portal's gate.
    static std::vector<const Node*> figures(UITown& town) {
        std::vector<const Node*> out(town.npcs().begin(), town.npcs().end());
        out.push_back(town.portal());
        return out;
    }
    // The map's x at its west end and at its east end.
    static float westEnd(UITown&) { return 0; }
    static float eastEnd(UITown& town) {
        return static_cast<float>(MainScene::offwidth) + 1024 - town.mapwidth();
    }
};

TEST_F(LayoutAuditTownTest, EveryTownAtBothEndsOfItsMapAndItsColumn) {
    data->gainitem(3000002, 1);
    for (Size size : kAuditSizes) {
        atSize(size);
        for (int number = 1; number <= 3; ++number) {
            for (bool riding : {false, true}) {
                data->eqzuoqi = riding ? data->zuoqivec.back().get() : nullptr;
                data->showzuoqi = riding;
                UITown* town = openTown(number);
                ASSERT_NE(town, nullptr);
                for (bool east : {false, true}) {
                    town->map()->setPositionX(east ? eastEnd(*town) : westEnd(*town));
                    for (bool columnEnd : {false, true}) {
                        TableView* column = town->column();
                        column->setContentOffset(columnEnd ? column->minOffset() : column->maxOffset());
                        expectClean("town " + std::to_string(number) + (riding ? " riding" : " on foot") +
                                        (east ? " east end" : " west end") +
                                        (columnEnd ? " column's end" : " column's start") + " " +
                                        sizeName(size),
                                    nullptr, figures(*town));
                    }
                }
            }
        }
    }
}

TEST_F(LayoutAuditTownTest, EveryTownsmansTalk) {
    for (Size size : kAuditSizes) {
        atSize(size);
        for (int number = 1; number <= 3; ++number) {
            UITown* town = openTown(number);
            ASSERT_NE(town, nullptr);
            for (NpcSprite* npc : town->npcs()) {
                npc->showtalk();
                player.frames(2);
                expectClean("talk of " + npc->npcName + " " + sizeName(size));
                for (const auto& child : main->children())
                    if (auto* talk = dynamic_cast<UINpcTalk*>(child.get())) talk->cb_close(nullptr);
                player.frames(1);
            }
        }
    }
}

// Each door of the column opens its screen over the town: the screen as it first shows.
TEST_F(LayoutAuditTownTest, EveryDoorOfTheColumn) {
    for (Size size : kAuditSizes) {
        atSize(size);
        UITown* town = openTown(1);
        ASSERT_NE(town, nullptr);
        const int doors = town->column()->cellCount();
        ASSERT_GE(doors, 10);
        for (int door = 0; door < doors; ++door) {
            town = openTown(1);
            const std::vector<Node*> before = shownOnMain();
            TableView* column = town->column();
            TableViewCell* cell = nullptr;
            for (Vec2 end : {column->maxOffset(), column->minOffset()}) {
                column->setContentOffset(end);
                player.frames(1);
                cell = column->cellAtIndex(door);
                if (cell && column->hitTest(Player::middle(*cell))) break;
            }
            ASSERT_NE(cell, nullptr) << door;
            const std::string screen = "door " + cellDoor(*cell) + " " + sizeName(size);
            player.tapAt(Player::middle(*cell));
            player.frames(3);
            expectClean(screen);
            closeAllBut(before);
        }
    }
}

}  // namespace
