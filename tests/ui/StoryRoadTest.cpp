// The main road by touches alone: from the title, a new game whose first chapter is played through —
// tasks taken and handed in at the townsmen, the heroes they give invited from the tavern and placed in
// the formation, the story armies fought on the copy maps — until the second town is reached; then a
// tower floor is won and auto-battle runs until the gold is out. A restart finds all of it in the save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Battle/UICopy.h"
#include "Classes/UI/Battle/UIJianyu.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Heroes/UIActorCangku.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Shell/UICreate.h"
#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "engine/base/Random.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kSecondTown = 2;
constexpr int kMostSteps = 80;
constexpr int kTavernKeeper = 104;  // the first town's tavern

class StoryRoad : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        saves = std::filesystem::temp_directory_path() / ("vorlan-road-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        files::setWritableDir(saves.string());
        MainScene::setTimeService("", "");
        Random::shared().seed(20261229);
        launch();
    }
    void TearDown() override {
        UiTest::TearDown();
        std::filesystem::remove_all(saves);
    }

    // Start-up as the program does it, then the title page.
    void launch() {
        GameData::resetForTests();
        MainScene::fitscreen({1024, 660});
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        main->changeLayer(LT_TITLE, 0, true);
        player.frames(2);
        data = GameData::getIns();
    }
    // A touch on the title, then frames (and real time, for the loader thread) until the next page.
    void leaveTitle() {
        player.tapAt({512, 330});
        using namespace std::chrono_literals;
        for (int i = 0; i < 3000 && main->currentType() == LT_TITLE; ++i) {
            player.frames(1);
            std::this_thread::sleep_for(2ms);
        }
    }

    template <class T>
    T* panel() const {
        T* found = nullptr;
        for (const auto& child : main->children())
            if (auto* p = dynamic_cast<T*>(child.get())) found = p;
        return found;
    }
    UITown* town() const { return dynamic_cast<UITown*>(main->currentPage()); }

    // Taps through the story dialogue until it is gone.
    void talkThrough() {
        for (int i = 0; i < 60 && panel<TalkNormal>(); ++i) player.tapAt({500, 600});
        ASSERT_EQ(panel<TalkNormal>(), nullptr);
    }
    // Lets a walk in the town end.
    void walk() {
        for (int i = 0; i < 20 && town() && town()->walkstate() != UITown::kStanding; ++i) player.wait(0.5);
    }
    // The tracker: walks to the townsman of the task, to the portal, or travels to the next town.
    void followTracker() {
        ASSERT_TRUE(player.tap(player.visible("mi_head") ? "mi_head" : "mi_nohead"));
        walk();
    }
    // Walks to the townsman of this id; his talk panel opens.
    void walkTo(int npcId) {
        ASSERT_NE(town(), nullptr);
        for (NpcSprite* npc : town()->npcs())
            if (npc->id == npcId) {
                player.tapAt(npc->toWorld({0, 0}));
                walk();
                return;
            }
        FAIL() << "no townsman " << npcId;
    }
    // The talk panel's task link, then the task button, then the dialogue.
    void answerTask(const char* mark) {
        ASSERT_TRUE(player.tap(mark)) << ::testing::PrintToString(player.texts());
        ASSERT_TRUE(player.tap("mi_task"));
        talkThrough();
    }

    template <class T>
    static T* first(Node* root) {
        if (!root || !root->visibleOnStage()) return nullptr;
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (const auto& child : root->children())
            if (T* found = first<T>(child.get())) return found;
        return nullptr;
    }
    // The portraits of the hero strip, in its order.
    std::vector<IconHero*> strip() const {
        std::vector<IconHero*> out;
        TableView* table = main->tophero()->table();
        for (int i = 0; i < static_cast<int>(data->actorvec.size()); ++i)
            if (TableViewCell* cell = table->cellAtIndex(i))
                if (auto* icon = first<IconHero>(cell)) out.push_back(icon);
        return out;
    }

    // Between tasks, as a player would: the heroes the story gave are invited from the tavern, the
    // formation is raised as far as level and yueli allow and filled, and every hero of it puts on what
    // the bag holds for an empty slot.
    void readyTheCrew(int tavernKeeper) {
        if (!data->actorcangkuvec.empty()) invite(tavernKeeper);
        if (HasFatalFailure()) return;
        arrangeFormation();
        if (HasFatalFailure()) return;
        outfit();
    }
    void invite(int tavernKeeper) {
        walkTo(tavernKeeper);
        ASSERT_TRUE(player.tap("酒馆"));
        auto* tavern = panel<UIActorCangku>();
        ASSERT_NE(tavern, nullptr);
        ASSERT_TRUE(player.tap("mi_qieyaoqing"));
        while (!data->actorcangkuvec.empty()) {
            TableViewCell* cell = tavern->storageGrid()->table()->cellAtIndex(0);
            ASSERT_TRUE(cell && !cell->children().empty());
            player.tapAt(Player::middle(*cell->children()[0]));
            ASSERT_TRUE(player.tap("mi_yaoqing"));
        }
        ASSERT_TRUE(player.tap("mi_close"));
    }
    void arrangeFormation() {
        ASSERT_TRUE(player.tap("zhenxing_item.png"));
        ASSERT_NE(panel<UIbuzhen>(), nullptr);
        DT_zhenxing* formation = data->getcurrentzhenzheng();
        for (int i = 0; i < 10 && formation->canshengjilv() && formation->canshengjiyueli(); ++i) {
            ASSERT_TRUE(player.tap("mi_shengji"));
            if (player.shows("取消")) {
                ASSERT_TRUE(player.tap("mi_sure"));
            }
        }
        // A hero chosen in the strip joins the formation while it has room.
        for (IconHero* icon : strip()) player.tapAt(Player::middle(*icon));
        ASSERT_TRUE(player.tap("mi_close"));
    }
    void outfit() {
        ASSERT_TRUE(player.tap("friend_item.png"));
        auto* screen = panel<UIHeroState>();
        ASSERT_NE(screen, nullptr);
        DT_zhenxing* formation = data->getcurrentzhenzheng();
        const std::vector<IconHero*> portraits = strip();
        for (std::size_t i = 0; i < portraits.size(); ++i) {
            ActorObj* hero = data->actorvec[i].get();
            if (!formation->includeactor(hero)) continue;
            player.tapAt(Player::middle(*portraits[i]));
            ASSERT_TRUE(player.tap("mi_xinxi"));
            for (int slot = EQ_WEAPON; slot <= EQ_XIANGLIAN; ++slot) {
                if (hero->getEquip(slot)) continue;
                MenuItem* button = slotButton(*screen, slot);
                if (!button) continue;
                player.tapAt(Player::middle(*button));
                auto* bag = first<UIBag>(screen);
                if (!bag) continue;
                if (auto* icon = first<IconItem>(bag); icon && icon->picture()) {
                    player.tapAt(Player::middle(*icon->picture()));
                    if (auto* detail = first<EquipDetil>(bag); detail && detail->nd_menu)
                        if (auto* equip = first<MenuItem>(detail->nd_menu))
                            player.tapAt(Player::middle(*equip));
                }
            }
            if (auto* bag = first<UIBag>(screen)) bag->cb_close(nullptr);
        }
        ASSERT_TRUE(player.tap("mi_close"));
    }
    static MenuItem* slotButton(Node& root, int tag) {
        if (auto* item = dynamic_cast<MenuItem*>(&root); item && item->tag() == tag && item->visibleOnStage())
            return item;
        for (const auto& child : root.children())
            if (MenuItem* found = slotButton(*child, tag)) return found;
        return nullptr;
    }

    // Taps the guard of a tower floor shown on the tower page.
    bool tapFloor(int floor) {
        auto* tower = dynamic_cast<UIJianyu*>(main->currentPage());
        if (!tower) return false;
        const std::string caption = std::to_string(floor) + "层";
        for (TableViewCell* cell : tower->table()->visibleCells())
            for (const auto& ground : cell->children()) {
                AniSprite* figure = nullptr;
                bool thisFloor = false;
                for (const auto& child : ground->children()) {
                    if (auto* f = dynamic_cast<AniSprite*>(child.get())) figure = f;
                    if (auto* l = dynamic_cast<Label*>(child.get()))
                        thisFloor = thisFloor || l->text() == caption;
                }
                if (figure && thisFloor) {
                    player.tapAt(figure->toWorld({0, 40}));
                    return panel<UIBeforeFight>() != nullptr || first<UIBeforeFight>(tower) != nullptr;
                }
            }
        return false;
    }
    // Watches a battle until its result panel shows, tapping through a victory talk.
    void watchToTheEnd() {
        for (int i = 0; i < 600 && !player.shows("确定"); ++i) {
            if (panel<TalkNormal>())
                player.tapAt({500, 600});
            else
                player.wait(0.5);
        }
    }
    // On a copy map: the first figure that opens the pre-battle panel is fought and watched to its end.
    bool fightNext() {
        auto* copy = dynamic_cast<UICopy*>(main->currentPage());
        if (!copy) return false;
        talkThrough();
        // The bouncing arrow stands over the army to fight next (the yellow one over the task's army).
        std::vector<AniSprite*> figures = copy->figures();
        Sprite* arrow = copy->blueArrow();
        if (!arrow || !arrow->visibleOnStage()) arrow = copy->yellowArrow();
        if (arrow && arrow->visibleOnStage()) {
            const Vec2 at = arrow->toWorld({0, 0});
            std::sort(figures.begin(), figures.end(), [at](AniSprite* a, AniSprite* b) {
                return (a->toWorld({0, 0}) - at).length() < (b->toWorld({0, 0}) - at).length();
            });
        }
        for (AniSprite* figure : figures) {
            if (!figure->visibleOnStage()) continue;
            // The map is wider than the screen: drag it until the figure is in view.
            for (int i = 0; i < 8 && std::abs(figure->toWorld({0, 40}).x - 512) > 400; ++i) {
                const float dx = std::clamp(512 - figure->toWorld({0, 40}).x, -400.0f, 400.0f);
                simulate::drag({512, 150}, {512 + dx, 150});
                player.frames(1);
            }
            player.tapAt(figure->toWorld({0, 40}));
            if (panel<UIBeforeFight>()) break;
        }
        if (!player.tap("开始战斗")) return false;
        watchToTheEnd();
        if (!player.tap("确定")) return false;
        player.frames(2);
        return true;
    }
    // The story's army: through the portal and the chapter map to its copy, where the armies on its road
    // are fought in order until the task can be handed in; then back to the town.
    void fightTheTask() {
        followTracker();
        ASSERT_TRUE(player.tap("出发")) << ::testing::PrintToString(player.texts());
        ASSERT_EQ(main->currentType(), LT_COPY);
        for (int fights = 0; fights < 12 && data->task->taskstate == DT_task::kStateRunning; ++fights)
            ASSERT_TRUE(fightNext()) << "fight " << fights << " of task " << data->task->taskid;
        ASSERT_EQ(data->task->taskstate, DT_task::kStateCanHandIn)
            << "task " << data->task->taskid << " still not won; leader level " << data->mainactor->getLv()
            << ", " << data->getcurrentzhenzheng()->getsize() << " in the formation of "
            << data->actorvec.size();
        talkThrough();
        ASSERT_TRUE(player.tap("返回"));
        ASSERT_EQ(main->currentType(), LT_TOWN);
    }

    std::filesystem::path saves;
    MainScene* main = nullptr;
    GameData* data = nullptr;
};

TEST_F(StoryRoad, TheFirstChapterLeadsToTheSecondTownThenTheTowerAndAutoBattle) {
    leaveTitle();
    ASSERT_EQ(main->currentType(), LT_CREATE);
    auto* create = dynamic_cast<UICreate*>(main->currentPage());
    player.tapAt(Player::middle(*create->namebox()));
    simulate::type("潮生");
    Director::shared().keyReturn();
    ASSERT_TRUE(player.tap("启航"));
    talkThrough();
    ASSERT_EQ(main->currentType(), LT_TOWN);
    // The first town page of the day offers the daily reward.
    if (player.shows("每日奖励")) {
        ASSERT_TRUE(player.tap("mi_sure"));
    }

    // The first chapter, task by task, until the road leads to the second town.
    for (int step = 0; step < kMostSteps && data->zhangjiejindu < kSecondTown; ++step) {
        DT_task* task = data->task.get();
        ASSERT_NE(task, nullptr);
        const int before = data->task->taskid;
        switch (task->taskstate) {
            case DT_task::kStateCanAccept:
                followTracker();
                answerTask("[可接受]");
                break;
            case DT_task::kStateCanHandIn:
                followTracker();
                answerTask("[可完成]");
                break;
            case DT_task::kStateRunning:
                fightTheTask();
                break;
            default:
                FAIL() << "task " << task->taskid << " in state " << task->taskstate;
        }
        if (HasFatalFailure()) return;
        // A task handed in: the crew gets ready for the next.
        if (data->task->taskid != before) readyTheCrew(kTavernKeeper);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(data->zhangjiejindu, kSecondTown);
    // The tracker travels on to the second town.
    followTracker();
    ASSERT_EQ(main->currentType(), LT_TOWN);
    ASSERT_NE(town(), nullptr);
    EXPECT_EQ(town()->town(), kSecondTown);

    // The tower: its first floor, from the town's button.
    ASSERT_TRUE(player.tap("mi_jianyu"));
    ASSERT_EQ(main->currentType(), LT_JIANYU);
    const int floors = data->jianyujindu;
    ASSERT_TRUE(tapFloor(1)) << ::testing::PrintToString(player.texts());
    ASSERT_TRUE(player.tap("开始战斗"));
    watchToTheEnd();
    ASSERT_TRUE(player.tap("确定"));
    EXPECT_EQ(data->jianyujindu, floors + 1);

    // Auto-battle on the next floor until the gold runs out.
    ASSERT_TRUE(tapFloor(2)) << ::testing::PrintToString(player.texts());
    ASSERT_TRUE(player.tap("挂机"));
    for (int i = 0; i < 2000 && data->getRmbMoney() >= UIBeforeFight::kGuajiCost; ++i) player.wait(0.5);
    player.wait(1);
    EXPECT_LT(data->getRmbMoney(), UIBeforeFight::kGuajiCost);
    EXPECT_TRUE(player.shows("挂机"));

    // A restart: the second town, the tower and the crew are all in the save.
    const int money = data->getMoney(), tower = data->jianyujindu, task = data->task->taskid;
    const std::size_t crew = data->actorvec.size();
    launch();
    leaveTitle();
    ASSERT_EQ(main->currentType(), LT_TOWN);
    EXPECT_EQ(data->zhangjiejindu, kSecondTown);
    EXPECT_EQ(data->jianyujindu, tower);
    EXPECT_EQ(data->task->taskid, task);
    EXPECT_EQ(data->actorvec.size(), crew);
    EXPECT_EQ(data->getMoney(), money);
}

}  // namespace
