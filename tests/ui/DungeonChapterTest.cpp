// The chapter map: the chapter and copy it opens on, the copies shown up to the progress, paging, and
// going by touch to the copy chosen.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/UIchosebattle.h"
#include "Classes/UI/Shell/MainScene.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class DungeonChapter : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->failedtables().empty());
        window({1024, 660});
        MainScene::fitscreen({1024, 660});
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        // The copy map page belongs to another screen; here it says which copy it shows.
        main->setPageMaker(LT_COPY, [this](int copy) {
            copyShown = copy;
            auto page = Node::create();
            page->setName("copy page");
            return page;
        });
    }

    UIchosebattle* open(int progress) {
        data->copyjindu = progress;
        main->showchosebattle();
        player.frames(1);
        for (const auto& child : main->children())
            if (auto* map = dynamic_cast<UIchosebattle*>(child.get())) return map;
        return nullptr;
    }
    // The copies whose buttons show, in order.
    std::vector<int> shownCopies() const {
        std::vector<int> ids;
        for (int id = 1; id <= 9; ++id)
            if (player.visible("copy_" + std::to_string(id))) ids.push_back(id);
        return ids;
    }

    GameData* data = nullptr;
    MainScene* main = nullptr;
    int copyShown = -1;
};

TEST_F(DungeonChapter, OpensOnTheProgressCopyAndShowsCopiesUpToIt) {
    struct Case {
        int progress, page, chosen;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {1, 1, 1, {1}},
        {3, 1, 3, {1, 2, 3}},
        {5, 2, 5, {4, 5}},
        {7, 3, 7, {7}},
        {9, 3, 9, {7, 8, 9}},
        {10, 3, 9, {7, 8, 9}},   // past the last copy: the highest listed copy below
                                 // it
        {123, 3, 9, {7, 8, 9}},  //
        {500, 3, 9, {7, 8, 9}},  // above 123 counts as 123
    };
    for (const Case& c : cases) {
        UIchosebattle* map = open(c.progress);
        ASSERT_NE(map, nullptr);
        const std::string what = "progress " + std::to_string(c.progress);
        EXPECT_EQ(map->page(), c.page) << what;
        EXPECT_EQ(map->reachedChapter(), c.page) << what;
        EXPECT_EQ(map->chosenCopy(), c.chosen) << what;
        EXPECT_EQ(shownCopies(), c.shown) << what;
        map->close();
        player.frames(1);
    }
}

TEST_F(DungeonChapter, CaptionsGiveNameAndLevelText) {
    open(2);
    EXPECT_TRUE(player.shows("礁石滩 Lv1"));
    const Json::Value& stage = (*data->table("Data/Data_copydata"))["2"];
    EXPECT_TRUE(player.shows(stage["name"].asString() + " Lv" + stage["level"].asString()));
}

// Paging is clamped to the chapters reached; the copy chosen on one page is the one the go button opens
// from another.
TEST_F(DungeonChapter, PagingKeepsTheChoiceAndGoOpensTheChosenCopy) {
    UIchosebattle* map = open(7);
    ASSERT_TRUE(player.tap("下一章"));
    EXPECT_EQ(map->page(), 3);
    ASSERT_TRUE(player.tap("上一章"));
    EXPECT_EQ(map->page(), 2);
    EXPECT_EQ(shownCopies(), (std::vector<int>{4, 5, 6}));
    ASSERT_TRUE(player.tap("上一章"));
    EXPECT_EQ(map->page(), 1);
    EXPECT_EQ(shownCopies(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(player.tap("上一章"));
    EXPECT_EQ(map->page(), 1);
    ASSERT_TRUE(player.tap("copy_2"));
    EXPECT_EQ(map->chosenCopy(), 2);
    ASSERT_TRUE(player.tap("下一章"));
    EXPECT_EQ(map->page(), 2);
    ASSERT_TRUE(player.tap("出发"));
    player.frames(1);
    EXPECT_EQ(copyShown, 2);
    EXPECT_EQ(main->currentType(), LT_COPY);
    for (const auto& child : main->children()) EXPECT_EQ(dynamic_cast<UIchosebattle*>(child.get()), nullptr);
}

// Each town of the story has a chapter of its own: the copies of the fight tasks given in a town are the
// copies of that town's chapter, and every copy of a chapter is fought in its town.
TEST_F(DungeonChapter, EachTownHasItsOwnChapter) {
    Json::Value chapters;
    ASSERT_TRUE(readJsonFrompath(UIchosebattle::kCopyFile, chapters, false));
    const Json::Value& tasks = *data->table("Data/Data_Task");
    std::map<int, std::set<int>> fought;  // town (the task's chapter) -> copies of its fight tasks
    for (const auto& id : tasks.getMemberNames()) {
        const Json::Value& task = tasks[id];
        if (task["taskType"].asInt() != 1) continue;
        fought[task["chapterId"].asInt()].insert(data->getarmydata(task["key"].asInt())["copyID"].asInt());
    }
    ASSERT_EQ(fought.size(), 3u);
    ASSERT_EQ(chapters.size(), fought.size());
    for (const auto& [town, copies] : fought) {
        std::set<int> listed;
        for (const Json::Value& copy : chapters[town - 1]) listed.insert(copy.asInt());
        EXPECT_EQ(listed, copies) << "town " << town;
        for (int copy : copies) EXPECT_EQ(UIchosebattle::chapterOf(chapters, copy), town) << copy;
    }
}

TEST(DungeonChapterOf, TheChapterListingACopyOrTheLastBelowIt) {
    Json::Value chapters;
    ASSERT_TRUE(Json::Reader().parse("[[1, 2, 3], [4, 5], \"damaged\", [6]]", chapters));
    EXPECT_EQ(UIchosebattle::chapterOf(chapters, 1), 1);
    EXPECT_EQ(UIchosebattle::chapterOf(chapters, 5), 2);
    EXPECT_EQ(UIchosebattle::chapterOf(chapters, 6), 4);
    EXPECT_EQ(UIchosebattle::chapterOf(chapters, 40), 4);
    EXPECT_EQ(UIchosebattle::chapterOf(Json::Value(), 3), 1);
}

}  // namespace
