/*
 * Keeps heroes on grid cells and ties their places to the formation level. The level and opensort_
 * together decide, through getopen, which cells append accepts, and exchange works by erasing two
 * cells and appending again. setsave fills the map directly, without the open-cell test. Level-ups
 * check the main hero's level and pay from the yueli held by GameData.
 */
#include "Classes/Data/Records/DT_zhenxing.h"

#include <algorithm>

#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

namespace {

// The refusal when the main hero would leave the formation.
constexpr const char* kMainMustStay = "主角不能下阵";

// How many cells a formation of this level has open.
int openCount(int level) {
    // Level 1 opens 2 cells, levels 2 to 6 open 3, 7 to 9 open 4, and 10 and up open 5.
    if (level < 2) return 2;
    if (level < 7) return 3;
    if (level < 10) return 4;
    return 5;
}

bool isCell(int cell) {
    return cell >= 0 && cell < DT_zhenxing::kCells;
}

}  // namespace

void DT_zhenxing::setLv(int v) {
    lv_ = saturate::capStored(v);
}

void DT_zhenxing::init(const Json::Value& record) {
    setId(getInt(record, "id"));
    setName(getString(record, "name"));
    setDes(getString(record, "des"));
    setProid(static_cast<PROPERTY>(getInt(record, "propertyID")));
    for (int cell : intList(member(record, "opensort"))) opensort_.push_back(cell);
}

// pos and id are parallel lists: the hero with the id at index i goes to the cell at index i. A
// hero the roster lookup does not find is left out, and emplace keeps the first hero when a cell
// repeats.
void DT_zhenxing::setsave(const Json::Value& save) {
    setLv(getInt(save, "lv"));
    const Json::Value& pos = member(save, "pos");
    const Json::Value& ids = member(save, "id");
    GameData* gd = GameData::getIns();
    for (int i = 0; i < size(pos); ++i) {
        int cell = asInt(at(pos, i));
        // A cell outside the grid cannot hold anyone.
        if (!isCell(cell)) continue;
        ActorObj* hero = gd->getactorbyid(asInt(at(ids, i)), false);
        if (hero != nullptr) placed_.emplace(cell, hero);
    }
}

void DT_zhenxing::tojson(Json::Value& save) const {
    save["lv"] = lv_;
    if (placed_.empty()) return;
    Json::Value pos(Json::arrayValue);
    Json::Value ids(Json::arrayValue);
    for (const auto& [cell, hero] : placed_) {
        pos.append(cell);
        ids.append(hero->getId());
    }
    save["pos"] = pos;
    save["id"] = ids;
}

bool DT_zhenxing::isMainHero(const ActorObj* hero) const {
    return hero != nullptr && hero->isMain();
}

std::vector<int> DT_zhenxing::getopen() const {
    // A short opening order limits the count, so the end iterator stays inside the list: level 7
    // asks for 4, a list of 3 gives 3.
    std::size_t n = std::min(static_cast<std::size_t>(openCount(lv_)), opensort_.size());
    return std::vector<int>(opensort_.begin(), opensort_.begin() + static_cast<std::ptrdiff_t>(n));
}

bool DT_zhenxing::isopen(int cell) const {
    std::vector<int> open = getopen();
    return std::find(open.begin(), open.end(), cell) != open.end();
}

void DT_zhenxing::append(ActorObj* hero, int cell) {
    if (cell == -1) {
        // Automatic placing refuses a hero who already stands somewhere; with no free open cell it
        // changes nothing.
        if (hero == nullptr || includeactor(hero)) return;
        for (int open : getopen()) {
            if (isCell(open) && placed_.find(open) == placed_.end()) {
                placed_.emplace(open, hero);
                return;
            }
        }
        return;
    }
    auto standing = placed_.find(cell);
    // Emptying the main hero's cell is refused before the open-cell test, so the tip shows even
    // when that cell is closed.
    if (standing != placed_.end() && hero == nullptr && isMainHero(standing->second)) {
        vorlan::tips::show(kMainMustStay, vorlan::colors::kRed);
        return;
    }
    if (!isCell(cell) || !isopen(cell)) return;
    if (hero == nullptr) {
        if (standing != placed_.end()) placed_.erase(standing);
    } else {
        placed_[cell] = hero;
    }
}

void DT_zhenxing::exchange(int from, int to) {
    ActorObj* moving = findactorbypos(from);
    bool toOpen = isopen(to);
    if (isMainHero(moving) && !toOpen) {
        vorlan::tips::show(kMainMustStay, vorlan::colors::kRed);
        return;
    }
    // A lone hero stays put too: append would refuse the closed cell and leave the formation
    // empty.
    if (getsize() == 1 && !toOpen) return;
    // Both cells are cleared before the appends. Looking up the other hero after this erase
    // matters when from equals to: it finds null, and the hero is put back once. A closed target
    // makes append refuse, which takes the moving hero out of the formation.
    placed_.erase(from);
    ActorObj* other = findactorbypos(to);
    placed_.erase(to);
    if (moving != nullptr) append(moving, to);
    if (other != nullptr) append(other, from);
}

void DT_zhenxing::removeactor(const ActorObj* hero) {
    for (auto it = placed_.begin(); it != placed_.end(); ++it) {
        if (it->second == hero) {
            placed_.erase(it);
            return;
        }
    }
}

ActorObj* DT_zhenxing::findactorbypos(int cell) const {
    auto found = placed_.find(cell);
    return found == placed_.end() ? nullptr : found->second;
}

bool DT_zhenxing::includeactor(const ActorObj* hero) const {
    return std::any_of(placed_.begin(), placed_.end(),
                       [hero](const auto& entry) { return entry.second == hero; });
}

bool DT_zhenxing::includeactorid(int id) const {
    return std::any_of(placed_.begin(), placed_.end(), [id](const auto& entry) {
        return entry.second != nullptr && entry.second->getId() == id;
    });
}

int DT_zhenxing::getvaule() const {
    return saturate::mul(lv_, kBonusPerLevel);
}

int DT_zhenxing::getvale(PROPERTY kind) const {
    return kind == proid_ ? getvaule() : 0;
}

int DT_zhenxing::getxuqiulv() const {
    return saturate::mul(lv_, kMainLevelPerLevel);
}

int DT_zhenxing::getyueli() const {
    return saturate::add(saturate::mul(lv_, kYueliPerLevel), kYueliBase);
}

bool DT_zhenxing::canshengjilv() const {
    GameData* gd = GameData::getIns();
    return gd->mainactor != nullptr && gd->mainactor->getLv() >= getxuqiulv();
}

bool DT_zhenxing::canshengjiyueli() const {
    return GameData::getIns()->getYueli() > getyueli();
}

void DT_zhenxing::shengji() {
    if (!canshengjilv() || !canshengjiyueli()) return;
    GameData* gd = GameData::getIns();
    // Paid before setLv, because getyueli reads the current level: at level 3 the cost is 3 x 500
    // + 500 = 2000, after the raise it would be 2500.
    gd->setYueli(saturate::sub(gd->getYueli(), getyueli()));
    setLv(saturate::add(lv_, 1));
}
