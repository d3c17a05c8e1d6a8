/*
 * Merges bonus pairs by linear search, so each kind keeps the place of its first arrival.
 */
#include "Classes/Data/Heroes/BonusList.h"

#include "Classes/Data/Records/Saturate.h"

void addbonus(ProList& list, PROPERTY kind, int value) {
    for (prokeyvaule& pair : list) {
        if (pair.key == kind) {
            pair.vaule = saturate::add(pair.vaule, value);
            return;
        }
    }
    list.emplace_back(kind, value);
}
