// Every item of the sample campaign, of every kind, shows its icon and its detail pop-up, and the pop-up's
// rows sit inside its panel without running into each other at each window size the game supports.
#include <gtest/gtest.h>

#include <atomic>

#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/Data/Pets/DT_Pet.h"
#include "Classes/UI/Shell/MainScene.h"
#include "tests/ui/DetailFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Loads the game tables, gives the player one of each listed item, then opens a pop-up per item
// and window size. checkRows measures the labels in the panel's own units, while checkDrawn
// measures the last rendered frame in window pixels. The pop-ups read the live item objects, so
// the equipment must be raised to its fullest state before it is swept.
class DetailSweepTest : public DetailTest {
  protected:
    void SetUp() override {
        DetailTest::SetUp();
        std::atomic<int> counter{0};
        gd->loaddata(counter);
        // A fatal failure in SetUp makes gtest skip the test body, so the sweep never runs on a
        // partly loaded set of tables.
        ASSERT_EQ(counter.load(), GameData::kTableCount);
    }
    void TearDown() override {
        // The screen fit is static state of MainScene and would outlive this test. Without the
        // reset, a later test would start with the 2340 x 1080 fit that the sweep ends on.
        MainScene::fitscreen({1024, 660});
        DetailTest::TearDown();
    }

    static std::vector<int> ids(const Json::Value& table) {
        std::vector<int> out;
        // The tables are JSON objects keyed by the id as text, so "1003" becomes 1003. The ids
        // come in the text order of the keys, not in numeric order.
        for (const auto& key : table.getMemberNames()) out.push_back(std::atoi(key.c_str()));
        return out;
    }
    // Gives one of every item of a table to the player.
    void gainAll(const Json::Value& table) {
        for (int id : ids(table)) gd->gainitem(id, 1);
    }

    // The panel and the label rectangles of a pop-up, in its own units.
    static void checkRows(EquipDetil& d, const std::string& what) {
        const Size panel = d.s9_back->contentSize();
        EXPECT_EQ(panel.width, 257) << what;
        EXPECT_LT(panel.height, 620) << what << ": taller than the screen";
        std::vector<Rect> boxes;
        for (const auto& child : d.children()) {
            auto* label = dynamic_cast<Label*>(child.get());
            // Only direct children of the pop-up are looked at. Empty or hidden labels draw
            // nothing, so their rectangles may lie over other rows.
            if (!label || label->text().empty() || !label->visibleOnStage()) continue;
            // The ink of a line is about as high as the font's size (the line box is higher, and rows of
            // 18-unit text are packed 20 apart); a wrapped text counts by its lines, from its bottom.
            Rect box = label->boundingBox();
            // Only the height changes and the origin stays, so three lines of 18-unit text count
            // as 54 units up from the box's bottom. The minimum of one keeps a label that reports
            // no lines from shrinking to nothing.
            box.size.height =
                static_cast<float>(std::max<std::size_t>(1, label->lines().size())) * label->fontSize();
            EXPECT_GE(box.minX(), 0) << what << ": " << label->text();
            EXPECT_LE(box.maxX(), panel.width) << what << ": " << label->text();
            EXPECT_GE(box.minY(), 0) << what << ": " << label->text();
            EXPECT_LE(box.maxY(), panel.height) << what << ": " << label->text();
            for (const Rect& other : boxes) {
                // Two boxes are apart if they clear each other on either axis. Sideways they may
                // touch but not overlap; vertically one unit of overlap passes: a top at 119
                // clears a row starting at 118, a top at 120 does not.
                const bool apart = box.maxX() <= other.minX() || other.maxX() <= box.minX() ||
                                   box.maxY() <= other.minY() + 1 || other.maxY() <= box.minY() + 1;
                EXPECT_TRUE(apart) << what << ": \"" << label->text() << "\" runs into another row";
            }
            // Added only after the comparison, so a label is never tested against itself and each
            // pair is tested once.
            boxes.push_back(box);
        }
    }

    // On the window, in pixels: the panel lies inside the window and every text inside the panel.
    void checkDrawn(Size window, const std::string& what) {
        const std::string panel = "widgets/detail_panel.png";
        std::vector<HeadlessRenderer::Drawn> parts;
        for (const auto& drawn : renderer.lastFrame()) {
            if (drawn.what.size() >= panel.size() && drawn.what.ends_with(panel)) parts.push_back(drawn);
        }
        // With no part found, left would stay at 1e9 and right at -1e9, and the window checks
        // below would pass without having measured anything.
        ASSERT_FALSE(parts.empty()) << what;
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const auto& part : parts) {
            // The panel may be drawn in several pieces, so its extent is the union of them. Pixel
            // y grows downwards here: top is the smallest y, the reverse of the pop-up's own
            // units.
            left = std::min(left, part.target.x);
            right = std::max(right, part.target.x + part.target.w);
            top = std::min(top, part.target.y);
            bottom = std::max(bottom, part.target.y + part.target.h);
        }
        EXPECT_GE(left, 0) << what;
        EXPECT_LE(right, window.width) << what;
        EXPECT_GE(top, 0) << what;
        EXPECT_LE(bottom, window.height) << what;
        constexpr float kSlack = 1;
        for (const auto& drawn : renderer.lastFrame()) {
            // This takes in any text of the frame, not just the pop-up's, so nothing else on the
            // stage may draw text outside the panel's width.
            if (drawn.what.rfind("text:", 0) != 0) continue;
            EXPECT_GE(drawn.target.x, left - kSlack) << what << " " << drawn.what;
            EXPECT_LE(drawn.target.x + drawn.target.w, right + kSlack) << what << " " << drawn.what;
        }
    }

    // Shows the pop-up for one item at each window size, then its icon.
    template <class Item>
    void sweep(Item* item, const std::string& what) {
        for (Size window : {Size{1024, 660}, Size{1024, 768}, Size{1280, 720}, Size{2340, 1080}}) {
            // The loop variable hides the fixture's window method, hence the explicit this.
            this->window(window);
            // Must come before the pop-up is made, because offx(380) is worked out from the
            // current fit.
            MainScene::fitscreen(window);
            EquipDetil* d =
                popup([&](EquipDetil& p) { p.setdata(item, "装备"); }, {MainScene::offx(380), 20});
            checkRows(*d, what);
            checkDrawn(window, what);
            // The old pop-up has to be gone before the next size is tried, or its panel and texts
            // could be drawn along with the new one's. d is not used after this.
            d->removeFromParent();
            player.frames();
        }
        // Counts calls, not window sizes: one item shown at four sizes adds 1.
        ++shown;
    }
    template <class Item>
    void iconOf(Item* item, const std::string& what) {
        auto i = createccb<IconItem>("IconItem");
        i->setdata(item);
        // A picture is required, whereas an icon without a frame is accepted; a frame that exists
        // must have its picture.
        EXPECT_TRUE(i->picture() && i->picture()->hasPicture()) << what;
        EXPECT_TRUE(!i->frame() || i->frame()->hasPicture()) << what;
    }

    int shown = 0;
};

TEST_F(DetailSweepTest, EveryItemOfTheCampaignShowsItsIconAndPopup) {
    for (const Json::Value* table :
         {&gd->equipdata, &gd->gemdata, &gd->baowudata, &gd->yuansudata, &gd->shizhuangdata, &gd->emgsdata,
          &gd->itemusedata, &gd->haoganitemdata, &gd->zhuangshidata, &gd->zuoqidata}) {
        gainAll(*table);
    }
    // The fullest equipment: gilded to the top, strengthened, with potentials and a gem of its slot.
    for (auto& equip : gd->equipvec) {
        equip->setDujinLv(EquipObj::kDujinMax);
        equip->setLv(99);
        for (auto& gem : gd->gemvec) {
            // The first gem of the same type is taken and the search stops there. Equipment with
            // no matching gem is still shown, just without one.
            if (gem && gem->gettype() == equip->gettype() && !equip->getgem()) {
                equip->apendgem(gem.get());
                break;
            }
        }
    }
    for (auto& e : gd->equipvec) {
        sweep(e.get(), e->getname());
        iconOf(e.get(), e->getname());
    }
    for (auto& g : gd->gemvec) sweep(g.get(), g->getname());
    for (auto& t : gd->baowuvec) sweep(t.get(), t->getname());
    for (auto& y : gd->yuansuvec) sweep(y.get(), y->getname());
    for (auto& c : gd->shizhuangvec) sweep(c.get(), c->getname());
    for (auto& f : gd->guoshivec) sweep(f.get(), f->getname());
    for (auto& u : gd->useitemvec) sweep(u.get(), u->getName());
    for (auto& h : gd->haoganvec) sweep(h.get(), h->getName());
    for (auto& z : gd->zhuangshivec) sweep(z.get(), z->getName());
    for (int id : ids(gd->xiuluodata)) {
        Tianfu talent;
        talent.init(id);
        // One talent object is reused, so the level is set before each sweep. It lives on the
        // stack, which works because sweep removes its pop-ups before returning.
        for (int level : {0, 4, 10}) {
            talent.setLv(level);
            sweep(&talent, talent.getName());
        }
    }
    for (int id : ids(gd->petskilldata)) {
        DT_PetSkill* skill = gd->getPetSkillbyIdx(id);
        // Skills need a number and an optional flag in setdata, so they can't go through sweep.
        // Two forms at two sizes make four pop-ups per skill; only the rows are checked, and they
        // don't add to shown.
        for (bool values : {false, true}) {
            for (Size window : {Size{1024, 660}, Size{2340, 1080}}) {
                this->window(window);
                MainScene::fitscreen(window);
                EquipDetil* d = popup([&](EquipDetil& p) {
                    if (values) {
                        p.setdata(skill, 3, true);
                    } else {
                        p.setdata(skill, 3);
                    }
                });
                checkRows(*d, skill->getName());
                d->removeFromParent();
                player.frames();
            }
        }
    }
    for (auto& g : gd->gemvec) iconOf(g.get(), g->getname());
    for (auto& t : gd->baowuvec) iconOf(t.get(), t->getname());
    for (auto& y : gd->yuansuvec) iconOf(y.get(), y->getname());
    for (auto& c : gd->shizhuangvec) iconOf(c.get(), c->getname());
    for (auto& f : gd->guoshivec) iconOf(f.get(), f->getname());
    for (auto& z : gd->zhuangshivec) iconOf(z.get(), z->getName());
    for (auto& m : gd->zuoqivec) iconOf(m.get(), m->getName());
    for (auto& u : gd->useitemvec) {
        auto i = createccb<IconItem>("IconItem");
        // These two kinds are set with a second argument, which iconOf doesn't pass, so their
        // icons are built here.
        i->setdata(u.get(), true);
        EXPECT_TRUE(i->picture()->hasPicture()) << u->getName();
    }
    for (auto& h : gd->haoganvec) {
        auto i = createccb<IconItem>("IconItem");
        i->setdata(h.get(), true);
        EXPECT_TRUE(i->picture()->hasPicture()) << h->getName();
    }
    // Some of every kind was there to show.
    for (std::size_t n : {gd->equipvec.size(), gd->baowuvec.size(), gd->yuansuvec.size(),
                          gd->shizhuangvec.size(), gd->guoshivec.size(), gd->useitemvec.size(),
                          gd->haoganvec.size(), gd->zhuangshivec.size(), gd->zuoqivec.size()}) {
        EXPECT_GT(n, 0u);
    }
    // The loops above pass silently over empty lists, so this makes sure that a good number of
    // pop-ups was really opened.
    EXPECT_GT(shown, 100);
}

}  // namespace
