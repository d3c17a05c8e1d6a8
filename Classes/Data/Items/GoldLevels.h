#pragma once

#include <functional>

// Buys levels of an item at a fixed gold price: one level, or with `all` as many as the gold pays
// while `belowCap` still allows one more. `raise` adds the level; the gold is taken after it. True
// when at least one level was bought. The elements, fruits, treasures and ornaments share it.
bool buyGoldLevels(bool all, int price, const std::function<bool()>& belowCap,
                   const std::function<void()>& raise);
