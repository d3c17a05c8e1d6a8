/*
 * Checks gold and cap again before each further level, so with `all` and room below the cap, 1200
 * gold at price 500 buys two levels.
 */
#include "Classes/Data/Items/GoldLevels.h"

#include "Classes/Data/GameData.h"

bool buyGoldLevels(bool all, int price, const std::function<bool()>& belowCap,
                   const std::function<void()>& raise) {
    GameData* gd = GameData::getIns();
    auto allowed = [&] { return gd->getRmbMoney() >= price && belowCap(); };
    if (!allowed()) return false;
    do {
        raise();
        gd->addrmbmoney(-price);
    } while (all && allowed());
    return true;
}
