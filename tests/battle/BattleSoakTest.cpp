// Thousands of seeded battles between random line-ups with random skills, fruits, talents and every
// buff type, each checked against what must hold of any battle.
#include <map>
#include <random>
#include <set>

#include "Classes/Data/Heroes/Tianfu.h"
#include "tests/battle/BattleFixture.h"

namespace {

// 4 x 500 = 2000 battles. Within each shard every fiftieth is repeated, which adds 10 fights per
// shard.
constexpr int kShards = 4;
constexpr int kBattlesPerShard = 500;
constexpr int kReplayEvery = 50;  // every so many battles, the same seed is fought again
constexpr int kFirstSkill = 100;
constexpr int kSkillCount = 40;
// The same id is written out as text in SetUp's skill table, so both have to change together.
constexpr int kRageStrikeSkill = 1301470;

// Every type id the factory knows, and a few it does not.
std::vector<int> buffTypes() {
    std::vector<int> types;
    // Only ids from 0 to 130 are scanned; a new type above that needs a higher limit here to take
    // part. The ids from 200 to 210 that randomDescriptor adds lie outside this scan.
    for (int t = 0; t <= 130; ++t)
        if (BuffBase::known(t)) types.push_back(t);
    return types;
}

// The counters each control kind raises while held.
int expectedCount(const BattleObj& f, std::initializer_list<int> raisers) {
    // Counts buffs, not kinds: holding types 4, 4 and 38 with raisers {4, 38} gives 3.
    int n = 0;
    for (const auto& b : f.buffs)
        for (int t : raisers) n += b->type == t ? 1 : 0;
    return n;
}

// Source of every random input of a battle. All draws come from one generator in sequence, so
// adding, removing or reordering a draw changes everything generated after it for the same seed.
// The standard fixes the output of mt19937 but not that of the distributions, so a seed may stand
// for a different battle under another standard library.
class Soak {
  public:
    explicit Soak(std::uint32_t seed) : rng_(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // The draw runs from 0 to 99, so 0 never succeeds and 100 always does.
    bool chance(int percent) { return pick(0, 99) < percent; }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    buffsruct randomDescriptor() {
        static const std::vector<int> known = buffTypes();
        buffsruct d;
        const int roll = pick(0, 99);
        // 5 in 100 descriptors are type 54, 3 in 100 take an id from 200 to 210, and the other 92
        // spread evenly over the known types.
        d.type = roll < 5   ? 54
                 : roll < 8 ? pick(200, 210)
                            : known[pick(0, static_cast<int>(known.size()) - 1)];
        d.gailv = pick(0, 12);
        // Durations of -1 and 0 are drawn on purpose alongside the ordinary 1 to 4, so the battle
        // has to cope with buffs that have no rounds left.
        d.huihe = pick(-1, 4);
        d.canshu = pick(0, 120);
        d.canshu3 = pick(0, 10);
        return d;
    }

    // Writes entries such as 12:10:3, each closed by a comma, including the last. canshu and
    // canshu3 are drawn but do not appear in the text; fruitEntry supplies the values in a
    // separate array. A count of 0 gives an empty text.
    std::string descriptorText(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            const buffsruct d = randomDescriptor();
            text +=
                std::to_string(d.type) + ":" + std::to_string(d.gailv) + ":" + std::to_string(d.huihe) + ",";
        }
        return text;
    }

    int randomSkillId() { return chance(5) ? kRageStrikeSkill : kFirstSkill + pick(0, kSkillCount - 1); }

    // Sets the fields of a skill object that belongs to the shared data and lives on from battle
    // to battle. Each field is therefore written on every call, with a zero or empty value when a
    // chance fails, so that nothing from the previous battle leaks in and breaks the replay. A
    // plain skill is held to type 1 and scope 0, with no combo and at most one buff.
    void randomizeSkill(DT_Skill* s, bool plain) {
        static const int types[] = {0, 1, 1, 2, 3, 5, 6, 7, 8, 20, 21, 22, 23, 24, 25};
        // Repeated entries act as weights: of the 36 scopes, 0 comes up three times and 2 and 3
        // twice. Scope 17, which picks no targets, is included as well.
        static const int scopes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 20,
                                     21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 40, 41, 42, 0,  3,  0,  2};
        s->setTpye(plain ? 1 : types[pick(0, std::size(types) - 1)]);
        // One skill in four gets a range of 0 to 500, so that weak hits occur next to the usual
        // 1000 to 20000.
        s->setRange(pick(0, 3) == 0 ? pick(0, 500) : pick(1000, 20000));
        s->setScope(plain ? 0 : scopes[pick(0, std::size(scopes) - 1)]);
        s->setMpostionType(pick(0, 10));
        s->setIsbisha(!plain && chance(30));
        s->setKegedang(chance(70));
        s->setKeshanbi(chance(70));
        s->setdantiqi(chance(20));
        s->setSongnu(pick(0, 3) * 25);
        s->setXixue(chance(10) ? pick(1, 100) : 0);
        s->setXixueself(chance(10) ? pick(1, 100) : 0);
        s->setagidmg(!plain && chance(8) ? pick(1, 500) : 0);
        s->setstrdmg(!plain && chance(8) ? pick(1, 500) : 0);
        s->setplusdmg(!plain && chance(8) ? pick(1, 500) : 0);
        s->setHitEffct(chance(50) ? "hit" : "");
        s->setDistancePath(chance(30) ? "fly" : "");
        // This list and buffvec are appended to below, so they must be emptied first or they would
        // grow with each battle.
        s->getComplexSkill().clear();
        // The id is drawn from the full pool and may be the skill's own, so combos can refer back
        // to themselves and the fight still has to end.
        if (!plain && chance(25)) s->getComplexSkill().push_back(randomSkillId());
        s->buffvec.clear();
        for (int i = pick(0, plain ? 1 : 3); i > 0; --i) s->buffvec.push_back(randomDescriptor());
    }

    std::string fruitEntry() {
        // The index below runs to 7 because there are eight entries; a change to this list has to
        // change that bound too.
        static const int conditions[] = {0, 1, 2, 4, 5, 6, 7, 100};
        const int skillId = chance(40) ? randomSkillId() : 0;
        std::string e = "{";
        e += R"("vtype": )" + std::to_string(pick(0, 5));
        e += R"(, "vfanwei": )" + std::to_string(pick(0, 2));
        e += R"(, "vtiaojian": )" + std::to_string(conditions[pick(0, 7)]);
        e += R"(, "vaule": [)" + std::to_string(pick(0, 60)) + "]";
        e += R"(, "fixedSkills": [)" + std::to_string(skillId) + "]";
        e += R"(, "galv": [)" + std::to_string(pick(0, 40)) + "]";
        e += R"(, "bggalv": [)" + std::to_string(pick(0, 60)) + "]";
        e += R"(, "pluspg": [)" + std::to_string(chance(30) ? randomSkillId() : 0) + "]";
        e += R"(, "plusbg": [)" + std::to_string(chance(30) ? randomSkillId() : 0) + "]";
        // The same count drives the descriptor text and the rows of buffv, so each descriptor has
        // its own value row. With 2, the text holds two descriptors and buffv reads like
        // [[40],[7]]; with 0, both are empty. plbuff and plbuffv below follow the same rule.
        const int starts = pick(0, 2);
        e += R"(, "buff": ")" + descriptorText(starts) + R"(", "buffv": [)";
        for (int i = 0; i < starts; ++i)
            e += std::string(i ? "," : "") + "[" + std::to_string(pick(0, 80)) + "]";
        const int onAttack = pick(0, 2);
        e += R"(], "plbuff": ")" + descriptorText(onAttack) + R"(", "plbuffv": [)";
        for (int i = 0; i < onAttack; ++i)
            e += std::string(i ? "," : "") + "[" + std::to_string(pick(0, 80)) + "]";
        return e + "]}";
    }

    std::unique_ptr<Tianfu> talent() {
        static const int passives[] = {0, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 100, 101, 102, 103};
        auto t = std::make_unique<Tianfu>();
        t->id = chance(20) ? 1003 : pick(1, 50);
        t->lv = pick(0, 10);
        t->apend = passives[pick(0, std::size(passives) - 1)];
        // The three lists are filled in step, so they have the same length of four and one index
        // fits all of them. A 0 stands for no skill or no drain.
        for (int i = 0; i < 4; ++i) {
            t->skillnr.push_back(chance(30) ? randomSkillId() : 0);
            t->skillbs.push_back(chance(30) ? randomSkillId() : 0);
            t->xixue.push_back(chance(30) ? pick(1, 50) : 0);
        }
        for (int i = pick(0, 2); i > 0; --i) t->plbuff.push_back(randomDescriptor());
        return t;
    }

    // The ranges are wide on purpose: strong attackers meet weak defenders and the reverse, which
    // makes both quick and drawn-out battles likely.
    battletest::Stats stats() {
        battletest::Stats s;
        s.hp = pick(500, 60000);
        s.nuqi = pick(0, 130);
        s.atk = pick(200, 9000);
        s.def = pick(50, 4000);
        s.stat = real(0.2f, 3.0f);
        s.atkRatio = real(0.2f, 2.5f);
        s.defRatio = real(0.0f, 1.5f);
        s.baoji = pick(0, 60);
        s.gedang = pick(0, 70);
        s.shanbi = pick(0, 50);
        return s;
    }

  private:
    std::mt19937 rng_;
};

// What every battle record must show, walked entry by entry.
class RecordWalk {
  public:
    explicit RecordWalk(const Json::Value& record) {
        for (Json::ArrayIndex c = 0; c < 9; ++c) {
            // An empty cell is recorded as the text null, not as a JSON null.
            if (record["initwofang"][c].asString() != "null") alive_.insert(static_cast<int>(c));
            if (record["initdifang"][c].asString() != "null") alive_.insert(static_cast<int>(c) + 10);
        }
        int expectRound = 1;
        for (const Json::Value& e : record["duilie"]) {
            if (e.isMember("huihe")) {
                // Round marks must read 1, 2, 3 and so on. The variable holds the next expected
                // number, so after three marks it is 4 and the total compared at the end is 3.
                EXPECT_EQ(e["huihe"].asInt(), expectRound++) << "rounds run without gaps";
                continue;
            }
            check(e);
        }
        EXPECT_EQ(expectRound - 1, record["sumhuihe"].asInt());
    }

  private:
    void check(const Json::Value& e) {
        const int idx = e["idx"].asInt();
        // The turned-back entry is written after the combos of its action and reports damage of a
        // hit before them, so its attacker may have fallen since; any other entry is a live event.
        const bool turnedBack = e["addbuf"][0]["eff"].asString() == "heffect_9";
        if (!turnedBack) {
            EXPECT_TRUE(alive_.count(idx)) << "fighter " << idx << " acts or shows after its death";
        }
        // Targets are checked before the deaths of this entry are taken out, since the blow that
        // kills is struck at a living fighter.
        for (const Json::Value& hit : e["target"])
            EXPECT_TRUE(alive_.count(hit[0].asInt()))
                << "fighter " << hit[0].asInt() << " struck after its death";
        // The turned-back entry also keeps the snapshot of the hit that caused it, from before the
        // struck dead left their cells.
        for (const char* key : {"wofanghp", "difanghp"}) {
            // Only empty cells are checked in the snapshots: they must show 0 hp. Living cells are
            // not compared with anything.
            if (!e.isMember(key) || turnedBack) continue;
            const int base = key[0] == 'w' ? 0 : 10;
            for (Json::ArrayIndex c = 0; c < 9; ++c)
                if (!alive_.count(base + static_cast<int>(c))) {
                    EXPECT_EQ(e[key][c].asInt(), 0) << "empty cell " << base + c;
                }
        }
        // One death can show up both in an addbuf element and in the dead list of the same entry;
        // the set makes it count once.
        std::set<int> deaths;
        for (const Json::Value& element : e["addbuf"])
            if (element["dead"].asBool()) deaths.insert(element["idx"].asInt());
        for (const Json::Value& d : e["dead"]) deaths.insert(d.asInt());
        for (int d : deaths) {
            // A turned-back death may repeat one already written (a fighter that struck itself).
            if (!turnedBack) {
                EXPECT_TRUE(alive_.count(d)) << "fighter " << d << " dies twice";
            }
            alive_.erase(d);
        }
    }

    std::set<int> alive_;
};

class BattleSoakTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::string entries = "{";
        // Skills start as empty entries, and fightOne fills in their fields. Every id that
        // randomSkillId can give has to be in this table.
        for (int id = kFirstSkill; id < kFirstSkill + kSkillCount; ++id)
            entries.append("\"").append(std::to_string(id)).append("\": {},");
        // Each generated entry ends in a comma, so the fixed ids come last to close the object
        // properly.
        entries += "\"1301470\": {}, \"1503266\": {}, \"1\": {}}";
        table("Data/Data_Skill", std::string_view(entries));
    }

    // Fights one random battle of this seed in a fresh simulator and answers its record.
    Json::Value fightOne(std::uint32_t seed, int index) {
        // The skills are drawn before the fighters, and in a fixed order, so that the same seed
        // rebuilds the same battle.
        Soak soak(seed);
        for (int id = kFirstSkill; id < kFirstSkill + kSkillCount; ++id)
            soak.randomizeSkill(data()->getSkillbyIdx(id), false);
        soak.randomizeSkill(data()->getSkillbyIdx(kRageStrikeSkill), false);
        soak.randomizeSkill(data()->getSkillbyIdx(1), true);

        BattleCtrl battle;
        DT_army soakArmy;
        soakArmy.setIseffect(soak.chance(15) ? 1 : 0);
        battle.setarmy(&soakArmy);
        // The battle's own rolls come from this shared generator, separate from the one in Soak.
        // Both have to start from the seed, or a replay would differ.
        vorlan::Random::shared().seed(seed);
        // The fighters of the previous battle went away with its simulator, so nothing in use
        // points at these objects any more.
        fruitDefs_.clear();
        fruits_.clear();
        talents_.clear();

        static const std::vector<int> types = buffTypes();
        for (bool own : {true, false}) {
            for (int c = 0; c < 9; ++c) {
                // Cells are filled independently, so line-ups differ in size and a side may even
                // come out empty.
                if (!soak.chance(own ? 55 : 65)) continue;
                auto f = battletest::fighter(soak.stats());
                f->normalskill = data()->getSkillbyIdx(soak.randomSkillId());
                f->bishaskill = data()->getSkillbyIdx(soak.randomSkillId());
                f->id = soak.chance(3) ? 30254 : soak.pick(1, 999);
                // Fruits and talent are attached before the fighter is placed, because
                // giveFruitBuffs and giveTalentPassives read them afterwards.
                for (int k = soak.pick(0, 3); k > 0; --k) wear(*f, soak.fruitEntry());
                if (own && soak.chance(60)) {
                    talents_.push_back(soak.talent());
                    f->tianfu = talents_.back().get();
                }
                // The fighter is moved into the battle, so f must not be used after this; placed
                // is the pointer to work with.
                BattleObj* placed = battle.place(std::move(f), c, own);
                if (own) battle.giveFruitBuffs(placed);
            }
        }
        battle.giveTalentPassives();
        // Every type the factory knows takes hold somewhere, one per battle in turn.
        std::vector<BattleObj*> everyone;
        for (BattleSide* side : {&battle.wofang, &battle.difang})
            for (BattleObj* f : *side)
                if (f) everyone.push_back(f);
        if (!everyone.empty()) {
            buffsruct d = soak.randomDescriptor();
            // The index, not the dice, selects the type. At most 131 types share 2000 battles, so
            // each gets at least 15 turns.
            d.type = types[index % types.size()];
            d.gailv = 10;
            BattleObj* holder = everyone[soak.pick(0, static_cast<int>(everyone.size()) - 1)];
            // apendbuff may answer null, for example after a merge, and then there is no new buff
            // to apply.
            if (BuffBase* held = holder->apendbuff(BuffBase::create(d))) held->doapend();
        }

        const int result = battle.fight();
        const Json::Value& record = battle.record;
        // These bounds rely on the win value being the lowest and the timeout value the highest of
        // the results.
        EXPECT_GE(result, kBattleWin);
        EXPECT_LE(result, kBattleTimeout);
        EXPECT_EQ(record["pingjia"].asString(), BattleCtrl::pingjiaFor(result, record["sumhuihe"].asInt()));
        if (result == kBattleLoss) {
            EXPECT_FALSE(BattleCtrl::hascunhuo(battle.wofang));
        }
        if (result == kBattleWin) {
            // A win needs either no living enemy or an army with winafter4 whose round counter has
            // reached 5, in which case enemies may still stand.
            EXPECT_TRUE(!BattleCtrl::hascunhuo(battle.difang) || (battle.winafter4 && battle.huihe == 5));
        }
        if (result == kBattleTimeout) {
            EXPECT_EQ(battle.huihe, 21);
            EXPECT_TRUE(BattleCtrl::hascunhuo(battle.wofang) && BattleCtrl::hascunhuo(battle.difang));
        }
        RecordWalk walk(record);
        checkCounters(battle);
        // Returned by value, so the copy outlives the simulator that owns the record.
        return record;
    }

    // Control counters equal the number of held buffs that raise them.
    static void checkCounters(const BattleCtrl& battle) {
        // The fallen are checked along with the living, so a death must not leave counters and
        // buff list out of step.
        std::vector<const BattleObj*> all(battle.deadlist.begin(), battle.deadlist.end());
        for (const BattleSide* side : {&battle.wofang, &battle.difang})
            for (const BattleObj* f : *side)
                if (f) all.push_back(f);
        for (const BattleObj* f : all) {
            // A type may stand in several lists because it raises several counters: 38 both stuns
            // and exhausts, 39 and 53 stun and block healing, and 99 gives both immunities.
            EXPECT_EQ(f->xuanyun, expectedCount(*f, {4, 38, 39, 53, 82})) << "stun";
            EXPECT_EQ(f->tuoli, expectedCount(*f, {3, 38})) << "exhaustion";
            EXPECT_EQ(f->hunluan, expectedCount(*f, {6})) << "confusion";
            EXPECT_EQ(f->meihuo, expectedCount(*f, {11})) << "charm";
            EXPECT_EQ(f->chenmo, expectedCount(*f, {20})) << "silence";
            EXPECT_EQ(f->mabi, expectedCount(*f, {120})) << "paralysis";
            EXPECT_EQ(f->fushi, expectedCount(*f, {26})) << "corrosion";
            EXPECT_EQ(f->zhiliaofengying, expectedCount(*f, {33, 39, 53})) << "heal block";
            EXPECT_EQ(f->mianyixuanyun, expectedCount(*f, {93, 99})) << "stun immunity";
            EXPECT_EQ(f->mianyichengmo, expectedCount(*f, {94, 99})) << "silence immunity";
        }
    }

    // The fighter and the fruit hold raw pointers only. The vectors own the objects and keep them
    // alive through the fight; when they grow, the owning pointers move but the objects stay where
    // they are.
    void wear(BattleObj& f, const std::string& entry) {
        auto def = std::make_unique<EMGuoshi>();
        def->init(vorlan::testing::json(entry));
        auto fruit = std::make_unique<EMGuoshiObj>();
        fruit->base = def.get();
        f.guoshis.push_back(fruit.get());
        fruitDefs_.push_back(std::move(def));
        fruits_.push_back(std::move(fruit));
    }

    std::vector<std::unique_ptr<EMGuoshi>> fruitDefs_;
    std::vector<std::unique_ptr<EMGuoshiObj>> fruits_;
    std::vector<std::unique_ptr<Tianfu>> talents_;
};

class BattleSoakShard : public BattleSoakTest, public ::testing::WithParamInterface<int> {};

// The battles run in shards so that the test runner can spread them.
TEST_P(BattleSoakShard, RandomBattlesKeepTheirRules) {
    std::map<int, int> results;
    // Shard 3, for example, fights battles 1500 to 1999, so no two shards share an index.
    const int first = GetParam() * kBattlesPerShard;
    for (int i = first; i < first + kBattlesPerShard; ++i) {
        // Gives 17, 7936, 15855 and so on. The largest, for index 1999, is 15830098, so nothing
        // wraps and no seed repeats.
        const std::uint32_t seed = 7919u * static_cast<std::uint32_t>(i) + 17u;
        const Json::Value record = fightOne(seed, i);
        ++results[record["result"].asInt()];
        if (i % kReplayEvery == 0) {
            // The index has to be the same as well as the seed, since it selects the extra buff
            // type. The comparison covers the entire record.
            EXPECT_EQ(fightOne(seed, i), record) << "seed " << seed << " replays alike";
        }
        // Stops at the first bad battle so that its seed is easy to find. The checks on endings
        // below still run and may fail as well, simply because fewer battles were fought.
        if (HasFailure()) {
            ADD_FAILURE() << "first failing seed " << seed;
            break;
        }
    }
    // The line-ups are varied enough that every ending occurs.
    EXPECT_GT(results[kBattleWin], 0);
    // The counts belong to one shard, so its own 500 battles have to produce every ending.
    EXPECT_GT(results[kBattleLoss], 0);
    EXPECT_GT(results[kBattleTimeout], 0);
}

// The upper end of Range is excluded, giving shards 0 to 3.
INSTANTIATE_TEST_SUITE_P(Seeds, BattleSoakShard, ::testing::Range(0, kShards));

}  // namespace
