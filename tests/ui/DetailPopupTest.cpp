// The item detail pop-up: its frame (the button and its caption, closing on any touch, handing the item
// over) and what it shows for each kind of item, on small tables of each test's own.
#include <gtest/gtest.h>

#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Pets/DT_Pet.h"
#include "tests/ui/DetailFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// A screen that opens pop-ups and is told what their button hands over.
class Opener : public Node {
  public:
    // Both handlers keep what they are given in order of arrival. The gift list holds bare
    // pointers, so a test can check that the very object it showed came back, not an equal copy.
    void onGift(HaoganItem* gift) { gifts.push_back(gift); }
    void onAny(const ShownItem& item) { any.push_back(item); }
    std::vector<HaoganItem*> gifts;
    std::vector<ShownItem> any;
};

// The shown items are members because setdata is given their address and a pop-up may stay on the
// scene until the test ends. DetailTest makes a fresh game data for each test, so two tests may
// define the same id differently.
class DetailPopupTest : public DetailTest {
  protected:
    // The table entry is written before init, which is given only the id and a count. A second
    // call refills the same object, so a pointer from an earlier call sees the new contents.
    HaoganItem& gift() {
        entry(gd->haoganitemdata, 151101,
              R"({"name": "普通的鱼干", "info": "送给伙伴能增加好感。", "itemSmall": "gift_1_1.png",
                  "quality": 2, "gift_type": 1, "haogan_baseValue": 30})");
        gift_.init(151101, 3);
        return gift_;
    }
    // The description is set as a Json value after parsing, so a caller's text needs no JSON
    // escaping.
    UseItem& usable(const std::string& info = "打开可得到一件装备。") {
        Json::Value e = json(R"({"name": "木制宝箱", "itemSmall": "use_110001.png", "quality": 2})");
        e["info"] = info;
        gd->itemusedata["110001"] = e;
        use_.init(110001, 1);
        return use_;
    }
    // The middle of the pop-up's button on the scene.
    static Vec2 button(EquipDetil& detail) {
        // Looked up by name, so it needs a pop-up that holds this node and has been laid out
        // already, as popup() leaves it after running its frames.
        Node* item = simulate::findByName(&detail, "mi_call");
        return Player::middle(*item);
    }
    // The scene owns the screen. The returned pointer is good only while the screen stays on the
    // scene, which matters to the test that removes it.
    Opener* opener() {
        auto made = makeNode<Opener>();
        return scene->addChild(made);
    }

    HaoganItem gift_;
    UseItem use_;
};

// Any caption, whatever its words, shows the button and lifts the lowest row from 10 to 60, so the
// button takes a strip of 50. An empty caption hides both the button and its label and gives that
// strip back to the rows.
TEST_F(DetailPopupTest, CaptionDecidesTheButtonAndWhereTheRowsStart) {
    struct Case {
        std::string caption;
        bool button;
        float lowest;
    };
    for (const Case& c : {Case{"", false, 10}, Case{"使用", true, 60}, Case{"卖出", true, 60}}) {
        SCOPED_TRACE(c.caption);
        EquipDetil* detail = popup([&](EquipDetil& d) { d.setdata(&usable(), c.caption); });
        EXPECT_EQ(detail->nd_menu->visibleOnStage(), c.button);
        EXPECT_EQ(detail->lb_menuname->visibleOnStage(), c.button);
        if (c.button) {
            EXPECT_EQ(detail->lb_menuname->text(), c.caption);
        }
        EXPECT_EQ(lowest(*detail), c.lowest);
        // The panel is 257 wide and as high as the rows: the name row's gap above the name.
        const Row name = row(*detail, "木制宝箱");
        // The height follows the topmost row instead of being fixed: the name's height plus 38. A
        // name at 146, as in the plain equipment test, gives a panel of 184.
        EXPECT_EQ(detail->s9_back->contentSize().width, 257);
        EXPECT_EQ(detail->s9_back->contentSize().height, name.at.y + 38);
        // popup() adds another pop-up on each call, so the old one is taken off before the next
        // case; otherwise two would lie at the same place.
        detail->removeFromParent();
        player.frames();
    }
}

TEST_F(DetailPopupTest, ButtonHandsTheItemToTheHandlerThenCloses) {
    Opener* screen = opener();
    HaoganItem& shown = gift();
    EquipDetil* detail = popup([&](EquipDetil& d) {
        d.setdata(&shown, "选择");
        d.addtouch(screen, &Opener::onGift);
    });
    // The watch can still be asked after the pop-up is destroyed, while detail itself must not be
    // touched after the tap that closes it.
    auto alive = detail->watch();
    player.tapAt(button(*detail));
    ASSERT_EQ(screen->gifts.size(), 1u);
    EXPECT_EQ(screen->gifts[0], &shown);
    EXPECT_TRUE(alive.expired());
    player.frames();
    EXPECT_FALSE(player.shows("普通的鱼干"));
}

// The handler's parameter type decides what it receives: a ShownItem can carry different kinds of
// item, and shownAs answers the pointer for the right kind and null for another.
TEST_F(DetailPopupTest, AGenericHandlerGetsWhateverIsShown) {
    Opener* screen = opener();
    HaoganItem& shown = gift();
    EquipDetil* detail = popup([&](EquipDetil& d) {
        d.setdata(&shown, "选择");
        d.addtouch(screen, &Opener::onAny);
    });
    player.tapAt(button(*detail));
    ASSERT_EQ(screen->any.size(), 1u);
    EXPECT_EQ(shownAs<HaoganItem>(screen->any[0]), &shown);
    EXPECT_EQ(shownAs<UseItem>(screen->any[0]), nullptr);
}

// A tap on the button with no handler is taken by the button and leaves the pop-up open. The
// second tap at x 900 is far right of the panel, which starts at x 300 and is 257 wide, so it
// counts as a touch elsewhere.
TEST_F(DetailPopupTest, ButtonWithoutHandlerDoesNothingAndTheNextTouchCloses) {
    EquipDetil* detail = popup([&](EquipDetil& d) { d.setdata(&gift(), "选择"); });
    auto alive = detail->watch();
    player.tapAt(button(*detail));
    EXPECT_FALSE(alive.expired());
    EXPECT_TRUE(player.shows("普通的鱼干"));
    player.tapAt({900, 600});
    EXPECT_TRUE(alive.expired());
}

// The counting node covers the area under the pop-up, which stands above it at order 999. Exactly
// one count shows that closing neither swallows the touch nor delivers it twice.
TEST_F(DetailPopupTest, ATouchAnywhereClosesItAndStillReachesTheWidgetBelow) {
    int below = 0;
    auto under = Node::create();
    under->setContentSize({1024, 660});
    TouchListener* listener = under->addTouchListener(false);
    listener->onBegan = [&](const Touch&) {
        ++below;
        return true;
    };
    scene->addChild(under);
    EquipDetil* detail = popup([&](EquipDetil& d) { d.setdata(&usable(), "使用"); });
    // On the panel itself, away from the button.
    auto alive = detail->watch();
    // The point is in the pop-up's own coordinates: about the middle of its 257 width, and at 120
    // well above the button strip, which ends below the first row at 60.
    player.tapAt(detail->toWorld({128, 120}));
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(below, 1);
}

// A handler whose screen is gone differs from no handler at all: the button still closes the
// pop-up, it just calls nobody. The lists of the screen cannot be checked here, because the screen
// went with its removal from the scene.
TEST_F(DetailPopupTest, HandlerOfAScreenThatIsGoneIsNotCalled) {
    Opener* screen = opener();
    EquipDetil* detail = popup([&](EquipDetil& d) {
        d.setdata(&gift(), "选择");
        d.addtouch(screen, &Opener::onGift);
    });
    screen->removeFromParent();
    player.frames();
    auto alive = detail->watch();
    player.tapAt(button(*detail));
    EXPECT_TRUE(alive.expired());
}

// ---- Equipment

class DetailEquipTest : public DetailTest {
  protected:
    // The entry is built to tell base from growth: physical attack has both (100 and 10 a level),
    // critical attack has a base but no growth, and magic attack has growth but no base. The save
    // is always level 5, with gilding set apart and extra save keys given as JSON text.
    EquipObj& equip(int gilding, const std::string& extra = "") {
        entry(gd->equipdata, 11101,
              R"({"name": "粗布弯刀", "itemSmall": "equip_1_1.png", "quality": 1, "type": 1, "lvLimit": 10,
                  "basePhyAtt": 100, "phyAttPL": 10, "baseKilAtt": 40, "kilAttPL": 0, "magAttPL": 7,
                  "maxNumPotentiality": 3})");
        Json::Value save = json(R"({"id": 11101, "lv": 5})");
        save["dujinlv"] = gilding;
        if (!extra.empty()) {
            Json::Value more = json(extra);
            // Extra keys are copied last, so one that repeats id, lv or dujinlv would replace the
            // value set above.
            for (const auto& key : more.getMemberNames()) save[key] = more[key];
        }
        item_.init(save);
        return item_;
    }
    EquipObj item_;
};

TEST_F(DetailEquipTest, PlainPieceShowsBaseRequirementTypeAndName) {
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&equip(0), ""); });
    EXPECT_EQ(lowest(*d), 10);
    for (const char* absent : {"[镀金]", "[宝石]"}) EXPECT_FALSE(has(*d, absent)) << absent;
    // The potentials header also carries its count, as in "[潜能]   2/3", so an exact match through
    // has() would miss it and each row's text is searched instead.
    for (const Row& r : rows(*d)) EXPECT_EQ(r.text.find("[潜能]"), std::string::npos);
    // The lowest stat: its base at 150, its growth (level 5 x 10) in green at 230.
    EXPECT_EQ(line(*d, 10), (std::vector<std::string>{"物理攻击", "100", "+50"}));
    // Growth of 0 gives no third part: the row ends after the base, where physical attack goes on
    // with "+50".
    EXPECT_EQ(line(*d, 30), (std::vector<std::string>{"必杀攻击", "40"}));
    // A stat whose base is 0 has no row, whatever its growth.
    EXPECT_FALSE(has(*d, "魔法攻击"));
    EXPECT_EQ(row(*d, "[本体]").at.y, 50);
    EXPECT_EQ(line(*d, 88), (std::vector<std::string>{"需求", "等级10级"}));
    EXPECT_EQ(line(*d, 108), (std::vector<std::string>{"类型", "武器"}));
    const Row name = row(*d, "粗布弯刀");
    EXPECT_EQ(name.at.y, 146);
    EXPECT_EQ(name.size, 23);
    EXPECT_EQ(row(*d, "+5").color, EquipDetil::kGreen);
    EXPECT_EQ(d->s9_back->contentSize().height, 184);
}

// At most ten stars are drawn, and each gilding level past ten tints one of them orange: 7 gives
// seven plain stars, 13 gives ten with three tinted, 20 gives ten all tinted.
TEST_F(DetailEquipTest, GildingShowsStarsTintedPastTenAndTheBaseValues) {
    struct Case {
        int gilding;
        std::size_t stars;
        int tinted;
    };
    for (const Case& c : {Case{7, 7, 0}, Case{13, 10, 3}, Case{20, 10, 10}}) {
        SCOPED_TRACE(c.gilding);
        EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&equip(c.gilding), ""); });
        // stars() picks sprites by a width under 30, not by frame name, so any other small picture
        // placed directly in the pop-up would be counted too. Their order is that of the children,
        // which makes front the leftmost and back the rightmost below.
        const auto shown = stars(*d);
        ASSERT_EQ(shown.size(), c.stars);
        int tinted = 0;
        for (Sprite* s : shown) {
            if (s->color() == EquipDetil::kOrange) ++tinted;
            // The rows start at 10, two gilded stats take 20 each, and the stars stand 20 higher,
            // at 70, with the header at 90.
            EXPECT_EQ(s->positionY(), 10 + 40 + 20);
        }
        EXPECT_EQ(tinted, c.tinted);
        EXPECT_EQ(shown.front()->positionX(), 24);
        // Stars stand 23 apart from x 24: the seventh is at 162 and the tenth at 231, still inside
        // the 257 wide panel.
        EXPECT_EQ(shown.back()->positionX(), 24 + 23 * static_cast<float>(c.stars - 1));
        // The gilded rows repeat the base values, without a bonus part.
        EXPECT_EQ(line(*d, 10), (std::vector<std::string>{"物理攻击", "100"}));
        EXPECT_EQ(line(*d, 30), (std::vector<std::string>{"必杀攻击", "40"}));
        EXPECT_EQ(row(*d, "[镀金]").at.y, 90);
        d->removeFromParent();
        player.frames();
    }
}

// The caption is not empty, so the stack starts at 60. The saved gem is level 2, and each of its
// values is the per-level amount times the level plus the base value: 10 x 2 + 5 = 25 and 20 x 2 +
// 5 = 45.
TEST_F(DetailEquipTest, PotentialsAndGemStackBelowInTheirColours) {
    entry(gd->gemdata, 40011,
          R"({"name": "海蓝宝石·武器", "itemSmall": "gem_1_1.png", "quality": 2, "targetType": 1,
                                  "baseValue": 5, "pro": [[6, 10], [1, 20]]})");
    EquipDetil* d = popup([&](EquipDetil& p) {
        // prokey and provaule are read in step, so 6 goes with 30 and 9 with 12. The save key must
        // be spelled just like this.
        p.setdata(&equip(0, R"({"prokey": [6, 9], "provaule": [30, 12], "gem": {"id": 40011, "lv": 2}})"),
                  "装备");
    });
    // From the bottom: the gem's values first to last, its name, its header; then the potentials last to
    // first.
    EXPECT_EQ(line(*d, 60), (std::vector<std::string>{"物理攻击", "25"}));
    EXPECT_EQ(line(*d, 80), (std::vector<std::string>{"生命", "45"}));
    EXPECT_EQ(row(*d, "海蓝宝石·武器").color, EquipDetil::kAmber);
    EXPECT_EQ(row(*d, "[宝石]").at.y, 120);
    EXPECT_EQ(line(*d, 158), (std::vector<std::string>{"物理防御", "12"}));
    EXPECT_EQ(row(*d, "物理防御").color, EquipDetil::kMagenta);
    EXPECT_EQ(line(*d, 178), (std::vector<std::string>{"物理攻击", "30"}));
    // Two potentials are saved and the definition allows 3 (maxNumPotentiality), hence 2/3.
    EXPECT_EQ(row(*d, "[潜能]   2/3").at.y, 198);
}

// ---- Gems, treasures, ornaments, elements

TEST_F(DetailPopupTest, GemShowsItsLevelInItsOwnRowNotOnTheName) {
    entry(gd->gemdata, 40011,
          R"({"name": "海蓝宝石·武器", "itemSmall": "gem_1_1.png", "quality": 2, "targetType": 1,
                                  "baseValue": 5, "upgradeID": 1, "pro": [[6, 10]]})");
    // The experience list is chosen by the entry's upgradeID, and the level picks the place
    // counted from 1: level 3 shows the third number, 300.
    gd->expdata["1"] = json("[100, 200, 300, 400]");
    GemObj gem;
    gem.init(json(R"({"id": 40011, "lv": 3})"));
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&gem, ""); });
    EXPECT_EQ(line(*d, 10), (std::vector<std::string>{"可装备在[武器]上"}));
    EXPECT_EQ(line(*d, 50), (std::vector<std::string>{"物理攻击", "35"}));
    EXPECT_EQ(line(*d, 80), (std::vector<std::string>{"升级经验:", "300"}));
    EXPECT_EQ(line(*d, 110), (std::vector<std::string>{"等级:", "3"}));
    const Row name = row(*d, "海蓝宝石·武器");
    EXPECT_EQ(name.at.y, 160);
    // A single label at this height proves that no level part stands beside the name.
    EXPECT_EQ(line(*d, 160).size(), 1u);
    EXPECT_EQ(name.color, EquipDetil::kSaffron);
}

TEST_F(DetailPopupTest, TreasurePotentialAtItsCapIsFullAndTheGridPairsUp) {
    gd->bwqndata = json(R"({"6": 10, "9": 10, "1": 100, "7": 10, "10": 10})");
    entry(gd->baowudata, 2200011,
          R"({"name": "古旧的水之宝珠", "itemSmall": "treasure_1.png", "quality": 4, "type": 1, "lvLimit": 0,
              "baseLife": 400, "basePhyAtt": 10, "basePhyDef": 8, "baseKilAtt": 6, "baseKilDef": 5,
              "baseMagAtt": 4, "baseMagDef": 3})");
    BaowuObj treasure;
    treasure.init(json(R"({"id": 2200011, "lv": 0, "prokey": [1, 6, 7, 9, 10], "prolv": [1, 2, 3, 4, 22]})"));
    // The heights below count five potential rows of 20 each, so a potential dropped on reading
    // would shift every later check.
    ASSERT_EQ(treasure.provec.size(), 5u);
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&treasure, ""); });
    // Position 4 (cap 22) stands lowest; at its cap it is rust and full.
    const std::vector<std::string> capped = line(*d, 48);
    ASSERT_EQ(capped.size(), 3u);
    EXPECT_EQ(capped[0], "必防");
    EXPECT_EQ(capped[2], "满");
    // The text 必防 appears twice, here and in the grid, and row() answers the first child that
    // matches. The check therefore relies on the potential's label being added before the grid's.
    EXPECT_EQ(row(*d, "必防").color, EquipDetil::kRust);
    EXPECT_EQ(line(*d, 68).back(), "4");
    // The grid from the bottom: 魔防 alone at the left, then each later pair right with the next left.
    const float grid = 10 + 38 + 5 * 20 + 38;
    // Seven base values fill rows of two, so one is left over and stands alone in the lowest row.
    // All seven differ, so a swapped pair would show.
    EXPECT_EQ(line(*d, grid), (std::vector<std::string>{"魔防", "3"}));
    EXPECT_EQ(line(*d, grid + 20), (std::vector<std::string>{"必防", "5", "魔攻", "4"}));
    EXPECT_EQ(line(*d, grid + 40), (std::vector<std::string>{"物防", "8", "必攻", "6"}));
    EXPECT_EQ(line(*d, grid + 60), (std::vector<std::string>{"生命", "400", "物攻", "10"}));
}

// Level 21 is one short of the cap of 22 for the last position, so the row shows the number itself
// in yellow, not 满, and the name keeps magenta instead of rust.
TEST_F(DetailPopupTest, TreasurePotentialOneBelowItsCapIsMagentaWithItsLevel) {
    gd->bwqndata = json(R"({"10": 10})");
    entry(gd->baowudata, 2200011,
          R"({"name": "宝珠", "itemSmall": "treasure_1.png", "quality": 4, "type": 1})");
    BaowuObj treasure;
    treasure.init(json(R"({"id": 2200011, "prokey": [1, 1, 1, 1, 10], "prolv": [1, 1, 1, 1, 21]})"));
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&treasure, ""); });
    const Row level = row(*d, "21");
    EXPECT_EQ(level.at.y, 48);
    EXPECT_EQ(level.color, EquipDetil::kYellow);
    // This check also guards the loop after it, which would pass without testing anything if no
    // such row stood at 48. The loop goes by height as well as text, so a label of the same name
    // elsewhere is not mistaken for it.
    EXPECT_EQ(line(*d, 48).front(), "必防");
    for (const Row& r : rows(*d)) {
        if (r.at.y == 48 && r.text == "必防") {
            EXPECT_EQ(r.color, EquipDetil::kMagenta);
        }
    }
}

TEST_F(DetailPopupTest, OrnamentRowShowsTheDefinitionValueAndTheDifference) {
    entry(gd->zhuangshidata, 11,
          R"({"name": "潮声之刃", "icon": "ornament_1.png", "quality": 3, "position": 1, "numberlimit": 10,
              "property": [[6, 100]]})");
    ZhuangshiObj ornament;
    ornament.init(json(R"({"id": 11, "prokey": [], "prolv": []})"));
    ASSERT_NE(ornament.base, nullptr);
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&ornament, ""); });
    // The bonus is worked out from the ornament itself: its full value less the 100 of the
    // definition. The test thus fixes how the row splits the value, not how large the bonus is.
    const int extra = ornament.getvaule(PRO_PHYATT) - 100;
    EXPECT_EQ(line(*d, 48), (std::vector<std::string>{"物理攻击", "100", "+" + std::to_string(extra)}));
    EXPECT_EQ(row(*d, "+" + std::to_string(extra)).color, EquipDetil::kGreen);
    EXPECT_EQ(line(*d, 88), (std::vector<std::string>{"[品质]", "3星"}));
    EXPECT_EQ(row(*d, "3星").color, ItemBase::getqualitycolor(3));
    EXPECT_EQ(line(*d, 108), (std::vector<std::string>{"[类型]", "物攻装饰"}));
    EXPECT_EQ(row(*d, "潮声之刃").size, 20);
}

TEST_F(DetailPopupTest, ElementShowsValuesTypeAndLevel) {
    entry(gd->yuansudata, 2300011,
          R"({"name": "微光烈焰", "itemSmall": "element_1.png", "quality": 2, "type": 1, "pro": [[6, 30]]})");
    YuansuObj element;
    element.init(json(R"({"id": 2300011, "lv": 4})"));
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&element, ""); });
    // The value is 30 x (4 + 1) = 150: the definition's amount once, and once more for each of the
    // four levels.
    EXPECT_EQ(line(*d, 10), (std::vector<std::string>{"物攻", "150"}));
    EXPECT_EQ(line(*d, 68), (std::vector<std::string>{"类型", "攻击型"}));
    EXPECT_EQ(line(*d, 106), (std::vector<std::string>{"等级", "+4"}));
    EXPECT_EQ(row(*d, "微光烈焰").at.y, 144);
}

// ---- Costumes, fruits, gifts, talents, pet skills

TEST_F(DetailPopupTest, CostumeNamesItsLeaderAndShowsItsLevelValues) {
    struct Case {
        int hero;
        std::string need;
    };
    // The last hero id has no leader's name to show. The requirement row still has its two labels,
    // the second one empty.
    for (const Case& c : {Case{11004, "剑士"}, Case{11001, "召唤师"}, Case{19999, ""}}) {
        SCOPED_TRACE(c.hero);
        // Definitions are kept once read, so each case has its own id.
        const int id = 2100000 + c.hero % 100;
        Json::Value e = json(R"({"name": "礼服", "itemSmall": "costume_4.png"})");
        e["Dresshero"] = c.hero;
        gd->shizhuangdata[std::to_string(id)] = e;
        ShizhuangObj costume;
        Json::Value save;
        save["id"] = id;
        costume.init(save);
        EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&costume, ""); });
        // The height is read from the requirement label itself, so this check holds even if the
        // blocks below it grow.
        const std::vector<std::string> need = line(*d, row(*d, "需求").at.y);
        EXPECT_EQ(need.size(), 2u);
        EXPECT_EQ(need.back(), c.need);
        // Neither the entry nor the save gives any stat or level, so these numbers are what a
        // costume yields by itself. In each block the odd value stands alone in the lowest row and
        // the others pair up above it.
        EXPECT_EQ(line(*d, 10), (std::vector<std::string>{"生命", "5000"}));
        EXPECT_EQ(line(*d, 30), (std::vector<std::string>{"魔攻", "500", "魔防", "500"}));
        EXPECT_EQ(line(*d, 134), (std::vector<std::string>{"魔攻", "0.050", "魔防", "0.050"}));
        EXPECT_EQ(line(*d, 238), (std::vector<std::string>{"智力", "2.5"}));
        EXPECT_EQ(line(*d, 258), (std::vector<std::string>{"敏捷", "2.5", "力量", "2.5"}));
        d->removeFromParent();
        player.frames();
    }
}

// The name's height shows how many lines of 20 were kept for the text: 30 bytes put it at 50, 75
// at 70 and 76 at 90, so one byte more can cost a whole line. The size counts bytes, and a Chinese
// character takes three in UTF-8.
TEST_F(DetailPopupTest, FruitReservesLinesByTheLengthOfItsText) {
    struct Case {
        std::size_t bytes;
        int lines;
    };
    for (const Case& c : {Case{75, 2}, Case{76, 3}, Case{30, 1}}) {
        SCOPED_TRACE(c.bytes);
        // A separate id for each length keeps a definition read in one case from being used again
        // in the next.
        const int id = 80000 + static_cast<int>(c.bytes);
        Json::Value e = json(R"({"name": "火药果", "itemSmall": "fruit_80001.png", "quality": 3})");
        e["info"] = std::string(c.bytes, 'a');
        gd->emgsdata[std::to_string(id)] = e;
        EMGuoshiObj fruit;
        fruit.init(id);
        EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&fruit, ""); });
        // The text must come back unchanged, or the line counts would be checked against another
        // length.
        ASSERT_EQ(fruit.getdes().size(), c.bytes);
        EXPECT_EQ(row(*d, "火药果").at.y, 10 + 20 + c.lines * 20);
        EXPECT_EQ(row(*d, "火药果").size, 18);
        EXPECT_FALSE(d->lb_menuname->visibleOnStage());
        d->removeFromParent();
        player.frames();
    }
}

// The first bonus opens at level 3 and the second at level 5, each worth 100 a level. A closed one
// is gray and shows the value it will have on opening: at level 4 the second reads 500, not 400.
TEST_F(DetailPopupTest, TalentOpensItsBonusesAndTextsByLevel) {
    auto talentAt = [](int level) {
        Tianfu t;
        t.init(Json::Value(Json::objectValue));
        t.name = "铁壁";
        t.aomi = {PRO_PHYATT, PRO_PHYDEF};
        t.des7 = "七级之力";
        t.des8 = "八级之力";
        t.len = 1;
        t.setLv(level);
        return t;
    };
    // Each talent is a named local that outlives its pop-up, since setdata is handed its address.
    Tianfu four = talentAt(4);
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&four, ""); });
    EXPECT_EQ(row(*d, "七级之力(7级开启)").color, EquipDetil::kGray);
    EXPECT_EQ(row(*d, "物防500(5级开启)").color, EquipDetil::kGray);
    EXPECT_EQ(row(*d, "物攻400").color, EquipDetil::kOrange);
    EXPECT_EQ(row(*d, "4级").color, EquipDetil::kGreen);
    d->removeFromParent();
    player.frames();

    Tianfu two = talentAt(2);
    d = popup([&](EquipDetil& p) { p.setdata(&two, ""); });
    EXPECT_EQ(row(*d, "物攻300(3级开启)").color, EquipDetil::kGray);
    d->removeFromParent();
    player.frames();

    // At level 8 everything is open, so the opening notes are gone, and both bonuses follow the
    // level at 800 although they opened at different ones.
    Tianfu eight = talentAt(8);
    d = popup([&](EquipDetil& p) { p.setdata(&eight, ""); });
    EXPECT_EQ(row(*d, "八级之力").color, EquipDetil::kOrange);
    EXPECT_EQ(row(*d, "物防800").color, EquipDetil::kOrange);
    EXPECT_EQ(row(*d, "物攻800").color, EquipDetil::kOrange);
}

// The level changes only the number in the name: the value stays 50 at levels 1 and 5. With or
// without the third argument, there is no button and the rows keep the same heights.
TEST_F(DetailPopupTest, PetSkillsHaveNoButtonAndTheirValuesIgnoreTheLevel) {
    DT_PetSkill skill;
    skill.init(json(R"({"name": "硬壳", "description": "受到的伤害降低。", "pro": [[9, 50]]})"));
    for (int level : {1, 5}) {
        EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&skill, level, true); });
        EXPECT_FALSE(d->nd_menu->visibleOnStage());
        EXPECT_EQ(line(*d, 10), (std::vector<std::string>{"物理防御", "50"}));
        EXPECT_EQ(row(*d, "硬壳[Lv." + std::to_string(level) + "]").at.y, 30);
        d->removeFromParent();
        player.frames();
    }
    EquipDetil* d = popup([&](EquipDetil& p) { p.setdata(&skill, 3); });
    EXPECT_FALSE(d->nd_menu->visibleOnStage());
    EXPECT_EQ(lowest(*d), 10);
    EXPECT_EQ(row(*d, "硬壳[Lv.3]").at.y, 30);
}

}  // namespace
