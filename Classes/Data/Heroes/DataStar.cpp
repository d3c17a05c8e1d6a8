/*
 * Runs the star chart: its level, its talent branches and the payments in star stones for both.
 * The chart level gates the branches, so it has to be known before a branch can be opened, also on
 * loading. Chart bonuses accumulate in pro as the level rises, whereas node bonuses are worked out
 * from the node levels when asked for. Upgrades check their conditions first, then pay, then raise
 * the level, so a refusal leaves stones and levels as they were.
 */
#include "Classes/Data/Heroes/DataStar.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/BonusList.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

namespace {

// Node indices run 0..kMaxNodes - 1 so that node ids never reach the next branch.
constexpr int kMaxNodes = DataStar::kNodeIdBase - 1;

// The six conversion ratios (kinds 6..11) of the archetypes 2..9, in units of 1/10000.
constexpr std::array<std::array<int, 6>, 8> kArchetypeRatios{{
    {22000, 21500, 23000, 7500, 6500, 9500},
    {22000, 23000, 21500, 7500, 9500, 6500},
    {23000, 21500, 25000, 6500, 6000, 7500},
    {23000, 25000, 21500, 6500, 7500, 6000},
    {23500, 23500, 23500, 8500, 8500, 8500},
    {25000, 26000, 23000, 8000, 8500, 7000},
    {25000, 23000, 26000, 8000, 7000, 8500},
    {26500, 23500, 23500, 8500, 8000, 7500},
}};

const Json::Value& starRow(int key) {
    return member(GameData::getIns()->stardata, itoa(key));
}
const Json::Value& costRow(int key) {
    return member(GameData::getIns()->starexpdata, itoa(key));
}

// The star and cost tables hold the chart levels under the plain level number and the nodes under
// these ids. Branch 2 at index 0 gives 2001, and at the last index, 998, it gives 2999.
int nodeId(int b, int i) {
    return saturate::add(saturate::mul(b, DataStar::kNodeIdBase), saturate::add(i, 1));
}

// A [PROPERTY, value] pair of a table row.
prokeyvaule rowPair(const Json::Value& row) {
    const Json::Value& pair = member(row, "pro");
    return prokeyvaule(asInt(at(pair, 0)), asInt(at(pair, 1)));
}

std::string format(const char* pattern, int value) {
    char buffer[128];
    // snprintf cuts a longer text to 127 bytes plus the terminator, so the buffer cannot overrun.
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

void DataStar::setLv(int v) {
    lv = saturate::capStored(v);
}

void DataStar::init(int level) {
    setLv(level);
    // The bonuses end where the table ends.
    for (int l = 1; l <= lv; ++l) {
        const Json::Value& row = starRow(l);
        if (!row.isObject()) break;
        prokeyvaule p = rowPair(row);
        addbonus(pro, p.key, p.vaule);
    }
}

int DataStar::getvale(PROPERTY kind) const {
    return getvaulebypro(pro, kind);
}

int DataStar::getnextexp() const {
    return asInt(at(costRow(lv), 0));
}

bool DataStar::lvup() {
    // Past the last level of either table the chart cannot rise.
    const Json::Value& cost = at(costRow(lv), 0);
    int next = saturate::add(lv, 1);
    const Json::Value& nextRow = starRow(next);
    // A missing cost entry is told apart from a price of 0: asInt would turn both into 0, and the
    // chart would then rise for free past the end of the cost table.
    if (cost.isNull() || !nextRow.isObject()) return false;
    GameData* gd = GameData::getIns();
    int price = asInt(cost);
    if (gd->getXinpanexp() < price) return false;
    gd->addxingpanexp(saturate::sub(0, price));
    setLv(next);
    prokeyvaule p = rowPair(nextRow);
    addbonus(pro, p.key, p.vaule);
    return true;
}

int DataStar::openlv(int b) const {
    // A branch keeps its opening level in the row of its first node.
    return getInt(starRow(nodeId(b, 0)), "oepnmain");
}

bool DataStar::canopen(int b) const {
    return lv >= openlv(b);
}

bool DataStar::iskaiqi(int b) const {
    return tf.find(b) != tf.end();
}

bool DataStar::opentianfu(int b) {
    if (lv < openlv(b)) return false;
    // An open branch is left untouched, because building its nodes again would reset their levels
    // to 0.
    if (iskaiqi(b)) return true;
    std::vector<StarNode> nodes;
    for (int i = 0; i < kMaxNodes; ++i) {
        const Json::Value& row = starRow(nodeId(b, i));
        // Node rows have to be numbered without gaps, as the first missing one ends the branch.
        if (!row.isObject()) break;
        nodes.emplace_back(rowPair(row), 0);
    }
    tf.emplace(b, std::move(nodes));
    return true;
}

const std::vector<StarNode>& DataStar::gettfvec(int b) const {
    // A reference is returned, so a closed branch needs an empty list that outlives the call.
    static const std::vector<StarNode> kNone;
    auto found = tf.find(b);
    return found == tf.end() ? kNone : found->second;
}

// The pointer leads into the branch's vector and must not be kept once that vector changes.
const StarNode* DataStar::node(int b, int i) const {
    auto found = tf.find(b);
    if (found == tf.end() || i < 0 || i >= static_cast<int>(found->second.size())) return nullptr;
    return &found->second[static_cast<std::size_t>(i)];
}

int DataStar::gettfprpbyid(int id) const {
    // Undoes nodeId: 2003 becomes branch 2, index 2. An id of 0 becomes index -1, which node
    // rejects, so the answer is 0.
    const StarNode* n = node(id / kNodeIdBase, id % kNodeIdBase - 1);
    return n != nullptr ? n->first.key : 0;
}

int DataStar::gettflvbyid(int id) const {
    const StarNode* n = node(id / kNodeIdBase, id % kNodeIdBase - 1);
    return n != nullptr ? n->second : 0;
}

int DataStar::getnextexp(int b, int i) const {
    const StarNode* n = node(b, i);
    // The node's present level picks the entry: a node at level 3 pays entry 3 to reach level 4.
    return asInt(at(costRow(nodeId(b, i)), n != nullptr ? n->second : 0));
}

std::string DataStar::canlvuptf(int b, int i) const {
    const StarNode* n = node(b, i);
    if (!iskaiqi(b) || n == nullptr) return "未开启";
    if (n->second >= kNodeMaxLevel) return "已经满级";
    const Json::Value& behind = member(starRow(nodeId(b, i)), "oepnbehind");
    int needNode = asInt(at(behind, 0));
    int needLevel = asInt(at(behind, 1));
    int cost = getnextexp(b, i);
    if (GameData::getIns()->getXinpanexp() < cost) return format("星灵石不足 需要%d星灵石", cost);
    // A node without a prerequisite passes here: its missing pair reads as node 0 and level 0, and
    // 0 < 0 is false.
    if (gettflvbyid(needNode) < needLevel) {
        std::string kind = ItemBase::getnamebyPROPERTYeasy(static_cast<PROPERTY>(gettfprpbyid(needNode)));
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "需要%s天赋%d级", kind.c_str(), needLevel);
        return buffer;
    }
    return "";
}

bool DataStar::lvuptf(int b, int i) {
    // Refused before anything is paid when the node may not rise now.
    if (!canlvuptf(b, i).empty()) return false;
    // The price depends on the node's level, so it is read before that level rises.
    int cost = getnextexp(b, i);
    GameData::getIns()->addxingpanexp(saturate::sub(0, cost));
    StarNode& n = tf[b][static_cast<std::size_t>(i)];
    n.second = n.second + 1;
    return true;
}

ProList DataStar::gettfupall(int b) const {
    ProList bonuses;
    for (const StarNode& n : gettfvec(b)) {
        // The table value counts once per node level, so 15 at level 4 gives 60. Nodes at level 0
        // leave no entry.
        int value = saturate::mul(n.first.vaule, n.second);
        if (value != 0) addbonus(bonuses, n.first.key, value);
    }
    return bonuses;
}

int DataStar::getzhuan(int b, PROPERTY kind) {
    if (b < kFirstBranch || b > kLastBranch || kind < PRO_PHYATT || kind > PRO_MAGDEF) return 0;
    // Row and column count from the first branch and kind: branch 4 with PRO_PHYATT reads row 2,
    // column 0, which is 23000, a ratio of 2.3.
    return kArchetypeRatios[static_cast<std::size_t>(b - kFirstBranch)]
                           [static_cast<std::size_t>(kind - PRO_PHYATT)];
}

void DataStar::tojson(Json::Value& save) const {
    save["lv"] = lv;
    save["eq"] = eq;
    Json::Value branches(Json::objectValue);
    for (const auto& [b, nodes] : tf) {
        // Node levels alone are saved; kinds and values are read from the table again when the
        // branch is reopened.
        Json::Value levels(Json::arrayValue);
        for (const StarNode& n : nodes) levels.append(n.second);
        branches[itoa(b)] = levels;
    }
    save["tf"] = branches;
}

void DataStar::init(const Json::Value& save) {
    // The chart level comes first because opentianfu compares it with each branch's opening level;
    // at level 0 saved branches could be refused.
    init(getInt(save, "lv"));
    const Json::Value& branches = member(save, "tf");
    if (branches.isObject()) {
        for (const std::string& key : branches.getMemberNames()) {
            int b = 0;
            if (!parseId(key, b) || !opentianfu(b)) continue;
            const Json::Value& levels = member(branches, key);
            std::vector<StarNode>& nodes = tf[b];
            // Saved levels beyond the table's nodes are dropped, and nodes without a saved level
            // stay at 0.
            for (std::size_t i = 0; i < nodes.size() && i < static_cast<std::size_t>(size(levels)); ++i) {
                nodes[i].second = std::clamp(asInt(at(levels, static_cast<int>(i))), 0, kNodeMaxLevel);
            }
        }
    }
    eq = getInt(save, "eq");
}
