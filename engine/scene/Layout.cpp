/*
 * Builds node trees from JSON layouts in two stages. load() parses and checks a whole document,
 * ending the program at the first error, and keeps it in a cache for later builds. buildLayout()
 * then applies the document to the caller's root and lets Builder create the children with
 * makeOfType() and apply(). Those steps fall back on quiet defaults, so they depend on check() to
 * report mistakes. Handlers are bound as each item is made; members are assigned only after the
 * tree is complete.
 */
#include "engine/scene/Layout.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/base/Files.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/JsonRead.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace vorlan {

namespace {

// Each name here needs its branch in makeOfType(), which turns one it does not know into a plain
// node.
const std::set<std::string> kTypes = {"Node",         "Layer",       "LayerColor",  "Sprite",
                                      "Scale9Sprite", "Label",       "BitmapLabel", "Menu",
                                      "MenuItem",     "ProgressBar", "Clip",        "EditBox"};

[[noreturn]] void fatal(const std::string& file, const std::string& why) {
    log::error("cannot use the layout " + file + ": " + why);
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

bool isNumbers(const Json::Value& v, unsigned n) {
    return json::numbers(v, n).has_value();
}

bool isString(const Json::Value& v) {
    return v.isString();
}
bool isBool(const Json::Value& v) {
    return v.isBool();
}
bool isNumber(const Json::Value& v) {
    return v.isNumeric();
}
// jsoncpp counts a whole real such as 3.0 as an int, and refuses numbers outside int's range.
bool isInteger(const Json::Value& v) {
    return v.isInt();
}
bool isPair(const Json::Value& v) {
    return isNumbers(v, 2);
}

// What each key of a layout node must hold.
struct Rule {
    const char* key;
    const char* expect;
    bool (*ok)(const Json::Value&);
};
// One table serves all node types, so a key can pass on a type that makes no use of it: "flipX" on
// a Label is accepted and does nothing. "type" has no rule because check() deals with it first.
const Rule kRules[] = {
    {"name", "a string", isString},
    {"position", "[x, y]", isPair},
    {"anchor", "[x, y]", isPair},
    {"size", "[width, height]", isPair},
    {"box", "[width, height]", isPair},
    {"scale", "a number or [x, y]", [](const Json::Value& v) { return v.isNumeric() || isNumbers(v, 2); }},
    {"rotation", "a number", isNumber},
    {"visible", "true or false", isBool},
    {"opacity", "0..255",
     [](const Json::Value& v) { return v.isNumeric() && v.asDouble() >= 0 && v.asDouble() <= 255; }},
    {"color", "[r, g, b] or [r, g, b, a]",
     [](const Json::Value& v) {
         // Must come before the range test: asDouble() throws on an element it cannot convert,
         // such as an array.
         if (!(isNumbers(v, 3) || isNumbers(v, 4))) return false;
         for (const auto& c : v)
             if (c.asDouble() < 0 || c.asDouble() > 255) return false;
         return true;
     }},
    {"z", "an integer", isInteger},
    {"tag", "an integer", isInteger},
    {"file", "a string", isString},
    {"frame", "a string", isString},
    {"text", "a string", isString},
    {"font", "a string", isString},
    {"fontSize", "a number", [](const Json::Value& v) { return v.isNumeric() && v.asDouble() > 0; }},
    {"hAlign", "left, center or right",
     [](const Json::Value& v) {
         return v.isString() && std::set<std::string>{"left", "center", "right"}.count(v.asString());
     }},
    {"vAlign", "top, center or bottom",
     [](const Json::Value& v) {
         return v.isString() && std::set<std::string>{"top", "center", "bottom"}.count(v.asString());
     }},
    {"shadow", "true or false", isBool},
    {"insets", "[left, right, top, bottom]", [](const Json::Value& v) { return isNumbers(v, 4); }},
    {"normal", "a string", isString},
    {"selected", "a string", isString},
    {"disabled", "a string", isString},
    {"frames", "true or false", isBool},
    {"flipX", "true or false", isBool},
    {"flipY", "true or false", isBool},
    {"greyscale", "true or false", isBool},
    {"handler", "a string", isString},
    {"target", "a string", isString},
    {"enabled", "true or false", isBool},
    {"percentage", "a number", isNumber},
    {"midpoint", "[x, y]", isPair},
    {"rate", "[x, y]", isPair},
    {"background", "a string", isString},
    {"placeholder", "a string", isString},
    {"maxLength", "an integer", [](const Json::Value& v) { return v.isInt() && v.asInt() >= 0; }},
    {"children", "an array", [](const Json::Value& v) { return v.isArray(); }},
    {"class", "a string", isString},
};

// Checks one node of a layout and its children; answers what is wrong, or nothing.
std::string check(const Json::Value& node, const std::string& where) {
    if (!node.isObject()) return where + " is not an object";
    const Json::Value* type = json::member(node, "type", Json::stringValue);
    if (!type) return where + " has no \"type\"";
    if (!kTypes.count(type->asString())) return where + " has the unknown type \"" + type->asString() + "\"";
    std::string label = where + " (" + type->asString() + ")";
    for (const auto& key : node.getMemberNames()) {
        if (key == "type") continue;
        const Rule* rule = nullptr;
        for (const auto& r : kRules)
            if (key == r.key) rule = &r;
        if (!rule) return label + " has the unknown key \"" + key + "\"";
        if (!rule->ok(node[key])) return label + ": \"" + key + "\" must be " + rule->expect;
    }
    // The loop above has already refused a "children" that is not an array, so null here means the
    // key is absent.
    if (const Json::Value* children = json::member(node, "children", Json::arrayValue)) {
        for (Json::ArrayIndex i = 0; i < children->size(); ++i) {
            // The path grows with the depth, so a message can point at "the
            // root.children[2].children[0]".
            std::string why = check((*children)[i], where + ".children[" + std::to_string(i) + "]");
            if (!why.empty()) return why;
        }
    }
    return {};
}

// Allocated once and never deleted, so the map stays usable while statics are destroyed at exit.
std::map<std::string, std::shared_ptr<const Json::Value>>& cache() {
    static auto* layouts = new std::map<std::string, std::shared_ptr<const Json::Value>>();
    return *layouts;
}

// Only a document that passed check() enters the cache, so a hit skips both reading and checking.
// The reference stays good until clearLayoutCache() empties the map.
const Json::Value& load(const std::string& file) {
    auto& layouts = cache();
    if (auto it = layouts.find(file); it != layouts.end()) return *it->second;
    auto data = files::read(files::resourcePath(file));
    if (!data) fatal(file, "the file is missing or unreadable");
    std::string why;
    auto root = json::parse(*data, &why);
    if (!root) fatal(file, "it is not JSON: " + why);
    why = check(*root, "the root");
    if (!why.empty()) fatal(file, why);
    auto shared = std::make_shared<const Json::Value>(std::move(*root));
    layouts[file] = shared;
    return *shared;
}

// A missing key becomes a null value, which numbers() turns down like any other non-array, and the
// default is used.
Vec2 pair(const Json::Value& v, const char* key, Vec2 otherwise) {
    auto n = json::numbers(v.get(key, Json::Value()), 2);
    return n ? Vec2{(*n)[0], (*n)[1]} : otherwise;
}

HAlign hAlign(const std::string& s) {
    return s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : HAlign::Left;
}
VAlign vAlign(const std::string& s) {
    return s == "center" ? VAlign::Center : s == "bottom" ? VAlign::Bottom : VAlign::Top;
}

// A colour layer's "color": [r, g, b, a], or [r, g, b] for an opaque colour; opaque black without one.
Color4B layerColor(const Json::Value& d) {
    // numbers() wants an exact count, so both lengths are tried. The casts to bytes below rely on
    // check() having held each number to 0..255; 127.9 becomes 127.
    auto n = json::numbers(d.get("color", Json::Value()), 4);
    if (!n) n = json::numbers(d.get("color", Json::Value()), 3);
    if (!n) return {0, 0, 0, 255};
    return {static_cast<std::uint8_t>((*n)[0]), static_cast<std::uint8_t>((*n)[1]),
            static_cast<std::uint8_t>((*n)[2]), static_cast<std::uint8_t>(n->size() == 4 ? (*n)[3] : 255.0f)};
}

// Sets only what belongs to the type; apply() adds the common properties afterwards. Where both
// are given, "frame" wins over "file".
Ptr<Node> makeOfType(const Json::Value& d) {
    std::string type = json::text(d, "type");
    std::string file = json::text(d, "file"), frame = json::text(d, "frame");
    if (type == "Layer") return Layer::create();
    if (type == "LayerColor") return LayerColor::create(layerColor(d));
    if (type == "Sprite") {
        auto s = frame.empty() ? Sprite::create(file) : Sprite::createWithFrame(frame);
        s->setFlipX(json::boolean(d, "flipX", false));
        s->setFlipY(json::boolean(d, "flipY", false));
        s->setGreyscale(json::boolean(d, "greyscale", false));
        return s;
    }
    if (type == "Scale9Sprite") {
        auto s = frame.empty() ? Scale9Sprite::create(file, 0) : Scale9Sprite::createWithFrame(frame, 0);
        if (auto n = json::numbers(d.get("insets", Json::Value()), 4))
            s->setInsets((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
        return s;
    }
    if (type == "Label") {
        // Zero in both directions means no wrapping and a size that follows the text. A "size" key
        // replaces this box later, because apply() calls setContentSize(), which a Label treats as
        // setBox().
        Vec2 box = pair(d, "box", {0, 0});
        auto l = Label::create(json::text(d, "text"), json::text(d, "font", "Arial"),
                               json::number(d, "fontSize", 20), {box.x, box.y},
                               hAlign(json::text(d, "hAlign")), vAlign(json::text(d, "vAlign")));
        if (json::boolean(d, "shadow", false)) l->enableShadow();
        return l;
    }
    if (type == "BitmapLabel") return Label::createBitmap(json::text(d, "text"), json::text(d, "font"));
    if (type == "Menu") return Menu::create();
    if (type == "MenuItem") {
        // The handler starts out empty; Builder::bindHandler() sets it later if there is a binder.
        auto item = MenuItem::create(json::text(d, "normal"), json::text(d, "selected"),
                                     json::text(d, "disabled"), {}, json::boolean(d, "frames", false));
        item->setEnabled(json::boolean(d, "enabled", true));
        return item;
    }
    if (type == "ProgressBar") {
        auto bar = frame.empty() ? ProgressBar::create(file) : ProgressBar::createWithFrame(frame);
        bar->setMidpoint(pair(d, "midpoint", {0, 0}));
        bar->setChangeRate(pair(d, "rate", {1, 0}));
        bar->setPercentage(json::number(d, "percentage", 100));
        return bar;
    }
    if (type == "Clip") {
        Vec2 size = pair(d, "size", {0, 0});
        return ClipNode::create({size.x, size.y});
    }
    if (type == "EditBox") {
        // The default stands when "size" is absent, since apply() then leaves the content size
        // alone.
        Vec2 size = pair(d, "size", {200, 40});
        auto box = EditBox::create({size.x, size.y}, json::text(d, "background"));
        box->setPlaceholder(json::text(d, "placeholder"));
        box->setMaxLength(json::integer(d, "maxLength", 0));
        return box;
    }
    return Node::create();
}

// Runs on the caller's root as well as on new nodes. Without their keys, size, position, anchor,
// scale, opacity, color and tag stay as the node has them, which preserves a Label's centred
// anchor; name, rotation and visibility are instead reset to empty, 0 and true.
void apply(const Json::Value& d, Node& n) {
    n.setName(json::text(d, "name"));
    if (d.isMember("size")) {
        Vec2 s = pair(d, "size", {});
        n.setContentSize({s.x, s.y});
    }
    n.setPosition(pair(d, "position", n.position()));
    n.setAnchor(pair(d, "anchor", n.anchor()));
    // member() takes realValue as any number, so a plain 2 scales both axes; a pair fails that
    // test and is read by axis below.
    if (const Json::Value* s = json::member(d, "scale", Json::realValue)) {
        n.setScale(s->asFloat());
    } else if (d.isMember("scale")) {
        n.setScale(pair(d, "scale", {1, 1}).x, pair(d, "scale", {1, 1}).y);
    }
    n.setRotation(json::number(d, "rotation", 0));
    n.setVisible(json::boolean(d, "visible", true));
    if (d.isMember("opacity")) n.setOpacity(static_cast<std::uint8_t>(json::integer(d, "opacity", 255)));
    // A LayerColor got its colour, alpha included, when makeOfType() created it.
    if (json::text(d, "type") != "LayerColor") {
        if (auto c = json::numbers(d.get("color", Json::Value()), 3)) {
            n.setColor({static_cast<std::uint8_t>((*c)[0]), static_cast<std::uint8_t>((*c)[1]),
                        static_cast<std::uint8_t>((*c)[2])});
        }
    }
    if (d.isMember("tag")) n.setTag(json::integer(d, "tag", kNoTag));
}

// Creates everything below the root, binding handlers on the way and gathering the named nodes for
// buildLayout() to assign.
struct Builder {
    const std::string& file;
    LayoutBinder* binder;
    std::vector<std::pair<std::string, Node*>> named;

    void bindHandler(const Json::Value& d, Node& n) {
        auto* item = dynamic_cast<MenuItem*>(&n);
        if (!item || !binder) return;
        std::string handler = json::text(d, "handler");
        std::string target = json::text(d, "target", "root");
        // Only handlers aimed at the layout's own root are bound; any other leaves the item doing nothing.
        if (handler.empty() || target != "root") return;
        item->setHandler(binder->handler(handler));
    }

    void children(const Json::Value& d, Node& parent) {
        const Json::Value* list = json::member(d, "children", Json::arrayValue);
        if (!list) return;
        for (const auto& c : *list) {
            Ptr<Node> child = makeOfType(c);
            apply(c, *child);
            bindHandler(c, *child);
            // The recursion fills a child before it joins its parent, so names are gathered bottom
            // up: grandchildren stand in named before the child that holds them.
            children(c, *child);
            parent.addChild(child, json::integer(c, "z", 0));
            if (!child->name().empty()) named.emplace_back(child->name(), child.get());
        }
    }
};

}  // namespace

std::string layoutPath(const std::string& name) {
    return "ccb/" + name + ".json";
}

void buildLayout(const std::string& name, Node& root, LayoutBinder* binder) {
    std::string file = layoutPath(name);
    const Json::Value& d = load(file);
    Ptr<Node> keep(&root);
    // The root's "type" is checked but creates nothing: the caller has already chosen its class,
    // and only the common properties are applied.
    apply(d, root);
    Builder builder{file, binder, {}};
    builder.children(d, root);
    if (!binder) return;
    // Names the binder does not know are passed over. With the binder of createLayout<S>() the
    // last node of a repeated name wins, so a parent beats a child that shares its name.
    for (auto& [member, node] : builder.named) binder->assign(member, node, file);
}

Ptr<Node> createLayout(const std::string& name) {
    Ptr<Node> root = Layer::create();
    buildLayout(name, *root, nullptr);
    return root;
}

// Must not run during a build, which reads the cached document by reference.
void clearLayoutCache() {
    cache().clear();
}

}  // namespace vorlan
