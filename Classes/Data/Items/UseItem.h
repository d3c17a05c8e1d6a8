#pragma once
// Usable-item stacks are part of the item definition tree.
#include "Classes/Data/Items/DT_Item.h"
