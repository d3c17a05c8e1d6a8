/*
 * Builds finished JSON tables from typed rows and from rules that generate rows. tableSources
 * groups a folder's files by table name, and buildTable merges one group, passing rule files
 * through expandRules first. A rule walks its axes, and for each combination of values expandValue
 * rebuilds the entry template recursively, sending its formulas to ExpressionReader. Variables are
 * copied at every axis or list step, so an inner value never reaches a neighbour. A failure comes
 * back as false with a text in `error`, to which several levels prepend their place; output
 * arguments are meaningful only after true.
 */
#include "tools/content/TableRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "Classes/Common/CommonHelper.h"

namespace vorlan::content {
namespace {

// A number of an expression; integral numbers divide as integers.
struct Number {
    double value = 0;
    // Follows how the number was written, not its value: the literal 2.0 is not integral, so 7/2
    // gives 3 while 7/2.0 gives 3.5.
    bool integral = true;
};

// The longest range a rule may walk: a slip of the pen must not hang the build.
constexpr long long kMaxRange = 1000000;

// Infinity equals its own floor, so the finite test is what keeps it away from the integer cast in
// numberText.
bool isIntegral(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

// A small recursive-descent reader of arithmetic expressions.
class ExpressionReader {
  public:
    ExpressionReader(const std::string& text, const RuleVars& vars) : text_(text), vars_(vars) {}

    // The whole text must be used up: "2 3" reads the 2 and then fails on the 3 instead of
    // silently dropping it.
    bool read(Number& out, std::string& error) {
        if (!either(out)) {
            error = error_;
            return false;
        }
        skipBlanks();
        if (pos_ != text_.size()) {
            error = "unexpected '" + text_.substr(pos_, 1) + "' in expression \"" + text_ + "\"";
            return false;
        }
        return true;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Returns false so that a caller can report and leave in one statement. The first message
    // stays, since it was set closest to the cause.
    bool fault(const std::string& what) {
        if (error_.empty()) error_ = what + " in expression \"" + text_ + "\"";
        return false;
    }

    // Compares at the current position without asking for a word boundary, which suits operators.
    // At the end of the text the comparison simply fails, as pos_ never exceeds the size.
    bool takeWord(const char* word) {
        skipBlanks();
        const std::size_t n = std::char_traits<char>::length(word);
        if (text_.compare(pos_, n, word) != 0) return false;
        pos_ += n;
        return true;
    }

    // a || b, a && b: 1 or 0.
    bool either(Number& out) {
        if (!both(out)) return false;
        // There is no short circuit: the right side is read and computed even when the left
        // already decides. So "n == 0 || 10/n > 2" still fails with a division by zero for n = 0;
        // a guard of that kind belongs in a $if.
        while (takeWord("||")) {
            Number r;
            if (!both(r)) return false;
            out = {(out.value != 0 || r.value != 0) ? 1.0 : 0.0, true};
        }
        return true;
    }
    // Binds tighter than ||, so "1 || 0 && 0" groups as 1 || (0 && 0) and gives 1.
    bool both(Number& out) {
        if (!compare(out)) return false;
        while (takeWord("&&")) {
            Number r;
            if (!compare(r)) return false;
            out = {(out.value != 0 && r.value != 0) ? 1.0 : 0.0, true};
        }
        return true;
    }
    // a == b, a != b, a < b, a <= b, a > b, a >= b: 1 or 0.
    bool compare(Number& out) {
        if (!sum(out)) return false;
        // The two-character operators must come first. Otherwise "<=" would be taken as "<" and
        // the "=" left over would fail as an unexpected character.
        static const char* const ops[] = {"==", "!=", "<=", ">=", "<", ">"};
        for (const char* op : ops) {
            if (!takeWord(op)) continue;
            Number r;
            if (!sum(r)) return false;
            const double a = out.value, b = r.value;
            const std::string o = op;
            bool v = o == "=="   ? a == b
                     : o == "!=" ? a != b
                     : o == "<=" ? a <= b
                     : o == ">=" ? a >= b
                     : o == "<"  ? a < b
                                 : a > b;
            out = {v ? 1.0 : 0.0, true};
            // One comparison per level: "a < b < c" stops here and read() rejects the rest.
            // Parentheses allow "(a < b) == c".
            return true;
        }
        return true;
    }

    // Loops rather than recursing on the right, so equal operators group from the left: 10-3-2 is
    // 5. One non-integral operand makes the result non-integral.
    bool sum(Number& out) {
        if (!product(out)) return false;
        for (;;) {
            if (take('+')) {
                Number r;
                if (!product(r)) return false;
                out = {out.value + r.value, out.integral && r.integral};
            } else if (take('-')) {
                Number r;
                if (!product(r)) return false;
                out = {out.value - r.value, out.integral && r.integral};
            } else {
                return true;
            }
        }
    }

    bool product(Number& out) {
        if (!unary(out)) return false;
        for (;;) {
            char op = 0;
            if (take('*')) {
                op = '*';
            } else if (take('/')) {
                op = '/';
            } else if (take('%')) {
                op = '%';
            } else {
                return true;
            }
            Number r;
            if (!unary(r)) return false;
            if (op == '*') {
                out = {out.value * r.value, out.integral && r.integral};
                continue;
            }
            // Checked before both / and %, so neither can bring an infinity or a NaN into a table.
            if (r.value == 0) return fault("division by zero");
            if (op == '%') {
                // The remainder takes the sign of the left operand: -7 % 3 is -1. $pick wraps
                // negative indexes itself and does not depend on this.
                out = {std::fmod(out.value, r.value), out.integral && r.integral};
            } else if (out.integral && r.integral) {
                // Cuts toward zero, so -7/2 is -3, whereas floor(-7/2.0) is -4.
                out = {std::trunc(out.value / r.value), true};
            } else {
                out = {out.value / r.value, false};
            }
        }
    }

    bool unary(Number& out) {
        // The sign is applied after any power that follows, because "^" is read inside the nested
        // call: -2^2 is -4.
        if (take('-')) {
            if (!unary(out)) return false;
            out.value = -out.value;
            return true;
        }
        if (take('+')) return unary(out);
        if (!primary(out)) return false;
        if (take('^')) {
            Number r;
            // Reading the exponent with unary allows a sign, as in 2^-1, and groups powers from
            // the right: 2^3^2 is 2^9 = 512.
            if (!unary(r)) return false;
            // A negative exponent gives a fraction, so the result then stops counting as integral
            // and a later division keeps its decimals.
            out = {std::pow(out.value, r.value), out.integral && r.integral && r.value >= 0};
        }
        return true;
    }

    bool primary(Number& out) {
        skipBlanks();
        if (pos_ >= text_.size()) return fault("missing value");
        if (take('(')) {
            if (!either(out)) return false;
            return take(')') || fault("missing ')'");
        }
        const char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            std::size_t used = 0;
            try {
                out.value = std::stod(text_.substr(pos_), &used);
            } catch (const std::exception&) {
                return fault("bad number");
            }
            // A decimal point or an exponent marks the literal as non-integral even when its value
            // is whole: both "4.0" and "1e3" force real division.
            out.integral = text_.substr(pos_, used).find_first_of(".eE") == std::string::npos;
            pos_ += used;
            return true;
        }
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_') return fault("unexpected character");
        std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        const std::string name = text_.substr(start, pos_ - start);
        // A name followed by "(" is a function, even if a variable has the same name; blanks may
        // stand between them.
        if (take('(')) return call(name, out);
        auto found = vars_.find(name);
        if (found == vars_.end()) return fault("unknown variable '" + name + "'");
        if (const double* v = std::get_if<double>(&found->second)) {
            // Here the value decides, unlike for literals: a variable given as 7.0 counts as
            // whole, so hp/2 is 3. Write hp/2.0 to get 3.5.
            out = {*v, isIntegral(*v)};
            return true;
        }
        return fault("variable '" + name + "' holds a text");
    }

    bool call(const std::string& name, Number& out) {
        std::vector<Number> args;
        if (!take(')')) {
            do {
                Number a;
                if (!either(a)) return false;
                args.push_back(a);
            } while (take(','));
            if (!take(')')) return fault("missing ')'");
        }
        auto need = [&](std::size_t n) {
            return args.size() == n || fault(name + " takes " + std::to_string(n));
        };
        if (name == "min" || name == "max") {
            if (!need(2)) return false;
            // Both functions share one test. For max(2, 5), "is min" is false and 2 <= 5 is true;
            // they differ, so the second argument is taken. The chosen argument keeps its own
            // integral flag.
            bool first = (name == "min") == (args[0].value <= args[1].value);
            out = first ? args[0] : args[1];
        } else if (name == "floor") {
            if (!need(1)) return false;
            // The result counts as integral, so a following division truncates: floor(7/2.0)/2 is
            // 1.
            out = {std::floor(args[0].value), true};
        } else if (name == "pow") {
            if (!need(2)) return false;
            out = {std::pow(args[0].value, args[1].value), args[0].integral && args[1].integral};
        } else {
            return fault("unknown function '" + name + "'");
        }
        return true;
    }

    // Both are references, so the reader must not outlive the text and variables given to it.
    // evaluateExpression uses it within a single statement.
    const std::string& text_;
    const RuleVars& vars_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Whole values print without a point or exponent, which keys and names rely on: 1000000 stays
// "1000000". Others go through a stream with six significant digits, so 1234.5678 becomes
// "1234.57".
std::string numberText(double v) {
    if (isIntegral(v)) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

// Replaces every {EXPR} of a text.
bool interpolate(const std::string& text, const RuleVars& vars, std::string& out, std::string& error) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find('{', pos);
        if (open == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        // The first "}" closes the expression, so braces cannot nest. A "}" with no "{" before it
        // is copied as it stands.
        std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            error = "unclosed '{' in \"" + text + "\"";
            return false;
        }
        out += text.substr(pos, open - pos);
        const std::string inner = text.substr(open + 1, close - open - 1);
        // A text variable is found only by its exact name, without blanks or operators, because
        // the expression reader refuses texts. With id = 3, "skill_{id*10}" takes the other branch
        // and becomes "skill_30".
        auto found = vars.find(inner);
        if (found != vars.end() && std::holds_alternative<std::string>(found->second)) {
            out += std::get<std::string>(found->second);
        } else {
            double v = 0;
            if (!evaluateExpression(inner, vars, v, error)) return false;
            out += numberText(v);
        }
        pos = close + 1;
    }
    return true;
}

// Accepts a whole JSON number or a text, where the leading "=" is optional: "n*2" and "=n*2" mean
// the same. Results are rounded, halves away from zero, so 2.5 becomes 3. A bare JSON 2.5 is
// refused.
bool evaluateInteger(const Json::Value& v, const RuleVars& vars, long long& out, std::string& error) {
    if (v.isIntegral()) {
        out = v.asInt64();
        return true;
    }
    if (v.isString()) {
        std::string text = v.asString();
        if (!text.empty() && text[0] == '=') text.erase(0, 1);
        double d = 0;
        if (!evaluateExpression(text, vars, d, error)) return false;
        out = std::llround(d);
        return true;
    }
    error = "expected a number or an expression";
    return false;
}

bool expandValue(const Json::Value& t, const RuleVars& vars, Json::Value& out, bool& omitted,
                 std::string& error);

// A text: "=expression" gives a whole number, anything else has its variables filled in.
bool expandText(const std::string& text, const RuleVars& vars, Json::Value& out, std::string& error) {
    if (!text.empty() && text[0] == '=') {
        double d = 0;
        if (!evaluateExpression(text.substr(1), vars, d, error)) return false;
        // With n = 3, "=n*2" gives the number 6 while "{n*2}" gives the text "6"; pick the form by
        // the type the table needs.
        out = Json::Value(static_cast<Json::Int64>(std::llround(d)));
        return true;
    }
    std::string filled;
    if (!interpolate(text, vars, filled, error)) return false;
    out = filled;
    return true;
}

bool expandArray(const Json::Value& t, const RuleVars& vars, Json::Value& out, std::string& error) {
    out = Json::Value(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < t.size(); ++i) {
        Json::Value e;
        bool skip = false;
        if (!expandValue(t[i], vars, e, skip, error)) {
            error = "[" + std::to_string(i) + "] " + error;
            return false;
        }
        // Elements left out close the gap, so later ones move down. The index in an error message
        // counts the template's elements, not the result's.
        if (!skip) out.append(e);
    }
    return true;
}

// {"$list": {"for", "from", "to", "value"}}: the value once for each whole number of the range.
bool expandList(const Json::Value& form, const RuleVars& vars, Json::Value& out, std::string& error) {
    long long from = 0, to = 0;
    if (!form.isObject() || !form["for"].isString() || !evaluateInteger(form["from"], vars, from, error) ||
        !evaluateInteger(form["to"], vars, to, error)) {
        error = "$list needs \"for\", \"from\" and \"to\"" + (error.empty() ? "" : ": " + error);
        return false;
    }
    // Both ends are included, so 1 to 1000000 (a difference of 999999) is just allowed. If "to"
    // lies below "from" the list is empty, without an error.
    if (to - from >= kMaxRange) {
        error = "$list runs over more than a million values";
        return false;
    }
    out = Json::Value(Json::arrayValue);
    // The loop variable goes into a copy, where it may hide an outer variable of the same name
    // without changing it for the caller.
    RuleVars inner = vars;
    for (long long i = from; i <= to; ++i) {
        inner[form["for"].asString()] = static_cast<double>(i);
        Json::Value e;
        bool skip = false;
        if (!expandValue(form["value"], inner, e, skip, error)) return false;
        if (!skip) out.append(e);
    }
    return true;
}

// {"$pick": {"from", "at"}}: the element at the index, counted round the list.
bool expandPick(const Json::Value& form, const RuleVars& vars, Json::Value& out, bool& omitted,
                std::string& error) {
    long long at = 0;
    if (!form.isObject() || !form["from"].isArray() || form["from"].empty() ||
        !evaluateInteger(form["at"], vars, at, error)) {
        error = "$pick needs a non-empty \"from\" and \"at\"" + (error.empty() ? "" : ": " + error);
        return false;
    }
    const long long n = form["from"].size();
    // The index counts from 0 and the second % repairs negative ones: with three elements, 4 gives
    // 1, and -1 gives (-1 + 3) % 3 = 2.
    const auto index = static_cast<Json::ArrayIndex>(((at % n) + n) % n);
    // The chosen element is a template too. If it leaves itself out, `omitted` passes that on to
    // the enclosing array or object.
    return expandValue(form["from"][index], vars, out, omitted, error);
}

// {"$if", "then", "else"}: without an "else", a false condition leaves the value out.
bool expandIf(const Json::Value& t, const RuleVars& vars, Json::Value& out, bool& omitted,
              std::string& error) {
    long long cond = 0;
    // The condition is rounded to a whole number first, so a result of 0.4 counts as false. Only
    // the chosen branch is expanded; the other may hold an expression that would fail for these
    // variables.
    if (!evaluateInteger(t["$if"], vars, cond, error)) return false;
    if (cond != 0) return expandValue(t["then"], vars, out, omitted, error);
    if (!t.isMember("else")) {
        omitted = true;
        return true;
    }
    return expandValue(t["else"], vars, out, omitted, error);
}

// Only the values are expanded; member names are copied literally. Computed keys come from the
// "key" of a grid rule.
bool expandObject(const Json::Value& t, const RuleVars& vars, Json::Value& out, std::string& error) {
    out = Json::Value(Json::objectValue);
    for (const auto& name : t.getMemberNames()) {
        Json::Value e;
        bool skip = false;
        if (!expandValue(t[name], vars, e, skip, error)) {
            error = name + ": " + error;
            return false;
        }
        if (!skip) out[name] = e;
    }
    return true;
}

// Expands one value; `omitted` tells the caller to leave the member or element out.
bool expandValue(const Json::Value& t, const RuleVars& vars, Json::Value& out, bool& omitted,
                 std::string& error) {
    // Reset on every call, so a caller never sees the answer for an earlier value.
    omitted = false;
    if (t.isString()) return expandText(t.asString(), vars, out, error);
    if (t.isArray()) return expandArray(t, vars, out, error);
    if (!t.isObject()) {
        out = t;
        return true;
    }
    // A form replaces the whole object: other members beside "$list" or "$pick" are ignored, and
    // the first match in this order wins.
    if (t.isMember("$list")) return expandList(t["$list"], vars, out, error);
    if (t.isMember("$pick")) return expandPick(t["$pick"], vars, out, omitted, error);
    if (t.isMember("$if")) return expandIf(t, vars, out, omitted, error);
    return expandObject(t, vars, out, error);
}

// Adds to the variables already present and overwrites equal names. Texts are stored as written,
// not evaluated, even if they start with "=".
bool readVars(const Json::Value& doc, RuleVars& vars, std::string& error) {
    if (doc.isNull()) return true;
    if (!doc.isObject()) {
        error = "\"vars\" is not an object";
        return false;
    }
    for (const auto& name : doc.getMemberNames()) {
        const Json::Value& v = doc[name];
        if (v.isNumeric()) {
            vars[name] = v.asDouble();
        } else if (v.isString()) {
            vars[name] = v.asString();
        } else {
            error = "vars." + name + " is neither a number nor a text";
            return false;
        }
    }
    return true;
}

// Calls `each` once for every combination of the axes' values, the first axis outermost.
bool walkAxes(const Json::Value& axes, Json::ArrayIndex depth, RuleVars& vars,
              const std::function<bool(const RuleVars&)>& each, std::string& error) {
    if (!axes.isNull() && !axes.isArray()) {
        error = "\"axes\" is not an array";
        return false;
    }
    // All axes are bound, so the entry is made now. Missing axes have size 0, which makes exactly
    // one call.
    if (depth == axes.size()) return each(vars);
    const Json::Value& axis = axes[depth];
    const std::string name = axis.isObject() ? axis["name"].asString() : std::string();
    if (name.empty()) {
        error = "axis " + std::to_string(depth) + " has no name";
        return false;
    }
    if (axis.isMember("values")) {
        const Json::Value& values = axis["values"];
        for (Json::ArrayIndex i = 0; i < values.size(); ++i) {
            RuleVars inner = vars;
            // The position, counted from 1, is the default. A text or number replaces it, while an
            // object adds its members as variables: for the second of [{"hp":10},{"hp":20}], the
            // axis name is 2 and hp is 20.
            inner[name] = static_cast<double>(i + 1);
            if (values[i].isObject()) {
                if (!readVars(values[i], inner, error)) return false;
            } else if (values[i].isString()) {
                inner[name] = values[i].asString();
            } else if (values[i].isNumeric()) {
                inner[name] = values[i].asDouble();
            }
            if (!walkAxes(axes, depth + 1, inner, each, error)) return false;
        }
        return true;
    }
    long long from = 0, to = 0;
    // The bounds are evaluated with the outer axes already set, so an inner range may depend on
    // them, such as a "to" of "tier*10".
    if (!evaluateInteger(axis["from"], vars, from, error) || !evaluateInteger(axis["to"], vars, to, error)) {
        error = "axis " + name + ": " + error;
        return false;
    }
    if (to - from >= kMaxRange) {
        error = "axis " + name + " runs over more than a million values";
        return false;
    }
    for (long long i = from; i <= to; ++i) {
        RuleVars inner = vars;
        inner[name] = static_cast<double>(i);
        if (!walkAxes(axes, depth + 1, inner, each, error)) return false;
    }
    return true;
}

bool expandRule(const Json::Value& rule, Json::Value& out, std::string& error) {
    if (!rule.isObject()) {
        error = "a rule is not an object";
        return false;
    }
    const std::string kind = rule["rule"].asString();
    RuleVars vars;
    if (!readVars(rule["vars"], vars, error)) return false;
    bool skip = false;
    // A "value" rule expands its entry once and does not look at axes or a key.
    if (kind == "value") return expandValue(rule["entry"], vars, out, skip, error);
    if (kind != "grid" && kind != "list") {
        error = "unknown rule \"" + kind + "\"";
        return false;
    }
    const bool grid = kind == "grid";
    out = Json::Value(grid ? Json::objectValue : Json::arrayValue);
    auto each = [&](const RuleVars& v) {
        Json::Value entry;
        bool omit = false;
        if (!expandValue(rule["entry"], v, entry, omit, error)) return false;
        // Tested before the key is worked out, so an entry left out needs no valid key and takes
        // none up.
        if (omit) return true;
        if (!grid) {
            out.append(entry);
            return true;
        }
        std::string key;
        Json::Value keyValue;
        bool keySkip = false;
        if (!expandValue(rule["key"], v, keyValue, keySkip, error)) return false;
        // Object keys are texts, so a numeric key is printed: "=id*100+lv" with id = 3 and lv = 2
        // gives "302".
        key = keyValue.isString() ? keyValue.asString() : numberText(keyValue.asDouble());
        if (out.isMember(key)) {
            error = "key " + key + " made twice";
            return false;
        }
        out[key] = entry;
        return true;
    };
    return walkAxes(rule["axes"], 0, vars, each, error);
}

}  // namespace

bool evaluateExpression(const std::string& text, const RuleVars& vars, double& out, std::string& error) {
    Number n;
    if (!ExpressionReader(text, vars).read(n, error)) return false;
    out = n.value;
    return true;
}

// If the template is itself a $if that leaves its value out, this returns true and does not touch
// `out`.
bool expandTemplate(const Json::Value& templ, const RuleVars& vars, Json::Value& out, std::string& error) {
    bool omitted = false;
    return expandValue(templ, vars, out, omitted, error);
}

// The first part sets the shape, and later ones must match it. Arrays are joined in call order;
// objects must have no key in common. On a duplicate, members added before it stay in `into`.
bool mergeTable(Json::Value& into, const Json::Value& more, std::string& error) {
    if (into.isNull()) {
        into = more;
        return true;
    }
    if (into.isArray() && more.isArray()) {
        for (const auto& e : more) into.append(e);
        return true;
    }
    if (into.isObject() && more.isObject()) {
        for (const auto& name : more.getMemberNames()) {
            if (into.isMember(name)) {
                error = "key " + name + " given twice";
                return false;
            }
            into[name] = more[name];
        }
        return true;
    }
    error = "an object and an array cannot be merged";
    return false;
}

// Each rule starts with only its own "vars", so rules in one array cannot see each other's. Their
// results are merged in order, and an empty array leaves the table null.
bool expandRules(const Json::Value& source, Json::Value& table, std::string& error) {
    table = Json::Value();
    if (source.isArray()) {
        for (Json::ArrayIndex i = 0; i < source.size(); ++i) {
            Json::Value part;
            if (!expandRule(source[i], part, error) || !mergeTable(table, part, error)) {
                error = "rule " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    return expandRule(source, table, error);
}

std::map<std::string, std::vector<std::filesystem::path>> tableSources(const std::filesystem::path& dir) {
    std::map<std::string, std::vector<std::filesystem::path>> sources;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return sources;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string file = e.path().filename().string();
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Drops ".json". The name is always long enough, since a file called just ".json" has no
        // extension for std::filesystem and was skipped above.
        std::string name = file.substr(0, file.size() - 5);
        const std::string ruleMark = ".rule";
        if (name.size() > ruleMark.size() &&
            name.compare(name.size() - ruleMark.size(), ruleMark.size(), ruleMark) == 0)
            name.erase(name.size() - ruleMark.size());
        sources[name].push_back(e.path());
    }
    for (auto& [name, files] : sources) {
        // The typed rows (NAME.json) come before the rule (NAME.rule.json).
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
            return a.filename().string().size() < b.filename().string().size();
        });
    }
    return sources;
}

bool buildTable(const std::vector<std::filesystem::path>& files, Json::Value& table,
                std::filesystem::path& failed, std::string& error) {
    table = Json::Value();
    for (const auto& file : files) {
        // Set before anything can go wrong, so after a false return it names the file at fault.
        // For a key given in both files, that is the later one.
        failed = file;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json::Value doc;
        if (!parseJsonText(text.str(), doc)) {
            error = "not JSON";
            return false;
        }
        const bool rule = file.filename().string().find(".rule.json") != std::string::npos;
        // JsonCpp throws when a value has the wrong type, for example an object where a text is
        // read. Catching it here turns it into an ordinary failure tied to `failed`.
        try {
            Json::Value rows;
            if (rule && !expandRules(doc, rows, error)) return false;
            if (!mergeTable(table, rule ? rows : doc, error)) return false;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    return true;
}

}  // namespace vorlan::content
