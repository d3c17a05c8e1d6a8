#pragma once
#include "Classes/Data/Items/Property.h"

// Adds a bonus pair to a list that holds one entry per kind: an existing entry of the kind takes
// the value (saturating), otherwise the pair is appended. The star chart and the sea soul gather
// their bonuses this way.
void addbonus(ProList& list, PROPERTY kind, int value);
