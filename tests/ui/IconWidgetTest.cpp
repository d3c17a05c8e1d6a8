// The item and hero icons and the two label colourings: which frame and picture each kind shows, taps
// that count only inside a shown picture, and the portrait's choice, name and formation mark.
#include <gtest/gtest.h>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "tests/ui/DetailFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Stands in for the screen that receives taps. It has one handler per item type, so a test can see
// which one was called and with what; the lists hold borrowed pointers.
class Screen : public Node {
  public:
    void onEquip(EquipObj* equip) { equips.push_back(equip); }
    void onStack(UseItem* item) { stacks.push_back(item); }
    std::vector<EquipObj*> equips;
    std::vector<UseItem*> stacks;
};

class IconWidgetTest : public DetailTest {
  protected:
    // The position is the icon's centre, which the tap tests below measure from. The parent keeps
    // the icon alive, and the returned pointer is good only while it stays there.
    IconItem* icon(Node& parent, Vec2 at = {200, 200}) {
        auto made = createccb<IconItem>("IconItem");
        made->setPosition(at);
        return parent.addChild(made);
    }
    // Makes a piece whose id and picture follow from its quality: equip(3) registers record 11301
    // with equip_1_3.png, and equip(8) registers 11801 with equip_1_8.png. Picture numbers stop at
    // 8. The record is stored before init() runs, because the save passed to it carries nothing
    // but the id.
    EquipObj& equip(int quality) {
        Json::Value e = json(R"({"name": "弯刀", "type": 1})");
        e["quality"] = quality;
        e["itemSmall"] = "equip_1_" + std::to_string(std::min(quality, 8)) + ".png";
        const int id = 11000 + quality * 100 + 1;
        gd->equipdata[std::to_string(id)] = e;
        Json::Value save;
        save["id"] = id;
        equips_.push_back(std::make_unique<EquipObj>());
        equips_.back()->init(save);
        // The reference survives later calls: the vector may move its unique_ptrs when it grows,
        // but the pieces themselves stay where they are.
        return *equips_.back();
    }
    Screen* screen() { return scene->addChild(makeNode<Screen>()); }
    // Works back from the frame drawn to its quality number by comparing it with the cached
    // goods_quality pictures. An empty string means the icon has no frame, and a question mark
    // means its frame matches none of them.
    static std::string frameOf(const IconItem& i) {
        if (!i.frame()) return "";
        for (int q = 0; q <= 8; ++q) {
            const SpriteFrame* f =
                SpriteFrameCache::shared().find("goods_quality_" + std::to_string(q) + ".png");
            // Both parts are compared: frames cut from one sheet share a texture and differ only
            // by rectangle, while separate images can have equal rectangles.
            if (f && f->rect == i.frame()->frame().rect && f->texture == i.frame()->frame().texture) {
                return std::to_string(q);
            }
        }
        return "?";
    }
    // Owns the pieces for the length of the test, since the icons and the Screen lists refer to
    // them by plain pointer.
    std::vector<std::unique_ptr<EquipObj>> equips_;
};

TEST_F(IconWidgetTest, EachKindShowsItsFrameAndPicture) {
    EquipObj& top = equip(8);
    EquipObj& blue = equip(3);
    entry(gd->gemdata, 40012, R"({"name": "宝石", "itemSmall": "gem_2_1.png", "quality": 8})");
    GemObj gem;
    gem.init(json(R"({"id": 40012, "lv": 1})"));
    entry(gd->baowudata, 2200011, R"({"name": "宝珠", "itemSmall": "treasure_1.png", "quality": 1})");
    BaowuObj treasure;
    treasure.init(json(R"({"id": 2200011})"));
    entry(gd->shizhuangdata, 2100001, R"({"name": "礼服", "itemSmall": "costume_1.png", "quality": 2})");
    ShizhuangObj costume;
    costume.init(json(R"({"id": 2100001})"));
    // The mount's record differs from the others: its picture is under "icon" and it has no
    // quality, yet a frame is still expected.
    entry(gd->zuoqidata, 3000001, R"({"name": "海马", "icon": "mount_1.png"})");
    ZuoqiObj mount;
    mount.init(json(R"({"id": 3000001})"));
    entry(gd->yuansudata, 2300011, R"({"name": "烈焰", "itemSmall": "element_1.png", "quality": 2})");
    YuansuObj element;
    element.init(json(R"({"id": 2300011})"));
    entry(gd->emgsdata, 80009, R"({"name": "套果", "itemSmall": "fruit_80009.png", "quality": 9})");
    EMGuoshiObj fruit;
    fruit.init(80009);

    struct Case {
        const char* kind;
        std::function<void(IconItem&)> fill;
        std::string frame;
        std::string picture;
    };
    // The frame is not always the record's quality. Equipment of quality 8 and fruit of quality 9
    // stop at frame 7, while a gem of quality 8 keeps 8. The treasure has quality 1 but expects 7,
    // and the costume and element have quality 2 but expect 6.
    const Case cases[] = {
        {"quality 8 equipment, capped", [&](IconItem& i) { i.setdata(&top); }, "7",
         "icon/item/equip_1_8.png"},
        {"quality 3 equipment", [&](IconItem& i) { i.setdata(&blue); }, "3", "icon/item/equip_1_3.png"},
        {"gem, not capped", [&](IconItem& i) { i.setdata(&gem); }, "8", "icon/item/gem_2_1.png"},
        {"treasure", [&](IconItem& i) { i.setdata(&treasure); }, "7", "icon/item/treasure_1.png"},
        {"costume", [&](IconItem& i) { i.setdata(&costume); }, "6", "icon/item/costume_1.png"},
        {"mount", [&](IconItem& i) { i.setdata(&mount); }, "6", "icon/item/mount_1.png"},
        {"element", [&](IconItem& i) { i.setdata(&element); }, "6", "icon/item/element_1.png"},
        {"fruit, capped", [&](IconItem& i) { i.setdata(&fruit); }, "7", "icon/item/fruit_80009.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case gets a fresh icon, removed at the end of the loop, so no frame or picture from
        // the case before can make a check pass.
        IconItem* i = icon(*scene);
        c.fill(*i);
        player.frames();
        EXPECT_EQ(frameOf(*i), c.frame);
        ASSERT_NE(i->picture(), nullptr);
        EXPECT_TRUE(i->picture()->hasPicture());
        EXPECT_EQ(i->picture()->frame().texture->path(), c.picture);
        // Both centred on the icon's origin; the selection frame above them.
        EXPECT_EQ(i->picture()->anchor().x, 0.5f);
        EXPECT_EQ(i->picture()->position().x, 0);
        EXPECT_EQ(i->sp_chose->localZOrder(), 1);
        i->removeFromParent();
    }
}

TEST_F(IconWidgetTest, TalentShowsItsPictureWithoutAFrame) {
    // Talent pictures come from icon/talent and not icon/item, so this one is registered before
    // the icon asks for it.
    renderer.addImage("icon/talent/talent_1001.png", 72, 72);
    Tianfu talent;
    talent.icon = "talent_1001.png";
    IconItem* i = icon(*scene);
    i->setdata(&talent);
    player.frames();
    EXPECT_EQ(i->frame(), nullptr);
    EXPECT_TRUE(i->picture()->hasPicture());
    // The icon keeps the talent itself and not just its picture, and hands it back under its own
    // type.
    EXPECT_EQ(shownAs<Tianfu>(i->item()), &talent);
}

TEST_F(IconWidgetTest, StackCountShowsOnlyWhenAsked) {
    entry(gd->itemusedata, 110001, R"({"name": "木制宝箱", "itemSmall": "use_110001.png", "quality": 2})");
    UseItem stack;
    stack.init(110001, 15);
    IconItem* without = icon(*scene);
    without->setdata(&stack, false);
    // The label is not made at all when no count is asked for, so code using countLabel() has to
    // expect null.
    EXPECT_EQ(without->countLabel(), nullptr);
    IconItem* with = icon(*scene, {400, 200});
    with->setdata(&stack, true);
    player.frames();
    ASSERT_NE(with->countLabel(), nullptr);
    EXPECT_EQ(with->countLabel()->text(), "x15");
    // The offset runs from the icon's centre to its lower left. With the anchor at x 0 the label's
    // left edge is fixed there, and a longer count grows to the right.
    EXPECT_EQ(with->countLabel()->position().x, -40);
    EXPECT_EQ(with->countLabel()->position().y, -40);
    EXPECT_EQ(with->countLabel()->anchor().x, 0);
    EXPECT_EQ(frameOf(*with), "2");
}

TEST_F(IconWidgetTest, ATapInsideThePictureHandsOverTheItemAndOutsideDoesNot) {
    Screen* s = screen();
    EquipObj& piece = equip(2);
    IconItem* i = icon(*scene);
    i->setdata(&piece);
    i->addtouch(s, &Screen::onEquip);
    player.frames();
    // 30 up and 30 right of the centre is still inside the picture. The misses that follow are 40
    // to the right and 60 below, so the sideways edge lies between 30 and 40 from the centre.
    player.tapAt({200 + 30, 200 + 30});
    ASSERT_EQ(s->equips.size(), 1u);
    EXPECT_EQ(s->equips[0], &piece);
    // Outside the picture (the frame's rim lies beyond it) nothing happens.
    player.tapAt({200 + 40, 200});
    player.tapAt({200, 200 - 60});
    EXPECT_EQ(s->equips.size(), 1u);
    // A handler of another kind is not called for this item.
    i->addtouch(s, &Screen::onStack);
    // This tap is dead centre, so its position cannot be why nothing is called. The second
    // addtouch() replaced onEquip, and onStack takes a UseItem, which the equipment shown is not.
    player.tapAt({200, 200});
    EXPECT_EQ(s->equips.size(), 1u);
    EXPECT_TRUE(s->stacks.empty());
}

TEST_F(IconWidgetTest, ATapWithoutAHandlerDoesNothingAndStillReachesTheTableBelow) {
    int below = 0;
    auto under = Node::create();
    under->setContentSize({1024, 660});
    under->addTouchListener(false)->onBegan = [&](const Touch&) {
        ++below;
        return true;
    };
    // Added before the icon, so it lies underneath. Its counter can reach one only if the icon
    // lets the touch go on.
    scene->addChild(under);
    IconItem* i = icon(*scene);
    i->setdata(&equip(1));
    player.frames();
    player.tapAt({200, 200});
    EXPECT_EQ(below, 1);
}

TEST_F(IconWidgetTest, AHiddenOrClippedOffIconTakesNoTap) {
    Screen* s = screen();
    EquipObj& piece = equip(2);
    // A hidden one.
    IconItem* hidden = icon(*scene, {200, 200});
    hidden->setdata(&piece);
    hidden->addtouch(s, &Screen::onEquip);
    hidden->setVisible(false);
    // One in a clipped strip whose visible part ends below the icon's picture.
    auto clip = ClipNode::create({400, 100});
    clip->setPosition(500, 100);
    Node* strip = scene->addChild(clip);
    // The clip covers x 500 to 900 and y 100 to 200, which puts this icon's centre at (600, 180).
    // A tap at (600, 210) is 30 above the centre, within the picture but over the clip's top edge;
    // one at (600, 170) is within both.
    IconItem* clipped = icon(*strip, {100, 80});
    clipped->setdata(&piece);
    clipped->addtouch(s, &Screen::onEquip);
    player.frames();
    player.tapAt({200, 200});
    player.tapAt({600, 210});
    EXPECT_TRUE(s->equips.empty());
    // The part of the clipped icon that shows still answers.
    player.tapAt({600, 170});
    EXPECT_EQ(s->equips.size(), 1u);
}

TEST_F(IconWidgetTest, ARulesIconIsDrawnFromItsLowerLeft) {
    entry(gd->equipdata, 11801, R"({"name": "传说弯刀", "itemSmall": "equip_1_8.png", "quality": 8})");
    // Built from the id's data record alone, with no item object. Unlike IconItem, whose parts are
    // centred on its origin, this sprite is placed by its lower left corner.
    auto drawn = createItemIcon(gd->getitemicon(11801));
    scene->addChild(drawn);
    player.frames();
    EXPECT_TRUE(drawn->hasPicture());
    EXPECT_EQ(drawn->anchor().x, 0);
    // The outer sprite is the frame and its one child is the picture. This stops the test before
    // children()[0] is read if there is no child.
    ASSERT_EQ(drawn->children().size(), 1u);
    auto* picture = dynamic_cast<Sprite*>(drawn->children()[0].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->hasPicture());
    EXPECT_EQ(picture->anchor().y, 0);
}

TEST(LabelColours, QualityColoursWithTheNearestOutsideTheRange) {
    struct Case {
        int quality;
        Color3B colour;
    };
    // Qualities 1 to 7 have colours of their own, and anything outside takes the nearer end: 0 and
    // -3 give the black of 1, while 8 and 99 give the orange of 7.
    for (const Case& c : {Case{1, {0, 0, 0}}, Case{2, {0, 255, 0}}, Case{3, {0, 0, 255}},
                          Case{5, {255, 0, 0}}, Case{7, {255, 155, 0}}, Case{0, {0, 0, 0}},
                          Case{-3, {0, 0, 0}}, Case{8, {255, 155, 0}}, Case{99, {255, 155, 0}}}) {
        EXPECT_EQ(getcolorbyqua(c.quality), c.colour) << c.quality;
    }
}

TEST(LabelColours, RatioGradesFollowTheLadderAndTopOutAtTheLastGrade) {
    struct Case {
        PROPERTY kind;
        float value;
        std::string grade;
        Color3B colour;
    };
    // A grade starts exactly at its lower bound: physical attack 1.29 is still E and 1.3 is
    // already D. Attack and defence use different ladders, since a defence ratio of 1.0 is S-
    // while an attack ratio of 1.29 is only E. Values past the end, such as 10 and 25, stay at X.
    const Case cases[] = {
        {PRO_PHYATT, 1.29f, "E", {90, 220, 230}},   {PRO_PHYATT, 1.3f, "D", {100, 215, 145}},
        {PRO_KILATT, 2.0f, "B", {255, 218, 45}},    {PRO_MAGATT, 3.9f, "X", {255, 150, 0}},
        {PRO_PHYDEF, 1.0f, "S-", {240, 15, 30}},    {PRO_PHYDEF, 1.025f, "S", {240, 15, 30}},
        {PRO_MAGDEF, 1.75f, "SSS+", {255, 0, 255}}, {PRO_PHYATT, 0.0f, "E", {90, 220, 230}},
        {PRO_PHYATT, 10.0f, "X", {255, 150, 0}},    {PRO_KILDEF, 25.0f, "X", {255, 150, 0}},
    };
    for (const Case& c : cases) {
        ZhuanhuanGrade g = ratioGrade(c.kind, c.value);
        EXPECT_EQ(g.name, c.grade) << c.kind << " " << c.value;
        EXPECT_EQ(g.color, c.colour) << c.kind << " " << c.value;
    }
    auto label = Label::create("", "Arial", 20);
    // Despite its name the call writes the grade as text as well as setting the colour. The label
    // starts empty, so S- can only have come from here.
    setlabelcolor(PRO_PHYDEF, 1.0f, label.get());
    EXPECT_EQ(label->text(), "S-");
    EXPECT_EQ(label->color(), (Color3B{240, 15, 30}));
}

// ---- Hero portraits

class IconHeroTest : public DetailTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because gd and player are used below. Its scene is then
        // replaced by a MainScene, since choosing a portrait writes to MainScene::getIns().
        DetailTest::SetUp();
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        // Makes heroes 12001 and 12002 with portraits S11001 and S11002. Each record is stored
        // before init() looks for it by id, and gd owns the heroes afterwards.
        for (int i = 0; i < 2; ++i) {
            Json::Value record;
            record["name"] = i == 0 ? "海鸥" : "灯塔";
            record["bigHeadImg"] = "portrait/S1100" + std::to_string(i + 1) + ".png";
            gd->actordata[std::to_string(12001 + i)] = record;
            auto hero = std::make_unique<ActorObj>();
            hero->init(12001 + i);
            gd->actorvec.push_back(std::move(hero));
        }
        // Listening starts before the portrait exists, so a choice made while it is being built or
        // filled would be heard as well.
        told = Notifications::shared().observe("xuanzhongjuese", this, [this](const std::any& payload) {
            // The pointer form of any_cast gives null for another type where the reference form
            // would throw. The payload must be exactly an ActorObj*; a pointer to a derived class
            // is not recognised and would go unheard.
            if (auto* h = std::any_cast<ActorObj*>(&payload)) heard.push_back(*h);
        });
        auto made = createccb<IconHero>("IconHero");
        made->setPosition(300, 300);
        portrait = scene->addChild(made);
        player.frames();
    }
    ActorObj* hero(int i) const { return gd->actorvec[static_cast<std::size_t>(i)].get(); }

    IconHero* portrait = nullptr;
    std::vector<ActorObj*> heard;
    // Declared after heard and so destroyed before it, as the callback writes into that list.
    Observation told;
};

TEST_F(IconHeroTest, ShowingAnotherHeroLeavesOnePortraitAndMeasuresAsTheFrame) {
    portrait->setdata(hero(0));
    portrait->setdata(hero(1));
    player.frames();
    int portraits = 0;
    // Each comparison adds 0 or 1, so this counts the children with the portrait tag. Two would
    // mean that the second setdata() stacked a new picture on the first hero's.
    for (const auto& child : portrait->children()) portraits += child->tag() == IconHero::kPortraitTag;
    EXPECT_EQ(portraits, 1);
    EXPECT_EQ(portrait->portrait()->frame().texture->path(), "icon/portrait/S11002.png");
    // Below zero, so the portrait is drawn behind the parts at the default order.
    EXPECT_EQ(portrait->portrait()->localZOrder(), -1);
    EXPECT_EQ(portrait->lb_name->text(), "灯塔");
    // The size is taken from the selection frame, so it does not depend on how large a hero's
    // picture is.
    EXPECT_EQ(portrait->contentSize().width, portrait->sp_chose->contentSize().width);
    portrait->showname(false);
    EXPECT_FALSE(portrait->lb_name->visible());
}

TEST_F(IconHeroTest, ShowingTheFrameChoosesTheHeroAndHidingItDoesNot) {
    portrait->setdata(hero(1));
    // Neither setdata() nor hiding the frame may count as a choice, so choseactor is still null
    // and nothing has been posted.
    portrait->showchose(false);
    EXPECT_EQ(MainScene::getIns()->choseactor, nullptr);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(portrait->sp_chose->visible());
    // Showing the frame is more than a change of looks: it also sets the main scene's choseactor
    // and posts xuanzhongjuese. Code that only wants the highlight gets both effects too.
    portrait->showchose(true);
    EXPECT_TRUE(portrait->sp_chose->visible());
    EXPECT_EQ(MainScene::getIns()->choseactor, hero(1));
    // Comparing the whole list checks the number of posts as well as the hero: a second post for
    // the same choice would fail.
    EXPECT_EQ(heard, (std::vector<ActorObj*>{hero(1)}));
}

TEST_F(IconHeroTest, TheFormationMarkFollowsTheEditedFormation) {
    auto formation = std::make_unique<DT_zhenxing>();
    formation->init(json(R"({"id": 1, "name": "锋矢阵", "opensort": [0, 1, 2, 3, 4]})"));
    // Taken before the move below. The formation object stays put when its unique_ptr goes into
    // zxvec, so this pointer can still be used to edit it.
    DT_zhenxing* shown = formation.get();
    gd->zxvec.push_back(std::move(formation));
    // Index 0 is the formation just added, which makes it the one being edited and the one the
    // mark is checked against.
    gd->tempzhenxing = 0;
    portrait->setdata(hero(0));
    portrait->showgou(IconHero::kGouFormation);
    // The same mode is asked for twice on purpose. The call sets the mode and does not toggle it,
    // and with the hero not yet in the formation the mark must stay hidden.
    portrait->showgou(IconHero::kGouFormation);
    EXPECT_FALSE(portrait->sp_gou->visible());
    shown->append(hero(0), -1);
    // append() changes only the formation. The portrait is brought up to date by this message, so
    // code that edits a formation has to post it.
    Notifications::shared().post("refreshheroicon");
    EXPECT_TRUE(portrait->sp_gou->visible());
    // Off again: no mark, and the refresh no longer brings it back.
    portrait->showgou(IconHero::kGouNone);
    EXPECT_FALSE(portrait->sp_gou->visible());
    // The hero is still in the formation, so a portrait that went on following it would show the
    // mark again here. Only kGouNone keeps it off.
    Notifications::shared().post("refreshheroicon");
    EXPECT_FALSE(portrait->sp_gou->visible());
}

}  // namespace
