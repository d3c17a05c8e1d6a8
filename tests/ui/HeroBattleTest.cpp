// What the hero screen changes, the next battle feels: a weapon put on by touch makes the same fight,
// on the same dice, leaves the enemies with less.
#include <gtest/gtest.h>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIHeroState_state.h"
#include "Classes/UI/Items/UIBag.h"
#include "engine/base/Random.h"
#include "tests/ui/HeroFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class HeroBattle : public HeroTest {
  protected:
    static constexpr int kArmy = 1101;  // one the leader alone does not finish
    static constexpr std::uint32_t kSeed = 4242;
    static constexpr int kLevel = 8;
    static constexpr int kStrongWeapon = 11201;  // a sailor's sabre, worn from level 8

    struct Outcome {
        int result = 0;
        int rounds = 0;
        int enemyHpLeft = 0;
    };
    // The same army on the same dice.
    static Outcome fight() {
        DT_army army;
        army.init(kArmy);
        Random::shared().seed(kSeed);
        BattleCtrl* battle = BattleCtrl::getIns();
        battle->setarmy(&army);
        const int result = battle->start();
        // What the enemies have left after the last blow.
        int left = 0;
        const Json::Value& turns = battle->record["duilie"];
        for (Json::ArrayIndex i = turns.size(); i-- > 0;) {
            if (!turns[i].isMember("difanghp")) continue;
            for (const auto& hp : turns[i]["difanghp"]) left += hp.asInt();
            break;
        }
        return {result, battle->record["sumhuihe"].asInt(), left};
    }
};

TEST_F(HeroBattle, AWeaponPutOnByTouchHitsTheSameArmyHarder) {
    openScreen();
    if (HasFatalFailure()) return;
    leader()->setLv(kLevel);
    const Outcome bare = fight();

    data->gainitem(kStrongWeapon, 1);
    EquipObj* weapon = data->equipvec.back().get();
    ASSERT_TRUE(leader()->canwear(weapon->getlvlimit()));
    auto* tab = first<UIHeroState_state>(screen);
    ASSERT_NE(tab, nullptr);
    tapSlot(*tab, EQ_WEAPON);
    ASSERT_NE(tab->bag(), nullptr);
    tapBagItem(*tab->bag(), weapon);
    tapPopupButton(tab->bag());
    ASSERT_EQ(leader()->getWeapon(), weapon);

    const Outcome armed = fight();
    EXPECT_LT(armed.enemyHpLeft, bare.enemyHpLeft)
        << "bare: result " << bare.result << " in " << bare.rounds << " rounds; armed: result "
        << armed.result << " in " << armed.rounds;
}

}  // namespace
