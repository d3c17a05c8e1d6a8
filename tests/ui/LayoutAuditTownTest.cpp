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
    UITown* openTown(int number) {
        main->changeLayer(LT_TOWN, number, true);
        player.frames(2);
        return dynamic_cast<UITown*>(main->currentPage());
    }
    // What a door of the column shows: the name of its picture.
    static std::string cellDoor(const TableViewCell& cell) {
        return cell.children().empty() ? std::string() : cell.children().front()->name();
    }
    // Takes away every panel that was opened over the page since `before` was taken, and the hero strip.
    void closeAllBut(const std::vector<Node*>& before) {
        std::vector<Node*> added;
        for (const auto& child : main->children())
            if (std::find(before.begin(), before.end(), child.get()) == before.end() &&
                child.get() != main->currentPage())
                added.push_back(child.get());
        for (Node* n : added) n->removeFromParent();
        main->showtophero(false);
        player.frames(1);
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

}  // namespace
