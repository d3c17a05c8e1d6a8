// The layout tour of the item and gear screens, opened over the town as the game opens them: the shop,
// strengthening on every tab with its detail views, refining and transfer in each mode, the treasure
// re-roll, gem inlay, mounts, ornaments in each mode, the bag for each kind of list, the item and skill
// pop-ups and a tip, every list at both of its ends, at each window size.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_emo.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Items/UIBaowuxilian.h"
#include "Classes/UI/Items/UIShop.h"
#include "Classes/UI/Items/UIZhuangshi.h"
#include "Classes/UI/Items/UIZuoqi.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Items/UIxiangqian.h"
#include "Classes/UI/Items/UIxilian.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/SkillDetil.h"
#include "engine/base/Files.h"
#include "engine/scene/Caches.h"
#include "engine/scene/ScrollView.h"
#include "tests/ui/AuditFixture.h"
#include "tests/ui/NodeWalk.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Whether a pixel of an item frame is its well (a dark sea blue, however shaded) rather than its rim, whose
// colour is the quality's.
bool wellColour(std::uint32_t argb) {
    const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    return r <= 50 && g >= 15 && g <= 100 && b >= 35 && b <= 145 && b > g && g > r;
}

// The places where an icon's stack count stands on its frame's rim: the count stands at a fixed place over
// the icon's lower left, and the frame must keep its rim from under it. Answers the rim pixels under it.
int rimUnderCount(const IconItem& icon) {
    const Label* count = icon.countLabel();
    const Sprite* frame = icon.frame();
    if (!count || !frame || !frame->frame().texture) return 0;
    const SpriteFrame& f = frame->frame();
    cairo_surface_t* png =
        cairo_image_surface_create_from_png(files::resourcePath(f.texture->path()).c_str());
    int rim = 0;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(png);
        const int stride = cairo_image_surface_get_stride(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const Size size = frame->contentSize();
        // The count's box in the frame's own units (the frame is centred on the icon), then in its pixels.
        const Vec2 at{count->position().x + size.width / 2, count->position().y + size.height / 2};
        const Size box = count->contentSize();
        for (int y = 0; y < static_cast<int>(box.height); ++y) {
            for (int x = 0; x < static_cast<int>(box.width); ++x) {
                const float fx = at.x + static_cast<float>(x) + 0.5f,
                            fy = at.y + static_cast<float>(y) + 0.5f;
                if (fx < 0 || fy < 0 || fx >= size.width || fy >= size.height) continue;
                const int px = static_cast<int>(f.rect.x + fx * f.rect.w / size.width);
                const int py = static_cast<int>(f.rect.y + (size.height - fy) * f.rect.h / size.height);
                const auto pixel = reinterpret_cast<const std::uint32_t*>(
                    data + static_cast<std::ptrdiff_t>(py) * stride)[px];
                if ((pixel >> 24) >= 128 && !wellColour(pixel)) ++rim;
            }
        }
    }
    cairo_surface_destroy(png);
    return rim;
}

class LayoutAuditGearTest : public AuditTest {
  protected:
    void SetUp() override {
        AuditTest::SetUp();
        dress(*data->mainactor);
    }

    // The leader wears something in every slot of every kind, the best pieces last in the bag, but for the
    // third fruit slot, whose tap opens the fruit bag.
    static void dress(MainActorObj& leader) {
        GameData* d = GameData::getIns();
        std::vector<EquipObj*> pieces;
        for (const auto& p : d->equipvec) pieces.push_back(p.get());
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            if (!leader.getEquip((*it)->gettype())) leader.equip(*it);
        std::vector<BaowuObj*> treasures;
        for (const auto& t : d->baowuvec) treasures.push_back(t.get());
        for (auto it = treasures.rbegin(); it != treasures.rend(); ++it) leader.equipbw(*it);
        std::vector<YuansuObj*> elements;
        for (const auto& e : d->yuansuvec) elements.push_back(e.get());
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) leader.equipys(*it);
        std::vector<EMGuoshiObj*> fruits;
        for (const auto& f : d->guoshivec) fruits.push_back(f.get());
        for (int slot = 1; slot <= 2 && slot <= static_cast<int>(fruits.size()); ++slot)
            leader.equipemgs(fruits[static_cast<std::size_t>(slot - 1)], slot);
        for (const auto& c : d->shizhuangvec) {
            leader.equipshizhuang(c.get());
            if (leader.getshizhuang()) break;
        }
    }

    template <class P>
    P* panel() const {
        return firstBelow<P>(main);
    }

    // Sizes the window and opens the town anew, laid out for that size.
    void atSizeInTown(Size size) {
        atSize(size);
        openTown(1);
    }

    // Takes away every panel opened over the town and the hero strip.
    void closeAll() {
        std::vector<Node*> added;
        for (const auto& child : main->children())
            if (child.get() != main->currentPage() && dynamic_cast<CCBLayerBase*>(child.get()))
                added.push_back(child.get());
        for (Node* n : added) n->removeFromParent();
        main->showtophero(false);
        player.frames(1);
    }

    // What the town's icon column leaves to the panels opened from it: while the column shows, everything
    // of the panel (below `root`) ends left of it. (Under a box that takes every touch the town puts the
    // column away.)
    void expectClearOfColumn(const std::string& screen, const Node* root) {
        auto* town = dynamic_cast<UITown*>(main->currentPage());
        ASSERT_NE(town, nullptr);
        if (!town->column()->visibleOnStage()) return;
        const float column = town->column()->toWorld({0, 0}).x;
        const float window = static_cast<float>(MainScene::offwidth) + 1024;
        for (const AuditItem& item : auditItems()) {
            if (item.rect.size.width >= window * 0.9f) continue;  // a dimmer over the whole window
            bool mine = false;
            for (const Node* n = item.node; n && !mine; n = n->parent()) mine = n == root;
            const float right = item.rect.origin.x + item.rect.size.width;
            if (mine && right > column)
                ADD_FAILURE() << screen << ": " << item.what << " runs " << std::lround(right - column)
                              << " under the town's icon column";
        }
    }

    // Fails for every shown icon whose stack count stands on the frame's rim.
    void expectCountsOffTheRim(const std::string& screen) {
        int icons = 0;
        walkBelow(main, [&](Node& n) {
            auto* icon = dynamic_cast<IconItem*>(&n);
            if (!icon || !icon->countLabel() || !icon->visibleOnStage()) return;
            ++icons;
            if (const int rim = rimUnderCount(*icon))
                ADD_FAILURE() << screen << ": the count " << icon->countLabel()->text() << " stands on "
                              << rim << " pixels of its frame's rim";
        });
        EXPECT_GT(icons, 0) << screen << ": no count shown";
    }

    // Audits the screen with its list at each end.
    void atBothEnds(ScrollView* list, const std::string& screen, const Node* only = nullptr) {
        ASSERT_NE(list, nullptr) << screen;
        for (bool end : {false, true}) {
            list->setContentOffset(end ? list->minOffset() : list->maxOffset());
            player.frames(1);
            expectClean(screen + (end ? " list's end" : " list's start"), only);
        }
    }
};

TEST_F(LayoutAuditGearTest, ShopAndBag) {
    for (Size size : kAuditSizes) {
        atSizeInTown(size);
        const std::string at = " " + sizeName(size);
        main->callshop();
        player.frames(2);
        UIShop* shop = panel<UIShop>();
        ASSERT_NE(shop, nullptr);
        atBothEnds(shop->table(), "shop" + at);
        for (int tab = 0; tab < UIShop::kTabs; ++tab) {
            shop->chose(tab);
            player.frames(1);
            atBothEnds(shop->bag()->grid(), "shop's bag tab " + std::to_string(tab) + at);
        }
        closeAll();

        main->callbag();
        player.frames(2);
        UIBag* bag = panel<UIBag>();
        ASSERT_NE(bag, nullptr);
        const std::vector<std::pair<std::string, std::function<void()>>> kinds = {
            {"equipment", [bag] { bag->apendall(); }},      {"usable items", [bag] { bag->apenduseitem(); }},
            {"costumes", [bag] { bag->apendshizhuang(); }}, {"treasures", [bag] { bag->apendallbaowu(); }},
            {"fruits", [bag] { bag->apendguoshi(); }},      {"elements", [bag] { bag->apendallyuansu(); }},
        };
        for (const auto& [kind, fill] : kinds) {
            fill();
            player.frames(1);
            atBothEnds(bag->grid(), "bag of " + kind + at);
            if (bag->listkind == BagListKind::UseItem) expectCountsOffTheRim("bag of " + kind + at);
            expectClearOfColumn("bag of " + kind + at, bag);
        }
        // The item pop-up, opened from the first usable item's icon.
        bag->apenduseitem();
        player.frames(1);
        bag->choseit(data->useitemvec.front().get());
        player.frames(1);
        ASSERT_NE(bag->popup(), nullptr);
        expectClean("item pop-up" + at, bag->popup());
        // A tip over the bag.
        main->showtip("背包已满", kit::kGreen);
        player.frames(1);
        const Node* tip = main->childByTag(MainScene::kTipTag);
        ASSERT_NE(tip, nullptr);
        for (const std::string& fault : auditLayout("tip over the bag" + at, tip)) ADD_FAILURE() << fault;
        closeAll();
    }
}

// The fruit bag, as the hero screen's fruit tab opens it on a tap on an empty slot.
TEST_F(LayoutAuditGearTest, FruitBagOfTheHeroScreen) {
    for (Size size : kAuditSizes) {
        atSizeInTown(size);
        const std::string at = " " + sizeName(size);
        main->callstate();
        player.frames(2);
        auto* screen = panel<UIHeroState>();
        ASSERT_NE(screen, nullptr);
        screen->showemo();
        player.frames(1);
        auto* tab = panel<UIHeroState_emo>();
        ASSERT_NE(tab, nullptr);
        MenuItem* empty = nullptr;
        walkBelow(tab, [&](Node& n) {
            if (auto* item = dynamic_cast<MenuItem*>(&n); item && item->tag() == 3) empty = item;
        });
        ASSERT_NE(empty, nullptr);
        player.tapAt(Player::middle(*empty));
        player.frames(1);
        UIBag* bag = panel<UIBag>();
        ASSERT_NE(bag, nullptr);
        ASSERT_EQ(bag->listkind, BagListKind::Guoshi);
        // The hero screen behind has a tour of its own.
        atBothEnds(bag->grid(), "fruit bag" + at, bag);
        expectClearOfColumn("fruit bag" + at, bag);
        closeAll();
    }
}

// The skill pop-up, opened from the normal skill's icon of the hero screen's class-change tab.
TEST_F(LayoutAuditGearTest, SkillPopUp) {
    for (Size size : kAuditSizes) {
        atSizeInTown(size);
        main->callstate();
        player.frames(2);
        auto* screen = panel<UIHeroState>();
        ASSERT_NE(screen, nullptr);
        screen->showzhuanzhi();
        player.frames(1);
        ASSERT_TRUE(player.tap("mi_putong"));
        player.frames(1);
        auto* popup = panel<SkillDetil>();
        ASSERT_NE(popup, nullptr);
        expectClean("skill pop-up " + sizeName(size), popup);
        closeAll();
    }
}

TEST_F(LayoutAuditGearTest, StrengtheningOnEveryTabWithItsDetailViews) {
    const std::vector<std::string> tabs = {"装备强化", "宝物强化", "时装强化",
                                           "装备镀金", "果实强化", "元素强化"};
    for (Size size : kAuditSizes) {
        atSizeInTown(size);
        main->callqianghua();
        player.frames(2);
        UIqianghua* ui = panel<UIqianghua>();
        ASSERT_NE(ui, nullptr);
        for (const std::string& tab : tabs) {
            EXPECT_TRUE(player.tap(tab)) << tab;
            player.frames(1);
            expectClean("strengthening " + tab + " " + sizeName(size));
        }
        player.tap("装备强化");
        for (int slot = EQ_WEAPON; slot <= EQ_XIANGLIAN; ++slot) {
            if (EquipObj* piece = data->mainactor->getEquip(slot)) {
                ui->showright(piece);
                player.frames(1);
                expectClean("strengthening piece " + std::to_string(slot) + " " + sizeName(size));
            }
        }
        closeAll();
    }
}

TEST_F(LayoutAuditGearTest, RefiningInEachMode) {
    for (Size size : kAuditSizes) {
        atSizeInTown(size);
        const std::string at = " " + sizeName(size);
        main->callxilian();
        player.frames(2);
        UIxilian* ui = panel<UIxilian>();
        ASSERT_NE(ui, nullptr);
        EquipObj* weapon = data->mainactor->getWeapon();
        ASSERT_NE(weapon, nullptr);
        for (const char* mode : {"mi_suiji", "mi_dingxiang"}) {
            player.tap(mode);
            ui->showright(weapon);
            player.frames(1);
            expectClean(std::string("refining ") + mode + at);
        }
        player.tap("mi_zhuanyi");
        player.frames(1);
        expectClean("transfer, nothing chosen" + at);
        ui->showright(weapon);
        player.frames(1);
        expectClean("transfer, the source chosen" + at);
        closeAll();
    }
}

TEST_F(LayoutAuditGearTest, TreasureReRollGemsMountsAndOrnaments) {
    for (Size size : kAuditSizes) {
        atSizeInTown(size);
        const std::string at = " " + sizeName(size);
        main->callbaowuxilian();
        player.frames(2);
        UIBaowuxilian* reroll = panel<UIBaowuxilian>();
        ASSERT_NE(reroll, nullptr);
        ASSERT_FALSE(reroll->treasures().empty());
        reroll->showright(reroll->treasures().back());
        data->setRmbMoney(UIBaowuxilian::kGoldPrice);
        player.tap("金币洗炼");
        player.frames(1);
        expectClean("treasure re-roll" + at);
        closeAll();

        main->callbaoshi();
        player.frames(2);
        UIxiangqian* gems = panel<UIxiangqian>();
        ASSERT_NE(gems, nullptr);
        atBothEnds(gems->table(), "gem inlay" + at);
        expectClearOfColumn("gem inlay" + at, gems);
        closeAll();

        main->callzuoqi();
        player.frames(2);
        UIZuoqi* mounts = panel<UIZuoqi>();
        ASSERT_NE(mounts, nullptr);
        atBothEnds(mounts->table(), "mounts" + at);
        expectClearOfColumn("mounts" + at, mounts);
        player.tap("mi_qiezhuangshi");
        player.frames(1);
        UIZhuangshi* ornaments = panel<UIZhuangshi>();
        ASSERT_NE(ornaments, nullptr);
        atBothEnds(ornaments->table(), "ornaments" + at);
        expectClearOfColumn("ornaments" + at, mounts);
        player.tap("mi_goqianghua");
        player.frames(1);
        expectClean("ornaments strengthening" + at);
        expectClearOfColumn("ornaments strengthening" + at, mounts);
        player.tap("mi_gojinglian");
        player.frames(1);
        atBothEnds(ornaments->table(), "ornaments refining" + at);
        closeAll();
    }
}

}  // namespace
