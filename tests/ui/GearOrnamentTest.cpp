// The ornament screen by touch, opened from the mount screen: wearing an ornament, enhancing its
// position, refining and accepting a potential row, and a completed suit, with the heroes' totals
// following and a restart keeping every result; and the suit rows' colours by the pieces owned.
#include <gtest/gtest.h>

#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/UI/Items/UIZhuangshi.h"
#include "Classes/UI/Items/UIZhuangshiCell.h"
#include "Classes/UI/Items/UIZuoqi.h"
#include "Classes/UI/Widgets/Kit.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Suit 1's pieces are ids 11 to 16 (id = suit × 10 + position).
constexpr int kFirstSuit = 1;
int pieceId(int suit, int position) {
    return suit * 10 + position;
}

class GearOrnamentTest : public GearTest {
  protected:
    UIZhuangshi* open() {
        main->callzuoqi();
        player.frames(1);
        press("mi_qiezhuangshi");
        return panel<UIZhuangshi>();
    }
    ZhuangshiObj* owned(int id) const {
        for (const auto& z : data->zhuangshivec)
            if (z->getId() == id) return z.get();
        return nullptr;
    }
    zssuit* suit(int index) const { return data->zssuitvec[static_cast<std::size_t>(index - 1)].get(); }
};

TEST_F(GearOrnamentTest, WearEnhanceRefineAndCompleteASuit) {
    for (int p = 1; p <= 5; ++p) data->gainitem(pieceId(kFirstSuit, p), 1);
    zssuit* first = suit(kFirstSuit);
    ASSERT_EQ(first->jihuoshu, 5);
    ASSERT_EQ(first->provec.size(), 3u);
    const prokeyvaule sixth = first->provec[2];
    const int beforeSixth = data->mainactor->getvaule(sixth.key);
    data->gainitem(pieceId(kFirstSuit, 6), 1);
    EXPECT_EQ(first->jihuoshu, 6);
    EXPECT_EQ(data->mainactor->getvaule(sixth.key), beforeSixth + sixth.vaule);

    UIZhuangshi* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->mode(), UIZhuangshi::kWarehouse);

    // Wear the position-1 piece from its suit row.
    ZhuangshiObj* blade = owned(pieceId(kFirstSuit, 1));
    ASSERT_NE(blade, nullptr);
    const int attack = data->mainactor->getvaule(PRO_PHYATT);
    ASSERT_TRUE(tapItem(blade));
    EXPECT_EQ(pressDetail(), "装备");
    EXPECT_EQ(data->eqzhuangshi[0], blade);
    EXPECT_NE(iconOf(blade, ui->levelHolder()), nullptr);
    EXPECT_EQ(data->mainactor->getvaule(PRO_PHYATT), attack + blade->getvaule(PRO_PHYATT));

    // Enhance position 1: one level, a refusal, then automatically to the top.
    press("mi_goqianghua");
    EXPECT_EQ(ui->mode(), UIZhuangshi::kEnhance);
    EXPECT_EQ(player.text("lb_qh1"), "+0");
    EXPECT_EQ(player.text("lb_jc2"), "属性加成提高2.5%");
    data->setRmbMoney(kZhuangshiLevelPrice);
    press("mi_qianghua");
    EXPECT_EQ(data->getpos1(), 1);
    EXPECT_EQ(data->getRmbMoney(), 0);
    press("mi_qianghua");
    EXPECT_TRUE(player.shows("金币不足"));
    EXPECT_EQ(data->getpos1(), 1);
    data->setpos1(49);
    data->setRmbMoney(5000);
    press("mi_qianghuaauto");
    EXPECT_EQ(data->getpos1(), kZhuangshiMaxLevel);
    EXPECT_EQ(data->getRmbMoney(), 4000);
    EXPECT_EQ(player.text("lb_qh1"), "+50");
    EXPECT_EQ(player.text("lb_qh2"), "+50");
    EXPECT_EQ(player.text("lb_jc1"), "属性加成提高125.0%");
    player.wait(2);
    press("mi_qianghua");
    EXPECT_TRUE(player.shows("已经满级"));
    EXPECT_EQ(data->getRmbMoney(), 4000);
    player.wait(2);
    data->setRmbMoney(kZhuangshiLevelPrice - 1);  // the price is asked first
    press("mi_qianghua");
    EXPECT_TRUE(player.shows("金币不足"));
    EXPECT_FALSE(player.shows("已经满级"));
    // The base value grows by a fortieth a level.
    const int base = blade->base->getProperty()[0].vaule;
    int potentials = 0;
    for (const auto& q : blade->provec) potentials += q.getVaule(PRO_PHYATT);
    EXPECT_EQ(blade->getvaule(PRO_PHYATT), base + base * 50 / 40 + potentials);

    // Refine: nothing before a choice, then a cheap roll and one accepted row.
    press("mi_gojinglian");
    data->setRmbMoney(UIZhuangshi::kCheapPrice);
    press("mi_jinglian");
    EXPECT_EQ(data->getRmbMoney(), UIZhuangshi::kCheapPrice);
    ASSERT_TRUE(tapItem(blade));
    EXPECT_EQ(pressDetail(), "选择");
    EXPECT_EQ(ui->chosen(), blade);
    press("mi_jinglian");
    EXPECT_EQ(data->getRmbMoney(), 0);
    ASSERT_FALSE(blade->newprovec.empty());
    ASSERT_FALSE(blade->provec.empty());
    const zsqianneng rolled = blade->newprovec[0];
    player.tap("替换");
    EXPECT_EQ(blade->provec[0], rolled);
    data->setRmbMoney(UIZhuangshi::kDearPrice);
    press("mi_jinglianmax");
    EXPECT_EQ(data->getRmbMoney(), 0);
    for (const auto& q : blade->newprovec) EXPECT_EQ(q.lv, blade->getmax());
    EXPECT_GE(countShown("满"), static_cast<int>(blade->newprovec.size()));

    press("mi_close");  // the ornament screen's close, then the mount screen's
    player.frames(1);
    press("mi_close");
    player.frames(1);
    restart();
    EXPECT_EQ(data->getpos1(), kZhuangshiMaxLevel);
    ASSERT_NE(data->eqzhuangshi[0], nullptr);
    EXPECT_EQ(data->eqzhuangshi[0]->getId(), pieceId(kFirstSuit, 1));
    EXPECT_EQ(data->eqzhuangshi[0]->provec[0], rolled);
    EXPECT_EQ(suit(kFirstSuit)->jihuoshu, 6);
}

TEST_F(GearOrnamentTest, TheWarehouseDetailShowsOnlyAWornPosition) {
    data->gainitem(pieceId(2, 3), 1);
    UIZhuangshi* ui = open();
    ASSERT_NE(ui, nullptr);
    const auto before = ui->children().size();
    press("mi_choseqiang3");  // nothing worn there yet
    EXPECT_EQ(ui->children().size(), before);
    ui->equip(owned(pieceId(2, 3)));
    press("mi_choseqiang3");
    EXPECT_EQ(ui->children().size(), before + 1);
}

// The bonus lines turn green one by one at 2, 4 and 6 pieces owned; a suit with fewer bonuses than lines
// leaves the others empty.
TEST_F(GearOrnamentTest, SuitLinesTurnGreenByThePiecesOwned) {
    struct Case {
        int owned;
        int bonuses;
        int green;
    };
    const Case cases[] = {{0, 3, 0}, {1, 3, 0}, {2, 3, 1}, {3, 3, 1}, {4, 3, 2},
                          {5, 3, 2}, {6, 3, 3}, {6, 2, 2}, {6, 0, 0}};
    constexpr int kSuit = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned) + " bonuses " + std::to_string(c.bonuses));
        data->zhuangshivec.clear();
        for (int p = 1; p <= c.owned; ++p) data->gainitem(pieceId(kSuit, p), 1);
        zssuit* s = suit(kSuit);
        s->refresh();
        s->provec.resize(static_cast<std::size_t>(c.bonuses));
        auto row = createccb<UIZhuangshiCell>("UIZhuangshiCell");
        row->setdata(s);
        Label* lines[] = {row->lb_v1, row->lb_v2, row->lb_v3};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(lines[i], nullptr);
            EXPECT_EQ(lines[i]->text().empty(), i >= c.bonuses) << i;
            if (i < c.bonuses) {
                EXPECT_EQ(lines[i]->color(), i < c.green ? kit::kGreen : kit::kRed) << i;
            }
        }
        int icons = 0, grey = 0;
        for (const auto& child : row->children()) {
            if (dynamic_cast<IconItem*>(child.get())) ++icons;
            if (auto* sprite = dynamic_cast<Sprite*>(child.get()); sprite && sprite->greyscale()) ++grey;
        }
        EXPECT_EQ(icons, c.owned);
        EXPECT_EQ(grey, 2 * (6 - c.owned));
    }
}

}  // namespace
