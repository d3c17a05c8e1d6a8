#pragma once
// A game-data sandbox for the tests of treasures, elements, fruits, ornaments, mounts and pets:
// a leader of a chosen level, a gold balance, and small tables given per test.
#include <memory>
#include <string_view>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "tests/data/DataFixture.h"

class Items2Fixture : public DataFixture {
  protected:
    using DataFixture::table;
    // A table from JSON text given as a literal.
    void table(std::string_view name, const char* text) const {
        DataFixture::table(name, std::string_view(text));
    }

    // Makes a leader of this level, the one whose level caps treasures and pets.
    void leaderLevel(int lv) {
        GameData* gd = data();
        if (gd->mainactor == nullptr) {
            auto leader = std::make_unique<MainActorObj>();
            gd->mainactor = leader.get();
            gd->actorvec.push_back(std::move(leader));
        }
        gd->mainactor->setLv(lv);
    }
    void gold(int amount) { data()->setRmbMoney(amount); }
    int gold() const { return data()->getRmbMoney(); }
};
