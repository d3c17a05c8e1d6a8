#pragma once
// Small worlds for the tests of fighters, heroes and the records: a fresh game data with only the
// table rows a test writes, and helpers that put heroes into the roster the way a game holds them.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "DataFixture.h"

class HeroFixture : public DataFixture {
  protected:
    // One row of a table kept as an object keyed by id in decimal.
    static void row(Json::Value& table, int id, std::string_view entry) {
        table[itoa(id)] = vorlan::testing::json(entry);
    }
    void heroRecord(int id, std::string_view entry) const { row(data()->actordata, id, entry); }
    void skillRecord(int id, std::string_view entry) const { row(data()->skilldata, id, entry); }
    void fruitRecord(int id, std::string_view entry) const { row(data()->emgsdata, id, entry); }

    // A new hero of the record id at a level, in the roster.
    ActorObj* rosterHero(int id, int level) const {
        auto hero = std::make_unique<ActorObj>();
        hero->init(id);
        hero->setLv(level);
        ActorObj* look = hero.get();
        data()->actorvec.push_back(std::move(hero));
        return look;
    }
    // The main character of the record id at a level, in the roster and as the game's leader.
    MainActorObj* leader(int id, int level) const {
        auto hero = std::make_unique<MainActorObj>();
        hero->init(id);
        hero->setLv(level);
        MainActorObj* look = hero.get();
        data()->mainactor = look;
        data()->actorvec.push_back(std::move(hero));
        return look;
    }
};
