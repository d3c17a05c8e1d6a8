// The layout tour of the battle side: a battle playing, with a story talk open, at both speeds, and its
// result panels; the pre-battle panel of a story army and of a tower floor, and the auto-battle's result
// over it; the prison tower at both ends of its floor list; the chapter map, every copy map and every
// nightmare map at both ends; the formation editor with a full grid; and the leader's skill choice, at
// each window size.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBattleResult.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Battle/UICopy.h"
#include "Classes/UI/Battle/UICopyHero.h"
#include "Classes/UI/Battle/UIJianyu.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Battle/UIchosebattle.h"
#include "Classes/UI/Battle/UIchoseskill.h"
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "engine/scene/ScrollView.h"
#include "tests/ui/AuditFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kCopies = 9;
constexpr int kStoryArmy = 1005;   // copy 1, the army of a story task; its captain speaks when touched
constexpr int kLineupArmy = 1003;  // copy 1, a fixed own line-up: always a win
constexpr int kStrongArmy = 3103;  // the last copy's captain: beats the tour's heroes

class LayoutAuditBattleTest : public AuditTest {
  protected:
    void TearDown() override {
        battlespeed = UIBattleMain::kSlowSpeed;
        AuditTest::TearDown();
    }

    template <class T>
    T* onMain() const {
        for (const auto& child : main->children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    template <class T>
    static T* childOf(Node& parent) {
        for (const auto& child : parent.children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    // Reads a story talk to its end.
    void finishTalk() {
        for (int i = 0; i < 30 && onMain<TalkNormal>(); ++i) player.tapAt({500, 600});
        player.frames(1);
    }
    // Takes away everything opened over the page since the test began, talks and the hero strip with it.
    void closeAll() {
        closeAllBut(kept);
        for (const auto& child : main->children())
            if (dynamic_cast<TalkNormal*>(child.get())) child->removeFromParent();
        player.frames(1);
    }
    void remember() { kept = shownOnMain(); }
    // A page of the map kind to open panels on (the town, whose own tour is elsewhere).
    Node* page() {
        if (main->currentType() != LT_TOWN) main->changeLayer(LT_TOWN, 1, false);
        player.frames(1);
        return main->currentPage();
    }
    // The pre-battle panel of an army, opened on a page as a map opens it.
    UIBeforeFight* beforeFight(Node& on, int army, int kind, int copy, int count) {
        auto made = createccb<UIBeforeFight>("UIBeforeFight");
        made->setPositionX(MainScene::offx(0));
        on.addChild(made);
        made->settype(kind);
        made->setdata(army, copy, count);
        player.frames(1);
        return made.get();
    }
    // Fights an army from its panel and plays the battle to its result panel.
    UIBattleMain* fightToResult(int army) {
        beforeFight(*page(), army, kKindCopy, 1, 5);
        if (!player.tap("开始战斗")) return nullptr;
        UIBattleMain* shown = onMain<UIBattleMain>();
        for (int i = 0; shown && i < 40000 && !shown->isover; ++i) {
            if (onMain<TalkNormal>()) player.tapAt({500, 600});
            Director::shared().step();
        }
        player.frames(2);
        return shown;
    }
    static std::vector<const Node*> figuresOf(const std::vector<AniSprite*>& shown) {
        return {shown.begin(), shown.end()};
    }
    // The tower's guards on the floors shown.
    static std::vector<const Node*> guards(UIJianyu& tower) {
        std::vector<const Node*> out;
        for (TableViewCell* cell : tower.table()->visibleCells())
            for (const auto& ground : cell->children())
                for (const auto& child : ground->children())
                    if (dynamic_cast<AniSprite*>(child.get())) out.push_back(child.get());
        return out;
    }
    static AniSprite* firstGuard(UIJianyu& tower) {
        for (TableViewCell* cell : tower.table()->visibleCells())
            for (const auto& ground : cell->children())
                for (const auto& child : ground->children())
                    if (auto* f = dynamic_cast<AniSprite*>(child.get()); f && f->gettouming() == 1.0f)
                        return f;
        return nullptr;
    }

    // The result the auto-battle shows on the panel: read whole, so what the panel keeps over it must
    // stand clear of its background.
    static std::vector<const Node*> autoResult(UIBeforeFight& panel) {
        Node* result = panel.childByTag(UIBeforeFight::kGuajiResultTag);
        if (!result) return {};
        return {result};
    }
    // Lets the audit judge what a box that takes every touch is drawn over, while it stands.
    class SeeThrough {
      public:
        explicit SeeThrough(const Node& box) {
            for (const TouchListener* l : Director::shared().touches().listeners())
                if (l->node() == &box && l->claimsEverything) {
                    auto* open = const_cast<TouchListener*>(l);
                    open->claimsEverything = false;
                    opened.push_back(open);
                }
        }
        ~SeeThrough() {
            for (TouchListener* l : opened) l->claimsEverything = true;
        }
        SeeThrough(const SeeThrough&) = delete;
        SeeThrough& operator=(const SeeThrough&) = delete;

      private:
        std::vector<TouchListener*> opened;
    };

    std::vector<Node*> kept;
};

TEST_F(LayoutAuditBattleTest, TheBattleWithItsTalkAtBothSpeedsAndItsResults) {
    // The captain of copy 1 speaks in the fight; the other results bring their drops or none.
    const int talk = std::atoi(data->talkdata.getMemberNames().front().c_str());
    Json::Value& drops = data->getdropdata(kLineupArmy);
    for (Size size : kAuditSizes) {
        atSize(size);
        page();
        remember();
        const std::string at = " " + sizeName(size);

        beforeFight(*page(), kStrongArmy, kKindCopy, 9, 5);
        ASSERT_TRUE(player.tap("开始战斗"));
        UIBattleMain* battle = onMain<UIBattleMain>();
        ASSERT_NE(battle, nullptr);
        player.frames(30);
        for (float speed : {UIBattleMain::kSlowSpeed, UIBattleMain::kFastSpeed}) {
            if (battlespeed != speed) battle->cb_speed(nullptr);
            const std::string how = " at speed " + std::to_string(speed).substr(0, 3) + at;
            expectClean("battle playing" + how);
            main->showtalk(talk, -1, "");
            player.frames(2);
            {
                // The talk takes every touch, but the battle's buttons must stay in sight around it (the
                // battle, a page that takes every touch too, is opened with it: the talk is not its own).
                const SeeThrough through(*onMain<TalkNormal>());
                const SeeThrough under(*battle);
                expectClean("battle with its talk" + how);
            }
            finishTalk();
        }
        closeAll();

        struct Result {
            const char* what;
            int army;
            bool drops;
        };
        const Json::Value dropped = drops;
        for (const Result& r :
             {Result{"won with drops", kLineupArmy, true}, Result{"won without drops", kLineupArmy, false},
              Result{"lost", kStrongArmy, false}}) {
            drops = dropped;
            if (r.drops) {
                for (Json::Value& chance : drops["gailv"]) chance = 100;
            } else {
                drops["item"] = Json::Value(Json::arrayValue);
                drops["gailv"] = Json::Value(Json::arrayValue);
            }
            UIBattleMain* shown = fightToResult(r.army);
            ASSERT_NE(shown, nullptr) << r.what;
            ASSERT_TRUE(shown->isover) << r.what;
            ASSERT_NE(childOf<UIBattleResult>(*shown), nullptr) << r.what;
            expectClean(std::string("battle result ") + r.what + at);
            closeAll();
        }
        drops = dropped;
    }
}

TEST_F(LayoutAuditBattleTest, ThePreBattlePanelOfAStoryArmyAndItsAutoBattle) {
    data->setRmbMoney(100000);
    for (Size size : kAuditSizes) {
        atSize(size);
        const std::string at = " " + sizeName(size);
        // The story army, touched on its copy map: its captain speaks first.
        data->copyjindu = 1;
        data->copyvec = {1001, 1002, 1003, 1004};
        data->task->taskType = DT_task::kTypeArmy;
        data->task->key = kStoryArmy;
        data->task->taskstate = DT_task::kStateRunning;
        main->changeLayer(LT_COPY, 1, true);
        player.frames(1);
        finishTalk();
        auto* copy = dynamic_cast<UICopy*>(main->currentPage());
        ASSERT_NE(copy, nullptr);
        remember();
        AniSprite* army = copy->nd_move->childByTag<AniSprite>(kStoryArmy);
        ASSERT_NE(army, nullptr);
        player.tapAt(army->toWorld({0, 40}));
        player.frames(2);
        expectClean("story army's talk on its panel" + at);
        finishTalk();
        UIBeforeFight* panel = childOf<UIBeforeFight>(*copy);
        ASSERT_NE(panel, nullptr);
        expectClean("pre-battle panel of a story army" + at);
        ASSERT_TRUE(player.tap("挂机"));
        // The first win clears the copy; its celebration plays over everything for a moment.
        player.wait(4);
        ASSERT_NE(panel->childByTag(UIBeforeFight::kGuajiResultTag), nullptr);
        expectClean("auto-battle over a story army" + at, nullptr, autoResult(*panel));
        panel->removeFromParent();
        closeAll();
    }
}

TEST_F(LayoutAuditBattleTest, ThePrisonTowerAtBothEndsOfEachLevelItsPanelAndItsAutoBattle) {
    data->setRmbMoney(100000);
    data->jianyujindu = 320;
    for (Size size : kAuditSizes) {
        atSize(size);
        const std::string at = " " + sizeName(size);
        main->calljianyu();
        player.frames(1);
        auto* tower = dynamic_cast<UIJianyu*>(main->currentPage());
        ASSERT_NE(tower, nullptr);
        remember();
        for (int level = 1; level <= UIJianyu::kLevels; ++level) {
            ASSERT_TRUE(player.tap("mi_lv" + std::to_string(level)));
            for (bool end : {false, true}) {
                TableView* list = tower->table();
                list->setContentOffset(end ? list->minOffset() : list->maxOffset());
                player.frames(1);
                expectClean(
                    "tower level " + std::to_string(level) + (end ? " list's end" : " list's start") + at,
                    nullptr, guards(*tower));
            }
        }
        ASSERT_TRUE(player.tap("mi_lv1"));
        tower->table()->setContentOffset(tower->table()->maxOffset());
        player.frames(1);
        AniSprite* guard = firstGuard(*tower);
        ASSERT_NE(guard, nullptr);
        player.tapAt(guard->toWorld({0, 40}));
        UIBeforeFight* panel = childOf<UIBeforeFight>(*tower);
        ASSERT_NE(panel, nullptr);
        expectClean("pre-battle panel of a tower floor" + at);
        ASSERT_TRUE(player.tap("挂机"));
        player.wait(0.55);
        ASSERT_NE(panel->childByTag(UIBeforeFight::kGuajiResultTag), nullptr);
        expectClean("tower auto-battle with its result" + at, nullptr, autoResult(*panel));
        panel->removeFromParent();
        closeAll();
    }
}

TEST_F(LayoutAuditBattleTest, TheChapterMapAndEveryCopyMapAtBothEnds) {
    data->copyjindu = kCopies + 1;
    data->task->taskType = DT_task::kTypeReady;
    for (Size size : kAuditSizes) {
        atSize(size);
        const std::string at = " " + sizeName(size);
        page();
        remember();
        main->showchosebattle();
        player.frames(1);
        auto* chapters = onMain<UIchosebattle>();
        ASSERT_NE(chapters, nullptr);
        while (player.tap("上一章") && chapters->page() > 1) {
        }
        for (int shown = 0, last = -1; chapters->page() != last; ++shown) {
            last = chapters->page();
            player.frames(1);
            expectClean("chapter map " + std::to_string(last) + at);
            player.tap("下一章");
        }
        EXPECT_EQ(chapters->page(), 3);
        closeAll();

        for (int number = 1; number <= kCopies; ++number) {
            main->changeLayer(LT_COPY, number, true);
            player.frames(1);
            finishTalk();
            auto* copy = dynamic_cast<UICopy*>(main->currentPage());
            ASSERT_NE(copy, nullptr) << number;
            const Vec2 limits = copy->dragLimits();
            for (bool end : {false, true}) {
                copy->nd_move->setPosition(end ? Vec2{-std::max(limits.x, 0.0f), -std::max(limits.y, 0.0f)}
                                               : Vec2{0, 0});
                player.frames(1);
                expectClean("copy map " + std::to_string(number) + (end ? " far end" : " near end") + at,
                            nullptr, figuresOf(copy->figures()));
            }
        }

        for (const auto& id : data->herocopydata.getMemberNames()) {
            auto layer = UICopyHero::create();
            layer->setdata(std::stoi(id));
            UICopyHero* map = main->addChild(layer, UICopyHero::kZOnMain);
            player.frames(1);
            finishTalk();
            for (bool end : {false, true}) {
                if (end)
                    for (int i = 0; i < 4; ++i) simulate::drag({900, 300}, {100, 300}, 8);
                player.frames(1);
                // The map opens over another page and hides it; only the map itself is judged.
                expectClean("nightmare map " + id + (end ? " far end" : " near end") + at, map,
                            figuresOf(map->figures()));
            }
            map->removeFromParent();
            player.frames(1);
        }
        page();
    }
}

TEST_F(LayoutAuditBattleTest, TheFormationEditorWithAFullGridAndTheSkillChoice) {
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    ASSERT_NE(formation, nullptr);
    formation->setLv(99);
    for (const auto& hero : data->actorvec) formation->append(hero.get(), -1);
    ASSERT_EQ(formation->getsize(), static_cast<int>(formation->getopen().size()));
    data->skillvec = {2001, 2002, 2003, 2004, 2005, 2006};
    data->ptsvec = {101, 102};
    for (Size size : kAuditSizes) {
        atSize(size);
        const std::string at = " " + sizeName(size);
        page();
        remember();
        main->callzhenxing();
        player.frames(2);
        ASSERT_NE(onMain<UIbuzhen>(), nullptr);
        expectClean("formation editor with a full grid" + at);
        closeAll();

        auto tab = createccb<UIHeroState_zhuanzhi>("UIHeroState_zhuanzhi");
        tab->setPositionX(MainScene::offx(320));
        UIHeroState_zhuanzhi* shown = main->addChild(tab, MainScene::kZPanel);
        shown->refresh(data->mainactor);
        shown->addChild(createccb<UIchoseskill>("UIchoseskill"), 0, UIHeroState_zhuanzhi::kChoseSkillTag);
        player.frames(1);
        expectClean("skill choice rage tab" + at);
        ASSERT_TRUE(player.tap("普通技能"));
        expectClean("skill choice normal tab" + at);
        closeAll();
    }
}

}  // namespace
