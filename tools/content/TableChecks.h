#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

namespace vorlan::content {

// The built tables by name ("Data_Skill"), and the plain files the game reads by their path below
// resources/ ("Data/Data_NpcBattle").
using TableSet = std::map<std::string, Json::Value>;

// One kind of reference from a table to something that must exist.
//   path:   where the ids stand, segments split by "." : a member name; "*" every member of an object or
//           element of an array; "~" the member names themselves (as ids); "[N]" element N; "odd" the
//           elements at odd indexes.
//   target: a table name (the id in decimal must be one of its members); "item" (the table of the id's
//           kind, by its range); "lineup" (1 for the player's leader, else a monster id); "npc" (an NPC id of
//           Data_Npc); "plain:PATH" (a member of a plain file); "resource:FORMAT" (FORMAT with %s replaced by
//           the text must be a known resource name).
// An id of 0 (or an empty text) means "none" and is passed unless zeroAllowed is false.
struct TableReference {
    std::string table;
    std::string path;
    std::string target;
    bool zeroAllowed = true;
};

// One fault: the table (or plain file), the key path of the offending value, and what is wrong.
struct TableProblem {
    std::string table;
    std::string key;
    std::string what;
};

// Every reference between the campaign's tables that the game follows.
const std::vector<TableReference>& campaignReferences();

// The values a path (as in TableReference) reaches in a document, each with its key path.
std::vector<std::pair<std::string, Json::Value>> findValues(const Json::Value& doc, const std::string& path);

// Checks the given references and the rules that are not plain references: a talk's lines, item ids
// within their kind's range, shop prices above resale, task types, the army of a fight task, where NPCs
// stand, and that every hero has numbers of its own, the rarer the stronger within a role.
// `resources` holds the resource names known to exist, such as "battleXML/NAME_stand" or
// "icon/portrait/NAME.png".
std::vector<TableProblem> checkTables(const TableSet& tables, const std::set<std::string>& resources,
                                      const std::vector<TableReference>& references = campaignReferences());

// The resource names that the figure lists of a folder (content/figures/*.json) give: for each figure NAME,
// "battleXML/NAME_stand" and "icon/portrait/NAME.png".
std::set<std::string> figureResources(const std::filesystem::path& dir);

// Checks what the game expects of the campaign as a whole: all 43 tables and the line-ups, the six leaders
// with their class-change rows and riding entries, the length of the long tables (fees and star chart 180
// levels, gems 49, sea soul 3000 levels and 300 milestones, the tower's six levels), the pet skills, all 60
// favour gifts and the 16 suits of six ornaments.
std::vector<TableProblem> checkCampaignShape(const TableSet& tables);

}  // namespace vorlan::content
