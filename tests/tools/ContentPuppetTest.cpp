// The puppet templates: every look builds every action in the shape the animation player needs, the
// pictures are measured at the figure's size, and damaged looks fall back to the defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/Build.h"
#include "tools/content/Puppet.h"

namespace fs = std::filesystem;
using namespace vorlan::content;

namespace {

Look lookOf(const std::string& json) {
    Json::Value doc;
    EXPECT_TRUE(parseJsonText(json, doc)) << json;
    return readLook(doc);
}

// Looks that between them use every hat, weapon, hand, coat, build, leg, face and beast kind.
const char* kLooks[] = {
    R"({})",
    R"({"hat": "plumed", "weapon": "sabre", "offhand": "pistol", "cape": "#202040", "hairStyle": "long", "beard": true})",
    R"({"hat": "bandana", "weapon": "musket", "coatStyle": "vest", "sash": "#d8a030", "eyePatch": true})",
    R"({"hat": "hood", "weapon": "staff", "coatStyle": "robe", "offhand": "lantern"})",
    R"({"hat": "cap", "weapon": "hook", "build": "stout", "legs": "pegleg", "moustache": true})",
    R"({"hat": "tricorn", "weapon": "lute", "hairStyle": "ponytail", "build": "slim"})",
    R"({"hat": "horns", "weapon": "axe", "coatStyle": "bare", "legs": "bare", "offhand": "shield", "size": 1.3})",
    R"({"hat": "bicorne", "weapon": "spear", "coatStyle": "armour"})",
    R"({"hat": "turban", "weapon": "fan", "offhand": "bottle"})",
    R"({"hat": "straw", "weapon": "dagger", "hairStyle": "wild", "offhand": "dagger"})",
    R"({"hat": "tophat", "weapon": "pistol", "hairStyle": "braids"})",
    R"({"hat": "none", "weapon": "anchor", "hairStyle": "mohawk"})",
    R"({"hat": "helm", "weapon": "hammer", "hairStyle": "bald"})",
    R"({"hat": "crown", "weapon": "trident", "face": "skull", "coatStyle": "ribs"})",
    R"({"weapon": "claws", "face": "shark"})",
    R"({"weapon": "fist", "size": 0.7})",
    R"({"template": "beast", "kind": "crab"})",
    R"({"template": "beast", "kind": "octopus", "size": 1.4})",
    R"({"template": "beast", "kind": "serpent"})",
    R"({"template": "beast", "kind": "golem"})",
    R"({"template": "beast", "kind": "jelly"})",
    R"({"template": "beast", "kind": "shark", "weapon": "trident"})",
    R"({"template": "beast", "kind": "skeleton", "weapon": "musket"})",
};

// Each sample look built once for all the tests that read it.
const Puppet& built(const char* json) {
    static std::map<std::string, Puppet> cache;
    auto it = cache.find(json);
    if (it == cache.end()) {
        Puppet p;
        EXPECT_EQ(buildPuppet(lookOf(json), "t_", p), "") << json;
        it = cache.emplace(json, std::move(p)).first;
    }
    return it->second;
}

const std::set<std::string> kActions = {"stand", "walk", "attacks", "rageskill", "beattack", "block", "jump"};

std::map<std::string, const Image*> picturesOf(const Puppet& p) {
    std::map<std::string, const Image*> by;
    for (const auto& part : p.parts) by[part.frameName] = &part.image;
    return by;
}

int heightOf(const std::map<std::string, const Image*>& pictures, const Json::Value& frame) {
    if (!frame.isObject()) return 0;
    auto it = pictures.find(frame["name"].asString());
    return it == pictures.end() ? 0 : it->second->height;
}

// The figure's measured size: frame 0 of layer 2 or layer 1, whichever picture is taller.
int measuredHeight(const std::map<std::string, const Image*>& pictures, const Json::Value& layers) {
    return std::max(heightOf(pictures, layers[1][0]), heightOf(pictures, layers[2][0]));
}

bool hasOpaque(const Image& image) {
    for (auto px : image.pixels)
        if (px >> 24) return true;
    return false;
}

struct Place {
    float x = 0, y = 0, sx = 0, sy = 0, rotation = 0;
};

Place placeOf(const Json::Value& frame) {
    Place p;
    std::istringstream(frame["position"].asString()) >> p.x >> p.y;
    std::istringstream(frame["scale"].asString()) >> p.sx >> p.sy;
    p.rotation = frame["rotation"].asFloat();
    return p;
}

float turnApart(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

}  // namespace

TEST(ContentPuppet, EveryLookBuildsEveryActionForThePlayer) {
    for (const char* json : kLooks) {
        SCOPED_TRACE(json);
        const Puppet& p = built(json);
        ASSERT_FALSE(p.actions.empty());
        const auto pictures = picturesOf(p);
        EXPECT_EQ(pictures.size(), p.parts.size()) << "part names are unique";
        for (const auto& part : p.parts) {
            EXPECT_EQ(part.frameName.rfind("t_", 0), 0u) << part.frameName;
            EXPECT_TRUE(hasOpaque(part.image)) << part.frameName << " is blank";
        }
        std::set<std::string> actions;
        for (const auto& [action, layers] : p.actions) {
            SCOPED_TRACE(action);
            actions.insert(action);
            ASSERT_TRUE(layers.isArray());
            ASSERT_GE(layers.size(), 3u);
            // The figure is measured on its body, never on an arm or an effect.
            ASSERT_GT(measuredHeight(pictures, layers), 0);
            EXPECT_GE(heightOf(pictures, layers[2][0]), heightOf(pictures, layers[1][0]));
            Json::ArrayIndex frames = 0;
            for (const auto& layer : layers) frames = std::max(frames, layer.size());
            EXPECT_EQ(layers[0].size(), frames) << "layer 0 runs the whole length";
            int lastKey = -1, keys = 0;
            for (Json::ArrayIndex i = 0; i < layers[0].size(); ++i) {
                if (layers[0][i]["isKeyFrame"].asInt() == 1) lastKey = static_cast<int>(i), ++keys;
            }
            if (action != "stand" && action != "walk") {
                EXPECT_GE(keys, 1);
            }
            EXPECT_LT(lastKey, static_cast<int>(frames) - 1)
                << "a key frame on the last frame reads as the end";
            for (Json::ArrayIndex l = 0; l < layers.size(); ++l) {
                for (const auto& f : layers[l]) {
                    if (f.isNull()) continue;
                    EXPECT_TRUE(pictures.count(f["name"].asString())) << f["name"].asString();
                    if (l > 0) {
                        EXPECT_FALSE(f.isMember("isKeyFrame"));
                    }
                    Place at = placeOf(f);
                    // Enemies play these frames mirrored with the turns unmirrored: poses must live in
                    // the pictures, a layer's own turn only bridging the few degrees between two of them.
                    if (l >= 1 && l <= 3) {
                        EXPECT_LE(std::abs(at.rotation), l == 2 ? 0.0f : 5.0f) << f["name"].asString();
                    }
                    EXPECT_GT(at.sx, 0);
                    EXPECT_GT(at.sy, 0);
                    if (f.isMember("alpha")) {
                        EXPECT_TRUE(f["alpha"].asInt() >= 0 && f["alpha"].asInt() < 255);
                    }
                }
            }
        }
        EXPECT_EQ(actions, kActions);
    }
}

TEST(ContentPuppet, AttacksStrikeOnceAndRageSkillsStrikeMore) {
    for (const char* json : kLooks) {
        SCOPED_TRACE(json);
        const Puppet& p = built(json);
        ASSERT_FALSE(p.actions.empty());
        std::map<std::string, int> keys;
        for (const auto& [action, layers] : p.actions)
            for (const auto& f : layers[0]) keys[action] += f["isKeyFrame"].asInt() == 1;
        EXPECT_EQ(keys["attacks"], 1);
        EXPECT_GE(keys["rageskill"], 2);
    }
}

// Switching from any action back to the stand must not jump: every run ends in the stand's first pose.
TEST(ContentPuppet, EveryActionEndsWhereTheStandBegins) {
    for (const char* json : kLooks) {
        SCOPED_TRACE(json);
        const Puppet& p = built(json);
        ASSERT_FALSE(p.actions.empty());
        const Json::Value& stand = p.actions.front().second;
        ASSERT_EQ(p.actions.front().first, "stand");
        for (const auto& [action, layers] : p.actions) {
            if (action == "walk") continue;
            SCOPED_TRACE(action);
            EXPECT_EQ(layers[2][layers[2].size() - 1]["name"], stand[2][0]["name"]) << "the same legs";
            for (Json::ArrayIndex l = 1; l <= 3; ++l) {
                Place a = placeOf(stand[l][0]), b = placeOf(layers[l][layers[l].size() - 1]);
                EXPECT_NEAR(a.x, b.x, 1.5) << "layer " << l;
                EXPECT_NEAR(a.y, b.y, 4.0) << "layer " << l;
                EXPECT_LT(turnApart(a.rotation, b.rotation), 4.0f) << "layer " << l;
                EXPECT_NEAR(a.sy, b.sy, 0.06) << "layer " << l;
            }
        }
    }
}

// The motions move: the stand breathes, the walk strides, a hit knocks the figure back, a dodge leaves
// the ground and comes down again.
TEST(ContentPuppet, MotionsBreatheRunFlinchAndDodge) {
    for (const char* json : {kLooks[0], kLooks[16]}) {
        SCOPED_TRACE(json);
        const Puppet& p = built(json);
        ASSERT_FALSE(p.actions.empty());
        std::map<std::string, Json::Value> a(p.actions.begin(), p.actions.end());
        float lowBreath = 9, highBreath = 0;
        for (const auto& f : a["stand"][2]) {
            lowBreath = std::min(lowBreath, placeOf(f).sy);
            highBreath = std::max(highBreath, placeOf(f).sy);
        }
        EXPECT_GT(highBreath - lowBreath, 0.02f);
        std::set<std::string> bodies;
        for (const auto& f : a["walk"][2]) bodies.insert(f["name"].asString());
        EXPECT_GE(bodies.size(), 2u) << "the legs change as it runs";
        float back = 0;
        for (const auto& f : a["beattack"][2]) back = std::min(back, placeOf(f).x);
        EXPECT_LT(back, -8) << "a blow knocks the figure back (away from the foe)";
        float rise = 0;
        const Place ground = placeOf(a["jump"][2][0]);
        for (const auto& f : a["jump"][2]) rise = std::max(rise, placeOf(f).y - ground.y);
        EXPECT_GT(rise, 20);
    }
}

// Pictures are drawn at the figure's size, so the measured height (which places the bars above it)
// grows with a big monster instead of staying that of a sailor.
TEST(ContentPuppet, PicturesAreDrawnAtTheFiguresSize) {
    for (const char* templ : {R"("template": "humanoid")", R"("template": "beast", "kind": "octopus")"}) {
        SCOPED_TRACE(templ);
        Puppet small, big;
        ASSERT_EQ(buildPuppet(lookOf(std::string("{") + templ + "}"), "a_", small), "");
        ASSERT_EQ(buildPuppet(lookOf(std::string("{") + templ + R"(, "size": 1.5})"), "b_", big), "");
        const int h1 = measuredHeight(picturesOf(small), small.actions.front().second);
        const int h2 = measuredHeight(picturesOf(big), big.actions.front().second);
        EXPECT_NEAR(h2, h1 * 1.5, 1.0);
        EXPECT_EQ(placeOf(big.actions.front().second[2][0]).sx, 1.0f) << "drawn large, not stretched";
    }
}

// In battle a figure is drawn smaller, the tall ones more so (the smallest keep their size): none is taller
// than a column leaves room for, and a taller figure never fights shorter than a smaller one.
TEST(ContentPuppet, BattleFiguresFitTheColumnAndKeepTheirOrder) {
    const char* templs[] = {R"("template": "humanoid")", R"("template": "beast", "kind": "crab")",
                            R"("template": "beast", "kind": "octopus")",
                            R"("template": "beast", "kind": "golem")"};
    for (const char* templ : templs) {
        int shorter = 0;
        for (float size : {0.3f, 0.8f, 1.0f, 1.3f, 1.5f, 3.0f}) {
            SCOPED_TRACE(std::string(templ) + " size " + std::to_string(size));
            Look look = lookOf(std::string("{") + templ + "}");
            look.size = size;
            look.size = battleSize(look);
            EXPECT_LE(look.size, size) << "never drawn larger than its own size";
            Puppet p;
            ASSERT_EQ(buildPuppet(look, "t_", p), "");
            const int h = measuredHeight(picturesOf(p), p.actions.front().second);
            EXPECT_LE(h, kTallestFighter);
            EXPECT_GE(h, shorter);
            shorter = h;
        }
    }
}

TEST(ContentPuppet, LooksKeepDefaultsForAbsentOrDamagedKeys) {
    const Look def;
    Look l = lookOf(R"({"hat": 3, "beard": "yes", "size": "big", "weapon": ["axe"], "coat": "#102030"})");
    EXPECT_EQ(l.hat, def.hat);
    EXPECT_EQ(l.beard, def.beard);
    EXPECT_EQ(l.size, def.size);
    EXPECT_EQ(l.weapon, def.weapon);
    EXPECT_EQ(l.coat, "#102030");
    // Not an object at all, and sizes that would make pictures of nothing or of megabytes.
    for (const char* odd : {R"([1, 2])", R"("captain")", R"(null)"})
        EXPECT_EQ(lookOf(odd).hat, def.hat) << odd;
    EXPECT_GT(lookOf(R"({"size": 0})").size, 0.0f);
    EXPECT_LE(lookOf(R"({"size": 1e9})").size, 3.0f);
    l = lookOf(
        R"({"template": "beast", "kind": "crab", "eyePatch": true, "sash": "#ff0000", "offhand": "shield"})");
    EXPECT_EQ(l.templ, "beast");
    EXPECT_EQ(l.kind, "crab");
    EXPECT_TRUE(l.eyePatch);
    EXPECT_EQ(l.sash, "#ff0000");
    EXPECT_EQ(l.offhand, "shield");
}

TEST(ContentPuppet, UnknownTemplatesAndKindsAreNamed) {
    Puppet p;
    EXPECT_NE(buildPuppet(lookOf(R"({"template": "beast", "kind": "kraken"})"), "t_", p).find("kraken"),
              std::string::npos);
    EXPECT_NE(buildPuppet(lookOf(R"({"template": "robot"})"), "t_", p).find("robot"), std::string::npos);
    Image portrait;
    EXPECT_NE(drawPortrait(lookOf(R"({"template": "beast"})"), portrait), "");
}

TEST(ContentPuppet, PortraitsShowTheFigureInTheRound) {
    for (const char* json : kLooks) {
        SCOPED_TRACE(json);
        Image portrait;
        ASSERT_EQ(drawPortrait(lookOf(json), portrait), "");
        ASSERT_EQ(portrait.width, 96);
        ASSERT_EQ(portrait.height, 96);
        EXPECT_EQ(portrait.at(1, 1) >> 24, 0u) << "the corner lies outside the round frame";
        // The middle shows the figure, not only the sea-blue ground: some pixel there is far from it.
        int figure = 0;
        for (int y = 30; y < 66; ++y)
            for (int x = 30; x < 66; ++x) {
                const auto px = portrait.at(x, y);
                const int r = px >> 16 & 255, g = px >> 8 & 255, b = px & 255;
                figure += (r > b + 20 || std::abs(r - g) + std::abs(g - b) < 12);
            }
        EXPECT_GT(figure, 40);
    }
}

// The build writes each action under the name the fighter view reads, with one shared atlas.
TEST(ContentPuppet, BuildWritesTheFilesTheFighterReads) {
    const fs::path root = fs::temp_directory_path() / ("vorlan-puppet-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "figures");
    std::ofstream(root / "content" / "figures" / "f.json")
        << R"({"A1": {"hat": "straw"}, "m9": {"template": "beast", "kind": "crab"}})";
    Build b(root / "content", root / "out", "0123456789012345");
    EXPECT_TRUE(b.run()) << (b.errors().empty() ? "" : b.errors()[0]);
    for (const char* name : {"A1", "m9"}) {
        for (const char* action : {"stand", "attacks", "rageskill", "beattack", "block", "jump"}) {
            const fs::path base = root / "out" / "battleXML" / (std::string(name) + "_" + action);
            EXPECT_TRUE(fs::exists(base.string() + "_.json")) << base;
            EXPECT_TRUE(fs::exists(base.string() + ".atlas")) << base;
        }
        EXPECT_TRUE(fs::exists(root / "out" / "icon" / "portrait" / (std::string(name) + ".png")));
    }
    fs::remove_all(root);
}

// A hero fights at his battle size but walks the town, and rides, at his own: the town's figure is drawn
// apart, under frame names of its own, with the stand and the walk on one picture.
TEST(ContentPuppet, HeroesWalkTheTownAtTheirOwnSize) {
    const fs::path root = fs::temp_directory_path() / ("vorlan-town-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "figures");
    std::ofstream(root / "content" / "figures" / "heroes.json") << R"({"H1": {"hat": "straw"}})";
    Build b(root / "content", root / "out", "0123456789012345");
    EXPECT_TRUE(b.run()) << (b.errors().empty() ? "" : b.errors()[0]);
    auto bodyHeight = [&](const std::string& atlas, const std::string& frame) {
        Json::Value doc;
        EXPECT_TRUE(parseJsonText(slurp(root / "out" / atlas), doc)) << atlas;
        return doc["frames"][frame][3].asInt();
    };
    EXPECT_EQ(bodyHeight("animation/player/town_H1_stand.atlas", "town_H1_body0.png"), 140);
    EXPECT_EQ(bodyHeight("animation/player/town_H1_run.atlas", "town_H1_body0.png"), 140);
    const int fighting = bodyHeight("battleXML/H1_stand.atlas", "H1_body0.png");
    EXPECT_GT(fighting, 60);
    EXPECT_LE(fighting, kTallestFighter);
    for (const char* frames : {"town_H1_stand_.json", "town_H1_run_.json"}) {
        Json::Value doc;
        ASSERT_TRUE(parseJsonText(slurp(root / "out" / "animation" / "player" / frames), doc)) << frames;
        EXPECT_EQ(doc[2][0]["name"].asString().rfind("town_H1_", 0), 0u) << frames;
    }
    fs::remove_all(root);
}
