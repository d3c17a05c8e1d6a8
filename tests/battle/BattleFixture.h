#pragma once
// Small battles for the tests of the simulator: a fresh game data with a skill table the test
// writes, hand-built fighters placed straight into the cells, and helpers to read the record.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/Data/Records/DT_army.h"
#include "engine/base/Random.h"
#include "tests/data/DataFixture.h"

namespace battletest {

inline constexpr int kNever = 0;
inline constexpr int kAlways = 100;

// Stats of a hand-built fighter; every chance is sure or impossible unless a test says otherwise.
struct Stats {
    int hp = 100000;
    int nuqi = 0;
    int atk = 5000;     // all three attacks
    int def = 1000;     // all three defences
    float stat = 1.0f;  // strall, agiall and intall
    float atkRatio = 1.25f;
    float defRatio = 0.25f;
    int baoji = kNever;
    int gedang = kNever;
    int shanbi = kNever;
};

inline std::unique_ptr<BattleObj> fighter(const Stats& s = {}) {
    auto f = std::make_unique<BattleObj>();
    f->basehp = f->hp = s.hp;
    f->nuqi = s.nuqi;
    f->patk = f->batk = f->matk = s.atk;
    f->pdef = f->bdef = f->mdef = s.def;
    f->strall = f->agiall = f->intall = s.stat;
    f->patktf = f->batktf = f->matktf = s.atkRatio;
    f->pdeftf = f->bdeftf = f->mdeftf = s.defRatio;
    f->baoji = s.baoji;
    f->gedang = s.gedang;
    f->shanbi = s.shanbi;
    f->acionid = "hero";
    return f;
}

inline buffsruct descriptor(int type, int huihe = 2, int canshu = 0, int gailv = 10) {
    buffsruct d;
    d.type = type;
    d.gailv = gailv;
    d.huihe = huihe;
    d.canshu = canshu;
    return d;
}

// Position numbers of the entries of "duilie" that satisfy a test.
template <typename Test>
std::vector<const Json::Value*> entries(const Json::Value& record, Test test) {
    std::vector<const Json::Value*> out;
    for (const Json::Value& e : record["duilie"])
        if (test(e)) out.push_back(&e);
    return out;
}

inline bool isAction(const Json::Value& e) {
    return e.isMember("target") || e.isMember("skill") || e.isMember("fanji") || e.isMember("pos");
}

}  // namespace battletest

// A simulator of its own on a sandboxed game data. Skill 1 (the plain strike) is an ordinary
// physical strike unless a test writes another.
class BattleFixture : public DataFixture {
  protected:
    void SetUp() override {
        vorlan::Random::shared().clearScript();
        skills_ = Json::Value(Json::objectValue);
        skill(1, R"({"type": 1, "range": 10000, "scope": 0, "mpostionType": 1})");
        army.setbattleBG(3);
        ctrl.setarmy(&army);
    }
    void TearDown() override { vorlan::Random::shared().clearScript(); }

    // Writes a skill-table entry and answers the record the game data builds from it.
    DT_Skill* skill(int id, const std::string& entryJson) {
        skills_[std::to_string(id)] = vorlan::testing::json(entryJson);
        table("Data/Data_Skill", skills_);
        return data()->getSkillbyIdx(id);
    }

    // Places a hand-built fighter with the given skills.
    BattleObj* put(bool own, int cell, const battletest::Stats& s = {}, DT_Skill* normal = nullptr,
                   DT_Skill* rage = nullptr) {
        auto f = battletest::fighter(s);
        f->normalskill = normal ? normal : data()->getSkillbyIdx(1);
        f->bishaskill = rage ? rage : f->normalskill;
        return ctrl.place(std::move(f), cell, own);
    }

    // A fruit definition from its table entry, worn by the fighter (the test keeps both).
    EMGuoshiObj* wearFruit(BattleObj* f, const std::string& entryJson) {
        auto def = std::make_unique<EMGuoshi>();
        def->init(vorlan::testing::json(entryJson));
        auto fruit = std::make_unique<EMGuoshiObj>();
        fruit->base = def.get();
        f->guoshis.push_back(fruit.get());
        fruitDefs_.push_back(std::move(def));
        fruits_.push_back(std::move(fruit));
        return fruits_.back().get();
    }

    // One main action of the fighter on its own side's turn.
    int act(BattleObj* f) {
        BattleSide& own = f->iswofang ? ctrl.wofang : ctrl.difang;
        BattleSide& other = f->iswofang ? ctrl.difang : ctrl.wofang;
        return ctrl.doatk(f, own, other, nullptr, nullptr);
    }

    const Json::Value& duilie() const { return ctrl.record["duilie"]; }

    BattleCtrl ctrl;
    DT_army army;

  private:
    Json::Value skills_;
    std::vector<std::unique_ptr<EMGuoshi>> fruitDefs_;
    std::vector<std::unique_ptr<EMGuoshiObj>> fruits_;
};
