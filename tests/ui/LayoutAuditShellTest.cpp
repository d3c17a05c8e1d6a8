// The layout tour of the shell: the title, the new-game page with each captain, the message boxes and
// a story talk with and without a speaker's portrait, at each window size.
#include <gtest/gtest.h>

#include "Classes/UI/Shell/UICreate.h"
#include "tests/ui/AuditFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class LayoutAuditShellTest : public AuditTest {
  protected:
    // Takes away every box opened over the page since the count was taken.
    void closeNewBoxes(std::size_t before) {
        while (main->children().size() > before) main->children().back()->removeFromParent();
        player.frames(1);
    }
};

TEST_F(LayoutAuditShellTest, TheTitleAndTheNewGamePageWithEachCaptain) {
    for (Size size : kAuditSizes) {
        atSize(size);
        main->changeLayer(LT_TITLE, 0, true);
        player.frames(2);
        expectClean("title " + sizeName(size));
        main->changeLayer(LT_CREATE, 0, true);
        player.frames(2);
        auto* page = dynamic_cast<UICreate*>(main->currentPage());
        ASSERT_NE(page, nullptr);
        for (int leader = 1; leader <= UICreate::kLeaders; ++leader) {
            page->refresh(leader, 0);
            player.frames(2);
            expectClean("new game, captain " + std::to_string(leader) + " " + sizeName(size));
        }
    }
}

TEST_F(LayoutAuditShellTest, MessageBoxesAndStoryTalks) {
    const std::string longText =
        "你确定要花费10000晶铢购买这件装备吗？购买后将放入背包，装备后即可在战斗中使用。";
    for (Size size : kAuditSizes) {
        atSize(size);
        main->changeLayer(LT_TOWN, 1, true);
        player.frames(2);
        const std::size_t before = main->children().size();
        main->messagebox(true, {}, longText, "提示");
        expectClean("one-button box " + sizeName(size));
        closeNewBoxes(before);
        main->messagebox(false, {}, longText, "购买");
        expectClean("two-button box " + sizeName(size));
        closeNewBoxes(before);
        // The first talk of the road, the epilogue, and a boss's first line with his portrait.
        for (int talk : {1010, 3002, 8001}) {
            main->showtalk(talk, -1, "");
            player.frames(3);
            expectClean("talk " + std::to_string(talk) + " " + sizeName(size));
            closeNewBoxes(before);
        }
    }
}

}  // namespace
