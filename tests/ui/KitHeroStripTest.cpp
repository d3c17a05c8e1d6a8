// The hero strip on a roster of its own: one portrait per hero, one chosen at a time, the choice told
// to the open panel, and the formation marks of the editor's type.
#include <gtest/gtest.h>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class KitHeroStripTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameData* gd = GameData::getIns();
        for (int i = 0; i < 12; ++i) {
            const int id = 12001 + i;
            Json::Value record;
            record["name"] = "水手" + std::to_string(i);
            record["bigHeadImg"] = "hero_" + std::to_string(i) + ".png";
            gd->actordata[std::to_string(id)] = record;
            renderer.addImage("icon/hero_" + std::to_string(i) + ".png", 90, 90);
            auto hero = std::make_unique<ActorObj>();
            hero->init(id);
            gd->actorvec.push_back(std::move(hero));
        }
        chosen = Notifications::shared().observe("xuanzhongjuese", this, [this](const std::any& payload) {
            if (auto* hero = std::any_cast<ActorObj*>(&payload)) told.push_back(*hero);
        });
        auto made = UITopHero::create();
        made->setPositionY(MainScene::kHeroStripY);
        strip = scene->addChild(made, MainScene::kZHeroStrip);
        player.frames();
    }
    ActorObj* hero(int i) const { return GameData::getIns()->actorvec[static_cast<std::size_t>(i)].get(); }
    IconHero* icon(int i) const {
        TableViewCell* cell = strip->table()->cellAtIndex(i);
        return cell ? UITopHero::iconOf(*cell) : nullptr;
    }
    // The heroes whose portrait shows the selection frame, or the check mark.
    std::vector<ActorObj*> marked(bool check) const {
        std::vector<ActorObj*> out;
        for (int index = 0; index < strip->table()->cellCount(); ++index) {
            IconHero* i = icon(index);
            Sprite* mark = i ? (check ? i->sp_gou : i->sp_chose) : nullptr;
            if (mark && mark->visibleOnStage()) out.push_back(i->hero());
        }
        return out;
    }

    UITopHero* strip = nullptr;
    std::vector<ActorObj*> told;
    Observation chosen;
};

TEST_F(KitHeroStripTest, RowScrollsOverTheRoster) {
    strip->show(true);
    player.frames();
    EXPECT_EQ(strip->table()->cellCount(), 12);
    EXPECT_FLOAT_EQ(strip->table()->viewSize().width, 920);
    // Nine portraits and a part of the tenth are in view.
    int inView = 0;
    for (int i = 0; i < 12; ++i) {
        if (!icon(i)) continue;
        Vec2 left = icon(i)->toWorld({0, 0});
        if (left.x < 50 + 920) ++inView;
    }
    EXPECT_EQ(inView, 10);
    EXPECT_TRUE(player.shows("水手0"));
    // The cut portrait at the right end lies under the shaded edge that says more follow; none at the left.
    EXPECT_TRUE(strip->moreright()->visibleOnStage());
    EXPECT_FALSE(strip->moreleft()->visibleOnStage());
    player.tapAt({900, 580});
    // Dragging shows the last one.
    simulate::drag({900, 580}, {100, 580}, 8);
    player.frames();
    ASSERT_NE(icon(11), nullptr);
    EXPECT_LT(icon(11)->toWorld({0, 0}).x, 50 + 920);
    EXPECT_FALSE(strip->moreright()->visibleOnStage()) << "the last portrait is whole at the row's end";
    EXPECT_TRUE(strip->moreleft()->visibleOnStage());
}

TEST_F(KitHeroStripTest, ARowThatFitsShowsNoShadedEdge) {
    auto& roster = GameData::getIns()->actorvec;
    roster.resize(4);
    strip->show(true);
    player.frames();
    EXPECT_FALSE(strip->moreright()->visibleOnStage());
    EXPECT_FALSE(strip->moreleft()->visibleOnStage());
}

TEST_F(KitHeroStripTest, ShowingChoosesTheFirstHeroAndATapChoosesAnother) {
    strip->show(true);
    player.frames();
    EXPECT_EQ(marked(false), std::vector<ActorObj*>{hero(0)});
    EXPECT_EQ(told, std::vector<ActorObj*>{hero(0)});

    player.tapAt(Player::middle(*icon(2)));
    EXPECT_EQ(marked(false), std::vector<ActorObj*>{hero(2)});
    EXPECT_EQ(told.back(), hero(2));

    player.tapAt(Player::middle(*icon(4)));
    EXPECT_EQ(marked(false), std::vector<ActorObj*>{hero(4)});
    told.clear();
    strip->show(true);  // showing again starts from the first hero
    player.frames();
    EXPECT_EQ(marked(false), std::vector<ActorObj*>{hero(0)});
    EXPECT_EQ(told, std::vector<ActorObj*>{hero(0)});
}

TEST_F(KitHeroStripTest, HiddenStripTakesNoTap) {
    strip->show(true);
    strip->show(false);
    player.frames();
    told.clear();
    player.tapAt({200, 580});
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(player.shows("水手0"));
}

// The editor's type marks the heroes of the formation it shows, follows "refreshheroicon", and the reload
// leaves no portrait chosen.
TEST_F(KitHeroStripTest, FormationTypeMarksTheEditedFormation) {
    GameData* gd = GameData::getIns();
    auto formation = std::make_unique<DT_zhenxing>();
    Json::Value record, save;
    for (int cell : {0, 4, 2, 1, 3, 5, 6, 7, 8}) record["opensort"].append(cell);
    formation->init(record);
    save["lv"] = 20;  // five cells open
    formation->setsave(save);
    formation->append(hero(1), 0);
    formation->append(hero(3), 4);
    DT_zhenxing* edited = formation.get();
    gd->zxvec.push_back(std::move(formation));
    gd->tempzhenxing = 0;

    strip->show(true);
    strip->settype(1);
    player.frames();
    EXPECT_EQ(marked(true), (std::vector<ActorObj*>{hero(1), hero(3)}));
    EXPECT_TRUE(marked(false).empty());

    edited->append(hero(5), 2);
    Notifications::shared().post("refreshheroicon");
    player.frames();
    auto now = marked(true);
    EXPECT_EQ(now.size(), 3u);
    EXPECT_NE(std::find(now.begin(), now.end(), hero(5)), now.end());

    strip->settype(0);
    player.frames();
    EXPECT_TRUE(marked(true).empty());
}

}  // namespace
