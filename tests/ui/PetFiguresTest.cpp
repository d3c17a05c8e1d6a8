// The companions' figures as the game reads them: every pet of the pet table stands and runs, every
// mount's body and head, and every leader seated on every mount place of the rider table; a leader on a
// mount rides through town.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/PetFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class PetFiguresTest : public PetTest {
  protected:
    // An animation from its atlas and frame file: its layers and its measured height.
    static Ptr<AniSprite> play(const std::string& atlas, const std::string& frames) {
        SpriteFrameCache::shared().addAtlas(atlas);
        Json::Value doc;
        readJsonFrompath(frames, doc, false);
        auto figure = AniSprite::create();
        figure->setdata(doc, true, false, false, 0);
        return figure;
    }
    static std::string mountFile(int n, const char* suffix) {
        char text[64];
        std::snprintf(text, sizeof text, "animation/mounts/%d%s", n, suffix);
        return text;
    }
};

TEST_F(PetFiguresTest, EveryPetStandsAndRuns) {
    const Json::Value& table = data->petdata;
    ASSERT_FALSE(table.getMemberNames().empty());
    for (const auto& id : table.getMemberNames()) {
        const std::string base = "animation/pet/pet_" + std::to_string(table[id]["action_tempID"].asInt());
        for (const char* action : {"_stand", "_run"}) {
            auto figure = play(base + action + ".plist", base + action + ".json");
            EXPECT_GE(figure->layers().size(), 3u) << id << action;
            EXPECT_GT(figure->anisize.height, 20) << id << action;
        }
    }
}

TEST_F(PetFiguresTest, EveryMountAndEveryRiderOnItMoveInStep) {
    const Json::Value& mounts = data->zuoqidata;
    ASSERT_FALSE(mounts.getMemberNames().empty());
    for (const auto& id : mounts.getMemberNames()) {
        const int pos = mounts[id]["pos"].asInt();
        // The body, the head and the rider run with one gait: one length, so they never drift apart.
        int gait = 0;
        for (const char* key : {"bodyId", "headId"}) {
            const int part = mounts[id][key].asInt();
            auto stand = play(mountFile(part, "_stand.plist"), mountFile(part, "_stand_.json"));
            auto run = play(mountFile(part, "_run.plist"), mountFile(part, "_run_.json"));
            EXPECT_GT(stand->anisize.height, 20) << id << key;
            EXPECT_FALSE(run->layers().empty()) << id << key;
            if (gait == 0) gait = run->framecount();
            EXPECT_EQ(run->framecount(), gait) << id << key;
        }
        for (const auto& action : data->qishidata.getMemberNames()) {
            const int rider = data->qishidata[action][pos].asInt();
            auto stand = play(mountFile(rider, "_stand.plist"), mountFile(rider, "_stand.json"));
            auto run = play(mountFile(rider, "_run.plist"), mountFile(rider, "_run.json"));
            EXPECT_GT(stand->anisize.height, 100) << action << " on " << id;
            EXPECT_EQ(run->framecount(), gait) << action << " on " << id;
        }
    }
}

TEST_F(PetFiguresTest, TheLeaderRidesHisMountThroughTown) {
    data->gainitem(3000001, 1);
    ASSERT_FALSE(data->zuoqivec.empty());
    data->eqzuoqi = data->zuoqivec.back().get();
    main->changeLayer(LT_TOWN, 1, false);
    player.frames(2);
    auto* town = dynamic_cast<UITown*>(main->currentPage());
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->player()->riding());
    player.tapAt(town->player()->toWorld({0, 0}) + Vec2{200, 0});
    player.wait(1);
    EXPECT_TRUE(town->player()->riding());
}

}  // namespace
