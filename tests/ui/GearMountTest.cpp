// The mount screen by touch: every owned mount counts for the heroes, one is ridden at a time, the
// leader gets off again, and the hide button makes the leader walk on foot in town; the ridden mount
// survives a restart, the hiding does not.
#include <gtest/gtest.h>

#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/UI/Items/UIZuoqi.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "tests/ui/GearFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kSeahorse = 3000001;
constexpr int kWhale = 3000002;

class GearMountTest : public GearTest {
  protected:
    void SetUp() override {
        GearTest::SetUp();
        // The riding figures are drawn elsewhere; until they are, their absence is logged and expected.
        expectMissingUnder("animation/mounts/");
    }
    UIZuoqi* open() {
        main->callzuoqi();
        player.frames(1);
        return panel<UIZuoqi>();
    }
    ZuoqiObj* give(int id) {
        data->gainitem(id, 1);
        return data->zuoqivec.back().get();
    }
    int ridden() const {
        int n = 0;
        for (const auto& m : data->zuoqivec) n += m->eq ? 1 : 0;
        return n;
    }
};

TEST_F(GearMountTest, OwnedMountsCountAndOneIsRiddenAtATime) {
    const int hpBefore = data->mainactor->getvaule(PRO_LIFE);
    ZuoqiObj* seahorse = give(kSeahorse);
    ZuoqiObj* whale = give(kWhale);
    EXPECT_EQ(data->mainactor->getvaule(PRO_LIFE),
              hpBefore + seahorse->getvaule(PRO_LIFE) + whale->getvaule(PRO_LIFE));
    UIZuoqi* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->table()->cellCount(), 1);
    EXPECT_FALSE(player.visible("nd_vaulenode"));

    ASSERT_TRUE(tapItem(seahorse));
    EXPECT_EQ(ui->chosen(), seahorse);
    EXPECT_TRUE(player.visible("nd_vaulenode"));
    ASSERT_EQ(ui->preview()->children().size(), 3u);
    EXPECT_EQ(ui->preview()->children()[1].get(), ui->rider());
    EXPECT_EQ(player.text("lb_hp1"), std::to_string(seahorse->getvaule(PRO_LIFE)));
    EXPECT_EQ(player.text("lb_hp2"), std::to_string(data->getzuoqitisheng(PRO_LIFE)));
    EXPECT_EQ(player.text("lb_qc"), "骑乘");
    AniSprite* rider = ui->rider();
    ASSERT_TRUE(tapItem(seahorse));  // the chosen mount again: the preview stays as it is
    EXPECT_EQ(ui->rider(), rider);
    EXPECT_TRUE(iconOf(seahorse)->sp_chose->visible());

    press("mi_qicheng");
    EXPECT_EQ(data->eqzuoqi, seahorse);
    EXPECT_FALSE(iconOf(seahorse)->sp_chose->visible());  // rebuilt rows show no choice
    EXPECT_EQ(player.text("lb_qc"), "卸下");
    EXPECT_EQ(countShown("装备中"), 1);
    EXPECT_EQ(data->mainactor->getvaule(PRO_LIFE),
              hpBefore + seahorse->getvaule(PRO_LIFE) + whale->getvaule(PRO_LIFE));

    ASSERT_TRUE(tapItem(whale));
    EXPECT_EQ(player.text("lb_qc"), "骑乘");
    press("mi_qicheng");
    EXPECT_EQ(data->eqzuoqi, whale);
    EXPECT_EQ(ridden(), 1);
    EXPECT_TRUE(whale->eq);
    EXPECT_EQ(countShown("装备中"), 1);

    press("mi_qicheng");  // off again
    EXPECT_EQ(data->eqzuoqi, nullptr);
    EXPECT_EQ(ridden(), 0);
    EXPECT_EQ(player.text("lb_qc"), "骑乘");
    press("mi_qicheng");
    EXPECT_EQ(data->eqzuoqi, whale);

    press("mi_close");
    player.frames(1);
    restart();
    ASSERT_NE(data->eqzuoqi, nullptr);
    EXPECT_EQ(data->eqzuoqi->getId(), kWhale);
    EXPECT_EQ(ridden(), 1);
}

// A game that ends with the screen open (the window closed) keeps the mount ridden.
TEST_F(GearMountTest, AGameEndedWithTheScreenOpenKeepsTheRide) {
    ZuoqiObj* seahorse = give(kSeahorse);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tapItem(seahorse));
    press("mi_qicheng");
    ASSERT_EQ(data->eqzuoqi, seahorse);
    restart();
    ASSERT_NE(data->eqzuoqi, nullptr);
    EXPECT_EQ(data->eqzuoqi->getId(), kSeahorse);
    EXPECT_EQ(ridden(), 1);
}

TEST_F(GearMountTest, TheHiddenMountLeavesTheLeaderOnFootInTown) {
    give(kSeahorse);
    data->eqzuoqi = data->zuoqivec.back().get();
    data->eqzuoqi->eq = true;
    main->changeLayer(LT_TOWN, 1, true);
    player.frames(2);
    auto* town = dynamic_cast<UITown*>(main->currentPage());
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->player()->riding());

    UIZuoqi* ui = open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(player.text("lb_show"), "隐藏");
    press("mi_yincang");
    EXPECT_FALSE(data->showzuoqi);
    EXPECT_EQ(player.text("lb_show"), "显示");
    EXPECT_FALSE(town->player()->riding());
    press("mi_yincang");
    EXPECT_TRUE(data->showzuoqi);
    EXPECT_TRUE(town->player()->riding());
    press("mi_yincang");

    press("mi_close");
    player.frames(1);
    restart();
    EXPECT_TRUE(data->showzuoqi);  // shown again after a restart
    UIZuoqi* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(player.text("lb_show"), "隐藏");
}

}  // namespace
