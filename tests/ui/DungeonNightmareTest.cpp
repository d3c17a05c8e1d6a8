// The nightmare copy map: its armies are fought one after another in army id order; the full clear is
// celebrated once, recorded in the game and saved; leaving early loses the progress after a question.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/MapKit.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Battle/UICopyHero.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "tests/ui/CampaignFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// An arrow bounces between 100 and 130 above the figure it points at.
void expectOver(Node* arrow, Node* figure) {
    EXPECT_EQ(arrow->positionX(), figure->positionX());
    EXPECT_GE(arrow->positionY(), figure->positionY() + 100);
    EXPECT_LE(arrow->positionY(), figure->positionY() + 130);
}

constexpr int kCopy = 301;      // armies 3001, 3002, 3003, far above a new game's heroes
constexpr int kShuffled = 303;  // its file lists 3203, 3201, 3202

class DungeonNightmare : public CampaignTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        startNewGame("vorlan-nightmare", 11002);
    }
    UICopyHero* open(int copy) {
        auto layer = UICopyHero::create();
        layer->setdata(copy);
        map = main->addChild(layer, UICopyHero::kZOnMain);
        player.frames(1);
        for (int i = 0; i < 20 && has<TalkNormal>(); ++i) player.tapAt({500, 600});
        return map;
    }
    template <class T>
    T* has() const {
        for (const auto& child : main->children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    bool mapShown() const { return has<UICopyHero>() != nullptr; }
    void emptyArmy(int army) {
        Json::Value none(Json::arrayValue);
        for (int k = 0; k < 9; ++k) none.append(0);
        data->getarmydata(army)["monsters"] = none;
    }
    UIBeforeFight* panel() const {
        for (const auto& child : map->children())
            if (auto* p = dynamic_cast<UIBeforeFight*>(child.get())) return p;
        return nullptr;
    }
    // Touches the figure, fights it by touch and watches the playback to its confirm button.
    void fight(AniSprite* figure) {
        player.tapAt(figure->toWorld({0, 40}));
        ASSERT_NE(panel(), nullptr);
        ASSERT_TRUE(player.tap("开始战斗"));
        UIBattleMain* playback = has<UIBattleMain>();
        ASSERT_NE(playback, nullptr);
        // A boss's line at the start of a round waits for a touch.
        for (int i = 0; i < 20000 && !playback->isover; ++i) {
            if (has<TalkNormal>()) player.tapAt({500, 600});
            Director::shared().step();
        }
        ASSERT_TRUE(player.tap("确定"));
        player.frames(2);
        ASSERT_EQ(has<UIBattleMain>(), nullptr);
    }
    // 'x' beaten, 'o' to fight, '-' hidden, in fighting order.
    std::string shown() const {
        std::string s;
        for (AniSprite* f : map->figures()) s += !f->visible() ? '-' : f->gettouming() == 1.0f ? 'o' : 'x';
        return s;
    }
    GameData* reloaded() {
        GameData::resetForTests();
        GameData* saved = GameData::getIns();
        std::atomic<int> counter{0};
        saved->loaddata(counter);
        EXPECT_TRUE(saved->load(false));
        return saved;
    }

    UICopyHero* map = nullptr;
};

TEST_F(DungeonNightmare, ArmiesAreFoughtInIdOrderWhateverTheFileOrder) {
    open(kShuffled);
    std::vector<int> order;
    for (AniSprite* f : map->figures()) order.push_back(f->tag());
    EXPECT_EQ(order, (std::vector<int>{3201, 3202, 3203}));
    EXPECT_EQ(shown(), "o--");
    EXPECT_TRUE(map->blueArrow()->visible());
    expectOver(map->blueArrow(), map->figures()[0]);
}

// By touches: three wins clear the copy, which is then recorded and saved; a loss changes nothing.
TEST_F(DungeonNightmare, ClearingTheCopyRecordsItAndSaves) {
    open(kCopy);
    AniSprite* first = map->figures()[0];
    fight(first);
    EXPECT_EQ(shown(), "o--") << "a loss leaves the same army next";
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName));

    for (int army : {3001, 3002, 3003}) emptyArmy(army);
    fight(map->figures()[0]);
    EXPECT_EQ(shown(), "xo-");
    EXPECT_FALSE(std::filesystem::exists(saves / GameData::kSaveName)) << "nothing is saved before the clear";
    fight(map->figures()[1]);
    fight(map->figures()[2]);
    EXPECT_EQ(shown(), "xxx");
    EXPECT_EQ(map->cleared(), (std::vector<int>{3001, 3002, 3003}));
    EXPECT_TRUE(data->tongguanmy(kCopy));
    ASSERT_NE(map->clearBanner(), nullptr);
    EXPECT_TRUE(player.shows("恭喜通关陈小锚的梦魇"));
    EXPECT_GT(map->leaveButton()->runningActions(), 0) << "the leave button pulses";

    player.tapAt(map->figures()[0]->toWorld({0, 40}));
    EXPECT_EQ(panel(), nullptr) << "a beaten figure takes no touch";
    map->tongguan(3003);
    EXPECT_EQ(data->mycopyvec, std::vector<int>{kCopy}) << "the clear is recorded once";

    ASSERT_TRUE(player.tap("mi_leave"));
    player.frames(2);
    EXPECT_FALSE(mapShown()) << "leaving a cleared copy asks nothing";
    EXPECT_TRUE(reloaded()->tongguanmy(kCopy));
}

TEST_F(DungeonNightmare, LeavingEarlyAsksAndDropsTheProgress) {
    open(kCopy);
    map->tongguan(3001);
    map->tongguan(3001);
    EXPECT_EQ(map->cleared().size(), 1u);
    ASSERT_TRUE(player.tap("mi_leave"));
    ASSERT_TRUE(player.shows("现在推出梦魇副本进度将清空"));
    ASSERT_TRUE(player.tap("取消"));
    EXPECT_TRUE(mapShown());
    ASSERT_TRUE(player.tap("mi_leave"));
    ASSERT_TRUE(player.tap("确定"));
    player.frames(2);
    EXPECT_FALSE(mapShown());
    EXPECT_EQ(open(kCopy)->cleared().size(), 0u) << "a new visit starts from the first army";
    EXPECT_TRUE(data->mycopyvec.empty());
}

// The map moves sideways only, within its right half beyond the screen.
// Every nightmare map names its copy in a title bar and says what its leave button does; each army in
// turn stands with its arrow between the window's bottom and the title bar (the map moves sideways only).
TEST_F(DungeonNightmare, EachMapIsNamedAndItsArmiesStandBelowItsTitle) {
    const Json::Value& records = data->herocopydata;
    for (const auto& id : records.getMemberNames()) {
        const int copy = std::stoi(id);
        open(copy);
        EXPECT_EQ(player.text("lb_title"), records[id]["hcopyName"].asString()) << copy;
        EXPECT_TRUE(player.shows("离开")) << copy;
        float title = 660;
        for (const auto& child : map->children())
            if (auto* bar = dynamic_cast<Sprite*>(child.get()); bar && child.get() != map->map())
                title = std::min(title, bar->toWorld({0, 0}).y);
        EXPECT_LT(title, 600) << copy;
        for (AniSprite* figure : map->figures()) {
            ASSERT_TRUE(figure->visible()) << copy << " army " << figure->tag();
            const Sprite* arrow = map->blueArrow();
            const float top = arrow->toWorld({0, arrow->contentSize().height}).y + 30;
            EXPECT_GE(figure->toWorld({0, 0}).y, 0) << copy << " army " << figure->tag();
            EXPECT_LE(top, title) << copy << " army " << figure->tag();
            map->tongguan(figure->tag());
        }
        map->removeFromParent();
        player.frames(1);
    }
}

TEST_F(DungeonNightmare, TheMapDragsSidewaysOnly) {
    open(kCopy);
    simulate::drag({900, 300}, {100, 100}, 8);
    simulate::drag({900, 300}, {100, 100}, 8);
    player.frames(1);
    EXPECT_EQ(map->map()->position(), (Vec2{-1024, 0}));
}

}  // namespace
