// The main road by touches alone: from the title, a new game whose first chapter is played through —
// tasks taken and handed in at the townsmen, the heroes they give invited from the tavern and placed in
// the formation, the story armies fought on the copy maps — until the second town is reached; then a
// tower floor is won and auto-battle runs until the gold is out. A restart finds all of it in the save.
// Beside it, the whole campaign to its last task, with every town's doors and services opened on the way,
// the upgrades a player meets used once, each class change as soon as it opens, a nightmare copy fought
// for an advancement and a restart halfway; the story's experience alone brings the leader past level 50
// and through all seven class changes. At the road's end every other kind of upgrade, a class chart among
// them, each by its own screen, and a restart that finds them all. Neither run may log an assertion or a
// missing resource.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/DataSoul.h"
#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Battle/UICopy.h"
#include "Classes/UI/Battle/UICopyHero.h"
#include "Classes/UI/Battle/UIJianyu.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Battle/UIchoseskill.h"
#include "Classes/UI/Heroes/UIActorCangku.h"
#include "Classes/UI/Heroes/UIGift.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_emo.h"
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"
#include "Classes/UI/Heroes/UIHuitan.h"
#include "Classes/UI/Heroes/UIJinjie.h"
#include "Classes/UI/Heroes/UIJinjiesure.h"
#include "Classes/UI/Heroes/UISeaSoul.h"
#include "Classes/UI/Heroes/UIStar.h"
#include "Classes/UI/Heroes/UIlipinwu.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIBaowuxilian.h"
#include "Classes/UI/Items/UIShop.h"
#include "Classes/UI/Items/UIZhuangshi.h"
#include "Classes/UI/Items/UIZuoqi.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Items/UIqianghuaCell.h"
#include "Classes/UI/Items/UIxiangqian.h"
#include "Classes/UI/Items/UIxilian.h"
#include "Classes/UI/Pets/PetNode.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Pets/UIPetJinhua.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Shell/UICreate.h"
#include "Classes/UI/Shell/UISet.h"
#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Town/Townchose.h"
#include "Classes/UI/Town/UINpcTalk.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "tests/ui/DetailButton.h"
#include "tests/ui/TitleFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kSecondTown = 2;
constexpr int kMostSteps = 80;
constexpr int kTavernKeeper = 104;                   // the first town's tavern
constexpr int kShopkeeper = 105, kRefiner = 106;     // the first town's shop and refiner
constexpr int kGiftKeeper = 204, kSeaPriest = 205;   // the second town's gift house and sea soul
constexpr int kMentor = 304;                         // the third town's advancement
constexpr float kColumnLow = 30, kColumnHigh = 510;  // a drag along the town's menu column stays on it
constexpr int kFirstTown = 1;
// A townsman is in view this far inside the window's left edge and the menu column; a walk along the
// street in front of the townsmen, at this height, brings him there.
constexpr float kStreetMargin = 60;
constexpr float kStreetY = 60;
constexpr int kLastTown = 3;
constexpr int kMostCampaignSteps = 200;
// What the road's end buys and opens: a weapon gem, a fruit, an ornament box, an attack element, and the
// treasure chest the story gives.
constexpr int kWeaponGem = 40011, kFruit = 80001, kOrnamentBox = 110033, kElement = 2300011;
constexpr int kTreasureChest = 110031;
// The first class chart of the star chart, and the level the story's experience brings the leader past.
constexpr int kClassChart = 2;
constexpr int kLevelPastTheStory = 50;

class StoryRoad : public TitleTest {
  protected:
    void SetUp() override {
        TitleTest::SetUp();
        saves = std::filesystem::temp_directory_path() / ("vorlan-road-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        files::setWritableDir(saves.string());
        MainScene::setTimeService("", "");
        Random::shared().seed(20261229);
        // Every assertion and missing resource of the run is kept, so that a failure names them; errors
        // still reach standard error.
        previousListener = log::setListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Assertion || level == LogLevel::MissingResource) faults.push_back(text);
            if (level == LogLevel::Error) std::fprintf(stderr, "%s\n", text.c_str());
        });
        launch();
    }
    void TearDown() override {
        log::setListener(previousListener);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        TitleTest::TearDown();
        std::filesystem::remove_all(saves);
    }

    // A touch on the title, then frames (and real time, for the loader thread) until the next page.
    void leaveTitle() {
        player.tapAt({512, 330});
        waitOutTheTitle();
    }

    template <class T>
    T* panel() const {
        T* found = nullptr;
        for (const auto& child : main->children())
            if (auto* p = dynamic_cast<T*>(child.get())) found = p;
        return found;
    }
    UITown* town() const { return dynamic_cast<UITown*>(main->currentPage()); }

    // Taps through the story dialogue until it is gone. A talk held at a townsman is his: every line
    // spoken on the right carries his name (or none, for the telling's own closing words).
    void talkThrough(const std::string& townsman = {}) {
        for (int i = 0; i < 60 && panel<TalkNormal>(); ++i) {
            const TalkNormal* talk = panel<TalkNormal>();
            if (!townsman.empty() && talk->lb_right && talk->lb_right->visibleOnStage()) {
                const std::string& speaker = talk->lb_right->text();
                EXPECT_TRUE(speaker.empty() || speaker == townsman)
                    << speaker << " speaks in the talk of " << townsman << ", task " << data->task->taskid;
            }
            player.tapAt({500, 600});
        }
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
    // Walks to the townsman of this id, as a player does: along the street until he is in view, clear of
    // the menu column, then a tap on him; his talk panel opens.
    void walkTo(int npcId) {
        ASSERT_NE(town(), nullptr);
        const float right = static_cast<float>(MainScene::offwidth) + UITown::kColumnLeft - kStreetMargin;
        for (NpcSprite* npc : town()->npcs())
            if (npc->id == npcId) {
                for (int i = 0; i < 10; ++i) {
                    const float x = npc->toWorld({0, 0}).x;
                    if (x >= kStreetMargin && x <= right) break;
                    player.tapAt({x < kStreetMargin ? kStreetMargin : right, kStreetY});
                    walk();
                }
                player.tapAt(npc->toWorld({0, 0}));
                walk();
                return;
            }
        FAIL() << "no townsman " << npcId;
    }
    // The talk panel's task link, then the task button, then the dialogue.
    void answerTask(const char* mark) {
        ASSERT_TRUE(player.tap(mark)) << ::testing::PrintToString(player.texts());
        auto* at = panel<UINpcTalk>();
        ASSERT_TRUE(at && at->lb_name);
        const std::string townsman = at->lb_name->text();
        ASSERT_TRUE(player.tap("mi_task"));
        talkThrough(townsman);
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
    // The tavern stands in the first town: from a later town the world map takes the crew there and back.
    void invite(int tavernKeeper) {
        const int here = town() ? town()->town() : kFirstTown;
        if (here != kFirstTown) goToTown(kFirstTown);
        if (HasFatalFailure()) return;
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
        if (here != kFirstTown) goToTown(here);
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
            closeBag(screen);
        }
        ASSERT_TRUE(player.tap("mi_close"));
    }
    // The close button of the bag a hero screen tab shows, when one shows.
    void closeBag(Node* screen) {
        if (auto* bag = first<UIBag>(screen)) {
            tapInside(bag, "mi_close");
            EXPECT_FALSE(bag->visibleOnStage());
        }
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

    // From the title: a new game with a name typed in, the opening talk, the daily reward.
    void startNewGame() {
        leaveTitle();
        ASSERT_EQ(main->currentType(), LT_CREATE);
        auto* create = dynamic_cast<UICreate*>(main->currentPage());
        player.tapAt(Player::middle(*create->namebox()));
        simulate::type("潮生");
        Director::shared().keyReturn();
        ASSERT_TRUE(player.tap("启航"));
        talkThrough();
        ASSERT_EQ(main->currentType(), LT_TOWN);
        takeDailyReward();
    }
    // The first town page of the day offers the daily reward.
    void takeDailyReward() {
        if (player.shows("每日奖励")) {
            ASSERT_TRUE(player.tap("mi_sure"));
        }
    }
    // One step of the story: a task taken, its army fought, or the task handed in; after a hand-in the
    // crew gets ready for the next and the leader takes the class changes that have opened.
    void storyStep() {
        DT_task* task = data->task.get();
        ASSERT_NE(task, nullptr);
        const int before = task->taskid;
        // A new chapter's town: the tracker sails there first.
        if (town() && town()->town() != data->zhangjiejindu) {
            followTracker();
            ASSERT_NE(town(), nullptr);
            ASSERT_EQ(town()->town(), data->zhangjiejindu);
        }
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
        if (data->task->taskid == before) return;
        readyTheCrew(kTavernKeeper);
        if (HasFatalFailure()) return;
        takeTheOpenClassChanges();
    }

    // A door of the town's menu column; the column scrolls until the door is in view.
    void tapDoor(const char* icon) {
        ASSERT_NE(town(), nullptr);
        for (int i = 0; i < 6; ++i) {
            // A door scrolled far out of view has no cell: the column is dragged up to find it.
            Node* door = player.visible(icon) ? player.named(icon) : nullptr;
            const float y = door ? Player::middle(*door).y : 0;
            if (door && y > 40 && y < 500) break;
            const bool up = door ? y <= 40 : i % 2 == 0;
            const float x = static_cast<float>(MainScene::offwidth) + 970;
            simulate::drag({x, up ? kColumnLow : kColumnHigh}, {x, up ? kColumnHigh : kColumnLow});
            player.frames(2);
        }
        ASSERT_TRUE(player.tap(icon));
        player.frames(2);
    }
    // The world map's list of towns reached.
    void goToTown(int number) {
        tapDoor("world_item.png");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(player.tap(Townchose::townname(number))) << ::testing::PrintToString(player.texts());
        player.frames(2);
        ASSERT_NE(town(), nullptr);
        ASSERT_EQ(town()->town(), number);
    }
    // The top panel's close button; it is gone afterwards.
    template <class T>
    void closePanel(const char* button = "mi_close") {
        ASSERT_NE(panel<T>(), nullptr);
        ASSERT_TRUE(player.tap(button));
        player.frames(2);
        ASSERT_EQ(panel<T>(), nullptr);
    }
    // A door of the column opens its panel, whose close button shuts it.
    template <class T>
    void openDoor(const char* icon) {
        tapDoor(icon);
        if (HasFatalFailure()) return;
        closePanel<T>();
    }
    // A townsman's service link opens its panel.
    template <class T>
    void openService(int npcId, const char* link, const char* button = "mi_close") {
        walkTo(npcId);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(player.tap(link)) << ::testing::PrintToString(player.texts());
        player.frames(2);
        closePanel<T>(button);
    }

    // A page that replaces the town (the pet island, the tower) and its way back.
    void openPage(const char* opener, LAYERTYPE page, bool fromColumn) {
        if (fromColumn) {
            tapDoor(opener);
        } else {
            ASSERT_TRUE(player.tap(opener));
        }
        if (HasFatalFailure()) return;
        player.frames(2);
        ASSERT_EQ(main->currentType(), page) << opener;
        ASSERT_TRUE(player.tap("mi_back"));
        player.frames(2);
        ASSERT_EQ(main->currentType(), LT_TOWN);
    }
    // Every door of the first town: the menu column, the forge and tower buttons, the townsmen's services.
    void visitTheFirstTown() {
        openDoor<UIHeroState>("friend_item.png");
        openDoor<UIbuzhen>("zhenxing_item.png");
        openDoor<UIxiangqian>("setgem_item.png");
        openPage("pet_item.png", LT_PET, true);
        openDoor<UIGift>("gift_item.png");
        openDoor<UIStar>("xing_pan.png");
        openDoor<UIBag>("bag_item.png");
        openDoor<UIZuoqi>("zudui_normal.png");
        openDoor<Townchose>("world_item.png");
        openDoor<UISet>("set_item.png");
        if (HasFatalFailure()) return;
        tapMenu("mi_qianghua");
        closePanel<UIqianghua>();
        openPage("mi_jianyu", LT_JIANYU, false);
        openService<UIActorCangku>(kTavernKeeper, "酒馆");
        openService<UIHuitan>(kTavernKeeper, "会谈");
        openService<UIShop>(kShopkeeper, "商店");
        openService<UIxilian>(kRefiner, "洗炼");
        openService<UIBaowuxilian>(kRefiner, "宝物洗练");
    }
    void tapMenu(const char* name) {
        ASSERT_TRUE(player.tap(name));
        player.frames(2);
    }
    // The services of the later towns: the gift house and the sea soul in the second, advancement in the
    // third.
    void visitTheLaterTown(int number) {
        if (number == kSecondTown) {
            openService<UIlipinwu>(kGiftKeeper, "礼品屋");
            openService<UISeaSoul>(kSeaPriest, "海魂", "mi_back");
            raiseTheSeaSoul();
            giveGifts();
            raiseTheStarChart();
            hatchEggs();
            trainAPet();
        } else if (number == kLastTown) {
            openService<UIJinjie>(kMentor, "进阶");
            rideTheMount();
        }
    }
    // Strengthening: every piece the leader wears rises a level at the forge.
    void strengthen() {
        tapMenu("mi_qianghua");
        auto* forge = panel<UIqianghua>();
        ASSERT_NE(forge, nullptr);
        // A press rebuilds the list: its rows are looked up again each time.
        auto rows = [forge] {
            std::vector<Node*> out;
            for (const auto& child : forge->listNode()->children())
                if (dynamic_cast<QianghuaCell*>(child.get())) out.push_back(child.get());
            return out;
        };
        const std::size_t count = rows().size();
        ASSERT_GT(count, 0u);
        const int money = data->getMoney();
        for (std::size_t i = 0; i < count && i < rows().size(); ++i) {
            player.tapAt(Player::middle(*rows()[i]));
            ASSERT_TRUE(player.tap("lb_qh"));
        }
        EXPECT_LT(data->getMoney(), money);
        closePanel<UIqianghua>();
    }

    // A confirmation box, when the game asks for one.
    void confirm() {
        if (player.shows("取消")) {
            ASSERT_TRUE(player.tap("确定")) << ::testing::PrintToString(player.texts());
        }
    }
    // The star chart: stones bought with jingzhu, then a level.
    void raiseTheStarChart() {
        tapDoor("xing_pan.png");
        ASSERT_NE(panel<UIStar>(), nullptr);
        const int level = data->star->getLv();
        ASSERT_TRUE(player.tap("晶铢购买"));
        confirm();
        ASSERT_TRUE(player.tap("mi_shengji"));
        confirm();
        EXPECT_GT(data->star->getLv(), level) << data->getMoney() << " jingzhu, " << data->getRmbMoney()
                                              << " gold; " << ::testing::PrintToString(player.texts());
        closePanel<UIStar>();
    }
    // Favour: every gift in the bag goes to the leader at once.
    void giveGifts() {
        tapDoor("gift_item.png");
        ASSERT_NE(panel<UIGift>(), nullptr);
        const int favour = data->mainactor->gethaoganExp(), level = data->mainactor->gethaoganlv();
        ASSERT_TRUE(player.tap("一键赠送"));
        ASSERT_TRUE(player.tap("全部赠送"));
        player.frames(2);
        EXPECT_TRUE(data->mainactor->gethaoganExp() > favour || data->mainactor->gethaoganlv() > level);
        closePanel<UIGift>();
    }
    // The sea soul: a step paid in yueli.
    void raiseTheSeaSoul() {
        walkTo(kSeaPriest);
        ASSERT_TRUE(player.tap("海魂"));
        player.frames(2);
        ASSERT_NE(panel<UISeaSoul>(), nullptr);
        const int level = data->seasoul->getLv();
        ASSERT_TRUE(player.tap("mi_shengji"));
        EXPECT_GT(data->seasoul->getLv(), level);
        closePanel<UISeaSoul>("mi_back");
    }

    // The bag: every egg the story gave is used, and hatches a pet.
    void hatchEggs() {
        const std::size_t pets = data->petvec.size();
        useFromTheBag([](const UseItem& item) { return item.getpet != 0; });
        EXPECT_GT(data->petvec.size(), pets);
    }
    // The bag of the menu column: every stack that passes the test is used up, one touch at a time.
    template <class Test>
    void useFromTheBag(const Test& wanted) {
        tapDoor("bag_item.png");
        auto* bag = panel<UIBag>();
        ASSERT_NE(bag, nullptr);
        for (int used = 0; used < 10; ++used) {
            IconItem* stack = nullptr;
            for (TableViewCell* cell : bag->grid()->visibleCells())
                for (int i = 0; i < UIBag::kPerRow && !stack; ++i)
                    if (auto* icon = cell->childByTag<IconItem>(UIBag::kIconTag + i))
                        if (auto* item = shownAs<UseItem>(icon->item()); item && wanted(*item)) stack = icon;
            if (!stack) break;
            player.tapAt(stack->toWorld({0, 0}));
            ASSERT_TRUE(player.tap("使用"));
        }
        closePanel<UIBag>();
    }
    // The pet island: the first pet's training, a rush paid in yueli.
    void trainAPet() {
        PetObj* pet = openThePet();
        ASSERT_NE(pet, nullptr);
        const int level = pet->getLv();
        ASSERT_TRUE(player.tap("mi_tufei"));
        confirm();
        EXPECT_GT(pet->getLv(), level)
            << data->getYueli() << " yueli, leader level " << data->mainactor->getLv();
        leaveTheIsland();
    }
    // The pet island, and the details of the pet whose figure is tapped there; null when none shows.
    PetObj* openThePet() {
        tapDoor("pet_item.png");
        player.frames(2);
        auto* island = dynamic_cast<UIPet*>(main->currentPage());
        if (!island) return nullptr;
        PetNode* figure = nullptr;
        for (const auto& child : island->sp_back->children())
            if (auto* node = dynamic_cast<PetNode*>(child.get())) figure = node;
        if (!figure) return nullptr;
        for (const auto& child : figure->children())
            if (auto* label = dynamic_cast<Label*>(child.get()); label && label != figure->lb_eq) {
                player.tapAt(label->toWorld({4, 4}));
                break;
            }
        return figure->pet;
    }
    // The pet's details close, and the island's back button leads to the town.
    void leaveTheIsland() {
        if (player.visible("mi_close")) {
            ASSERT_TRUE(player.tap("mi_close"));
        }
        ASSERT_TRUE(player.tap("mi_back"));
        player.frames(2);
        ASSERT_EQ(main->currentType(), LT_TOWN);
    }

    // The class changes, as a player takes them: the leader's class tab shows the next change's
    // requirements, and while its button is enabled (every one of them met) the change is made.
    void takeTheOpenClassChanges() {
        UIHeroState* screen = leaderScreen("mi_zhuanshen");
        ASSERT_NE(screen, nullptr);
        tapInside(screen, "mi_xuqiu");
        auto* change = dynamic_cast<MenuItem*>(simulate::findByName(screen, "mi_zhuanzhi"));
        ASSERT_NE(change, nullptr);
        for (int i = 0; i < UIHeroState_zhuanzhi::kMaxChanges && change->enabled(); ++i) {
            const int changes = data->mainactor->getZhuanshen();
            player.tapAt(Player::middle(*change));
            confirm();
            EXPECT_EQ(data->mainactor->getZhuanshen(), changes + 1);
        }
        tapInside(screen, "mi_back");
        closePanel<UIHeroState>();
    }
    // The first visible icon below the node that shows an item of this kind.
    template <class Item>
    static IconItem* iconShowing(Node* root) {
        if (!root || !root->visibleOnStage()) return nullptr;
        if (auto* icon = dynamic_cast<IconItem*>(root); icon && shownAs<Item>(icon->item())) return icon;
        for (const auto& child : root->children())
            if (IconItem* found = iconShowing<Item>(child.get())) return found;
        return nullptr;
    }
    // The mount the story gave: chosen in the stable and ridden.
    void rideTheMount() {
        tapDoor("zudui_normal.png");
        auto* stable = panel<UIZuoqi>();
        ASSERT_NE(stable, nullptr);
        IconItem* mount = iconShowing<ZuoqiObj>(stable);
        ASSERT_NE(mount, nullptr);
        player.tapAt(mount->toWorld({0, 0}));
        ASSERT_TRUE(player.tap("mi_qicheng"));
        EXPECT_NE(data->eqzuoqi, nullptr);
        closePanel<UIZuoqi>();
    }
    // Taps the named button inside one node.
    void tapInside(Node* root, const char* name) {
        ASSERT_NE(root, nullptr);
        Node* button = simulate::findByName(root, name);
        ASSERT_NE(button, nullptr) << name;
        player.tapAt(Player::middle(*button));
        player.frames(2);
    }
    // Advancement: blue souls bought from the mentor, the first story hero's nightmare copy fought through
    // by touches, then the hero advanced.
    void advanceTheFirstStoryHero() {
        walkTo(kMentor);
        ASSERT_TRUE(player.tap("10W晶铢买1000蓝魂"));
        confirm();
        EXPECT_GE(data->getLanhun(), 1000);
        // The talk stays open after a purchase; its advancement link is the next touch.
        ASSERT_TRUE(player.tap("进阶"));
        player.frames(2);
        auto* screen = panel<UIJinjie>();
        ASSERT_NE(screen, nullptr);
        auto cell = [screen]() -> Node* {
            TableViewCell* row = screen->storyList()->table()->cellAtIndex(0);
            return row && !row->children().empty() ? row->children()[0].get() : nullptr;
        };
        tapInside(cell(), "mi_fuben");
        if (HasFatalFailure()) return;
        auto* map = panel<UICopyHero>();
        ASSERT_NE(map, nullptr);
        const int copy = map->copyId();
        for (int fights = 0; fights < 8 && !data->tongguanmy(copy); ++fights) {
            talkThrough();
            AniSprite* next = nullptr;
            for (AniSprite* figure : map->figures())
                if (!next && figure->visibleOnStage() && figure->gettouming() == 1.0f) next = figure;
            ASSERT_NE(next, nullptr);
            player.tapAt(next->toWorld({0, 40}));
            ASSERT_TRUE(player.tap("开始战斗"));
            watchToTheEnd();
            ASSERT_TRUE(player.tap("确定"));
            player.frames(2);
        }
        ASSERT_TRUE(data->tongguanmy(copy)) << "nightmare copy " << copy << " not cleared";
        player.wait(3);
        talkThrough();
        ASSERT_TRUE(player.tap("mi_leave"));
        confirm();
        player.frames(2);
        talkThrough();
        ASSERT_EQ(panel<UICopyHero>(), nullptr);
        const std::size_t advanced = data->jinjievec.size();
        tapInside(cell(), "mi_jinjie");
        if (HasFatalFailure()) return;
        auto* sure = panel<UIJinjiesure>();
        ASSERT_NE(sure, nullptr);
        tapInside(sure, "mi_jinjie");
        EXPECT_EQ(data->jinjievec.size(), advanced + 1) << ::testing::PrintToString(player.texts());
        tapInside(sure, "mi_close");
        closePanel<UIJinjie>();
    }

    // ---- The road's end: what the last tasks gave pays for the upgrades not used so far.

    // The upgrades' results as the save keeps them, to be found again after a restart.
    struct Upgrades {
        int weapon = 0, gem = 0, fruitLevel = 0, elementLevel = 0, ornament = 0;
        int petEvolutions = 0, rageSkill = 0, classChanges = 0, classChartNode = 0, followedChart = 0;
        ProList weaponPotentials;
        std::vector<baowuqianneng> treasurePotentials;
        bool operator==(const Upgrades&) const = default;
    };
    Upgrades upgrades() const {
        Upgrades u;
        MainActorObj* leader = data->mainactor;
        if (EquipObj* weapon = leader->getEquip(EQ_WEAPON)) {
            u.weapon = weapon->getId();
            u.gem = weapon->getgem() ? weapon->getgem()->getId() : 0;
            u.weaponPotentials = weapon->provec;
        }
        for (int type = 1; type <= ActorObj::kBaowuSlots; ++type)
            if (BaowuObj* treasure = leader->getBaowu(type)) u.treasurePotentials = treasure->provec;
        if (EMGuoshiObj* fruit = wornFruit()) u.fruitLevel = fruit->getLv();
        if (YuansuObj* element = leader->getYuansu(elementType())) u.elementLevel = element->getLv();
        u.ornament = data->eqzhuangshi[0] ? data->eqzhuangshi[0]->getId() : 0;
        for (const auto& pet : data->petvec) u.petEvolutions += pet->getJLv();
        u.rageSkill = data->bishaskill;
        u.classChanges = leader->getZhuanshen();
        if (const auto& nodes = data->star->gettfvec(kClassChart); !nodes.empty())
            u.classChartNode = nodes.front().second;
        u.followedChart = data->star->eq;
        return u;
    }
    int elementType() const { return kElement % 10; }
    EMGuoshiObj* wornFruit() const {
        for (int slot = 1; slot <= UIHeroState_emo::kSlots; ++slot)
            if (EMGuoshiObj* fruit = data->mainactor->getEmo(slot); fruit && fruit->getId() == kFruit)
                return fruit;
        return nullptr;
    }

    // The topmost visible icon below the node that shows this very item, or null.
    template <class Item>
    static IconItem* iconOf(Node* root, const Item* item) {
        IconItem* found = nullptr;
        walkNodes(root, [&](Node& n) {
            auto* icon = dynamic_cast<IconItem*>(&n);
            if (icon && icon->visibleOnStage() && shownAs<Item>(icon->item()) == item) found = icon;
        });
        return found;
    }
    template <class F>
    static void walkNodes(Node* n, const F& f) {
        if (!n) return;
        f(*n);
        for (const auto& c : n->children()) walkNodes(c.get(), f);
    }
    // Taps the item's icon below the node.
    template <class Item>
    void tapIcon(Node* root, const Item* item) {
        IconItem* icon = iconOf(root, item);
        ASSERT_NE(icon, nullptr) << "no icon shows the item";
        player.tapAt(icon->toWorld({0, 0}));
    }
    // The open item detail's button; answers its caption.
    std::string pressDetail() { return vorlan::testing::pressDetail(player, main); }
    // Taps the visible label below the node that reads exactly these words.
    void tapCaption(Node* root, const std::string& words) {
        Label* found = nullptr;
        walkNodes(root, [&](Node& n) {
            if (auto* l = dynamic_cast<Label*>(&n); l && l->visibleOnStage() && l->text() == words) found = l;
        });
        ASSERT_NE(found, nullptr) << words;
        player.tapAt(Player::middle(*found));
        player.frames(2);
    }
    // Chooses the hero's portrait in the hero strip.
    void chooseInStrip(const ActorObj* hero) {
        for (IconHero* icon : strip())
            if (icon->hero() == hero) {
                player.tapAt(Player::middle(*icon));
                return;
            }
        FAIL() << "the hero is not in the strip";
    }
    // The hero screen on the leader, showing the tab of this button.
    UIHeroState* leaderScreen(const char* tab) {
        tapDoor("friend_item.png");
        auto* screen = panel<UIHeroState>();
        if (!screen) return nullptr;
        chooseInStrip(data->mainactor);
        tapInside(screen, tab);
        return screen;
    }
    // A slot button of the shown tab: the worn item's detail, or the bag of that slot.
    void tapSlot(UIHeroState* screen, int tag) {
        MenuItem* button = slotButton(*screen, tag);
        ASSERT_NE(button, nullptr) << "slot " << tag;
        player.tapAt(Player::middle(*button));
    }
    // The first owned item of this id in the list (elements keep their id as a plain member).
    template <class Item>
    Item* owned(const std::vector<std::unique_ptr<Item>>& list, int id) const {
        for (const auto& item : list) {
            int itemId = 0;
            if constexpr (requires { item->getId(); })
                itemId = item->getId();
            else
                itemId = item->id;
            if (itemId == id) return item.get();
        }
        return nullptr;
    }

    // The bag: the gold bags and the treasure chest the story gave are opened.
    void openTheChests() {
        const int gold = data->getRmbMoney();
        const std::size_t treasures = data->baowuvec.size();
        useFromTheBag([](const UseItem& item) { return item.getrmb > 0 || item.getId() == kTreasureChest; });
        EXPECT_GT(data->getRmbMoney(), gold);
        EXPECT_EQ(data->baowuvec.size(), treasures + 1);
    }
    // The talks at the tavern, once: ten gold for a reward the panel names.
    void holdTalks() {
        walkTo(kTavernKeeper);
        ASSERT_TRUE(player.tap("会谈"));
        player.frames(2);
        auto* talks = panel<UIHuitan>();
        ASSERT_NE(talks, nullptr);
        ASSERT_TRUE(player.tap("mi_huitan"));
        ASSERT_NE(talks->lb_des, nullptr);
        EXPECT_NE(talks->lb_des->text().find("获得"), std::string::npos) << talks->lb_des->text();
        closePanel<UIHuitan>();
    }
    // The shop: a gem, a fruit, an ornament box and an element, each from its row of the offer list; the
    // box, opened in the bag, gives the first ornament.
    void goShopping() {
        walkTo(kShopkeeper);
        ASSERT_TRUE(player.tap("商店"));
        player.frames(2);
        auto* shop = panel<UIShop>();
        ASSERT_NE(shop, nullptr);
        const std::size_t gems = data->gemvec.size(), fruits = data->guoshivec.size();
        const std::size_t ornaments = data->zhuangshivec.size(), elements = data->yuansuvec.size();
        for (int id : {kWeaponGem, kFruit, kOrnamentBox, kElement}) {
            buy(*shop, id);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(data->gemvec.size(), gems + 1);
        EXPECT_EQ(data->guoshivec.size(), fruits + 1);
        EXPECT_EQ(data->yuansuvec.size(), elements + 1);
        closePanel<UIShop>();
        useFromTheBag([](const UseItem& item) { return item.getId() == kOrnamentBox; });
        EXPECT_EQ(data->zhuangshivec.size(), ornaments + 1);
    }
    // The offer list is dragged until the item's row shows whole; then its buy button is pressed.
    void buy(UIShop& shop, int id) {
        int index = -1;
        for (Json::ArrayIndex i = 0; i < shop.offers().size() && index < 0; ++i)
            if (shop.offers()[i]["geitem"].asInt() == id) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << "the shop sells no " << id;
        tapInRow(shop.table(), UIShop::kTableSize.height, index, [](Node* cell) -> std::optional<Vec2> {
            Node* button = simulate::findByName(cell, "mi_buy");
            if (!button) return std::nullopt;
            return Player::middle(*button);
        });
        if (HasFatalFailure()) return;
        confirm();
    }
    // The table is dragged until row `index` is built and the point that `at` finds in it lies well inside
    // the table; then that point is tapped.
    template <class At>
    void tapInRow(TableView* table, float height, int index, const At& at) {
        const float bottom = table->toWorld({0, 0}).y, top = table->toWorld({0, height}).y;
        for (int i = 0; i < 40; ++i) {
            int last = -1;        // the last row shown
            bool tooLow = false;  // the row shows, but the point lies near or below the table's foot
            for (TableViewCell* cell : table->visibleCells()) {
                last = std::max(last, cell->index());
                if (cell->index() != index || cell->children().empty()) continue;
                const std::optional<Vec2> point = at(cell);
                if (point && point->y > bottom + 30 && point->y < top - 30) {
                    player.tapAt(*point);
                    return;
                }
                if (point && point->y <= bottom + 30) tooLow = true;
            }
            // The row, or its point, lies below the view (later rows) or above it.
            const bool later = tooLow || last < index;
            const Vec2 low{table->toWorld({200, 80}).x, bottom + 80}, high{low.x, top - 80};
            simulate::drag(later ? low : high, later ? high : low);
            player.wait(0.5);
        }
        FAIL() << "row " << index << " of the table never showed";
    }
    // The equipment tab on a hero: the piece worn in the slot, if any, comes off, and this one goes on
    // from the bag.
    void changePiece(ActorObj* hero, EquipObj* piece) {
        tapDoor("friend_item.png");
        auto* screen = panel<UIHeroState>();
        ASSERT_NE(screen, nullptr);
        chooseInStrip(hero);
        tapInside(screen, "mi_xinxi");
        const int slot = piece->gettype();
        if (hero->getEquip(slot)) {
            tapSlot(screen, slot);
            EXPECT_EQ(pressDetail(), "卸下");
            EXPECT_EQ(hero->getEquip(slot), nullptr);
        }
        tapSlot(screen, slot);
        tapIcon(first<UIBag>(screen), piece);
        EXPECT_EQ(pressDetail(), "装备");
        EXPECT_EQ(hero->getEquip(slot), piece);
        closeBag(screen);
        closePanel<UIHeroState>();
    }
    // The leader's weapon comes off and the better one the last task gave goes on.
    void wearTheBetterWeapon() {
        MainActorObj* leader = data->mainactor;
        EquipObj* worn = leader->getEquip(EQ_WEAPON);
        ASSERT_NE(worn, nullptr);
        EquipObj* better = nullptr;
        for (const auto& piece : data->equipvec)
            if (piece->gettype() == EQ_WEAPON && piece->getQuality() > worn->getQuality() &&
                piece->getlvlimit() <= leader->getLv())
                better = piece.get();
        ASSERT_NE(better, nullptr) << "no better weapon in the bag for a leader of level " << leader->getLv();
        const int attack = leader->getvaule(PRO_PHYATT);
        changePiece(leader, better);
        EXPECT_GT(leader->getvaule(PRO_PHYATT), attack);
    }
    // The mate of the formation who wears a weapon of potentials, or null.
    ActorObj* mateWithPotentials() const {
        for (const auto& hero : data->actorvec)
            if (EquipObj* w = hero->getEquip(EQ_WEAPON);
                hero.get() != data->mainactor && w && !w->provec.empty())
                return hero.get();
        return nullptr;
    }
    // The refiner works on a mate's weapon of potentials: when no mate wears one, the first mate of the
    // formation strong enough puts on the one the story gave.
    void armAMateWithPotentials() {
        if (mateWithPotentials()) return;
        EquipObj* weapon = nullptr;
        for (const auto& piece : data->equipvec)
            if (piece->gettype() == EQ_WEAPON && !piece->provec.empty()) weapon = piece.get();
        ASSERT_NE(weapon, nullptr) << "no weapon of potentials in the bag";
        ActorObj* mate = nullptr;
        for (const auto& hero : data->actorvec)
            if (!mate && hero.get() != data->mainactor &&
                data->getcurrentzhenzheng()->includeactor(hero.get()) && hero->canwear(weapon->getlvlimit()))
                mate = hero.get();
        ASSERT_NE(mate, nullptr) << "no mate may wear a weapon of level " << weapon->getlvlimit();
        changePiece(mate, weapon);
    }
    // Refining: a mate's weapon of potentials gets a roll paid in jingzhu, which is accepted; then those
    // potentials move onto the leader's new weapon.
    void refineAndTransfer() {
        walkTo(kRefiner);
        ASSERT_TRUE(player.tap("洗炼"));
        player.frames(2);
        auto* refiner = panel<UIxilian>();
        ASSERT_NE(refiner, nullptr);
        ActorObj* mate = mateWithPotentials();
        ASSERT_NE(mate, nullptr) << "no mate wears a weapon of potentials";
        EquipObj* source = mate->getEquip(EQ_WEAPON);
        EquipObj* target = data->mainactor->getEquip(EQ_WEAPON);
        chooseInStrip(mate);
        tapIcon(refiner->listNode(), source);
        ASSERT_EQ(refiner->selected(), source);
        const int money = data->getMoney();
        ASSERT_TRUE(player.tap("mi_jingzhu"));
        EXPECT_EQ(data->getMoney(), money - EquipObj::kRandRefineMoney);
        ASSERT_FALSE(source->newprovec.empty());
        const ProList roll = source->newprovec;
        ASSERT_TRUE(player.tap("确认替换"));
        EXPECT_EQ(source->provec, roll);

        ASSERT_TRUE(player.tap("mi_zhuanyi"));
        tapIcon(refiner->listNode(), source);
        chooseInStrip(data->mainactor);
        tapIcon(refiner->listNode(), target);
        ASSERT_EQ(refiner->transferPair(), (std::vector<EquipObj*>{source, target}));
        const int balance = data->getMoney();
        ASSERT_TRUE(player.tap("mi_jingzhu"));
        EXPECT_EQ(data->getMoney(), balance - UIxilian::kTransferMoney);
        EXPECT_EQ(target->provec, roll);
        EXPECT_TRUE(source->provec.empty());
        closePanel<UIxilian>();
    }
    // The treasure tab: the chest's treasure goes into the slot of its kind.
    void wearTheTreasure() {
        UIHeroState* screen = leaderScreen("mi_xinxi");
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(data->baowuvec.empty());
        BaowuObj* treasure = data->baowuvec.back().get();
        tapCaption(screen, "宝物");
        tapSlot(screen, treasure->gettype());
        tapIcon(first<UIBag>(screen), treasure);
        EXPECT_EQ(pressDetail(), "装备");
        EXPECT_EQ(data->mainactor->getBaowu(treasure->gettype()), treasure);
        closeBag(screen);
        closePanel<UIHeroState>();
    }
    // The treasure re-roll at the refiner: a roll for gold, and one rolled slot taken over.
    void rerollTheTreasure() {
        BaowuObj* treasure = nullptr;
        for (int type = 1; type <= ActorObj::kBaowuSlots; ++type)
            if (BaowuObj* worn = data->mainactor->getBaowu(type)) treasure = worn;
        ASSERT_NE(treasure, nullptr);
        walkTo(kRefiner);
        ASSERT_TRUE(player.tap("宝物洗练"));
        player.frames(2);
        auto* reroll = panel<UIBaowuxilian>();
        ASSERT_NE(reroll, nullptr);
        tapIcon(reroll->listNode(), treasure);
        ASSERT_EQ(reroll->selected(), treasure);
        const int gold = data->getRmbMoney();
        ASSERT_TRUE(player.tap("mi_jinbi"));
        EXPECT_EQ(data->getRmbMoney(), gold - UIBaowuxilian::kGoldPrice);
        ASSERT_EQ(treasure->newprovec.size(), static_cast<std::size_t>(UIBaowuxilian::kSlots));
        ASSERT_TRUE(player.tap("mi_tihuan0"));
        EXPECT_EQ(treasure->provec.front(), treasure->newprovec.front());
        closePanel<UIBaowuxilian>();
    }
    // Gem inlay: the bought gem goes into the leader's weapon.
    void inlayTheGem() {
        tapDoor("setgem_item.png");
        auto* inlay = panel<UIxiangqian>();
        ASSERT_NE(inlay, nullptr);
        GemObj* gem = owned(data->gemvec, kWeaponGem);
        ASSERT_NE(gem, nullptr);
        chooseInStrip(data->mainactor);
        tapIcon(inlay->table(), gem);
        EXPECT_EQ(pressDetail(), "装备");
        EXPECT_EQ(data->mainactor->getEquip(EQ_WEAPON)->getgem(), gem);
        closePanel<UIxiangqian>();
    }
    // The ornament screen, from the stable: the ornament from the box is worn in its position.
    void wearTheOrnament() {
        tapDoor("zudui_normal.png");
        auto* stable = panel<UIZuoqi>();
        ASSERT_NE(stable, nullptr);
        tapInside(stable, "mi_qiezhuangshi");
        auto* ornaments = first<UIZhuangshi>(stable);
        ASSERT_NE(ornaments, nullptr);
        ASSERT_FALSE(data->zhuangshivec.empty());
        ZhuangshiObj* ornament = data->zhuangshivec.front().get();
        int row = 0;  // the row of the ornament's suit
        while (
            row < static_cast<int>(data->zssuitvec.size()) &&
            !std::ranges::count(data->zssuitvec[static_cast<std::size_t>(row)]->itemids, ornament->getId()))
            ++row;
        tapInRow(ornaments->table(), UIZhuangshi::kTableSize.height, row,
                 [ornament](Node* cell) -> std::optional<Vec2> {
                     IconItem* icon = iconOf(cell, ornament);
                     if (!icon) return std::nullopt;
                     return icon->toWorld({0, 0});
                 });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(pressDetail(), "装备");
        EXPECT_EQ(data->eqzhuangshi[static_cast<std::size_t>(ornament->getpos() - 1)], ornament);
        EXPECT_NE(iconOf(ornaments->levelHolder(), ornament), nullptr);
        tapInside(ornaments, "mi_close");
        closePanel<UIZuoqi>();
    }
    // The fruit tab and the element panel: the bought fruit and element go on the leader.
    void wearTheFruitAndTheElement() {
        UIHeroState* screen = leaderScreen("mi_emo");
        ASSERT_NE(screen, nullptr);
        MainActorObj* leader = data->mainactor;
        EMGuoshiObj* fruit = owned(data->guoshivec, kFruit);
        ASSERT_NE(fruit, nullptr);
        int slot = 1;
        while (slot < UIHeroState_emo::kSlots && leader->getEmo(slot)) ++slot;
        ASSERT_EQ(leader->getEmo(slot), nullptr) << "no free fruit slot";
        tapSlot(screen, slot);
        tapIcon(first<UIBag>(screen), fruit);
        EXPECT_EQ(pressDetail(), "装备");
        EXPECT_EQ(leader->getEmo(slot), fruit);
        closeBag(screen);

        YuansuObj* element = owned(data->yuansuvec, kElement);
        ASSERT_NE(element, nullptr);
        tapInside(screen, "mi_xinxi");
        tapCaption(screen, "元素");
        tapSlot(screen, element->gettype());
        tapIcon(first<UIBag>(screen), element);
        EXPECT_EQ(pressDetail(), "装备");
        EXPECT_EQ(leader->getYuansu(element->gettype()), element);
        closeBag(screen);
        closePanel<UIHeroState>();
    }
    // The forge's fruit and element tabs: each worn one rises a level for gold.
    void strengthenTheFruitAndTheElement() {
        tapMenu("mi_qianghua");
        auto* forge = panel<UIqianghua>();
        ASSERT_NE(forge, nullptr);
        EMGuoshiObj* fruit = wornFruit();
        YuansuObj* element = data->mainactor->getYuansu(elementType());
        ASSERT_TRUE(fruit && element);
        const int fruitLevel = fruit->getLv(), elementLevel = element->getLv();
        tapCaption(forge, "果实强化");
        tapRow(*forge, fruit->getname());
        ASSERT_EQ(forge->currentFruit(), fruit);
        ASSERT_TRUE(player.tap("lb_qh"));
        EXPECT_EQ(fruit->getLv(), fruitLevel + 1);
        tapCaption(forge, "元素强化");
        tapRow(*forge, element->getname());
        ASSERT_EQ(forge->currentElement(), element);
        ASSERT_TRUE(player.tap("lb_qh"));
        EXPECT_EQ(element->getLv(), elementLevel + 1) << data->getRmbMoney() << " gold";
        closePanel<UIqianghua>();
    }
    // The forge row that names the item.
    void tapRow(UIqianghua& forge, const std::string& name) {
        for (const auto& child : forge.listNode()->children())
            if (auto* row = dynamic_cast<QianghuaCell*>(child.get());
                row && row->lb_name && row->lb_name->text() == name) {
                player.tapAt(Player::middle(*row));
                return;
            }
        FAIL() << "no forge row of " << name;
    }
    // The pet island: the pet is rushed with gold to the level of evolution, fed until it may evolve, and
    // evolved; then a skill point is spent on comprehension.
    void evolveThePet() {
        PetObj* pet = openThePet();
        ASSERT_NE(pet, nullptr);
        for (int i = 0; i < 40 && pet->getLv() < pet->getneedjinjielv(); ++i) {
            ASSERT_TRUE(player.tap("mi_jinbitufei"));
            confirm();
        }
        ASSERT_GE(pet->getLv(), pet->getneedjinjielv()) << "leader level " << data->mainactor->getLv();
        for (int i = 0; i < 12 && !pet->canjinhua(); ++i) {
            ASSERT_TRUE(player.tap("mi_weiyang"));
            confirm();
        }
        ASSERT_TRUE(pet->canjinhua()) << "pet level " << pet->getLv() << ", leader level "
                                      << data->mainactor->getLv() << ", " << data->getYueli() << " yueli";
        const int evolutions = pet->getJLv();
        ASSERT_TRUE(player.tap("mi_jinhua"));
        auto* evolution = first<UIPetJinhua>(main->currentPage());
        ASSERT_NE(evolution, nullptr);
        tapInside(evolution, "mi_jinhua");
        EXPECT_EQ(pet->getJLv(), evolutions + 1);
        tapInside(evolution, "mi_close");

        auto learned = [pet] {
            int levels = 0;
            for (const auto& slot : pet->skillvec) levels += slot.second;
            return levels;
        };
        const int points = pet->getSkillpoint(), levels = learned();
        ASSERT_GT(points, 0);
        ASSERT_TRUE(player.tap("mi_lingwu"));
        EXPECT_EQ(pet->getSkillpoint(), points - 1);
        EXPECT_TRUE(learned() > levels || player.shows("领悟失败"));
        leaveTheIsland();
    }
    // The leader's skill choice, on the class tab: another learned rage skill is chosen and confirmed.
    void chooseAnotherRageSkill() {
        UIHeroState* screen = leaderScreen("mi_zhuanshen");
        ASSERT_NE(screen, nullptr);
        tapInside(screen, "mi_jineng");
        auto* choice = first<UIchoseskill>(screen);
        ASSERT_NE(choice, nullptr);
        int other = 0;
        for (int id : data->skillvec)
            if (id != data->bishaskill) other = id;
        ASSERT_NE(other, 0) << "the leader knows one rage skill only";
        Node* icon = simulate::findByName(choice, "skill_" + std::to_string(other));
        ASSERT_NE(icon, nullptr);
        player.tapAt(Player::middle(*icon));
        // The skill's detail closes on the next touch, which goes no further.
        player.tapAt(Player::middle(*icon));
        tapInside(choice, "mi_ok");
        EXPECT_EQ(data->bishaskill, other);
        tapInside(choice, "mi_close");
        closePanel<UIHeroState>();
    }
    // The star chart's first class chart, open to a leader of seven class changes: the main chart rises
    // to the level that opens it, the chart opens, its first node rises a level, and the leader follows it.
    void raiseAClassChart() {
        tapDoor("xing_pan.png");
        auto* screen = panel<UIStar>();
        ASSERT_NE(screen, nullptr);
        DataStar* star = data->star.get();
        const int opens = star->openlv(kClassChart);
        for (int i = 0; i < opens && star->getLv() < opens; ++i) ASSERT_TRUE(player.tap("mi_shengji"));
        ASSERT_GE(star->getLv(), opens) << data->getXinpanexp() << " star stones";
        Node* button = screen->m_chosemi ? screen->m_chosemi->childByTag(kClassChart) : nullptr;
        ASSERT_NE(button, nullptr);
        player.tapAt(Player::middle(*button));
        ASSERT_EQ(screen->chart(), kClassChart);
        ASSERT_EQ(screen->equipAction(), UIStar::kOpen);
        tapInside(screen, "mi_equip");
        ASSERT_TRUE(star->iskaiqi(kClassChart)) << "class changes " << data->mainactor->getZhuanshen();
        TableViewCell* node = screen->nodeTable()->cellAtIndex(0);
        ASSERT_NE(node, nullptr);
        player.tapAt(Player::middle(*node));
        EXPECT_EQ(star->gettfvec(kClassChart).front().second, 1) << data->getXinpanexp() << " star stones";
        ASSERT_EQ(screen->equipAction(), UIStar::kEquip);
        tapInside(screen, "mi_equip");
        EXPECT_EQ(star->eq, kClassChart);
        closePanel<UIStar>();
    }
    // The upgrades of the road's end, in the first town, where the tavern, the shop and the refiner stand;
    // the talks may bring the prestige a last class change waits for.
    void useTheLastUpgrades() {
        goToTown(kFirstTown);
        for (auto step :
             {&StoryRoad::openTheChests, &StoryRoad::holdTalks, &StoryRoad::takeTheOpenClassChanges,
              &StoryRoad::raiseAClassChart, &StoryRoad::goShopping, &StoryRoad::wearTheBetterWeapon,
              &StoryRoad::armAMateWithPotentials, &StoryRoad::refineAndTransfer, &StoryRoad::wearTheTreasure,
              &StoryRoad::rerollTheTreasure, &StoryRoad::inlayTheGem, &StoryRoad::wearTheOrnament,
              &StoryRoad::wearTheFruitAndTheElement, &StoryRoad::strengthenTheFruitAndTheElement,
              &StoryRoad::evolveThePet, &StoryRoad::chooseAnotherRageSkill}) {
            (this->*step)();
            if (HasFatalFailure()) return;
        }
    }

    // VORLAN_ROAD_KEEP=DIR keeps a copy of the save at a moment of the road in DIR/<moment>, to play on
    // from by hand.
    void keepSave(const std::string& moment) const {
        const char* keep = std::getenv("VORLAN_ROAD_KEEP");
        if (!keep || !*keep) return;
        const std::filesystem::path to = std::filesystem::path(keep) / moment;
        std::filesystem::create_directories(to);
        std::filesystem::copy(
            saves, to,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path saves;
    std::vector<std::string> faults;
    log::Listener previousListener;
};

TEST_F(StoryRoad, TheFirstChapterLeadsToTheSecondTownThenTheTowerAndAutoBattle) {
    startNewGame();
    if (HasFatalFailure()) return;

    // The first chapter, task by task, until the road leads to the second town.
    for (int step = 0; step < kMostSteps && data->zhangjiejindu < kSecondTown; ++step) {
        storyStep();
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

// The whole campaign by touches alone: every task to the last, the screens behind every door and
// service on the way, and a restart in the middle that the road goes on from.
TEST_F(StoryRoad, TheWholeCampaignIsPlayedToItsLastTask) {
    startNewGame();
    if (HasFatalFailure()) return;
    bool restarted = false;
    std::set<int> visited;
    const int firstTask = data->task->taskid;
    for (int step = 0; step < kMostCampaignSteps && data->task->taskstate != DT_task::kStateEnded; ++step) {
        storyStep();
        if (HasFatalFailure()) return;
        // Each town's doors once, the first time the crew stands in it after a task.
        // The first town waits for the first task's gear.
        UITown* here = town();
        if (here && !visited.contains(here->town()) && data->task->taskid != firstTask) {
            const int number = here->town();
            visited.insert(number);
            if (number == kFirstTown) {
                visitTheFirstTown();
                if (HasFatalFailure()) return;
                strengthen();
            } else {
                visitTheLaterTown(number);
            }
            if (HasFatalFailure()) return;
        }
        if (!restarted && data->zhangjiejindu == kSecondTown) {
            // Halfway: the game is closed and opened again; the road goes on from the save.
            keepSave("chapter2");
            const int task = data->task->taskid, state = data->task->taskstate;
            launch();
            leaveTitle();
            ASSERT_EQ(main->currentType(), LT_TOWN);
            takeDailyReward();
            EXPECT_EQ(data->task->taskid, task);
            EXPECT_EQ(data->task->taskstate, state);
            restarted = true;
        }
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(visited, (std::set<int>{kFirstTown, kSecondTown, kLastTown}));
    ASSERT_EQ(data->task->taskstate, DT_task::kStateEnded) << "stopped at task " << data->task->taskid;
    EXPECT_EQ(data->zhangjiejindu, kLastTown);
    EXPECT_TRUE(player.shows("后续剧情待开放"));
    keepSave("end");
    advanceTheFirstStoryHero();
    if (HasFatalFailure()) return;

    // The road's end: the upgrades still unused, paid with what the last tasks gave, then a restart that
    // finds every one of them in the save.
    useTheLastUpgrades();
    if (HasFatalFailure()) return;
    keepSave("upgraded");
    const Upgrades done = upgrades();
    EXPECT_GT(data->mainactor->getLv(), kLevelPastTheStory);
    EXPECT_EQ(done.classChanges, UIHeroState_zhuanzhi::kMaxChanges);
    EXPECT_GT(done.classChartNode, 0);
    EXPECT_GT(done.fruitLevel, 0);
    EXPECT_GT(done.elementLevel, 0);
    EXPECT_GT(done.petEvolutions, 0);
    launch();
    leaveTitle();
    ASSERT_EQ(main->currentType(), LT_TOWN);
    EXPECT_TRUE(upgrades() == done) << "the save lost an upgrade";
}

}  // namespace
