#pragma once
#include <json/json.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Items/Property.h"

// One node of a star-chart branch: its bonus kind with the value per node level, and its level.
using StarNode = std::pair<prokeyvaule, int>;

// The star chart (xingpan): player-wide progress bought with star stones. The chart has a level
// whose bonuses every hero receives; beside it lie the talent branches 2..9, chains of nodes that
// open with the chart level and are levelled to 20. The main character follows at most one branch
// (eq), taking its node bonuses and its six conversion ratios.
class DataStar {
  public:
    // Talent branches are numbered 2..9; the screen shows the chart itself as branch 1.
    static constexpr int kFirstBranch = 2;
    static constexpr int kLastBranch = 9;
    // A node's id is branch x kNodeIdBase + index + 1.
    static constexpr int kNodeIdBase = 1000;
    static constexpr int kNodeMaxLevel = 20;

    // Sets the level and gathers the chart bonuses of levels 1..lv (on a fresh object).
    void init(int level);
    // The save object: "lv", "eq" and "tf" (open branch -> node levels).
    void init(const Json::Value& save);
    void tojson(Json::Value& save) const;

    // The chart's share in every hero's attributes.
    int getvale(PROPERTY kind) const;
    // The star-stone cost of the next chart level (0 when the cost table ends).
    int getnextexp() const;
    // Chart level-up: pays and raises the level; false when the stones are short or the tables
    // have no further level.
    bool lvup();
    // The chart level that opens branch b; whether it is reached; whether b is open.
    int openlv(int b) const;
    bool canopen(int b) const;
    bool iskaiqi(int b) const;
    // kaiqi / opentianfu: opens branch b when the chart level allows it.
    bool opentianfu(int b);
    // The nodes of an open branch (empty for a closed one).
    const std::vector<StarNode>& gettfvec(int b) const;
    // The kind and the level of the node with that id; 0 when its branch is not open.
    int gettfprpbyid(int nodeId) const;
    int gettflvbyid(int nodeId) const;
    // The cost of node i's next level.
    int getnextexp(int b, int i) const;
    // "" when node i of branch b may be levelled now, else the refusal text.
    std::string canlvuptf(int b, int i) const;
    // Pays and levels node i of branch b (callers ask canlvuptf first).
    bool lvuptf(int b, int i);
    // The bonuses of branch b's nodes, summed by kind.
    ProList gettfupall(int b) const;
    // The main character's conversion ratio of archetype b for kind 6..11; 0 otherwise.
    static int getzhuan(int b, PROPERTY kind);

    int getLv() const { return lv; }
    // Stores at most 2,000,000,000.
    void setLv(int v);

    // The open branches and their nodes.
    std::map<int, std::vector<StarNode>> tf;
    // The chart-level bonuses gathered so far, one entry per kind.
    ProList pro;
    int lv = 0;
    // The branch the main character follows: 0 none, else 2..9.
    int eq = 0;

  private:
    // The node at index i of branch b, or null.
    const StarNode* node(int b, int i) const;
};
