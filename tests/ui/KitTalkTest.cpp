// The story dialogue box played by touches: which lines show, the speaker's side, the portraits and the
// one "talkover" at the end, also for talks whose lines or pictures are missing.
#include <gtest/gtest.h>

#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class KitTalkTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        over =
            Notifications::shared().observe(TalkNormal::kTalkOver, this, [this](const std::any&) { ++ends; });
        for (int n : {3, 4}) renderer.addImage(TalkNormal::portraitPath(n), 400, 500);
    }
    // Opens talk 1 with the lines given as JSON text.
    TalkNormal* talk(const std::string& lines) {
        GameData::getIns()->talkdata["1"] = json(lines);
        auto box = createccb<TalkNormal>("TalkNormal");
        box->setdata(1, -1, "");
        TalkNormal* shown = scene->addChild(box, 9998);
        player.frames();
        return shown;
    }
    static Json::Value json(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
    bool open() const { return simulate::findByName(scene, "lb_tex") != nullptr; }
    std::vector<Sprite*> portraits(TalkNormal* box) const {
        std::vector<Sprite*> out;
        for (const auto& holder : box->children())
            if (holder->localZOrder() == -1)
                for (const auto& c : holder->children()) out.push_back(dynamic_cast<Sprite*>(c.get()));
        return out;
    }

    int ends = 0;
    Observation over;
};

// How many touches a script takes to end, and which texts are seen on the way.
TEST_F(KitTalkTest, LinesFollowNextAndTheLastOfSeveralOnlyMarksTheEnd) {
    struct Case {
        const char* lines;
        int touches;
        std::vector<std::string> seen, unseen;
    } cases[] = {
        {R"({"1": {"msg": "独一句", "next": 0}})", 1, {"独一句"}, {}},
        {R"({"1": {"msg": "第一句", "next": 2}, "2": {"msg": "第二句", "next": 0}})",
         1,
         {"第一句"},
         {"第二句"}},
        {R"({"1": {"msg": "甲", "next": 2}, "2": {"msg": "乙", "next": 3}, "3": {"msg": "丙", "next": 0}})",
         2,
         {"甲", "乙"},
         {"丙"}},
        // Lines follow "next", not their numbers.
        {R"({"1": {"msg": "起", "next": 7}, "7": {"msg": "跳", "next": 2}, "2": {"msg": "末", "next": 0}})",
         2,
         {"起", "跳"},
         {"末"}},
    };
    for (const auto& c : cases) {
        ends = 0;
        talk(c.lines);
        std::vector<std::string> seen;
        for (int i = 0; i < c.touches; ++i) {
            ASSERT_TRUE(open()) << c.lines;
            EXPECT_EQ(ends, 0) << c.lines;
            seen.push_back(player.text("lb_tex"));
            player.tapAt({500, 600});
        }
        EXPECT_EQ(seen, c.seen) << c.lines;
        EXPECT_EQ(ends, 1) << c.lines;
        EXPECT_FALSE(open()) << c.lines;
        for (const auto& text : c.unseen) EXPECT_FALSE(player.shows(text));
    }
}

TEST_F(KitTalkTest, TheSpeakingSideShowsItsNameAndTheOtherPortraitIsGrey) {
    TalkNormal* box = talk(R"({
        "1": {"msg": "右边说", "lid": 3, "rid": 4, "talkname": "老船长", "dir": 1, "next": 2},
        "2": {"msg": "左边说", "lid": 3, "rid": 4, "talkname": "", "dir": 0, "next": 3},
        "3": {"msg": "完", "next": 0}})");
    auto shown = portraits(box);
    ASSERT_EQ(shown.size(), 2u);
    Sprite* left = shown[0];
    Sprite* right = shown[1];
    EXPECT_EQ(left->color(), kit::kGrey);
    EXPECT_EQ(right->color(), colors::kWhite);
    EXPECT_TRUE(right->flipX());
    EXPECT_FLOAT_EQ(right->positionX(), TalkNormal::kRightPortraitX);
    EXPECT_FLOAT_EQ(right->scale(), 0.8f);
    EXPECT_TRUE(player.visible("lb_right"));
    EXPECT_FALSE(player.visible("lb_left"));
    EXPECT_EQ(player.text("lb_right"), "老船长");
    EXPECT_FALSE(box->sp_back->flipX());

    player.tapAt({500, 600});
    shown = portraits(box);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->color(), colors::kWhite);
    EXPECT_EQ(shown[1]->color(), kit::kGrey);
    EXPECT_TRUE(player.visible("lb_left"));
    EXPECT_FALSE(player.visible("lb_right"));
    EXPECT_TRUE(box->sp_back->flipX());
    EXPECT_EQ(player.text("lb_tex"), "左边说");
}

TEST_F(KitTalkTest, LineWithoutPortraitsShowsOnlyTextAndName) {
    TalkNormal* box = talk(R"({"1": {"msg": "旁白", "lid": 0, "rid": 0, "talkname": "旁白者", "dir": 0}})");
    EXPECT_TRUE(portraits(box).empty());
    EXPECT_EQ(player.text("lb_left"), "旁白者");
    EXPECT_TRUE(player.shows("旁白"));
}

// A missing portrait picture is left out; the rest of the line shows.
TEST_F(KitTalkTest, MissingPortraitIsLeftOut) {
    TalkNormal* box = talk(R"({"1": {"msg": "看不见的人", "lid": 3, "rid": 987654, "dir": 1}})");
    EXPECT_LE(log::faultCount(), 1);  // the missing picture is logged once
    expectedFaults = log::faultCount();
    auto shown = portraits(box);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->color(), kit::kGrey);  // the left one, listening
    EXPECT_TRUE(player.shows("看不见的人"));
}

// A talk whose first line, or a line that "next" names, is missing ends there with one "talkover".
TEST_F(KitTalkTest, MissingLineEndsTheTalk) {
    talk(R"({"2": {"msg": "没有第一句"}})");
    EXPECT_EQ(ends, 1);
    player.frames(2);
    EXPECT_FALSE(open());
    EXPECT_FALSE(player.shows("没有第一句"));

    ends = 0;
    talk(R"({"1": {"msg": "开头", "next": 5}})");
    EXPECT_TRUE(player.shows("开头"));
    EXPECT_EQ(ends, 0);
    player.tapAt({500, 600});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(open());
    player.tapAt({500, 600});
    EXPECT_EQ(ends, 1);
}

// The box takes every touch while it plays.
TEST_F(KitTalkTest, TouchesGoNoFurther) {
    int below = 0;
    auto under = Node::create();
    under->setContentSize({2000, 2000});
    scene->addChild(under, -10)->addTouchListener(false)->onBegan = [&](const Touch&) {
        ++below;
        return true;
    };
    talk(R"({"1": {"msg": "一", "next": 2}, "2": {"msg": "二", "next": 3}, "3": {"msg": "三", "next": 0}})");
    player.tapAt({10, 10});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(player.text("lb_tex"), "二");
}

}  // namespace
