#pragma once
// A game-data sandbox for the tests of equipment, gems, costumes and item stacks: a leader of a
// chosen level, balances, small tables given per test and scripted dice.
#include <initializer_list>
#include <memory>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "tests/data/DataFixture.h"

class ItemsTest : public DataFixture {
  protected:
    void SetUp() override { gd = data(); }

    // Makes a leader of this level, the one whose level caps strengthening.
    void leaderLevel(int lv) {
        if (gd->mainactor == nullptr) {
            auto leader = std::make_unique<MainActorObj>();
            gd->mainactor = leader.get();
            gd->actorvec.push_back(std::move(leader));
        }
        gd->mainactor->setLv(lv);
    }

    // Installs a table given as JSON text.
    void setTable(std::string_view name, std::string_view text) const {
        table(name, vorlan::testing::json(text));
    }

    static Json::Value parse(std::string_view text) { return vorlan::testing::json(text); }
    static void script(std::initializer_list<int> dice) { vorlan::Random::shared().script(dice); }
    static bool diceUsed() { return vorlan::Random::shared().scriptEmpty(); }

    GameData* gd = nullptr;
};
