// From the title to a new game and back again on the next start, by touches.
#include "tests/ui/ShellFixture.h"

namespace vorlan::testing {
namespace {

TEST_F(ShellTest, TitleLoadsThenNewGameWithTypedChineseName) {
    start();
    EXPECT_TRUE(player.shows("点击屏幕开始"));
    EXPECT_TRUE(player.shows("版本号:V2.7.1"));
    ASSERT_EQ(platform.played.size(), 1u);
    EXPECT_EQ(platform.played[0], "music/1.mp3");

    player.tapAt({512, 330});
    EXPECT_TRUE(player.shows("数据加载中")) << ::testing::PrintToString(player.texts());
    EXPECT_FALSE(player.visible("sp_start"));
    waitForLoading();

    // No save: the new-game page, not recorded in the history.
    ASSERT_EQ(main->currentType(), LT_CREATE) << ::testing::PrintToString(player.texts());
    ASSERT_EQ(main->history().size(), 1u);
    EXPECT_EQ(main->history()[0].type, LT_TITLE);
    auto* page = dynamic_cast<UICreate*>(main->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->chosen(), 1);
    ASSERT_EQ(page->portraitholder()->children().size(), 1u);
    EXPECT_EQ(page->portraitholder()->children()[0]->position(), (Vec2{20, 140}));
    EXPECT_TRUE(player.shows(GameData::getIns()->getActorbyIdx(11001)->getDesc()));

    // Leader 2: its mark alone shows, its portrait slides in.
    ASSERT_TRUE(player.tap("mi_leader2"));
    EXPECT_EQ(page->chosen(), 2);
    for (int tag = 1; tag <= UICreate::kLeaders; ++tag) {
        EXPECT_EQ(page->nd_chose->childByTag(tag)->visible(), tag == 2) << tag;
    }
    ASSERT_EQ(page->portraitholder()->children().size(), 1u);
    auto* picture = dynamic_cast<Sprite*>(page->portraitholder()->children()[0].get());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->hasPicture());
    EXPECT_EQ(picture->frame().texture->path(), portrait(2));
    EXPECT_LT(picture->positionX(), 20);
    player.wait(0.3);
    EXPECT_EQ(picture->position(), (Vec2{20, 140}));

    // Starting before a name is typed asks for one.
    ASSERT_TRUE(player.tap("启航"));
    EXPECT_TRUE(player.shows("请先输入名字"));
    EXPECT_FALSE(std::filesystem::exists(save()));

    // Seven characters typed: the box keeps six; the name is what editing returned.
    EXPECT_FALSE(page->namebox()->caret()->visible());
    player.tapAt(Player::middle(*page->namebox()));
    EXPECT_EQ(page->namebox()->text(), "");
    simulate::type("海风号的船长");
    simulate::type("们");
    EXPECT_EQ(page->namebox()->text(), "海风号的船长");
    // While typing, a caret stands after the last character.
    Node* caret = page->namebox()->caret();
    ASSERT_TRUE(caret->visible());
    const Label* typed = page->namebox()->label();
    EXPECT_GE(caret->positionX(), typed->positionX() + typed->contentSize().width);
    EXPECT_LT(caret->positionX(), page->namebox()->contentSize().width);
    Director::shared().keyReturn();
    EXPECT_EQ(page->lb_name->text(), "海风号的船长");
    EXPECT_FALSE(caret->visible());

    ASSERT_TRUE(player.tap("启航"));
    GameData* data = GameData::getIns();
    EXPECT_EQ(data->name, "海风号的船长");
    ASSERT_NE(data->mainactor, nullptr);
    EXPECT_EQ(data->mainactor->getId(), 11002);
    EXPECT_TRUE(std::filesystem::exists(save()));
    EXPECT_EQ(main->currentType(), LT_TOWN);
    EXPECT_EQ(townShown, data->zhangjiejindu);
    ASSERT_EQ(main->history().size(), 2u);
    EXPECT_EQ(main->history()[1].type, LT_TOWN);
    EXPECT_FALSE(player.shows("存档失败"));
}

// A name with no visible character is refused like an empty one; any other name is kept as typed.
TEST_F(ShellTest, ANameOfBlanksIsRefusedAndEveryOtherNameKeptAsTyped) {
    start();
    touchTitleAndLoad();
    auto* page = dynamic_cast<UICreate*>(main->currentPage());
    ASSERT_NE(page, nullptr);
    const char* refused[] = {"", "   ", "\u3000\u3000", "\t", " \t\u3000 ", "\u200b"};
    for (const char* name : refused) {
        player.tapAt(Player::middle(*page->namebox()));
        simulate::type(name);
        Director::shared().keyReturn();
        ASSERT_EQ(page->lb_name->text(), name);
        ASSERT_TRUE(player.tap("启航"));
        EXPECT_TRUE(player.shows("请先输入名字")) << "[" << name << "]";
        EXPECT_EQ(main->currentType(), LT_CREATE) << "[" << name << "]";
        EXPECT_FALSE(std::filesystem::exists(save())) << "[" << name << "]";
        player.wait(3);  // the tip fades before the next try
    }
    for (const char* name : {" 海 ", "海", "a b", "\u3000潮", "0", "_"})
        EXPECT_TRUE(UICreate::isvisiblename(name)) << "[" << name << "]";
    // Fillers that a font draws as empty space, alone or together.
    for (const char* name :
         {"\u3164\u3164", "\u115f\u1160", "\uffa0", "\u2800", "\u00ad", "\ufe0f ", "\u034f"})
        EXPECT_FALSE(UICreate::isvisiblename(name)) << "[" << name << "]";

    // Blanks around a visible character stay exactly as typed.
    player.tapAt(Player::middle(*page->namebox()));
    simulate::type(" 海 ");
    Director::shared().keyReturn();
    ASSERT_TRUE(player.tap("启航"));
    EXPECT_EQ(main->currentType(), LT_TOWN);
    EXPECT_EQ(GameData::getIns()->name, " 海 ");
}

TEST_F(ShellTest, NextStartLoadsTheSaveAndRewritesTheBackup) {
    earlierRunSaved(11004, "潮生");
    std::filesystem::remove(save(GameData::kBackupName));
    start();
    touchTitleAndLoad();

    ASSERT_EQ(main->currentType(), LT_TOWN) << ::testing::PrintToString(player.texts());
    GameData* data = GameData::getIns();
    EXPECT_EQ(data->name, "潮生");
    ASSERT_NE(data->mainactor, nullptr);
    EXPECT_EQ(data->mainactor->getId(), 11004);
    EXPECT_EQ(slurp(save(GameData::kBackupName)), slurp(save()));
    ASSERT_EQ(main->history().size(), 2u);
    EXPECT_EQ(main->history()[1].data, data->zhangjiejindu);
}

TEST_F(ShellTest, DamagedMainSaveLoadsTheBackupAndMendsTheMain) {
    earlierRunSaved(11003, "断桅");
    const std::string good = slurp(save(GameData::kBackupName));
    std::ofstream(save(), std::ios::binary | std::ios::trunc) << "damaged by a full disk";
    start();
    touchTitleAndLoad();

    ASSERT_EQ(main->currentType(), LT_TOWN) << ::testing::PrintToString(player.texts());
    EXPECT_EQ(GameData::getIns()->name, "断桅");
    EXPECT_EQ(slurp(save()), good);
}

TEST_F(ShellTest, NeitherSaveReadableOpensTheNewGamePage) {
    std::ofstream(save(), std::ios::binary) << "not a save";
    std::ofstream(save(GameData::kBackupName), std::ios::binary) << "nor this";
    start();
    touchTitleAndLoad();
    EXPECT_EQ(main->currentType(), LT_CREATE);
    EXPECT_EQ(main->history().size(), 1u);
}

TEST_F(ShellTest, ASaveThatCannotBeWrittenIsToldInRed) {
    // The save folder is a plain file, so nothing can be written below it.
    const auto blocked = saves / "blocked";
    std::ofstream(blocked) << "a file, not a folder";
    files::setWritableDir(blocked.string());
    start();
    touchTitleAndLoad();
    ASSERT_EQ(main->currentType(), LT_CREATE);

    auto* page = dynamic_cast<UICreate*>(main->currentPage());
    ASSERT_NE(page, nullptr);
    player.tapAt(Player::middle(*page->namebox()));
    simulate::type("雾港");
    Director::shared().keyReturn();
    expectedFaults = 1;  // the new game's one failed write is logged as an assertion
    ASSERT_TRUE(player.tap("启航"));
    Label* tip = simulate::findLabel(scene.get(), "存档失败");
    ASSERT_NE(tip, nullptr) << ::testing::PrintToString(player.texts());
    EXPECT_EQ(tip->color(), colors::kRed);
}

TEST_F(ShellTest, FailedTablesAreNamedOnTheTitleAndTheSaveIsLeftAlone) {
    earlierRunSaved(11001, "旧档");
    const std::string before = slurp(save());
    const std::string backupBefore = slurp(save(GameData::kBackupName));
    // A resource folder like the built one but without the skill table.
    const auto partial = saves / "resources";
    const std::filesystem::path built = files::resourceRoot();
    std::filesystem::create_directories(partial / "Data");
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
        if (entry.path().filename() == "Data") continue;
        std::filesystem::create_directory_symlink(entry.path(), partial / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(built / "Data")) {
        if (entry.path().filename() == "Data_Skill") continue;
        std::filesystem::create_symlink(entry.path(), partial / "Data" / entry.path().filename());
    }
    files::setResourceRoot(partial.string());
    start();
    touchTitleAndLoad();

    EXPECT_EQ(main->currentType(), LT_TITLE);
    EXPECT_TRUE(player.shows("数据表加载失败：Data_Skill")) << ::testing::PrintToString(player.texts());
    EXPECT_EQ(slurp(save()), before);
    EXPECT_EQ(slurp(save(GameData::kBackupName)), backupBefore);
}

}  // namespace
}  // namespace vorlan::testing
