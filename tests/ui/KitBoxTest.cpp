// The message box, confirm-or-run, the skill pop-up and the shared pieces of the screen kit, played by
// touches on the built layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "Classes/UI/Widgets/SkillDetil.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// A node below everything that counts the touches reaching it.
struct Below {
    // The listener captures this while the scene owns the node, so a Below must stay in place for
    // as long as touches are played on that scene. At z -100 the node lies under the boxes and
    // pop-ups, and its 4000 by 4000 size covers the points the tests tap.
    explicit Below(Node& scene) {
        auto node = Node::create();
        node->setContentSize({4000, 4000});
        TouchListener* l = scene.addChild(node, -100)->addTouchListener(false);
        l->onBegan = [this](const Touch&) {
            ++touches;
            return true;
        };
    }
    int touches = 0;
};

class KitBoxTest : public UiTest {
  protected:
    // Boxes share z 9999, so of two open ones the later added lies on top. The scene then holds
    // the box, and the returned pointer carries no ownership.
    MsgBox* open(const Ptr<MsgBox>& box) { return scene->addChild(box, 9999); }
    // Looks at the scene's direct children only; each successful cast adds 1 to the count.
    int boxes() const {
        int n = 0;
        for (const auto& c : scene->children()) n += dynamic_cast<MsgBox*>(c.get()) != nullptr;
        return n;
    }
};

TEST_F(KitBoxTest, OneButtonBoxShowsItsTextsRunsOnceAndCloses) {
    int runs = 0;
    auto box = createccb<MsgBox>("MsgBox");
    box->setdata([&] { ++runs; }, "确定要出航吗", "出航");
    box->settpye(true);
    open(box);
    player.frames();
    EXPECT_TRUE(player.shows("确定要出航吗"));
    EXPECT_EQ(player.text("lb_title"), "出航");
    EXPECT_TRUE(player.visible("nd_one"));
    EXPECT_FALSE(player.visible("nd_two"));

    // The point is taken while the button still exists. Both taps then land on the same spot, and
    // the second shows that a closed box can't run its action again.
    Vec2 button = Player::middle(*player.named("mi_sure"));
    player.tapAt(button);
    player.tapAt(button);  // the box is gone
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(player.shows("确定要出航吗"));
}

// Which action each button of each form of the box runs.
TEST_F(KitBoxTest, EachButtonRunsItsOwnAction) {
    // The form picks the setter and the case's flag picks the one-button or two-button look.
    enum Form { kSure, kSureCancel, kSureOnly2, kCal };
    struct Case {
        Form form;
        bool one;
        const char* press;  // a caption, or the close button's member name
        int sure, cancel;
    } cases[] = {
        {kSureCancel, false, "确定", 1, 0}, {kSureCancel, false, "取消", 0, 1},
        {kSureOnly2, false, "取消", 0, 0},  // the two-argument form has no cancel action
        {kSure, true, "mi_close", 0, 0},    // close runs nothing of setdata
        {kCal, true, "确定", 1, 0},         {kCal, true, "mi_close", 1, 0},
    };
    // Counters and box are new in each pass, so a case sees only its own press. The actions hold
    // the counters by reference, which is sound because the box has closed before the pass ends.
    for (const auto& c : cases) {
        int sure = 0, cancel = 0;
        auto box = createccb<MsgBox>("MsgBox");
        auto sureAction = [&] { ++sure; };
        if (c.form == kSureCancel)
            box->setdata(
                sureAction, [&] { ++cancel; }, "内容", "标题");
        // These two forms make the same call and differ only in the flag given to settpye. With
        // two buttons shown and no cancel action set, pressing cancel has to leave both counters
        // at 0.
        if (c.form == kSure || c.form == kSureOnly2) box->setdata(sureAction, "内容", "标题");
        // Here the close button runs the sure action too, so both rows of this form expect sure to
        // be 1.
        if (c.form == kCal) box->setdatacal(sureAction, "内容", "标题");
        box->settpye(c.one);
        open(box);
        player.frames();
        player.tap(c.press);
        EXPECT_EQ(sure, c.sure) << c.press << " form " << c.form;
        EXPECT_EQ(cancel, c.cancel) << c.press << " form " << c.form;
        EXPECT_EQ(boxes(), 0) << c.press << " form " << c.form;
    }
}

// The {} is an action with nothing to call. The press must skip it and still close the box.
TEST_F(KitBoxTest, EmptyActionOnlyCloses) {
    auto box = createccb<MsgBox>("MsgBox");
    box->setdata({}, "只有一个按钮", "提示");
    box->settpye(true);
    open(box);
    player.frames();
    player.tap("确定");
    EXPECT_EQ(boxes(), 0);
}

// The box takes every touch: one outside its buttons neither closes it nor reaches what lies below.
TEST_F(KitBoxTest, BoxIsModalAndCentredOverADimmedWindow) {
    // The two shapes take different fits: 1024 / 660 is about 1.55, below 1.56, and gives ShowAll,
    // while 2340 / 1080 is about 2.17 and gives FixedHeight.
    const Size windows[] = {{1024, 660}, {2340, 1080}};
    Below below(*scene);
    for (Size w : windows) {
        below.touches = 0;
        window(w);
        Director::shared().setDesignResolution({1024, 660},
                                               w.width / w.height > 1.56f ? Fit::FixedHeight : Fit::ShowAll);
        auto box = createccb<MsgBox>("MsgBox");
        box->setdata({}, "内容", "标题");
        box->settpye(false);
        MsgBox* shown = open(box);
        player.frames();
        Size visible = Director::shared().visibleSize();
        // The offsets 210 and 150 are half of the box's width and height. With a visible size of
        // 1024 by 660 the box stands at 302, 180.
        EXPECT_FLOAT_EQ(shown->positionX(), visible.width / 2 - 210);
        EXPECT_FLOAT_EQ(shown->positionY(), visible.height / 2 - 150);
        // The dimmer covers the window from its lower left corner.
        LayerColor* dimmer = nullptr;
        for (const auto& c : shown->children())
            if (auto* l = dynamic_cast<LayerColor*>(c.get())) dimmer = l;
        ASSERT_NE(dimmer, nullptr);
        // A negative z puts the dimmer behind the box's own texts and buttons.
        EXPECT_EQ(dimmer->localZOrder(), -1);
        EXPECT_EQ(dimmer->opacity(), kit::kDimAlpha);
        // The dimmer is a child of the centred box, so its local position has to cancel the box's
        // offset. Checking the world position proves that it does.
        Vec2 corner = dimmer->toWorld({0, 0});
        EXPECT_FLOAT_EQ(corner.x, 0);
        EXPECT_FLOAT_EQ(corner.y, 0);
        EXPECT_FLOAT_EQ(dimmer->contentSize().width, visible.width);

        player.tapAt({20, 20});
        player.tapAt(shown->toWorld({210, 160}));  // on the text
        EXPECT_EQ(below.touches, 0);
        EXPECT_EQ(boxes(), 1);
        player.tap("取消");
        EXPECT_EQ(boxes(), 0);
        // The same point as the first tap above. Now that it reaches the node below, the earlier
        // count of 0 is known to come from the box and not from a tap that missed.
        player.tapAt({20, 20});
        EXPECT_EQ(below.touches, 1);
    }
}

TEST_F(KitBoxTest, TwoBoxesAreIndependent) {
    auto first = createccb<MsgBox>("MsgBox");
    auto second = createccb<MsgBox>("MsgBox");
    // The null check comes first so that the comparison is about two real labels: each creation
    // builds its own set of members.
    ASSERT_NE(first->lb_tex, nullptr);
    EXPECT_NE(first->lb_tex, second->lb_tex);
    int a = 0, b = 0;
    first->setdata([&] { ++a; }, "第一个", "一");
    second->setdata([&] { ++b; }, "第二个", "二");
    first->settpye(true);
    second->settpye(true);
    open(first);
    open(second);
    player.frames();
    // Both boxes carry this caption, so the tap has to find the one added last.
    player.tap("确定");  // the box on top
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    EXPECT_TRUE(player.shows("第一个"));
    EXPECT_FALSE(player.shows("第二个"));
}

// An action may open the next box before its own box goes.
TEST_F(KitBoxTest, ActionMayOpenAnotherBox) {
    auto box = createccb<MsgBox>("MsgBox");
    box->setdata(
        [&] {
            // This runs inside the first box's button press. The local pointer ends with the
            // action, and from then on the scene keeps the new box alive.
            auto next = createccb<MsgBox>("MsgBox");
            next->setdata({}, "第二步", "提示");
            next->settpye(true);
            open(next);
        },
        "第一步", "提示");
    box->settpye(true);
    open(box);
    player.frames();
    player.tap("确定");
    EXPECT_EQ(boxes(), 1);
    EXPECT_TRUE(player.shows("第二步"));
    EXPECT_FALSE(player.shows("第一步"));
}

// Confirm-or-run asks first while the second confirmation is on, and runs at once when it is off.
TEST_F(KitBoxTest, ConfirmOrRunFollowsTheSecondConfirmation) {
    auto main = MainScene::createScene();
    // The item atlas comes with the campaign's pictures; without it the main scene logs its absence once.
    EXPECT_LE(log::faultCount(), 1);
    // Accepts whichever count was found, 0 or 1, so the test passes with or without the atlas.
    expectedFaults = log::faultCount();
    Director::shared().runWithScene(main);
    // confirmOrRun is given no scene, so the main scene is made the running one and the fixture's
    // scene is pointed at it as well.
    scene = main;
    int runs = 0;
    GameData::getIns()->secondConfirm = false;
    kit::confirmOrRun([&] { ++runs; }, "花费100金币？");
    EXPECT_EQ(runs, 1);
    // lb_tex is a label of the message box, so its absence shows that no box was built.
    EXPECT_EQ(simulate::findByName(main, "lb_tex"), nullptr);

    GameData::getIns()->secondConfirm = true;
    kit::confirmOrRun([&] { ++runs; }, "花费100金币？");
    player.frames();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(player.shows("花费100金币？"));
    // Cancelling leaves the count at 1 and uses up that question; the next call has to ask again
    // before the count can reach 2.
    player.tap("取消");
    EXPECT_EQ(runs, 1);
    kit::confirmOrRun([&] { ++runs; }, "花费100金币？");
    player.frames();
    player.tap("确定");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(player.shows("花费100金币？"));
}

// An exact balance pays and one coin less does not. The last case needs the 64-bit balance:
// 3000000000 cut to 32 bits would turn negative and look too small for the price.
TEST_F(KitBoxTest, PriceLabelIsRedWhenTheBalanceFallsShort) {
    auto label = Label::create("", "Arial", 18);
    struct Case {
        int price;
        long long balance;
        bool pays;
    } cases[] = {{100, 100, true}, {100, 99, false}, {0, 0, true}, {2000000000, 3000000000LL, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(kit::showPrice(label, c.price, c.balance), c.pays);
        EXPECT_EQ(label->text(), std::to_string(c.price));
        EXPECT_EQ(label->color(), c.pays ? colors::kWhite : kit::kRed);
    }
    // Without a label the answer still comes from the numbers, and 5 does not cover 10.
    EXPECT_FALSE(kit::showPrice(nullptr, 10, 5));
}

TEST_F(KitBoxTest, ListSourceFillsCellsAndHearsTaps) {
    std::vector<std::string> names = {"甲", "乙", "丙"};
    int touched = -1;
    // The callbacks read names by reference, so they see the list as it is at the time of each
    // call. Three rows of 50 fill the view's height of 150, which brings the last name into view
    // without scrolling.
    kit::ListSource source(
        {200, 50}, [&] { return static_cast<int>(names.size()); },
        [&](TableViewCell& cell, int i) {
            auto label = Label::create(names[static_cast<std::size_t>(i)], "Arial", 18);
            label->setPosition(100, 25);
            cell.addChild(label);
        },
        [&](TableViewCell& cell) { touched = cell.index(); });
    auto table = TableView::create(&source, {200, 150});
    table->setPosition(100, 100);
    scene->addChild(table);
    table->reloadData();
    player.frames();
    EXPECT_TRUE(player.shows("丙"));
    player.tap("乙");
    EXPECT_EQ(touched, 1);
    // The table learns of the new name only through the reload, which asks for the count again and
    // gets 4.
    names.push_back("丁");
    table->reloadData();
    EXPECT_EQ(table->cellCount(), 4);
}

// The skill pop-up closes on the next touch anywhere, and that touch goes no further.
TEST_F(KitBoxTest, SkillPopupClosesOnAnyTouchAndSwallowsIt) {
    Below below(*scene);
    // The pop-up is handed a pointer, so the record is declared first and lives to the end of the
    // test.
    DT_Skill skill;
    skill.setName("怒涛斩");
    skill.setDes("对前排敌人造成大量伤害");
    auto popup = createccb<SkillDetil>("SkillDetil");
    popup->setdata(&skill);
    scene->addChild(popup);
    player.frames();
    EXPECT_EQ(player.text("lb_name"), "怒涛斩");
    EXPECT_TRUE(player.shows("对前排敌人造成大量伤害"));
    player.tapAt({5, 5});  // far outside its frame
    EXPECT_FALSE(player.shows("怒涛斩"));
    EXPECT_EQ(below.touches, 0);
    // Repeats the tap at the same point to show that only the closing touch was swallowed.
    player.tapAt({5, 5});
    EXPECT_EQ(below.touches, 1);
}

TEST_F(KitBoxTest, ScreenNeverAddedGoesAtTheEndOfTheFrame) {
    std::weak_ptr<void> alive;
    {
        auto box = createccb<MsgBox>("MsgBox");
        // The watch does not keep the box alive. Once the inner scope has dropped its pointer, the
        // check after a frame fails if anything else still holds the box.
        alive = box->watch();
    }
    player.frames();
    EXPECT_TRUE(alive.expired());
}

// A screen of its own layout: a member of another type stays null with one log line, an unknown handler
// and a handler aimed at another target leave their items doing nothing.
class Probe : public CCBLayerBase {
  public:
    // Ties names in the layout file to members, and the member's type decides which node fits.
    // cb_nothing is left out on purpose of the test, so mi_b finds no handler.
    static LayoutTable<Probe> layout() {
        return {{"lb_word", &Probe::lb_word}, {"sp_pic", &Probe::sp_pic}, {"cb_press", &Probe::cb_press}};
    }
    void cb_press(Node*) { ++presses; }
    Label* lb_word = nullptr;
    Sprite* sp_pic = nullptr;  // the layout gives a label here
    int presses = 0;
};

TEST_F(KitBoxTest, WrongMemberTypeStaysNullAndUnknownHandlersDoNothing) {
    // The process id keeps test processes running side by side out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("vorlan-kit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ccb");
    std::filesystem::create_directories(dir / "ui");
    // The resource root moves to this directory below, so the picture used by the three items has
    // to be there too.
    std::filesystem::copy_file(testResources() + "/ui/close.png", dir / "ui" / "close.png",
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, closed at the end of this statement, so the layout is fully on
    // disk before createccb reads it.
    std::ofstream(dir / "ccb" / "Probe.json") << R"({"type": "Layer", "class": "Probe", "children": [
        {"type": "Label", "name": "lb_word", "text": "词", "position": [50, 50]},
        {"type": "Label", "name": "sp_pic", "text": "图", "position": [50, 100]},
        {"type": "Menu", "children": [
          {"type": "MenuItem", "name": "mi_a", "normal": "ui/close.png", "position": [300, 50], "handler": "cb_press"},
          {"type": "MenuItem", "name": "mi_b", "normal": "ui/close.png", "position": [400, 50], "handler": "cb_nothing"},
          {"type": "MenuItem", "name": "mi_c", "normal": "ui/close.png", "position": [500, 50], "handler": "cb_press", "target": "owner"}
        ]}]})";
    files::setResourceRoot(dir.string());
    // Drops layouts kept from earlier loads, so that Probe is read from the new root.
    clearLayoutCache();
    auto probe = createccb<Probe>("Probe");
    // The one line is for sp_pic. The unknown handler and the other target add none to the count.
    expectedFaults = 1;
    EXPECT_EQ(log::faultCount(), 1);
    ASSERT_NE(probe->lb_word, nullptr);
    EXPECT_EQ(probe->sp_pic, nullptr);
    scene->addChild(probe);
    player.frames();
    player.tap("mi_a");
    player.tap("mi_b");
    player.tap("mi_c");
    // Three items were tapped and only mi_a, with a known handler and no other target, counts.
    EXPECT_EQ(probe->presses, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
