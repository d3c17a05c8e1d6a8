/*
 * Gives the leader its own answers where an ordinary hero would use the shared ones. Skills, stats
 * and ratios are looked up in GameData on each call, so a newly chosen skill, branch or rebirth
 * step shows at the next read. Attributes stack three layers: the hero's own value, the followed
 * branch's nodes and the costume. The class change and the costume swap move currency, skills and
 * costumes between this object and GameData.
 */
#include "Classes/Data/Heroes/MainActorObj.h"

#include <cstdint>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/DataStar.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

namespace {

// The branch of the star chart the main character follows (0 = none).
int followedBranch() {
    GameData* gd = GameData::getIns();
    return gd->star ? gd->star->eq : 0;
}

}  // namespace

MainActorObj::MainActorObj() {
    ismain = true;
}
MainActorObj::~MainActorObj() = default;

std::string MainActorObj::getname() const {
    return GameData::getIns()->name;
}

DT_Skill* MainActorObj::getNormalskill() const {
    GameData* gd = GameData::getIns();
    // The cache is overwritten on each call, since the player's chosen skill can change at any
    // time.
    normalskill = gd->getSkillbyIdx(gd->normalskill);
    return normalskill;
}

DT_Skill* MainActorObj::getBishaskill() const {
    GameData* gd = GameData::getIns();
    // A chosen id of 0 means no choice, and the rage skill of the hero record takes its place.
    int chosen = gd->bishaskill != 0 ? gd->bishaskill : (actor != nullptr ? actor->getRageAtkSkill() : 0);
    bishaskill = gd->getSkillbyIdx(chosen);
    return bishaskill;
}

std::string MainActorObj::getAcionId() const {
    return shizhuang ? shizhuang->getActionId() : ActorObj::getAcionId();
}

const Json::Value& MainActorObj::rebirthRow() const {
    return at(member(GameData::getIns()->zhuanzhidata, "vaule"), zhuanshencishu);
}

int MainActorObj::getstr() const {
    // All three main stats share the one column "zh", so they are equal at any rebirth count.
    return getInt(rebirthRow(), "zh");
}
int MainActorObj::getagi() const {
    return getInt(rebirthRow(), "zh");
}
int MainActorObj::getint() const {
    return getInt(rebirthRow(), "zh");
}

int MainActorObj::ratio(PROPERTY branchKind, const char* rowKey) const {
    int branch = followedBranch();
    // A followed branch replaces the table's ratio and is not added to it. The table has a single
    // "atk" and a single "def" column, while a branch tells the six kinds apart.
    if (branch != 0) return DataStar::getzhuan(branch, branchKind);
    return getInt(rebirthRow(), rowKey);
}

int MainActorObj::getzpatk() const {
    return ratio(PRO_PHYATT, "atk");
}
int MainActorObj::getzbatk() const {
    return ratio(PRO_KILATT, "atk");
}
int MainActorObj::getzmatk() const {
    return ratio(PRO_MAGATT, "atk");
}
int MainActorObj::getzpdef() const {
    return ratio(PRO_PHYDEF, "def");
}
int MainActorObj::getzbdef() const {
    return ratio(PRO_KILDEF, "def");
}
int MainActorObj::getzmdef() const {
    return ratio(PRO_MAGDEF, "def");
}

int MainActorObj::getvaule(PROPERTY kind) const {
    int sum = ActorObj::getvaule(kind);
    int branch = followedBranch();
    // A non-zero branch also proves that star is set, so it can be dereferenced below.
    if (branch != 0)
        sum = saturate::add(sum, getvaulebypro(GameData::getIns()->star->gettfupall(branch), kind));
    if (shizhuang) sum = saturate::add(sum, shizhuang->getvaule(kind));
    return sum;
}

int MainActorObj::getNextexp() const {
    // Widening comes before the arithmetic because the cube soon outgrows an int. At level 9 the
    // need is 10 x 10 x 10 + 10 = 1010.
    std::int64_t cube = saturate::cube(static_cast<std::int64_t>(lv) + 1);
    return saturate::capStored(cube + 10);
}

void MainActorObj::zhuanshen() {
    if (zhuanshencishu >= kMaxRebirth || zhuanshencishu < 0) return;
    GameData* gd = GameData::getIns();
    const Json::Value& row = at(member(gd->zhuanzhidata, "vaule"), zhuanshencishu + 1);
    // Without a row for the next step there is nothing to pay for.
    if (!row.isObject()) return;
    int cost = getInt(row, "cost_jinzu");
    int yueli = getInt(row, "cost_experence");
    // Level and prestige are thresholds and are not spent; money and yueli are both checked and
    // paid.
    if (lv < getInt(row, "need_lv") || gd->getShengwang() < getInt(row, "need_prestige") ||
        gd->getMoney() < cost || gd->getYueli() < yueli) {
        return;
    }
    gd->addmoney(saturate::sub(0, cost));
    gd->addyueli(saturate::sub(0, yueli));
    setZhuanshen(zhuanshencishu + 1);
    // The skills are looked up after setZhuanshen, under the count just reached: going from 2 to 3
    // teaches the list of step 3.
    const Json::Value& learned = member(
        member(member(member(gd->zhuanzhidata, "learn"), itoa(getId())), itoa(zhuanshencishu)), "skill");
    for (int skill : intList(learned)) gd->pushbishaskill(skill);
}

void MainActorObj::equipshizhuang(ShizhuangObj* costume) {
    if (costume == nullptr) return;
    GameData* gd = GameData::getIns();
    // The costume has to come out of the player's list, which hands over its ownership; one that
    // is not there changes nothing.
    std::unique_ptr<ShizhuangObj> taken = gd->popshizhuang(costume);
    if (!taken) return;
    // After the swap, taken holds the costume worn before, ready to go back to the list.
    std::swap(shizhuang, taken);
    gd->pushshizhuang(std::move(taken));
}

void MainActorObj::down(Eqtype t) {
    if (t == EQ_SHIZHUANG) {
        GameData::getIns()->pushshizhuang(std::move(shizhuang));
        return;
    }
    ActorObj::down(t);
}

void MainActorObj::tojson(Json::Value& save) const {
    writeHero(save);
    if (shizhuang) {
        Json::Value costume(Json::objectValue);
        shizhuang->tojson(costume);
        save["shizhuang"] = costume;
    }
}

void MainActorObj::init(const Json::Value& save) {
    readHero(save);
    const Json::Value& costume = member(save, "shizhuang");
    // A costume is written only while one is worn, so a save without that object is normal.
    if (!costume.isObject()) return;
    shizhuang = std::make_unique<ShizhuangObj>();
    shizhuang->init(costume);
}
