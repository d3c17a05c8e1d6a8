#pragma once
// The battle playback's screen tests: the real main scene over the built resources, battles fought by
// the simulator on small in-memory skill tables, and a watcher that plays a record to its end.
#include <json/json.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/UI/Battle/UIBattleMain.h"
#include "Classes/UI/Battle/UIBattleResult.h"
#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Random.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

// The figures and effects the built campaign has.
inline const char* const kFigures[] = {"S11001", "S11002", "S11003", "S12001", "B1", "B2", "B3", "captain"};
inline const char* const kHitEffects[] = {"", "hit_slash", "hit_shot", "hit_magic"};
inline const char* const kSideEffects[] = {"", "", "hit_shot", "hit_magic", "meffect_38"};

class PlaybackTest : public UiTest {
  protected:
    static constexpr int kFirstSkill = 100;
    static constexpr int kSkillCount = 24;

    void SetUp() override {
        UiTest::SetUp();
        start({1024, 660});
    }
    void TearDown() override {
        battlespeed = UIBattleMain::kSlowSpeed;
        UiTest::TearDown();
    }

    // The main scene at a window size, with the tables the playback reads.
    void start(Size pixels) {
        window(pixels);
        MainScene::fitscreen(pixels);
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        GameData* data = GameData::getIns();
        for (int bg = 1; bg <= 11; ++bg)
            data->battlebackdata[std::to_string(bg)] = "battle_bg_" + std::to_string(bg) + ".jpg";
        std::string entries = "{\"1\": {}";
        for (int id = kFirstSkill; id < kFirstSkill + kSkillCount; ++id)
            entries += ",\"" + std::to_string(id) + "\": {}";
        Json::Value skills;
        Json::Reader().parse(entries + "}", skills);
        *data->table("Data/Data_Skill") = skills;
    }

    static std::vector<int> buffTypes() {
        std::vector<int> types;
        for (int t = 0; t <= 130; ++t)
            if (BuffBase::known(t)) types.push_back(t);
        return types;
    }

    // Fights one random battle of this seed; its record becomes the simulator's record. The index picks
    // the buff type that surely takes hold somewhere.
    Json::Value fight(std::uint32_t seed, int index) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto chance = [&](int percent) { return pick(0, 99) < percent; };
        static const std::vector<int> types = buffTypes();
        auto descriptor = [&] {
            buffsruct d;
            d.type = types[static_cast<std::size_t>(pick(0, static_cast<int>(types.size()) - 1))];
            d.gailv = pick(2, 10);
            d.huihe = pick(1, 3);
            d.canshu = pick(0, 100);
            return d;
        };
        GameData* data = GameData::getIns();
        static const int scopes[] = {0, 0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 20, 21, 22};
        static const int kinds[] = {1, 1, 1, 2, 3, 5, 6};
        for (int id = kFirstSkill - 99; id < kFirstSkill + kSkillCount; ++id) {
            if (id > 1 && id < kFirstSkill) continue;
            DT_Skill* s = data->getSkillbyIdx(id);
            const bool plain = id == 1;
            s->setTpye(plain ? 1 : kinds[pick(0, std::size(kinds) - 1)]);
            s->setRange(pick(3000, 15000));
            s->setScope(plain ? 0 : scopes[pick(0, std::size(scopes) - 1)]);
            s->setMpostionType(pick(0, 10));
            s->setIsbisha(!plain && chance(30));
            s->setKegedang(chance(70));
            s->setKeshanbi(chance(70));
            s->setSongnu(pick(0, 3) * 25);
            s->setXixue(chance(10) ? pick(1, 60) : 0);
            s->setHitEffct(kHitEffects[pick(0, 3)]);
            s->setDistancePath(chance(25) ? kSideEffects[pick(0, 4)] : "");
            s->setAttackEffct(chance(30) ? kSideEffects[pick(0, 4)] : "");
            s->setAttackEffctPosition(pick(0, 5));
            s->buffvec.clear();
            for (int i = pick(0, plain ? 1 : 3); i > 0; --i) s->buffvec.push_back(descriptor());
        }
        BattleCtrl battle;
        DT_army army;
        army.setbattleBG(pick(1, 11));
        battle.setarmy(&army);
        Random::shared().seed(seed);
        for (bool own : {true, false}) {
            for (int c = 0; c < 9; ++c) {
                if (!chance(own ? 35 : 40)) continue;
                auto f = std::make_unique<BattleObj>();
                f->basehp = f->hp = pick(200, 2500);
                f->nuqi = pick(0, 120);
                f->patk = f->batk = f->matk = pick(2000, 8000);
                f->pdef = f->bdef = f->mdef = pick(50, 1500);
                f->strall = f->agiall = f->intall = 1.0f;
                f->patktf = f->batktf = f->matktf = 1.25f;
                f->pdeftf = f->bdeftf = f->mdeftf = 0.25f;
                f->baoji = pick(0, 50);
                f->gedang = pick(0, 50);
                f->shanbi = pick(0, 40);
                f->acionid = kFigures[pick(0, std::size(kFigures) - 1)];
                f->normalskill = data->getSkillbyIdx(kFirstSkill + pick(0, kSkillCount - 1));
                f->bishaskill = data->getSkillbyIdx(kFirstSkill + pick(0, kSkillCount - 1));
                f->id = pick(1, 999);
                battle.place(std::move(f), c, own);
            }
        }
        std::vector<BattleObj*> everyone;
        for (BattleSide* side : {&battle.wofang, &battle.difang})
            for (BattleObj* f : *side)
                if (f) everyone.push_back(f);
        if (!everyone.empty()) {
            buffsruct d = descriptor();
            d.type = types[static_cast<std::size_t>(index) % types.size()];
            d.gailv = 10;
            BattleObj* holder =
                everyone[static_cast<std::size_t>(pick(0, static_cast<int>(everyone.size()) - 1))];
            if (BuffBase* held = holder->apendbuff(BuffBase::create(d))) held->doapend();
        }
        battle.fight();
        BattleCtrl::getIns()->record = battle.record;
        return battle.record;
    }

    // Opens the playback on the simulator's record, as the pre-battle panel does.
    UIBattleMain* open() {
        auto layer = UIBattleMain::create();
        playback = layer.get();
        main->addChild(layer, 999);
        return playback;
    }

    // Lets the playback run until its result panel is up; false when it did not end in time.
    bool playToEnd(int frameLimit) {
        for (int i = 0; i < frameLimit; ++i) {
            if (playback->isover) return true;
            // Steps without drawing: the hundreds of battles need only the playback's logic.
            Director::shared().step();
        }
        return playback->isover;
    }

    // What the bars must show at the end: every snapshot applied to the fighters still standing, a
    // fighter leaving its cell when it dies in an entry (before that entry's snapshot).
    struct Bars {
        std::vector<int> hp, sp;
        std::vector<bool> present;
    };
    static Bars expectedBars(const Json::Value& record, bool enemy) {
        Bars b;
        const Json::Value& names = record[enemy ? "initdifang" : "initwofang"];
        for (Json::ArrayIndex c = 0; c < 9; ++c) {
            // A side without fighters may have no start keys at all.
            const std::string name = names.isArray() && names[c].isString() ? names[c].asString() : "";
            b.present.push_back(!name.empty() && name != "null");
            b.hp.push_back(record[enemy ? "initdifanghp" : "initwofanghp"][c].asInt());
            b.sp.push_back(enemy ? 0 : record["initwofangsp"][c].asInt());
        }
        const int base = enemy ? 10 : 0;
        auto leave = [&](int idx) {
            if (idx >= base && idx < base + 9) b.present[static_cast<std::size_t>(idx - base)] = false;
        };
        for (const Json::Value& e : record["duilie"]) {
            if (!e["huihe"].isNull()) continue;
            for (const Json::Value& d : e["dead"]) leave(d.asInt());
            for (const Json::Value& a : e["addbuf"])
                if (a["dead"].asBool() && a["hp"].asInt() != 0) leave(a["idx"].asInt());
            const Json::Value& hps = e[enemy ? "difanghp" : "wofanghp"];
            const Json::Value& sps = e[enemy ? "difangmp" : "wofangmp"];
            for (Json::ArrayIndex c = 0; c < hps.size() && c < 9; ++c) {
                if (!b.present[c]) continue;
                b.hp[c] = hps[c].asInt();
                b.sp[c] = sps[c].asInt();
            }
        }
        return b;
    }

    void expectBarsAsRecorded(const Json::Value& record, const std::string& what) {
        for (bool enemy : {false, true}) {
            const Bars b = expectedBars(record, enemy);
            const auto& side = enemy ? playback->difang : playback->wofang;
            for (std::size_t c = 0; c < 9; ++c) {
                BattleSprite* f = side[c];
                EXPECT_EQ(f != nullptr, static_cast<bool>(b.present[c]))
                    << what << " cell " << c << " enemy " << enemy;
                if (!f || !b.present[c]) continue;
                // The bars, not the fighter's running hp: a heal without a snapshot moves the number but
                // leaves the bars as the last snapshot drew them.
                const float percent = std::clamp(
                    f->maxhp == 0 ? 0.0f
                                  : 100.0f * static_cast<float>(b.hp[c]) / static_cast<float>(f->maxhp),
                    0.0f, 100.0f);
                EXPECT_FLOAT_EQ(f->hpbar->percentage(), percent)
                    << what << " cell " << c << " enemy " << enemy;
                EXPECT_FLOAT_EQ(f->spbar->percentage(), std::clamp(static_cast<float>(b.sp[c]), 0.0f, 100.0f))
                    << what << " cell " << c << " enemy " << enemy;
            }
        }
    }

    MainScene* main = nullptr;
    UIBattleMain* playback = nullptr;
};

}  // namespace vorlan::testing
