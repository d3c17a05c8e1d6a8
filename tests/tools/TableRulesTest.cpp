// The rules that write long tables: expressions, templates and the three rule shapes.
#include <gtest/gtest.h>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/TableRules.h"

using namespace vorlan::content;

namespace {

// Tests the table rules from the smallest piece up: bare expressions, then JSON templates that
// hold them, then rules that run a template over axes, then the joining of finished tables. Each
// call reports through a bool and an error text, and the tests check both, since the text has to
// lead a table's writer to the faulty spot. JSON literals pass through one helper that records a
// parse failure but lets the test run on, so a mistyped literal shows up first as its own text and
// then as mismatches.
Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(parseJsonText(text, v)) << text;
    return v;
}

}  // namespace

TEST(TableRules, ExpressionsFollowIntegerArithmetic) {
    const RuleVars vars = {{"q", 3.0}, {"lv", 10.0}, {"half", 0.5}, {"name", std::string("锚")}};
    // Whole operands divide as integers and truncate toward zero, so -7 / 2 is -3 and not -4,
    // while writing 2.0 makes the division real. Powers group from the right: 2 ^ 3 ^ 2 is 2 ^ 9 =
    // 512, where grouping from the left would give 64. Comparisons yield 1 or 0.
    const std::vector<std::pair<std::string, double>> cases = {
        {"1 + 2 * 3", 7},       {"(1 + 2) * 3", 9},       {"7 / 2", 3},
        {"-7 / 2", -3},         {"7 / 2.0", 3.5},         {"lv % 4", 2},
        {"2 ^ 3 ^ 2", 512},     {"q*q*500", 4500},        {"min(q, lv) + max(q, lv)", 13},
        {"floor(half * 5)", 2}, {"pow(2, 10)", 1024},     {"q == 3", 1},
        {"q != 3", 0},          {"lv >= 10 && q < 3", 0}, {"lv > 10 || q <= 3", 1},
        {"half * 4", 2},
    };
    for (const auto& [text, expected] : cases) {
        double v = 0;
        std::string error;
        ASSERT_TRUE(evaluateExpression(text, vars, v, error)) << text << ": " << error;
        EXPECT_DOUBLE_EQ(v, expected) << text;
    }
    for (const char* bad : {"", "1 +", "(1", "nope + 1", "name * 2", "1 / 0", "3 $ 4", "frob(1)", "min(1)"}) {
        double v = 0;
        // Fresh for every case, so a non-empty text must come from this call and not from the one
        // before.
        std::string error;
        EXPECT_FALSE(evaluateExpression(bad, vars, v, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(TableRules, TemplatesFillNumbersTextsListsAndChoices) {
    const RuleVars vars = {{"tier", 2.0}, {"tn", std::string("精致的")}};
    Json::Value out;
    std::string error;
    ASSERT_TRUE(expandTemplate(parse(R"({
        "name": "{tn}鱼干{tier*10}", "value": "=tier*tier*20", "kept": [1, "two", true],
        "row": {"$list": {"for": "l", "from": 0, "to": 3, "value": "=l*tier"}},
        "kind": {"$pick": {"from": [6, 7, 8], "at": "=tier+2"}},
        "gone": {"$if": "=tier>2", "then": 1},
        "either": {"$if": "=tier>2", "then": "big", "else": "small"}})"),
                               vars, out, error))
        << error;
    EXPECT_EQ(out["name"].asString(), "精致的鱼干20");
    // A string that starts with "=" becomes a number, 2*2*20 = 80, while braces inside a string,
    // as in the name above, are filled in as text.
    EXPECT_EQ(out["value"].asInt(), 80);
    EXPECT_EQ(out["kept"], parse(R"([1, "two", true])"));
    // The "to" end is included: l runs 0, 1, 2, 3 and each is doubled by tier.
    EXPECT_EQ(out["row"], parse("[0, 2, 4, 6]"));
    EXPECT_EQ(out["kind"].asInt(), 7);  // counted round the list: 4 is the second
    // A false condition without an "else" drops the key altogether; it doesn't leave a null
    // behind.
    EXPECT_FALSE(out.isMember("gone"));
    EXPECT_EQ(out["either"].asString(), "small");

    // A fault names where it happened.
    EXPECT_FALSE(expandTemplate(parse(R"({"pro": [[1, "=tier*x"]]})"), vars, out, error));
    // The fault lies two arrays deep, so the outer key has to be carried into the message along
    // with the unknown name.
    EXPECT_NE(error.find("pro"), std::string::npos) << error;
    EXPECT_NE(error.find("'x'"), std::string::npos) << error;
}

TEST(TableRules, GridAndListExpandEveryCombination) {
    // The favour gifts: kind x tier x variant, keyed by the id the game computes.
    Json::Value table;
    std::string error;
    ASSERT_TRUE(expandRules(parse(R"({"rule": "grid", "key": "=150000+kind*1000+tier*100+variant",
        "axes": [{"name": "kinds", "values": [{"kind": 1, "n": "鱼干"}, {"kind": 2, "n": "齿轮"}]},
                 {"name": "tier", "from": 1, "to": 6}, {"name": "variant", "from": 1, "to": 2}],
        "entry": {"name": "{n}", "gift_type": "=kind", "quality": "=tier+1"}})"),
                            table, error))
        << error;
    // 2 kinds x 6 tiers x 2 variants. An axis of objects binds their members, here kind and n,
    // rather than its own name.
    EXPECT_EQ(table.size(), 24u);
    // 150000 + 2*1000 + 6*100 + 2, the last combination of all.
    EXPECT_EQ(table["152602"]["name"].asString(), "齿轮");
    EXPECT_EQ(table["152602"]["quality"].asInt(), 7);
    EXPECT_EQ(table["151101"]["gift_type"].asInt(), 1);

    // A list keeps the order of the axes, the first outermost; "vars" reach every entry.
    ASSERT_TRUE(expandRules(parse(R"({"rule": "list", "vars": {"k": 10},
        "axes": [{"name": "a", "from": 1, "to": 2}, {"name": "b", "values": ["x", "y"]}],
        "entry": ["=a*k", "{b}"]})"),
                            table, error))
        << error;
    // The table still held the grid's 24 entries before this call, so equality also shows that the
    // output is replaced, not added to.
    EXPECT_EQ(table, parse(R"([[10, "x"], [10, "y"], [20, "x"], [20, "y"]])"));

    // Two rules of one source merge; a key made twice is refused.
    ASSERT_TRUE(
        expandRules(parse(R"([{"rule": "value", "entry": {"1": 1}}, {"rule": "value", "entry": {"2": 2}}])"),
                    table, error));
    EXPECT_EQ(table, parse(R"({"1": 1, "2": 2})"));
    // Integer division gives a = 0 and a = 1 the same key, 0.
    EXPECT_FALSE(
        expandRules(parse(R"({"rule": "grid", "key": "=a/2", "axes": [{"name": "a", "from": 0, "to": 3}],
                                       "entry": 0})"),
                    table, error));
    EXPECT_NE(error.find("key 0 made twice"), std::string::npos) << error;
    EXPECT_FALSE(expandRules(parse(R"({"rule": "spiral"})"), table, error));
    // A range this long has to be refused up front; expanding it would mean 1e12 entries.
    EXPECT_FALSE(
        expandRules(parse(R"({"rule": "list", "axes": [{"name": "a", "from": 1, "to": 1e12}], "entry": 0})"),
                    table, error));
    EXPECT_FALSE(expandRules(parse(R"({"rule": "grid", "axes": [3], "entry": 0})"), table, error));
}

TEST(TableRules, MergeJoinsTypedRowsAndRuleRows) {
    std::string error;
    Json::Value into = parse(R"({"1001": {"level": 1}})");
    ASSERT_TRUE(mergeTable(into, parse(R"({"9001": {"level": 20}})"), error));
    EXPECT_EQ(into.size(), 2u);
    // A key present on both sides is an error even when the new row is empty; neither row silently
    // wins.
    EXPECT_FALSE(mergeTable(into, parse(R"({"1001": {}})"), error));
    EXPECT_NE(error.find("1001"), std::string::npos);
    Json::Value rows = parse("[1]");
    ASSERT_TRUE(mergeTable(rows, parse("[2, 3]"), error));
    EXPECT_EQ(rows, parse("[1, 2, 3]"));
    // An object can't be joined to an array.
    EXPECT_FALSE(mergeTable(rows, parse("{}"), error));
}
