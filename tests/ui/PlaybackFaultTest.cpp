// The playback's hard cases, on hand-built records: hits that no key frame, projectile or effect brings,
// hits of no damage or healing, entries naming empty cells, a missing "pos", deaths by hits and buffs;
// and the fighter view's numbers, badge and banners, the overlapping shake and the result panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/UI/Battle/CCShake.h"
#include "tests/ui/PlaybackFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// A parse failure is recorded with the whole text but does not stop the test. As the records here
// are glued together from string pieces, this is where a misplaced comma or brace shows.
Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
}

// Two fighters a side (cells 0 and 1), 1000 hp each, and the given entries after round 1.
Json::Value recordWith(const std::string& actions) {
    // The text breaks off inside the open "duilie" array, right after a comma, so actions must be
    // one or more entries joined by commas, with no comma before or after them. In those entries
    // the own cells are numbered from 0 and the enemy's from 10, so "idx" 10 means the first
    // enemy, difang[0].
    return parse(R"({"bg": 1, "result": 1, "sumhuihe": 1, "pingjia": "ccbResources/battle/S.png",
        "initwofang": ["S11001", "captain", "null", "null", "null", "null", "null", "null", "null"],
        "initwofanghp": [1000, 1000, 0, 0, 0, 0, 0, 0, 0], "initwofangsp": [0, 100, 0, 0, 0, 0, 0, 0, 0],
        "initdifang": ["B1", "B2", "null", "null", "null", "null", "null", "null", "null"],
        "initdifanghp": [1000, 1000, 0, 0, 0, 0, 0, 0, 0],
        "duilie": [{"huihe": 1}, )" +
                 actions + "]}");
}

// The snapshot keys of an entry after which the first enemy has this hp.
std::string snapshot(int enemyHp, int ownHp = 1000) {
    // The result has no braces and no comma at either end: the caller puts it last in an entry and
    // closes the entry itself. Only the first fighter of each side varies; snapshot(900) gives the
    // first enemy 900 and leaves the other three at 1000.
    const std::string e = std::to_string(enemyHp), o = std::to_string(ownHp);
    return R"("wofanghp": [)" + o +
           R"(, 1000, 0, 0, 0, 0, 0, 0, 0], "wofangmp": [25, 100, 0, 0, 0, 0, 0, 0, 0],
        "difanghp": [)" +
           e + R"(, 1000, 0, 0, 0, 0, 0, 0, 0], "difangmp": [0, 50, 0, 0, 0, 0, 0, 0, 0])";
}

// Plays a hand-built record through the same window as a real battle. The tests that need to look
// at the playback midway set the record and open it themselves, in the same order as play does.
class PlaybackFault : public PlaybackTest {
  protected:
    // The record has to be in BattleCtrl before open, which starts the playback from it. An action
    // whose end never comes runs out the 3000 frames, and the message names the entry it stuck at.
    // The playback is taken down at the end, with a frame to settle, so that the next call starts
    // from an empty scene.
    void play(const Json::Value& record, const std::string& what) {
        BattleCtrl::getIns()->record = record;
        open();
        ASSERT_TRUE(playToEnd(3000)) << what << " hangs at entry " << playback->duiliepos;
        expectBarsAsRecorded(record, what);
        playback->removeFromParent();
        player.frames(1);
    }
};

TEST_F(PlaybackFault, EveryActionCompletesHoweverItsHitsArrive) {
    // Each target reads as cell, damage and mark, and negative damage heals: [10, 100, 0] takes
    // 100 from the first enemy, matching snapshot(900). Cells 5, 14, 16 and 17 hold no fighter, so
    // the entries that name them must pass without one. The "death by a hit" case is two entries
    // in one string, the second striking the cell just emptied.
    const struct {
        const char* what;
        std::string entry;
    } cases[] = {
        {"key-frame strike",
         R"({"idx": 0, "playani": true, "pos": 10, "target": [[10, 100, 0]], )" + snapshot(900) + "}"},
        {"projectile with an attack effect",
         R"({"idx": 0, "playani": true, "pos": -1, "fly": "hit_shot", "atkeff": "hit_magic", "atkeffpos": 2,
            "target": [[10, 120, 1], [11, 30, 4]], )" +
             snapshot(880) + "}"},
        {"attack effect from the centre",
         R"({"idx": 1, "playani": true, "skill": true, "pos": -2, "atkeff": "hit_magic", "atkeffpos": 2,
            "hiteff": "hit_slash", "target": [[10, 100, 5], [11, 0, 2]], )" +
             snapshot(900) + "}"},
        {"attack effect without animation",
         R"({"idx": 1, "playani": false, "atkeff": "hit_slash", "atkeffpos": 4, "target": [[10, 70, 0]], )" +
             snapshot(930) + "}"},
        {"hit of no damage",
         R"({"idx": 0, "playani": true, "pos": 10, "target": [[10, 0, 0]], )" + snapshot(1000) + "}"},
        {"healing hit",
         R"({"idx": 0, "playani": true, "pos": 1, "target": [[1, -50, 0]], )" + snapshot(1000) + "}"},
        {"no pos", R"({"idx": 10, "playani": true, "target": [[0, 40, 0]], )" + snapshot(1000, 960) + "}"},
        {"striking itself",
         R"({"idx": 0, "playani": true, "pos": -1, "target": [[0, 20, 0]], )" + snapshot(1000, 980) + "}"},
        {"dying of its own strike",
         R"({"idx": 0, "playani": true, "pos": 10, "target": [[0, 1000, 0], [10, 5, 0]], "dead": [0], )" +
             snapshot(995, 0) + "}"},
        {"counter-attack",
         R"({"idx": 11, "playani": true, "fanji": true, "pos": -1, "target": [[0, 10, 0]], )" +
             snapshot(1000, 990) + "}"},
        {"actor in an empty cell",
         R"({"idx": 5, "playani": true, "pos": 10, "target": [[10, 60, 0], [14, 9, 0]],
            "dead": [16], )" +
             snapshot(940) + "}"},
        {"buffs only", R"({"idx": 0, "playani": false, "addbuf": [{"idx": 10, "hp": 30, "eff": "beffect_2",
            "icon": "beffect_3", "addpos": 1}, {"idx": 0, "hp": -20, "eff": "meffect_13", "effew": "meffect_37"},
            {"idx": 17, "hp": 5, "eff": "beffect_7"}], )" +
                           snapshot(970) + "}"},
        {"cleanse", R"({"idx": 10, "removebuf": [null, "beffect_3"]})"},
        {"death by a hit",
         R"({"idx": 0, "playani": true, "pos": 10, "target": [[10, 1000, 0]], "dead": [10], )" + snapshot(0) +
             "}, {\"idx\": 11, \"playani\": true, \"pos\": 0, \"target\": [[10, 5, 0]], " + snapshot(0) +
             "}"},
        {"death by a buff", R"({"idx": 1, "playani": false, "addbuf": [{"idx": 10, "hp": 1000, "dead": true,
            "eff": "heffect_9"}], )" +
                                snapshot(0) + "}"},
    };
    // All cases are joined into one list as well, with a comma before every entry but the first,
    // because recordWith puts its own comma in front.
    std::string all;
    for (const auto& c : cases) {
        play(recordWith(c.entry), c.what);
        all += (all.empty() ? "" : ", ") + c.entry;
    }
    // Played in a row, the entries meet what earlier ones left behind, such as cells whose fighter
    // has already died. Each snapshot still counts from full hp and not from the case before:
    // after 900, a hit of 120 is recorded as 880, not 780.
    play(recordWith(all), "all in one battle");
}

TEST_F(PlaybackFault, AMissingEffectStillEndsItsAction) {
    // The strike still has to bring its 100 damage and finish, though the effect that should carry
    // the hit cannot be found.
    play(
        recordWith(
            R"({"idx": 0, "playani": true, "pos": 10, "atkeff": "no_such_effect", "target": [[10, 100, 0]], )" +
            snapshot(900) + "}"),
        "missing effect");
    EXPECT_GT(log::faultCount(), 0) << "the missing effect is logged";
    // The faults logged on purpose are declared as expected, whatever their number. This comes
    // after the play, when the count is complete.
    expectedFaults = log::faultCount();
}

TEST_F(PlaybackFault, ADamagedBackgroundTableStillPlays) {
    // The table is emptied before the playback opens, so the background number 1 in the record
    // finds no entry.
    GameData::getIns()->battlebackdata = Json::Value(Json::arrayValue);
    play(recordWith(R"({"idx": 0, "playani": true, "pos": 10, "target": [[10, 100, 0]], )" + snapshot(900) +
                    "}"),
         "background table without entries");
    EXPECT_TRUE(GameData::getIns()->battlebackdata.isArray()) << "the table is only read";
    // Unlike the missing effect, no fault is demanded here; any that were logged are accepted.
    expectedFaults = log::faultCount();
}

TEST_F(PlaybackFault, ARoundTalkWaitsForItsEnd) {
    GameData::getIns()->talkdata["12"] =
        parse(R"({"1": {"text": "开战！", "name": "船长", "head": 1}, "2": {}})");
    // Talk 12 was added above and holds the playback at round 2. Talk 99 is not in the table, so
    // round 3 must go by without waiting for a notice.
    Json::Value record = recordWith(R"({"huihe": 2, "talk": 12}, {"huihe": 3, "talk": 99})");
    BattleCtrl::getIns()->record = record;
    open();
    player.frames(3);
    EXPECT_TRUE(playback->isbusy) << "the talk holds the playback";
    EXPECT_EQ(playback->huihelabel->text(), "2");
    // The notice is posted by hand in place of a player reading the talk to its end. Only one is
    // sent, so a wait at round 3 would use up the 60 frames.
    Notifications::shared().post("talkover", {});
    ASSERT_TRUE(playToEnd(60));
    EXPECT_EQ(playback->huihelabel->text(), "3") << "a talk without a record does not wait";
}

// The labels a fighter shows, in order of adding.
std::vector<std::string> numbers(const Node& fighter) {
    // Only direct children are looked at, so labels deeper down, such as any under the bar node,
    // are not counted.
    std::vector<std::string> out;
    for (const auto& c : fighter.children())
        if (auto* l = dynamic_cast<Label*>(c.get())) out.push_back(l->text());
    return out;
}

TEST_F(PlaybackFault, HitsSplitEvenlyAndTheLastCarriesTheRest) {
    auto f = BattleSprite::create();
    f->setdate("S11001", 1000, false);
    scene->addChild(f);
    // These fields are what an action sets on its target before the hits arrive. A damage of 100
    // over three hits gives 33 each with 1 left over, and the last hit adds that 1 to show 34, so
    // the hp falls by exactly 100.
    f->hitnum = 3;
    f->alldmg = 100;
    f->leftdmg = 1;
    f->showmark = true;
    for (int i = 0; i < 3; ++i) f->sethurt("", 33);
    EXPECT_EQ(numbers(*f), (std::vector<std::string>{"33", "33", "34"}));
    EXPECT_EQ(f->hp, 900);
    // Three hits must put up the mark's picture once, not once per hit. The texture is checked
    // before its path is read because a sprite may have none.
    int badges = 0;
    for (const auto& c : f->children())
        if (auto* s = dynamic_cast<Sprite*>(c.get());
            s && s->frame().texture && s->frame().texture->path().find("battle_damage") != std::string::npos)
            ++badges;
    EXPECT_EQ(badges, 1);
}

// A fighter killed by a buff tick (an entry with "dead" and no targets, as the battle writes a poison
// kill): its killing number and the buff's effect show while it still stands, and only then it falls.
TEST_F(PlaybackFault, ABuffKillShowsItsNumberBeforeTheFighterFalls) {
    // The buff is tried with and without an effect, since the fall must wait for the number even
    // when there is no effect to wait for.
    for (const char* effect : {"", "beffect_2"}) {
        const std::string entry = R"({"idx": 10, "playani": false, "addbuf": [{"icon": "beffect_3", "idx": 10,
            "hp": 1000, "sp": 0, "eff": ")" +
                                  std::string(effect) + R"(", "addpos": 1}], "dead": [10], )" + snapshot(0) +
                                  "}";
        BattleCtrl::getIns()->record = recordWith(entry);
        open();
        BattleSprite* victim = playback->difang[0];
        ASSERT_NE(victim, nullptr);
        // Minus one means not seen yet. The loop runs until the fighter is hidden or 600 frames
        // have passed.
        int shownAt = -1, fellAt = -1;
        for (int frame = 0; frame < 600 && fellAt < 0; ++frame) {
            // Frames are stepped one at a time so that the number's first frame and the fall's can
            // be told apart.
            Director::shared().step();
            const auto shown = numbers(*victim);
            if (shownAt < 0 && std::find(shown.begin(), shown.end(), "1000") != shown.end()) {
                shownAt = frame;
                // These checks are made once, in the frame the number first appears: the scale is
                // still whole, the cell still holds the fighter, and the buff's icon hangs on its
                // bar node.
                EXPECT_FLOAT_EQ(victim->scaleX(), 1.0f)
                    << effect << ": the number shows on a standing fighter";
                EXPECT_EQ(playback->difang[0], victim) << effect;
                EXPECT_NE(victim->barnode->childByName("beffect_3"), nullptr) << effect << ": the icon shows";
            }
            // The loop ends at the first hidden frame, and the victim is not used after that, as
            // its cell is then cleared.
            if (!victim->visible()) fellAt = frame;
        }
        EXPECT_GE(shownAt, 0) << effect << ": the killing number is drawn";
        // The comparison is strict: a number that appears in the very frame the fighter vanishes
        // gives equal values and fails.
        EXPECT_GT(fellAt, shownAt) << effect << ": the fighter falls after its number";
        EXPECT_EQ(playback->difang[0], nullptr) << effect;
        ASSERT_TRUE(playToEnd(600)) << effect;
        expectBarsAsRecorded(BattleCtrl::getIns()->record, effect);
        playback->removeFromParent();
        player.frames(1);
    }
}

TEST_F(PlaybackFault, BuffDamageAfterADodgeShowsItsNumber) {
    auto f = BattleSprite::create();
    f->setdate("B1", 1000, true);
    scene->addChild(f);
    f->hitnum = 1;
    // The dodge mark stays set on the fighter after the hit, and a buff's damage must not be
    // silenced by it.
    f->atkmark = BattleSprite::kDodged;
    f->showmark = true;
    f->sethurt("", 0);
    EXPECT_TRUE(numbers(*f).empty()) << "a dodged hit shows no number";
    f->setbuffhurt(50);
    EXPECT_EQ(numbers(*f), std::vector<std::string>{"50"});
    EXPECT_EQ(f->hp, 950);
    // Negative buff damage heals: 950 and 80 would make 1030, which is cut to the full 1000.
    f->setbuffhurt(-80);
    EXPECT_EQ(f->hp, 1000) << "healing stops at the full hp";
}

// Each fighter's hp and rage bars and their troughs are drawn at their pictures' own size and colour,
// whatever the figure's width, at the figure's left edge above its head.
TEST_F(PlaybackFault, BarsAreDrawnAtTheirPicturesOwnSize) {
    for (const char* figure : {"captain", "B1", "B9"}) {
        auto f = BattleSprite::create();
        f->setdate(figure, 800, figure[0] == 'B');
        scene->addChild(f);
        const float w = f->bodysize.width, h = f->bodysize.height;
        // The rows follow the order in which the bars are added to the bar node: the two troughs
        // first, then the hp bar and the rage bar on top of them. A change in that order must be
        // made here too, as the rows are matched by index.
        const struct {
            const char* picture;
            float y;
        } expected[] = {{"fight/fight_blood_bg.png", h + 10},
                        {"fight/fight_blood_bg.png", h + 30},
                        {"fight/battlehp.png", h + 30},
                        {"fight/rage_bar.png", h + 10}};
        // Only sprites and progress bars are collected; other kinds of children would shift the
        // indexes.
        std::vector<Node*> bars;
        for (const auto& c : f->barnode->children())
            if (dynamic_cast<Sprite*>(c.get()) || dynamic_cast<ProgressBar*>(c.get()))
                bars.push_back(c.get());
        // The loop below indexes both lists together, so a difference in number stops the test
        // here.
        ASSERT_EQ(bars.size(), std::size(expected)) << figure;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            Node* bar = bars[i];
            auto texture = TextureCache::shared().get(expected[i].picture);
            ASSERT_TRUE(texture) << expected[i].picture;
            EXPECT_EQ(bar->contentSize(),
                      (Size{static_cast<float>(texture->width()), static_cast<float>(texture->height())}))
                << figure << " " << expected[i].picture;
            EXPECT_EQ(bar->scaleX(), 1.0f) << figure << " " << expected[i].picture;
            EXPECT_EQ(bar->scaleY(), 1.0f) << figure << " " << expected[i].picture;
            EXPECT_EQ(bar->color(), colors::kWhite)
                << figure << " " << expected[i].picture << " is not tinted";
            // The figure is centred on the fighter's origin, so its left edge lies at minus half
            // its width.
            EXPECT_EQ(bar->position(), (Vec2{-w / 2, expected[i].y})) << figure << " " << expected[i].picture;
        }
        EXPECT_EQ(f->spbar, bars[3]);
        EXPECT_EQ(f->hpbar, bars[2]);
    }
}

// Fighters stand 130 apart in a column and a fighter's bars rise 37 above its figure's height: every
// fighter the campaign has fits under the feet of the one above, so no bar covers him.
TEST_F(PlaybackFault, EveryFighterLeavesRoomForItsBarsUnderTheOneAbove) {
    // The 30 is the hp bar's height above the figure's top, as in the test before. With a step of
    // 130 this leaves at most 93 for the figure itself.
    constexpr float kColumnStep = 130, kBarsTop = 30 + 7;
    const std::string suffix = "_stand_.json";
    int fighters = 0;
    // Every figure with a standing animation is taken from the folder, so a newly added one is
    // checked without being listed here.
    for (const auto& entry : std::filesystem::directory_iterator(testResources() + "/battleXML")) {
        const std::string file = entry.path().filename().string();
        // The length is compared first because the subtraction would wrap round for a name shorter
        // than the suffix. What remains in front of the suffix is the figure's name:
        // "B1_stand_.json" gives "B1".
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix))
            continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        auto f = BattleSprite::create();
        f->setdate(name, 100, false);
        EXPECT_GT(f->bodysize.height, 0) << name;
        EXPECT_LE(f->bodysize.height + kBarsTop, kColumnStep)
            << name << " is " << f->bodysize.height << " tall";
        ++fighters;
    }
    // Without this count a wrong or empty folder would pass, as the loop would have nothing to
    // check.
    EXPECT_GT(fighters, 50);
}

TEST_F(PlaybackFault, RageGlowFromOneHundred) {
    auto f = BattleSprite::create();
    // The rage is set before setdate so that the first drawing already sees 99, one short of the
    // glow.
    f->sp = 99;
    f->setdate("S11002", 500, false);
    scene->addChild(f);
    EXPECT_FALSE(f->rageani->visible());
    f->sp = 100;
    // Setting sp alone changes nothing on screen; the glow follows when the bars are refreshed.
    f->refreshbar();
    EXPECT_TRUE(f->rageani->visible());
}

TEST_F(PlaybackFault, ShakesBegunDuringAnotherLeaveTheFieldInPlace) {
    auto field = Node::create();
    field->setPosition(10, 20);
    scene->addChild(field);
    field->runAction(CCShake::create(0.3f, 10, 4));
    player.frames(6);
    // This shake starts while the first still has the field off its place. One that took the
    // present position as home would return the field to the wrong spot, and the third would add
    // to the error.
    field->runAction(CCShake::create(0.3f, 10, 4));
    player.frames(4);
    field->runAction(CCShake::create(0.3f, 10, 4));
    // The wait outlasts all three shakes, so the field is compared at rest.
    player.wait(1.0);
    EXPECT_EQ(field->position(), (Vec2{10, 20}));
}

TEST_F(PlaybackFault, TheResultPanelIsCentredOnce) {
    // The wide window gives a side offset above zero; without one, a panel shifted twice would
    // stand in the same place as one shifted once.
    start({1280, 720});
    ASSERT_GT(MainScene::offwidth, 0);
    BattleCtrl::getIns()->record = recordWith(R"({"huihe": 2})");
    // On the playback, and on a panel that is itself centred (the auto-battle's).
    auto holder = Node::create();
    // The holder already carries the offset, so the panel must add none of its own. On the
    // playback the panel must end at the same x, whichever of the two supplies the shift.
    holder->setPositionX(MainScene::offx(0));
    main->addChild(holder);
    auto onPanel = createccb<UIBattleResult>("UIBattleResult");
    holder->addChild(onPanel);
    EXPECT_FLOAT_EQ(onPanel->toWorld({0, 0}).x, MainScene::offx(0));
    open();
    auto onPlayback = createccb<UIBattleResult>("UIBattleResult");
    playback->addChild(onPlayback, UIBattleMain::kZResult);
    EXPECT_FLOAT_EQ(onPlayback->toWorld({0, 0}).x, MainScene::offx(0));
}

// The picture files a node's direct children show.
std::vector<std::string> pictures(const Node& n) {
    // Sprites without a texture are left out, and pictures deeper than the direct children are not
    // seen.
    std::vector<std::string> out;
    for (const auto& c : n.children())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->frame().texture)
            out.push_back(s->frame().texture->path());
    return out;
}

TEST_F(PlaybackFault, TheResultPanelShowsTheOutcome) {
    // The record offers 345 in all three cases, but only a win shows it; a loss and a draw show 0.
    const struct {
        int result;
        const char* title;
        const char* money;
    } cases[] = {{1, "win_title", "345"}, {2, "lose_title", "0"}, {3, "draw_title", "0"}};
    for (const auto& c : cases) {
        Json::Value record = recordWith(R"({"huihe": 2})");
        record["result"] = c.result;
        // The sum differs from the round 2 in the entries, so the 7 on the panel can only come
        // from this key. The grade picture likewise differs from the S in the base record.
        record["sumhuihe"] = 7;
        record["jingzhu"] = 345;
        record["pingjia"] = "ccbResources/battle/B.png";
        BattleCtrl::getIns()->record = record;
        auto panel = createccb<UIBattleResult>("UIBattleResult");
        main->addChild(panel);
        const auto shown = pictures(*panel);
        // A part of the path is enough, as the full path also holds the folder and the file
        // ending.
        auto has = [&](const std::string& part) {
            return std::any_of(shown.begin(), shown.end(),
                               [&](const std::string& p) { return p.find(part) != std::string::npos; });
        };
        EXPECT_TRUE(has(c.title)) << c.result;
        EXPECT_TRUE(has("battle/B.png")) << c.result;
        EXPECT_EQ(panel->lb_huihe->text(), "7");
        EXPECT_EQ(panel->lb_money->text(), c.money);
        panel->removeFromParent();
    }
}

}  // namespace
