#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <json/json.h>

namespace vorlan::content {

// Long regular tables and families of rows are written as a rule, not as thousands of typed rows. A rule
// source (content/tables/NAME.rule.json) is one rule object, or an array of them whose results are merged:
//
//   {"rule": "grid", "axes": [AXIS, ...], "key": "=EXPR" or "TEXT", "entry": TEMPLATE}
//       an object with one entry for every combination of the axes' values (the first axis outermost);
//   {"rule": "list", "axes": [AXIS, ...], "entry": TEMPLATE}
//       the same entries as an array, in the same order;
//   {"rule": "value", "entry": TEMPLATE}
//       the template expanded once (with "vars" only).
//
// Any rule may carry "vars": {NAME: number or text}, fixed values every template can read, and a
// "comment", which is not read.
// An AXIS is {"name": N, "from": A, "to": B} (the integers A..B, both ends included) or
// {"name": N, "values": [...]}: a value that is an object sets each of its members as a variable (and N to
// its index from 1); any other value sets N itself.
//
// A TEMPLATE is JSON in which
//   "=EXPR"            becomes the integer value of the arithmetic expression (+ - * / % ^, parentheses,
//                      min, max, floor, pow, variables; == != < <= > >= && || give 1 or 0); a "/" between
//                      two integers divides as integers; the result is rounded to the nearest integer;
//   "...{EXPR}..."     becomes the text with each {EXPR} replaced (a variable holding text gives its text);
//   {"$list": {"for": N, "from": A, "to": B, "value": TEMPLATE}}   becomes an array, N running A..B;
//   {"$pick": {"from": [...], "at": "=EXPR"}}   becomes the element at EXPR, counted round the list;
//   {"$if": "=EXPR", "then": TEMPLATE, "else": TEMPLATE}   becomes one of the two (else absent: the member
//                      or element is left out);
// and every other value is copied.

// A variable of a template: a number or a text.
using RuleValue = std::variant<double, std::string>;
using RuleVars = std::map<std::string, RuleValue>;

// Evaluates an arithmetic expression over the variables; false with a message when it is malformed or
// names an unknown variable.
bool evaluateExpression(const std::string& text, const RuleVars& vars, double& out, std::string& error);

// Expands one template with the variables. False with a message naming the place when it fails.
bool expandTemplate(const Json::Value& templ, const RuleVars& vars, Json::Value& out, std::string& error);

// Expands a whole rule source (one rule or an array of rules) into a table.
bool expandRules(const Json::Value& source, Json::Value& table, std::string& error);

// Merges a rule's result into the typed rows of the same table: objects gain the members (a member given
// twice is an error), arrays are appended. Any other pair of shapes is an error.
bool mergeTable(Json::Value& into, const Json::Value& more, std::string& error);

// The table sources of a folder by table name: NAME.json (typed rows) first, then NAME.rule.json.
std::map<std::string, std::vector<std::filesystem::path>> tableSources(const std::filesystem::path& dir);

// Builds one table from its sources: the typed rows with every rule's rows merged in. False with the
// file at fault and the message.
bool buildTable(const std::vector<std::filesystem::path>& files, Json::Value& table,
                std::filesystem::path& failed, std::string& error);

}  // namespace vorlan::content
