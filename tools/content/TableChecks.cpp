/*
 * Tests a set of JSON tables against one another and lists what is wrong as table name, key path
 * and text, instead of stopping at the first fault. One pass, checkTables, follows path rules from
 * table to table and then applies the rules that need code of their own; the other,
 * checkCampaignShape, tests that expected tables, keys and lengths are there. Both rest on reading
 * absent members as null, and so as 0, so most gaps become ordinary reports. A table whose JSON
 * type breaks a step throws instead: that ends the pass with one last problem, and the faults
 * found before it are kept. figureResources turns figure files into names of the form that the
 * resource rules look up.
 */
#include "tools/content/TableChecks.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "Classes/Common/CommonHelper.h"

namespace vorlan::content {
namespace {

// The six leaders the player chooses from; their main stats and ratios come from the class-change table.
constexpr int kFirstLeader = 11001;
// Both ends belong to the range: the loops and comparisons below use <= and >, so 11006 is still a
// leader and 11007 is an ordinary hero.
constexpr int kLastLeader = 11006;

// The item kinds by id range, as the game tells them apart, and the table that defines each.
struct ItemRange {
    // Both bounds are inclusive. No two ranges overlap, so an id has at most one table and the
    // order of the entries does not matter; a new range must keep it so, since itemTable stops at
    // the first match.
    long long low, high;
    const char* table;
};
// The list is built once, on the first call, and shared by itemTable and the check of each table's
// own ids. Changing a bound therefore changes both where a reference is looked up and which keys
// its table may hold.
const std::vector<ItemRange>& itemRanges() {
    static const std::vector<ItemRange> ranges = {
        {11000, 21000, "Data_Equip"},        {40000, 50000, "Data_Gem"},
        {80000, 109999, "Data_EMGS"},        {110000, 129999, "Data_ItemUse"},
        {150000, 159999, "Data_HaoganItem"}, {2100001, 2100136, "Data_Shizhuang"},
        {2200000, 2300000, "Data_Baowu"},    {2300001, 2400000, "DT_Yuansu"},
        {3000001, 3999999, "Data_Zuoqi"},    {1, 1999, "Data_Zhuangshi"},
    };
    return ranges;
}

// Answers null for an id in a gap between the ranges, and callers must test for that. For example
// 110000 gives Data_ItemUse and 2300000 gives Data_Baowu, while 2000 and 0 give null.
const char* itemTable(long long id) {
    for (const auto& r : itemRanges()) {
        if (id >= r.low && id <= r.high) return r.table;
    }
    return nullptr;
}

// One value found by a path, with the key path that leads to it.
struct Found {
    // Member names and array indexes joined by dots, such as "3.reward_items.0"; it is what a
    // problem shows as the place of the fault.
    std::string key;
    // A copy, not a reference, because walk may hand over a value that exists only during the
    // call, such as a member name made into JSON.
    Json::Value value;
};

// Goes down the document one segment per call, `at` being the segment to apply next and `key` the
// path taken so far, and appends each match to `out`. A branch that does not fit its segment
// simply ends, with one exception: a last plain name that an object lacks is still recorded, as
// null. So a path can yield no match, one or many.
void walk(const Json::Value& node, const std::vector<std::string>& segments, std::size_t at,
          const std::string& key, std::vector<Found>& out) {
    if (at == segments.size()) {
        out.push_back({key, node});
        return;
    }
    const std::string& seg = segments[at];
    // The first part stands alone, without a leading dot; later ones are added as "5" then
    // "5.talkID".
    auto join = [&](const std::string& part) { return key.empty() ? part : key + "." + part; };
    // "*" takes the members or elements themselves and "~" the names of an object's members. "odd"
    // differs from "*" only on an array, where it keeps elements 1, 3, 5 and so on.
    if (seg == "*" || seg == "~" || seg == "odd") {
        if (node.isObject()) {
            for (const auto& name : node.getMemberNames()) {
                if (seg == "~") {
                    // The name becomes a text value, so "~" is of use only as the last segment:
                    // any plain name or wildcard after it finds nothing inside a text.
                    walk(Json::Value(name), segments, at + 1, join(name), out);
                } else {
                    walk(node[name], segments, at + 1, join(name), out);
                }
            }
        } else if (node.isArray()) {
            for (Json::ArrayIndex i = 0; i < node.size(); ++i) {
                // Indexes count from 0, so element 0 is skipped and element 1 is the first one
                // kept.
                if (seg == "odd" && i % 2 == 0) continue;
                walk(node[i], segments, at + 1, join(std::to_string(i)), out);
            }
        }
        return;
    }
    // "[16]" picks element 16 of an array, counted from 0. An array too short for it gives no
    // match and hence no report, unlike an absent member at the end of a path.
    if (seg.size() > 2 && seg.front() == '[' && seg.back() == ']') {
        const auto index = static_cast<Json::ArrayIndex>(std::stoul(seg.substr(1, seg.size() - 2)));
        if (node.isArray() && index < node.size())
            walk(node[index], segments, at + 1, join(std::to_string(index)), out);
        return;
    }
    // The member test comes first because a member that is there with the value null must be
    // followed like any other, while an absent one in the middle of a path ends the branch
    // silently.
    if (node.isObject() && node.isMember(seg)) {
        walk(node[seg], segments, at + 1, join(seg), out);
    } else if (node.isObject() && at + 1 == segments.size()) {
        // Recording null here is what lets a rule that forbids 0 also catch a row lacking the
        // member. Without it, such a row would give no match and go unnoticed.
        out.push_back({join(seg), Json::Value()});  // an absent id reads 0
    }
}

// Cuts at each dot and keeps empty parts. "*.c.[16]" becomes "*", "c" and "[16]", which walk then
// applies in that order.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= a path that ends in a dot still gives its empty last part; after the last part,
    // start is one past the size, which ends the loop.
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string::npos) dot = path.size();
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// The text of an id: a member name, an integer, or an integer written as text.
bool idText(const Json::Value& v, std::string& out, bool& zero) {
    // Null stands for an absent member, so it reads as the id 0; whether that is a fault is left
    // to the caller.
    if (v.isNull()) {
        out = "0";
        zero = true;
        return true;
    }
    // Numbers and texts end up in the same form, since tables are keyed by text: the number 11001
    // and the text "11001" both look up the member "11001".
    if (v.isIntegral()) {
        out = std::to_string(v.asInt64());
        zero = v.asInt64() == 0;
        return true;
    }
    if (v.isString()) {
        out = v.asString();
        // Only an empty text and exactly "0" count as zero; "00" would be looked up as an id of
        // its own.
        zero = out.empty() || out == "0";
        return true;
    }
    // Booleans, fractions, arrays and objects land here; a reference reports them as no id, while
    // the collecting of NPCs and hero sources passes over them.
    return false;
}

// False for an absent table, a table that is no object and an absent key alike. The object test
// must come before isMember, which throws on an array. Callers also use it as the guard before
// tables_.at().
bool hasMember(const TableSet& tables, const std::string& table, const std::string& key) {
    auto found = tables.find(table);
    return found != tables.end() && found->second.isObject() && found->second.isMember(key);
}

// Holds the rules that compare tables with each other. Its checks do not depend on one another's
// results, so their order only sets the order of the problems; most return quietly when a table
// they need is absent.
class Checker {
  public:
    Checker(const TableSet& tables, const std::set<std::string>& resources)
        : tables_(tables), resources_(resources) {
        // The ids are gathered up front because an "npc" reference names a person but not the
        // town, and Data_Npc is laid out as town, then list position, then `id`. Without that
        // table the set stays empty and any nonzero NPC reference is reported.
        auto npcs = tables.find("Data_Npc");
        if (npcs != tables.end()) {
            std::vector<Found> ids;
            walk(npcs->second, {"*", "*", "id"}, 0, "", ids);
            for (const auto& f : ids) {
                std::string id;
                bool zero = false;
                if (idText(f.value, id, zero)) npcIds_.insert(id);
            }
        }
    }

    // Applies one rule in three steps: find the values on its path, turn each into id text, and
    // look that up in the target. Each bad value gives a problem of its own.
    void reference(const TableReference& ref) {
        auto source = tables_.find(ref.table);
        // A rule about an absent source table has nothing to test; that the table ought to be
        // there is tested by tablesPresent.
        if (source == tables_.end()) return;
        std::vector<Found> found;
        walk(source->second, splitPath(ref.path), 0, "", found);
        for (const auto& f : found) {
            std::string id;
            bool zero = false;
            if (!idText(f.value, id, zero)) {
                problem(ref.table, f.key, "is not an id");
                continue;
            }
            // Zero means "no reference" and is never looked up, even when the rule allows it, so a
            // target table needs no row "0".
            if (zero) {
                if (!ref.zeroAllowed) problem(ref.table, f.key, "is 0 or missing");
                continue;
            }
            // An empty answer means that the target exists; otherwise the text becomes the problem
            // as it is.
            std::string missing = resolve(ref.target, id, f.value);
            if (!missing.empty()) problem(ref.table, f.key, missing);
        }
    }

    // A talk's lines are keyed "1", "2"...; every "next" names one of its own lines.
    void talkLines() {
        auto talks = tables_.find("Data_Talk");
        if (talks == tables_.end() || !talks->second.isObject()) return;
        for (const auto& id : talks->second.getMemberNames()) {
            const Json::Value& talk = talks->second[id];
            // The other lines are not looked at once line "1" is missing, so such a talk gives a
            // single problem.
            if (!talk.isObject() || !talk.isMember("1")) {
                problem("Data_Talk", id, "has no line \"1\"");
                continue;
            }
            for (const auto& line : talk.getMemberNames()) {
                if (!talk[line].isObject()) continue;  // not a line the game can follow; nothing to check
                const Json::Value& next = talk[line]["next"];
                // An absent next and 0 both mean that no line is named. Otherwise the number must
                // be a key of the same talk: with lines "1" and "2", a next of 3 on line "2" is
                // reported at "<talk>.2.next".
                if (!next.isNull() && next.asInt() != 0 && !talk.isMember(std::to_string(next.asInt()))) {
                    problem("Data_Talk", id + "." + line + ".next",
                            "names no line " + std::to_string(next.asInt()));
                }
            }
        }
    }

    // Every item table holds only ids of its own kind, never 0.
    void itemIds() {
        for (const auto& range : itemRanges()) {
            auto table = tables_.find(range.table);
            if (table == tables_.end() || !table->second.isObject()) continue;
            for (const auto& key : table->second.getMemberNames()) {
                // Stays 0 when the key is no number. As the lowest bound of any range is 1, such a
                // key then fails the range test below and needs no report of its own.
                long long id = 0;
                try {
                    id = std::stoll(key);
                } catch (const std::exception&) {
                }
                if (id < range.low || id > range.high)
                    problem(range.table, key, "is outside the id range of its kind");
            }
        }
    }

    // What the shop sells costs more than it fetches when sold.
    void shopPrices() {
        auto shop = tables_.find("Data_Shop");
        if (shop == tables_.end() || !shop->second.isArray()) return;
        for (Json::ArrayIndex i = 0; i < shop->second.size(); ++i) {
            const Json::Value& row = shop->second[i];
            const long long id = row["geitem"].asInt64();
            const char* table = itemTable(id);
            // An id in no range or absent from its table is skipped here; the geitem rule in
            // campaignReferences is the one that reports it.
            if (table == nullptr || !hasMember(tables_, table, std::to_string(id))) continue;
            const Json::Value& item = tables_.at(table)[std::to_string(id)];
            // Only rows with buytype 1 are compared, and an equal price is already a fault: cost
            // 100 against sellNum 100 is reported, 101 is not. An absent sellNum reads 0.
            if (row["buytype"].asInt() == 1 && row["cost"].asInt64() <= item["sellNum"].asInt64())
                problem("Data_Shop", std::to_string(i) + ".cost", "is not above the resale price");
        }
    }

    // Task types are 1, 4 and 6; a fight task's army names the task.
    void tasks() {
        auto tasks = tables_.find("Data_Task");
        if (tasks == tables_.end() || !tasks->second.isObject()) return;
        for (const auto& id : tasks->second.getMemberNames()) {
            const Json::Value& task = tasks->second[id];
            const int type = task["taskType"].asInt();
            if (type != 1 && type != 4 && type != 6)
                problem("Data_Task", id + ".taskType", "is not 1, 4 or 6");
            // Only for type 1 is `key` read as an army here; the back link below makes no sense
            // for the other types.
            if (type != 1) continue;
            const std::string army = std::to_string(task["key"].asInt());
            // The link must hold both ways: if task "12" names army 305, then taskID of army 305
            // must read 12. Comparing as text lets the table hold it as a number or a text. An
            // army that does not exist is left to the rule on Data_Task's key.
            if (hasMember(tables_, "Data_Army", army) &&
                tables_.at("Data_Army")[army]["taskID"].asString() != id) {
                problem("Data_Army", army + ".taskID",
                        "is not " + id + ", the fight task that names this army");
            }
        }
    }

    // Every army of a campaign copy lies on the road (its "armiesBefore" links, within the copy) that
    // leads to the army of a fight task: the copy map shows no other.
    void copyRoads() {
        auto copies = tables_.find("Data_copydata");
        auto armies = tables_.find("Data_Army");
        auto tasks = tables_.find("Data_Task");
        if (copies == tables_.end() || armies == tables_.end() || tasks == tables_.end()) return;
        if (!copies->second.isObject() || !armies->second.isObject() || !tasks->second.isObject()) return;
        // Shared by the roads of all fight tasks, so an army needs to lie on only one of them.
        std::set<std::string> onRoad;
        for (const auto& id : tasks->second.getMemberNames()) {
            const Json::Value& task = tasks->second[id];
            if (task["taskType"].asInt() != 1) continue;
            std::string army = std::to_string(task["key"].asInt());
            // The copy of the task's own army bounds the walk back. The 0 for an unknown army is
            // never used, since the loop then does not start.
            const int copy = armies->second.isMember(army) ? armies->second[army]["copyID"].asInt() : 0;
            // Steps back from army to army until the link leaves the table or the copy. The insert
            // fails on an army already seen, which ends a ring of links and also a road that joins
            // an earlier one, whose remainder was walked before. With fight army 3, links 3 to 2,
            // 2 to 1 and 1 to 0, and no army "0", armies 3, 2 and 1 are marked.
            while (armies->second.isMember(army) && armies->second[army]["copyID"].asInt() == copy &&
                   onRoad.insert(army).second)
                army = std::to_string(armies->second[army]["armiesBefore"].asInt());
        }
        for (const auto& id : armies->second.getMemberNames()) {
            const std::string copy = std::to_string(armies->second[id]["copyID"].asInt());
            // Armies whose copyID is no key of Data_copydata are left out, so armies used
            // elsewhere need no road.
            if (copies->second.isMember(copy) && !onRoad.count(id))
                problem("Data_Army", id, "lies on the road to no fight task's army in copy " + copy);
        }
    }

    // A hero joins from one source only: a task, a first victory, the talks lottery, prestige or an
    // advancement (formations are saved by hero id).
    void heroSources() {
        std::map<std::string, std::string> source;
        // Records the heroes that one path gives. All calls share `source`, so a hero is compared
        // with the earlier tables and with earlier rows of the same table.
        auto claim = [&](const std::string& table, const std::string& path) {
            auto t = tables_.find(table);
            if (t == tables_.end()) return;
            std::vector<Found> found;
            walk(t->second, splitPath(path), 0, "", found);
            for (const auto& f : found) {
                std::string id;
                bool zero = false;
                // A row that gives no hero reads 0 and claims nothing; otherwise all such rows
                // would clash over hero "0".
                if (!idText(f.value, id, zero) || zero) continue;
                const std::string here = table + " " + f.key;
                // emplace keeps the first claim and leaves it in place when the hero comes up
                // again. The later place is reported and names the first, so the order of the
                // claim calls decides which is which.
                auto [it, fresh] = source.emplace(id, here);
                if (!fresh) problem(table, f.key, "hero " + id + " is also given by " + it->second);
            }
        };
        claim("Data_Task", "*.reward_yingxiong");
        claim("Data_Army", "*.heroDrop");
        claim("DataDrop", "*.hero");
        claim("Data_Shengwang", "*.id");
        claim("Data_JinJie", "*.*.afterTransferTid");
    }

    // Each hero has numbers of its own. Heroes whose strongest main stat is the same share a role, and
    // within it a hero of more stars has both more main stats in all and higher conversion ratios in all
    // than one of fewer stars. The leaders take their stats and ratios from the class-change table, so
    // only their own numbers count for them.
    void heroNumbers() {
        static const char* const kNumbers[] = {
            "strength",      "agile",        "intelligence",  "hp",           "hpIcs",
            "phyAttack",     "killAttack",   "mgcAttack",     "phyDefend",    "killDefend",
            "mgcDefend",     "phyFDmgRatio", "killFDmgRatio", "mgcFDmgRatio", "phyFEptRatio",
            "killFEptRatio", "mgcFEptRatio", "stgRebirth",    "aglRebirth",   "itgRebirth"};
        // The position in this list is the role number: 0 strength, 1 agile, 2 intelligence.
        static const char* const kStats[] = {"strength", "agile", "intelligence"};
        static const char* const kRatios[] = {"phyFDmgRatio", "killFDmgRatio", "mgcFDmgRatio",
                                              "phyFEptRatio", "killFEptRatio", "mgcFEptRatio"};
        auto heroes = tables_.find("Data_Actor");
        if (heroes == tables_.end() || !heroes->second.isObject()) return;
        struct Hero {
            std::string id;
            int role = 0, stars = 0;
            long long stats = 0, ratios = 0;
        };
        // Keyed by the whole row of numbers in the order of kNumbers, so two heroes clash only
        // when all of them agree. Absent numbers count as 0, and the leaders take part in this
        // test too.
        std::map<std::vector<long long>, std::string> byNumbers;
        std::vector<Hero> ranked;
        for (const auto& id : heroes->second.getMemberNames()) {
            const Json::Value& row = heroes->second[id];
            if (!row.isObject()) continue;
            std::vector<long long> numbers;
            for (const char* key : kNumbers) numbers.push_back(row[key].asInt64());
            auto [same, fresh] = byNumbers.emplace(numbers, id);
            if (!fresh) problem("Data_Actor", id, "has the same numbers as hero " + same->second);
            Hero h{id, 0, row["starLevel"].asInt()};
            for (int k = 0; k < 3; ++k) {
                h.stats += row[kStats[k]].asInt64();
                // Strictly greater, so a tie stays with the earlier stat. Strength 80, agile 80
                // and intelligence 60 give role 0 and a sum of 220.
                if (row[kStats[k]].asInt64() > row[kStats[h.role]].asInt64()) h.role = k;
            }
            for (const char* key : kRatios) h.ratios += row[key].asInt64();
            const int number = std::atoi(id.c_str());
            // Leaders are kept out only here, after the test for equal numbers has already covered
            // them.
            if (number < kFirstLeader || number > kLastLeader) ranked.push_back(h);
        }
        for (const Hero& rare : ranked) {
            for (const Hero& common : ranked) {
                // Each ordered pair is tried, and this leaves only those in which the first hero
                // has more stars, so a hero never meets itself and no pair is reported from both
                // sides.
                if (rare.role != common.role || rare.stars <= common.stars) continue;
                const std::string than = "has more stars than hero " + common.id + " of its role but ";
                // Equal sums fail as well: five stars with 220 in all against three stars with 220
                // is reported. Stats and ratios are judged apart, so one pair can give two
                // problems.
                if (rare.stats <= common.stats) problem("Data_Actor", rare.id, than + "no more main stats");
                if (rare.ratios <= common.ratios)
                    problem("Data_Actor", rare.id, than + "no higher conversion ratios");
            }
        }
    }

    // NPCs stand no higher than y 280 and at least 100 from each other.
    void npcPlaces() {
        auto npcs = tables_.find("Data_Npc");
        if (npcs == tables_.end() || !npcs->second.isObject()) return;
        for (const auto& town : npcs->second.getMemberNames()) {
            const Json::Value& list = npcs->second[town];
            for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
                const std::string key = town + "." + std::to_string(i);
                if (list[i]["y"].asInt() > 280) problem("Data_Npc", key + ".y", "is above 280");
                // Looks only at earlier entries of the same town, so each pair is met once and
                // reported at the later NPC.
                for (Json::ArrayIndex j = 0; j < i; ++j) {
                    const double dx = list[i]["x"].asDouble() - list[j]["x"].asDouble();
                    const double dy = list[i]["y"].asDouble() - list[j]["y"].asDouble();
                    // Compares squares, which spares the root. Exactly 100 apart is allowed: 60
                    // across and 80 up give 3600 + 6400 = 10000, which is not less than 10000.
                    if (dx * dx + dy * dy < 100.0 * 100.0)
                        problem("Data_Npc", key, "stands closer than 100 to NPC " + list[j]["id"].asString());
                }
            }
        }
    }

    // Read by checkTables after the checks; as a member it still holds the earlier faults when a
    // check throws.
    std::vector<TableProblem> problems;

  private:
    // Answers an empty text when the id exists in the target, else the words of the problem. The
    // special targets are tried first; whatever is left is taken as a table name. The caller has
    // already dealt with zero ids.
    std::string resolve(const std::string& target, const std::string& id, const Json::Value& value) {
        if (target == "item") {
            // The range is chosen by number but the row is looked up by text. A text that is no
            // number becomes 0 here, which lies in no range.
            long long n = value.isIntegral() ? value.asInt64() : std::atoll(id.c_str());
            const char* table = itemTable(n);
            if (table == nullptr) return "item " + id + " is in no item range";
            if (!hasMember(tables_, table, id)) return "item " + id + " is not in " + table;
            return "";
        }
        if (target == "lineup") {
            if (id == "1") return "";  // the cell of the player's own leader
            return hasMember(tables_, "Data_Monster2", id) ? "" : id + " is not in Data_Monster2";
        }
        if (target == "npc") return npcIds_.count(id) ? "" : "NPC " + id + " stands in no town of Data_Npc";
        if (target.rfind("plain:", 0) == 0) {
            // Drops the six characters of "plain:"; what remains is a table name, looked up by key
            // as in the last line of this method.
            const std::string file = target.substr(6);
            return hasMember(tables_, file, id) ? "" : id + " is not in " + file;
        }
        if (target.rfind("resource:", 0) == 0) {
            std::string name = target.substr(9);
            const auto mark = name.find("%s");
            // The id takes the place of the first "%s": with "resource:battleXML/%s_stand" the id
            // "crab" must be listed as "battleXML/crab_stand". A name without the mark is looked
            // up as it is.
            if (mark != std::string::npos) name.replace(mark, 2, id);
            return resources_.count(name) ? "" : "resource " + name + " does not exist";
        }
        return hasMember(tables_, target, id) ? "" : id + " is not in " + target;
    }

    void problem(const std::string& table, const std::string& key, const std::string& what) {
        problems.push_back({table, key, what});
    }

    // References to the caller's data, which must outlive the checker; checkTables keeps it only
    // for the length of one call.
    const TableSet& tables_;
    const std::set<std::string>& resources_;
    std::set<std::string> npcIds_;
};

// Declared ahead because checkCampaignShape calls campaignShape before its body appears. The
// unnamed namespace further down is the same one, so these are the functions defined there.
void campaignShape(const TableSet& tables, std::vector<TableProblem>& problems);
void chapterMapShape(const TableSet& tables, std::vector<TableProblem>& problems);

}  // namespace

// Each row gives the table, the path of the ids in it, the target that must hold them and, where
// written, whether 0 is allowed; `false` there makes a 0 or absent id a problem. Rows without the
// fourth value take the default of TableReference. Paths follow walk: "learn.~" tests the member
// names under learn, "*.oepnbehind.[0]" only the first element, and "*.battleTalkID.odd" elements
// 1, 3 and so on.
const std::vector<TableReference>& campaignReferences() {
    static const std::vector<TableReference> refs = {
        // Fighters.
        {"Data_Actor", "*.normalAtk", "Data_Skill", false},
        {"Data_Actor", "*.rageAtkSkill", "Data_Skill"},
        {"Data_Actor", "*.good_will_skillid", "Data_Skill"},
        {"Data_Actor", "*.innateFruitSkill", "Data_EMGS"},
        {"Data_Actor", "*.tf", "DataXiuluo"},
        {"Data_Actor", "*.atctionId", "resource:battleXML/%s_stand", false},
        {"Data_Actor", "*.bigHeadImg", "resource:icon/%s", false},
        {"Data_Monster2", "*.c.[16]", "Data_Skill", false},
        {"Data_Monster2", "*.c.[17]", "Data_Skill"},
        {"Data_Monster2", "*.c.[18]", "Data_EMGS"},
        {"Data_Monster2", "*.b", "resource:battleXML/%s_stand", false},
        {"Data_Monster2", "*.a", "resource:icon/%s", false},
        {"Data_Skill", "*.isComplexSkill.*", "Data_Skill", false},
        {"DataXiuluo", "*.skillnr.*", "Data_Skill"},
        {"DataXiuluo", "*.skillbs.*", "Data_Skill"},
        {"Data_EMGS", "*.fixedSkills.*", "Data_Skill"},
        {"Data_EMGS", "*.pluspg.*", "Data_Skill"},
        {"Data_EMGS", "*.plusbg.*", "Data_Skill"},
        {"Data_EMGS", "*.zuhe.*", "Data_EMGS", false},
        {"Dt_zhuanzhibiao", "learn.~", "Data_Actor"},
        {"Dt_zhuanzhibiao", "learn.*.*.skill.*", "Data_Skill", false},
        {"Dt_zhuanzhibiao", "learn.*.*.normal.*", "Data_Skill", false},
        {"Data_SeaSoul", "*.angerSkill.~", "Data_Actor"},
        {"Data_SeaSoul", "*.angerSkill.*", "Data_Skill"},
        {"Data_SeaSoul", "*.normalSkill.~", "Data_Actor"},
        {"Data_SeaSoul", "*.normalSkill.*", "Data_Skill"},
        {"Data_Star", "*.oepnbehind.[0]", "Data_Star"},
        {"Data_JinJie", "*.*.needHeroTid", "Data_Actor", false},
        {"Data_JinJie", "*.*.afterTransferTid", "Data_Actor", false},
        {"Data_JinJie", "*.*.needPastCopyid", "Data_Herocopy"},
        {"Data_Shengwang", "*.id", "Data_Actor", false},
        // Armies, copies and the tower.
        {"Data_Army", "*.monsters.*", "Data_Monster2"},
        {"Data_Army", "*.armiesBefore", "Data_Army"},
        {"Data_Army", "*.armiesBehinde", "Data_Army"},
        {"Data_Army", "*.heroDrop", "Data_Actor"},
        {"Data_Army", "*.clickTalkID", "Data_Talk"},
        {"Data_Army", "*.victoryTalkID", "Data_Talk"},
        {"Data_Army", "*.battleTalkID.odd", "Data_Talk"},
        {"Data_Army", "*.taskID", "Data_Task"},
        {"Data_Army", "*.npcFormID", "plain:Data/Data_NpcBattle"},
        {"Data_Army", "*.battleBG", "Data_Battleback"},
        {"DataDrop", "~", "Data_Army"},
        {"DataDrop", "*.item.*", "item", false},
        {"DataDrop", "*.hero", "Data_Actor"},
        {"Data_copydata", "*.talkID", "Data_Talk"},
        {"Data_Herocopy", "*.talkID", "Data_Talk"},
        {"Data_Herocopy", "*.army.*", "Data_Army", false},
        {"DataJianyu", "*.army.*", "Data_Army", false},
        {"Data/Data_NpcBattle", "*.*", "lineup"},
        // The story.
        {"Data_Task", "*.nextTaskId", "Data_Task"},
        {"Data_Task", "*.acceptTalkId", "Data_Talk"},
        {"Data_Task", "*.finishTalkId", "Data_Talk"},
        {"Data_Task", "*.executeTalkId", "Data_Talk"},
        {"Data_Task", "*.acceptNpcId", "npc"},
        {"Data_Task", "*.comNpcId", "npc"},
        {"Data_Task", "*.key", "Data_Army"},
        {"Data_Task", "*.reward_yingxiong", "Data_Actor"},
        {"Data_Task", "*.reward_items.*", "item", false},
        {"Data_Npc", "*.*.talkid", "Data_Talk", false},
        // Items.
        {"Data_Equip", "*.randomPotentialityID", "Data_Pot"},
        {"Data_Equip", "*.strengthenFeeID", "Data_EQFee", false},
        {"Data_Gem", "*.upgradeID", "Data_Exp", false},
        {"Data_ItemUse", "*.getpet", "Data_Pet"},
        {"Data_ItemUse", "*.getzuoqi", "Data_Zuoqi"},
        {"Data_ItemUse", "*.randitem.*", "item", false},
        {"Data_Shop", "*.geitem", "item", false},
        {"Data_Shizhuang", "*.Dresshero", "Data_Actor", false},
        {"Data_Shizhuang", "*.actionId", "resource:battleXML/%s_stand", false},
        {"Data_Zhuangshi", "*.suitid", "Data_ZhuangshiSuit", false},
        {"Data_ZhuangshiSuit", "*.item.*", "Data_Zhuangshi", false},
        {"Data_Pet", "*.natural_skills", "Data_PetSkill"},
        {"Data_Pet", "*.canLearnSkills.*", "Data_PetSkill", false},
    };
    return refs;
}

std::vector<TableProblem> checkTables(const TableSet& tables, const std::set<std::string>& resources,
                                      const std::vector<TableReference>& references) {
    Checker checker(tables, resources);
    // The checks read tables of any shape; should one still trip over an unexpected shape, that is
    // reported as a fault rather than stopping the build.
    try {
        // If a step throws, the ones after it do not run, so a report with the "(tables)" entry
        // may grow once that fault is mended.
        for (const auto& ref : references) checker.reference(ref);
        checker.talkLines();
        checker.itemIds();
        checker.shopPrices();
        checker.tasks();
        checker.copyRoads();
        checker.heroSources();
        checker.npcPlaces();
        checker.heroNumbers();
    } catch (const std::exception& e) {
        checker.problems.push_back(
            {"(tables)", "", std::string("a table has an unexpected shape: ") + e.what()});
    }
    return checker.problems;
}

// Gives callers outside this namespace the matches of walk under its path rules. A last member
// that is absent comes back as a null value with its key, so the caller must expect nulls.
std::vector<std::pair<std::string, Json::Value>> findValues(const Json::Value& doc, const std::string& path) {
    std::vector<Found> found;
    walk(doc, splitPath(path), 0, "", found);
    std::vector<std::pair<std::string, Json::Value>> out;
    for (auto& f : found) out.emplace_back(f.key, f.value);
    return out;
}

std::vector<TableProblem> checkCampaignShape(const TableSet& tables) {
    std::vector<TableProblem> problems;
    // The steps write straight into `problems`, so what they found before an exception is still
    // returned.
    try {
        campaignShape(tables, problems);
    } catch (const std::exception& e) {
        problems.push_back({"(tables)", "", std::string("a table has an unexpected shape: ") + e.what()});
    }
    return problems;
}

namespace {

// The checks of checkCampaignShape, one step for each part of the campaign the game counts on.
class ShapeChecker {
  public:
    ShapeChecker(const TableSet& tables, std::vector<TableProblem>& problems)
        : tables_(tables), problems_(problems) {}

    // Looks only at whether the names are there. The later steps read an absent table as null, so
    // its rows can be reported as missing too.
    void tablesPresent() {
        static const char* const kTables[] = {
            "DT_zhenxing",      "Data_EQFee",     "Data_Exp",           "Data_Gem",
            "Data_Equip",       "Data_Pot",       "Data_Actor",         "Data_EMGS",
            "Data_Skill",       "Data_Monster2",  "Data_Army",          "Data_Talk",
            "Data_Npc",         "Data_Task",      "Dt_zhuanzhibiao",    "Data_HaoganItem",
            "Data_GiftExp",     "Data_GiftState", "Data_Pet",           "Data_PetSkill",
            "Data_Star",        "Data_StarExp",   "Data_JinJie",        "Data_Herocopy",
            "Data_ItemUse",     "Data_Shop",      "Data_Shengwang",     "DataDrop",
            "Data_Battleback",  "Data_copydata",  "Data_Shizhuang",     "Data_Zuoqi",
            "Data_Qishi",       "Data_bwqn",      "Data_Baowu",         "Data_SeaSoul",
            "Data_SeaSoulStar", "DataXiuluo",     "DataJianyu",         "DataZsqn",
            "Data_Zhuangshi",   "DT_Yuansu",      "Data_ZhuangshiSuit", "Data/Data_NpcBattle"};
        for (const char* name : kTables) {
            if (tables_.find(name) == tables_.end()) problem(name, "(table)", "is missing from the campaign");
        }
    }

    // The six leaders, their class-change rows 0..7 and riding entries for them.
    void leaders() {
        const Json::Value& change = table("Dt_zhuanzhibiao");
        // An absent table or member reads as null all the way down, so this reports 0 elements,
        // not 8, rather than failing.
        needSize("Dt_zhuanzhibiao", "vaule", change["vaule"], 8);
        const Json::Value& qishi = table("Data_Qishi");
        for (int id = kFirstLeader; id <= kLastLeader; ++id) {
            const std::string key = std::to_string(id);
            needKey("Data_Actor", key);
            // Rows are looked up as the texts "0" to "7" under learn and the leader's id, and each
            // one lacking gives its own problem.
            for (int row = 0; row <= 7; ++row) {
                if (!change["learn"][key].isMember(std::to_string(row)))
                    problem("Dt_zhuanzhibiao", "learn." + key + "." + std::to_string(row), "is missing");
            }
            // Data_Qishi is keyed by the figure's action name, not by hero id, so the name must
            // first be read from the leader's row.
            const std::string action = table("Data_Actor")[key]["atctionId"].asString();
            if (!qishi.isMember(action))
                problem("Data_Actor", key + ".atctionId", "\"" + action + "\" has no entry in Data_Qishi");
        }
    }

    // Every costume rides and ends in the digit of its leader.
    void costumes() {
        // getMemberNames throws on a value that is neither object nor null, such as an array, so
        // other shapes leave here.
        if (!table("Data_Shizhuang").isObject()) return;
        const Json::Value& qishi = table("Data_Qishi");
        for (const auto& key : table("Data_Shizhuang").getMemberNames()) {
            const Json::Value& costume = table("Data_Shizhuang")[key];
            const std::string action = costume["actionId"].asString();
            if (!qishi.isMember(action))
                problem("Data_Shizhuang", key + ".actionId", "\"" + action + "\" has no entry in Data_Qishi");
            // Costume 2100013 ends in 3 and so must dress a hero whose id ends in 3, such as
            // 11003; 11004 would be reported. The key must be a number, since stoi throws on other
            // text and that ends the whole pass.
            if (costume["Dresshero"].asInt() % 10 != std::stoi(key) % 10)
                problem("Data_Shizhuang", key, "does not end in the digit of its leader");
        }
    }

    // Tests exact lengths and full runs of keys. needSize accepts neither more nor fewer elements,
    // while needKey does not mind extra keys, so these runs may be extended but the arrays may
    // not.
    void longTables() {
        for (int q = 1; q <= 8; ++q)
            needSize("Data_EQFee", std::to_string(q), table("Data_EQFee")[std::to_string(q)], 180);
        for (const auto& key : table("Data_Exp").getMemberNames())
            needSize("Data_Exp", key, table("Data_Exp")[key], 49);
        // Both runs are 180 keys long but are shifted by one: Data_Star goes from 1 to 180,
        // Data_StarExp from 0 to 179.
        for (int lv = 1; lv <= 180; ++lv) needKey("Data_Star", std::to_string(lv));
        for (int lv = 0; lv < 180; ++lv) needKey("Data_StarExp", std::to_string(lv));
        needSize("Data_SeaSoulStar", "(table)", table("Data_SeaSoulStar"), 3000);
        // The key is s times 100 plus t, from 101 for s 1 and t 1 up to 3010 for s 30 and t 10. As
        // t stays below 100, the 300 keys are all different.
        for (int s = 1; s <= 30; ++s)
            for (int t = 1; t <= 10; ++t) needKey("Data_SeaSoul", std::to_string(s * 100 + t));
        // Element level - 1 belongs to a level, so level 5 must have 80 entries. `army` and `ani`
        // are held to the same length.
        const int floors[6] = {30, 40, 50, 60, 80, 60};
        for (int level = 1; level <= 6; ++level) {
            const Json::Value& entry = table("DataJianyu")[std::to_string(level)];
            needSize("DataJianyu", std::to_string(level) + ".army", entry["army"], floors[level - 1]);
            needSize("DataJianyu", std::to_string(level) + ".ani", entry["ani"], floors[level - 1]);
        }
        // Asks for three runs of seven keys: 1 to 7, 3001 to 3007 and 4001 to 4007.
        for (int base : {0, 3000, 4000})
            for (int k = 1; k <= 7; ++k) needKey("Data_PetSkill", std::to_string(base + k));
    }

    // All sixty favour gifts and sixteen suits of six ornaments.
    void giftsAndSuits() {
        for (int kind = 1; kind <= 5; ++kind) {
            for (int tier = 1; tier <= 6; ++tier) {
                for (int variant = 1; variant <= 2; ++variant)
                    needKey("Data_HaoganItem", std::to_string(150000 + kind * 1000 + tier * 100 + variant));
            }
        }
        for (int suit = 1; suit <= 16; ++suit) {
            const std::string key = std::to_string(suit);
            needKey("Data_ZhuangshiSuit", key);
            // A suit that is absent altogether is reported twice, once for its key and once here
            // for having 0 elements.
            needSize("Data_ZhuangshiSuit", key + ".item", table("Data_ZhuangshiSuit")[key]["item"], 6);
        }
    }

  private:
    void problem(const std::string& name, const std::string& key, const std::string& what) {
        problems_.push_back({name, key, what});
    }
    // An absent table gives a shared null value, on which looking up a member gives null again;
    // this is why the steps can chain lookups without testing each table. It is static so that the
    // returned reference stays valid.
    const Json::Value& table(const std::string& name) const {
        static const Json::Value none;
        auto found = tables_.find(name);
        return found == tables_.end() ? none : found->second;
    }
    // The length must be exactly n. Anything but an array, null included, is reported as having 0
    // elements.
    void needSize(const std::string& name, const std::string& key, const Json::Value& v, Json::ArrayIndex n) {
        if (!v.isArray() || v.size() != n) {
            problem(
                name, key,
                "has " + std::to_string(v.isArray() ? v.size() : 0) + " elements, not " + std::to_string(n));
        }
    }
    void needKey(const std::string& name, const std::string& key) {
        if (!table(name).isObject() || !table(name).isMember(key)) problem(name, key, "is missing");
    }

    const TableSet& tables_;
    // The caller's list, so the problems outlive this object even when a step throws.
    std::vector<TableProblem>& problems_;
};

// The body of checkCampaignShape.
void campaignShape(const TableSet& tables, std::vector<TableProblem>& problems) {
    // The presence of the tables comes first so that a missing table heads the list, before the
    // reports on its rows. The chapter map comes last and is not reached if an earlier step
    // throws.
    ShapeChecker shape(tables, problems);
    shape.tablesPresent();
    shape.leaders();
    shape.costumes();
    shape.longTables();
    shape.giftsAndSuits();
    chapterMapShape(tables, problems);
}

// The chapter map: every chapter lists rising ids of known copies and has one [x, y] map position per
// copy.
void chapterMapShape(const TableSet& tables, std::vector<TableProblem>& problems) {
    auto chapters = tables.find("Data/copySelect");
    auto positions = tables.find("Data/mappos");
    // With neither table there is no chapter map to test; as soon as one is there, the other is
    // required.
    if (chapters == tables.end() && positions == tables.end()) return;
    if (chapters == tables.end() || !chapters->second.isArray()) {
        problems.push_back({"Data/copySelect", "(table)", "must be an array of chapters"});
        return;
    }
    if (positions == tables.end() || !positions->second.isObject()) {
        problems.push_back({"Data/mappos", "(table)", "must be an object of chapters"});
        return;
    }
    for (Json::ArrayIndex k = 0; k < chapters->second.size(); ++k) {
        const Json::Value& list = chapters->second[k];
        // The chapters are an array counted from 0, but the positions are keyed from "1": element
        // 0 belongs to the positions under "1".
        const std::string chapter = std::to_string(k + 1);
        const Json::Value& where = positions->second[chapter];
        // The two lists must match in length before they are read side by side below, so a
        // mismatch skips the rest of this chapter. A chapter with no positions at all reads null
        // and ends here too.
        if (!list.isArray() || !where.isArray() || where.size() != list.size()) {
            problems.push_back({"Data/mappos", chapter, "needs one position for each copy of the chapter"});
            continue;
        }
        auto stages = tables.find("Data_copydata");
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            // An id must be a whole number in any case; whether the copy exists can be tested only
            // when Data_copydata is there as an object.
            if (!list[i].isIntegral() || (stages != tables.end() && stages->second.isObject() &&
                                          !stages->second.isMember(std::to_string(list[i].asInt())))) {
                problems.push_back(
                    {"Data/copySelect", chapter + "." + std::to_string(i), "is no copy of Data_copydata"});
            }
            // Compares with the copy just before, so equal ids count as a fault as well: 5, 7, 7
            // gives one problem, at the third id. Pairs with an entry that is no whole number are
            // passed over, as that entry is already reported above.
            if (i > 0 && list[i].isIntegral() && list[i - 1].isIntegral() &&
                list[i].asInt() <= list[i - 1].asInt())
                problems.push_back({"Data/copySelect", chapter, "copy ids must rise along the chapter"});
            const Json::Value& pair = where[i];
            if (!pair.isArray() || pair.size() != 2 || !pair[0].isIntegral() || !pair[1].isIntegral())
                problems.push_back({"Data/mappos", chapter + "." + std::to_string(i), "must be [x, y]"});
        }
    }
}

}  // namespace

std::set<std::string> figureResources(const std::filesystem::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // The form with an error code does not throw, so a missing directory gives an empty set; each
    // nonzero resource reference checked against that set would then be reported.
    if (!std::filesystem::is_directory(dir, ec)) return names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json::Value doc;
        // A file that yields no object adds no names, and it shows up only through references to
        // its figures being reported as missing.
        if (!parseJsonText(text.str(), doc) || !doc.isObject()) continue;
        for (const auto& name : doc.getMemberNames()) {
            // A note in the file, not a figure; without this line, "comment" would pass as an
            // existing figure.
            if (name == "comment") continue;
            // These two forms must stay in step with the patterns in campaignReferences. A figure
            // "crab" gives "battleXML/crab_stand" for "battleXML/%s_stand", and
            // "icon/portrait/crab.png" for "icon/%s" when the table holds "portrait/crab.png".
            names.insert("battleXML/" + name + "_stand");
            names.insert("icon/portrait/" + name + ".png");
        }
    }
    return names;
}

}  // namespace vorlan::content
