#include "tools/content/Puppet.h"

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "Classes/Common/CommonHelper.h"

namespace vorlan::content {
namespace {

// The body picture is kBodyW × kBodyH with the feet on its bottom edge; arms are square pictures with the
// shoulder at their centre, so that turning a layer turns the arm about the shoulder.
constexpr int kBodyW = 90;
constexpr int kBodyH = 140;
constexpr int kArm = 128;
constexpr float kShoulderY = 78;  // above the feet
constexpr float kBackShoulderX = -7;
constexpr float kFrontShoulderX = 9;

using Values = std::map<std::string, std::string>;

std::string fillIn(std::string text, const Values& values) {
    for (const auto& [key, value] : values) replace(text, "{{" + key + "}}", value);
    return text;
}

Values colours(const Look& l) {
    return {{"skin", l.skin},         {"hair", l.hair},      {"coat", l.coat},      {"trim", l.trim},
            {"trousers", l.trousers}, {"hatc", l.hatColour}, {"outline", "#24150a"}};
}

// Legs in one of four poses: 0 standing, 1 and 2 the two strides, 3 crouched.
std::string legs(int pose) {
    static const char* poses[] = {
        R"(<path d="M33 96 L31 128 L42 128 L43 96 Z M47 96 L48 128 L59 128 L57 96 Z" fill="{{trousers}}" stroke="{{outline}}" stroke-width="2"/>
           <path d="M27 126 h17 v9 h-19 Z M46 126 h17 l3 9 h-20 Z" fill="#1b110a"/>)",
        R"(<path d="M33 96 L22 126 L33 129 L43 98 Z M47 96 L60 126 L70 122 L57 96 Z" fill="{{trousers}}" stroke="{{outline}}" stroke-width="2"/>
           <path d="M17 125 h17 v9 h-19 Z M58 122 h15 l4 9 h-18 Z" fill="#1b110a"/>)",
        R"(<path d="M33 96 L40 128 L51 127 L43 96 Z M47 96 L38 127 L28 124 L57 98 Z" fill="{{trousers}}" stroke="{{outline}}" stroke-width="2"/>
           <path d="M38 126 h17 v9 h-19 Z M24 123 h15 l2 9 h-19 Z" fill="#1b110a"/>)",
        R"(<path d="M33 100 L24 118 L33 132 L43 112 Z M47 100 L62 116 L58 132 L57 104 Z" fill="{{trousers}}" stroke="{{outline}}" stroke-width="2"/>
           <path d="M25 128 h17 v7 h-19 Z M52 128 h15 l3 7 h-18 Z" fill="#1b110a"/>)",
    };
    return poses[pose];
}

std::string hat(const Look& l) {
    if (l.hat == "tricorn")
        return R"(<path d="M16 22 Q45 -2 74 22 Q60 16 45 18 Q30 16 16 22 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M22 20 Q45 10 68 20" fill="none" stroke="{{trim}}" stroke-width="2.5"/>)";
    if (l.hat == "bandana")
        return R"(<path d="M28 22 Q45 6 62 22 L62 26 L28 26 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M28 24 l-9 6 l4 -9 Z" fill="{{hatc}}"/>)";
    if (l.hat == "hood")
        return R"(<path d="M24 40 Q22 6 45 5 Q68 6 66 40 L60 40 Q60 18 45 17 Q30 18 30 40 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>)";
    if (l.hat == "crown")
        return R"(<path d="M29 18 L32 5 L38 13 L45 3 L52 13 L58 5 L61 18 Z" fill="{{trim}}" stroke="#8a6a22" stroke-width="2"/>)";
    if (l.hat == "helm")
        return R"(<path d="M27 28 Q27 6 45 6 Q63 6 63 28 Z" fill="#8c98a3" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="43" y="4" width="4" height="10" fill="{{trim}}"/>)";
    return "";
}

std::string head(const Look& l) {
    std::string svg = R"(<path d="M29 24 Q29 10 45 10 Q61 10 61 24 L61 30 L29 30 Z" fill="{{hair}}"/>
        <circle cx="45" cy="32" r="15" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>
        <circle cx="51" cy="30" r="2.2" fill="#1b110a"/><circle cx="41" cy="30" r="2" fill="#1b110a"/>
        <path d="M44 39 Q49 41 53 38" fill="none" stroke="#6b3a1e" stroke-width="1.8" stroke-linecap="round"/>)";
    if (l.beard) svg += R"(<path d="M32 36 Q45 58 58 36 Q52 44 45 44 Q38 44 32 36 Z" fill="{{hair}}"/>)";
    return svg + hat(l);
}

std::string torso() {
    return R"(<path d="M27 52 Q45 44 63 52 L66 100 L24 100 Z" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/>
        <path d="M45 50 L45 100" stroke="{{trim}}" stroke-width="2.5"/>
        <rect x="24" y="84" width="42" height="6" fill="#2b1a10"/><rect x="41" y="83" width="8" height="8" fill="{{trim}}"/>
        <circle cx="41" cy="62" r="1.8" fill="{{trim}}"/><circle cx="41" cy="72" r="1.8" fill="{{trim}}"/>)";
}

std::string bodySvg(const Look& l, int pose) {
    std::ostringstream s;
    s << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << kBodyW << R"(" height=")" << kBodyH
      << R"(">)" << legs(pose) << torso() << head(l) << "</svg>";
    return fillIn(s.str(), colours(l));
}

std::string weapon(const Look& l) {
    // Held in the hand at (64, 98), pointing forward (+x) when the arm hangs down.
    if (l.weapon == "axe")
        return R"(<rect x="62" y="70" width="5" height="46" fill="#6b3f1d"/><path d="M66 70 Q92 64 92 86 Q80 80 66 84 Z" fill="#c9d2da" stroke="{{outline}}" stroke-width="2"/>)";
    if (l.weapon == "staff")
        return R"(<rect x="62" y="48" width="5" height="78" fill="#7a4a26" stroke="{{outline}}" stroke-width="1"/><circle cx="64.5" cy="46" r="8" fill="#7fd6ff" stroke="{{trim}}" stroke-width="2.5"/>)";
    if (l.weapon == "pistol")
        return R"(<path d="M62 94 L92 94 L92 100 L70 100 L66 108 L60 106 Z" fill="#3a3a3a" stroke="{{outline}}" stroke-width="2"/><rect x="66" y="95" width="8" height="4" fill="{{trim}}"/>)";
    if (l.weapon == "claws")
        return R"(<path d="M66 94 l22 -10 l-18 14 l22 -2 l-22 8 l18 6 l-24 -4 Z" fill="#e6e0d0" stroke="{{outline}}" stroke-width="1.5"/>)";
    if (l.weapon == "spear")
        return R"(<rect x="30" y="95" width="88" height="5" fill="#7a4a26"/><path d="M118 91 L128 97.5 L118 104 Z" fill="#c9d2da" stroke="{{outline}}" stroke-width="1.5"/>)";
    return R"(<path d="M66 96 Q96 88 112 70 Q100 92 68 102 Z" fill="#d9e1e8" stroke="{{outline}}" stroke-width="2"/>
              <rect x="60" y="93" width="10" height="10" rx="2" fill="{{trim}}"/>)";
}

std::string armSvg(const Look& l, bool front) {
    std::ostringstream s;
    s << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << kArm << R"(" height=")" << kArm << R"(">)"
      << R"(<rect x="57" y="58" width="14" height="34" rx="7" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/>)"
      << R"(<circle cx="64" cy="96" r="7" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>)";
    if (front) s << weapon(l);
    s << "</svg>";
    std::string svg = fillIn(s.str(), colours(l));
    if (!front) replace(svg, "fill=\"" + l.coat + "\"", "fill=\"" + l.coat + "\" fill-opacity=\"0.85\"");
    return svg;
}

const char* kShadowSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="20"><ellipse cx="40" cy="10" rx="36" ry="8" fill="#000000" fill-opacity="0.35"/></svg>)";
const char* kSlashSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="110" height="130"><path d="M20 8 Q104 30 86 122 Q84 50 20 8 Z" fill="#fff6c8" fill-opacity="0.85"/><path d="M30 14 Q92 38 82 108" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/></svg>)";

// One pose of the whole figure for one frame.
struct Pose {
    int legs = 0;        // legs picture 0..3
    float x = 0, y = 0;  // whole-body offset
    float lean = 0;      // body rotation, clockwise degrees
    float breathe = 1;   // body vertical scale
    float backArm = 8;   // arm rotations, clockwise from hanging down
    float frontArm = -12;
    float slash = 0;  // opacity 0..255 of the swing's trail
    float alpha = 255;
    bool key = false;
};

std::string pair(float a, float b) {
    std::ostringstream s;
    s << std::round(a * 100) / 100 << ' ' << std::round(b * 100) / 100;
    return s.str();
}

Json::Value frame(const std::string& name, float x, float y, float sx, float sy, float rotation,
                  float alpha) {
    Json::Value f;
    f["name"] = name;
    f["position"] = pair(x, y);
    f["scale"] = pair(sx, sy);
    f["rotation"] = std::round(rotation * 10) / 10;
    if (alpha < 255) f["alpha"] = static_cast<int>(alpha);
    return f;
}

// Layers: 0 shadow (and the key frames), 1 back arm, 2 body (the tallest picture, so it is the one measured),
// 3 front arm with the weapon, 4 the swing's trail.
Json::Value framesOf(const std::vector<Pose>& poses, const std::string& prefix, float size) {
    Json::Value layers(Json::arrayValue);
    for (int i = 0; i < 5; ++i) layers.append(Json::Value(Json::arrayValue));
    const char* legNames[] = {"body0", "body1", "body2", "body3"};
    for (const Pose& p : poses) {
        const float s = size;
        Json::Value shadow = frame(prefix + "shadow.png", 0, 4 * s, s, s, 0, 255);
        shadow["isKeyFrame"] = p.key ? 1 : 0;
        layers[0].append(shadow);
        layers[1].append(frame(prefix + "armback.png", (p.x + kBackShoulderX) * s,
                               (p.y + kShoulderY * p.breathe) * s, s, s, p.backArm, p.alpha));
        layers[2].append(frame(prefix + legNames[p.legs] + ".png", p.x * s,
                               (p.y + kBodyH / 2.0f * p.breathe) * s, s, s * p.breathe, p.lean, p.alpha));
        layers[3].append(frame(prefix + "armfront.png", (p.x + kFrontShoulderX) * s,
                               (p.y + kShoulderY * p.breathe) * s, s, s, p.frontArm, p.alpha));
        if (p.slash > 0) {
            layers[4].append(frame(prefix + "slash.png", (p.x + 52) * s, (p.y + 70) * s, s, s, 0, p.slash));
        } else {
            layers[4].append(Json::Value(Json::nullValue));
        }
    }
    return layers;
}

float ease(float t) {
    return t * t * (3 - 2 * t);
}
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

std::vector<Pose> stand() {
    std::vector<Pose> v;
    for (int i = 0; i < 48; ++i) {
        float w = std::sin(static_cast<float>(i) / 48 * 2 * std::numbers::pi_v<float>);
        Pose p;
        p.breathe = 1 + 0.02f * w;
        p.backArm = 8 + 3 * w;
        p.frontArm = -12 - 3 * w;
        v.push_back(p);
    }
    return v;
}

std::vector<Pose> walk() {
    std::vector<Pose> v;
    for (int i = 0; i < 16; ++i) {
        float w = std::sin(static_cast<float>(i) / 16 * 2 * std::numbers::pi_v<float>);
        Pose p;
        p.legs = (i / 4) % 2 == 0 ? 1 : 2;
        p.y = 2 * std::abs(w);
        p.backArm = 25 * w;
        p.frontArm = -12 - 20 * w;
        v.push_back(p);
    }
    return v;
}

// A wind-up over the shoulder, a swing forward and down (the key frame, where the hit lands), and recovery.
std::vector<Pose> swing(int windUp, int strike, int recover, float lunge, float reach) {
    std::vector<Pose> v;
    for (int i = 0; i < windUp; ++i) {
        float t = ease(static_cast<float>(i + 1) / windUp);
        Pose p;
        p.legs = 3 * (t > 0.5f);
        p.x = -6 * t;
        p.lean = -8 * t;
        p.frontArm = mix(-12, 150, t);
        p.backArm = mix(8, -30, t);
        v.push_back(p);
    }
    for (int i = 0; i < strike; ++i) {
        float t = static_cast<float>(i + 1) / strike;
        Pose p;
        p.legs = 1;
        p.x = mix(-6, lunge, t);
        p.lean = mix(-8, 12, t);
        p.frontArm = mix(150, reach, t);
        p.backArm = mix(-30, 40, t);
        p.slash = t > 0.3f ? 230 : 0;
        p.key = i == strike - 1;
        v.push_back(p);
    }
    for (int i = 0; i < recover; ++i) {
        float t = ease(static_cast<float>(i + 1) / recover);
        Pose p;
        p.legs = t < 0.5f ? 1 : 0;
        p.x = mix(lunge, 0, t);
        p.lean = mix(12, 0, t);
        p.frontArm = mix(reach, 348, t);
        p.backArm = mix(40, 8, t);
        p.slash = t < 0.3f ? 200 * (1 - t / 0.3f) : 0;
        v.push_back(p);
    }
    return v;
}

std::vector<Pose> rage() {
    std::vector<Pose> v;
    for (int i = 0; i < 14; ++i) {  // gathers itself, rising a little
        float t = ease(static_cast<float>(i + 1) / 14);
        Pose p;
        p.legs = 3;
        p.y = 10 * t;
        p.breathe = 1 + 0.06f * t;
        p.frontArm = mix(-12, 200, t);
        p.backArm = mix(8, 160, t);
        v.push_back(p);
    }
    for (Pose p : swing(4, 6, 16, 18, 310)) {
        p.breathe = 1.04f;
        v.push_back(p);
    }
    return v;
}

std::vector<Pose> flinch() {
    std::vector<Pose> v;
    for (int i = 0; i < 14; ++i) {
        float t = static_cast<float>(i) / 13;
        float k = std::sin(t * std::numbers::pi_v<float>);
        Pose p;
        p.legs = 3 * (k > 0.4f);
        p.x = -10 * k;
        p.lean = -10 * k;
        p.backArm = 8 + 30 * k;
        p.frontArm = -12 + 25 * k;
        p.alpha = i % 4 == 1 ? 170 : 255;
        p.key = i == 6;
        v.push_back(p);
    }
    return v;
}

std::vector<Pose> block() {
    std::vector<Pose> v;
    for (int i = 0; i < 14; ++i) {
        float k = std::sin(static_cast<float>(i) / 13 * std::numbers::pi_v<float>);
        Pose p;
        p.legs = 3;
        p.x = -4 * k;
        p.lean = -4 * k;
        p.frontArm = mix(-12, 240, k);
        p.key = i == 6;
        v.push_back(p);
    }
    return v;
}

std::vector<Pose> jump() {
    std::vector<Pose> v;
    for (int i = 0; i < 20; ++i) {
        float t = static_cast<float>(i) / 19;
        Pose p;
        p.legs = (i < 3 || i > 16) ? 3 : 1;
        p.y = 60 * std::sin(t * std::numbers::pi_v<float>);
        p.backArm = 60 * std::sin(t * std::numbers::pi_v<float>);
        p.frontArm = -12 - 40 * std::sin(t * std::numbers::pi_v<float>);
        p.key = i == 10;
        v.push_back(p);
    }
    return v;
}

bool draw(const std::string& svg, int w, int h, const std::string& name, std::vector<AtlasPicture>& out,
          std::string& error) {
    Image image;
    if (!renderSvg(svg, w, h, image, error)) return false;
    out.push_back({name, std::move(image)});
    return true;
}

}  // namespace

Look readLook(const Json::Value& d) {
    Look l;
    auto text = [&](const char* key, std::string& field) {
        if (d[key].isString()) field = d[key].asString();
    };
    text("skin", l.skin);
    text("hair", l.hair);
    text("coat", l.coat);
    text("trim", l.trim);
    text("trousers", l.trousers);
    text("hat", l.hat);
    text("hatColour", l.hatColour);
    text("weapon", l.weapon);
    if (d["beard"].isBool()) l.beard = d["beard"].asBool();
    if (d["size"].isNumeric()) l.size = d["size"].asFloat();
    return l;
}

std::string buildPuppet(const Look& look, const std::string& prefix, Puppet& out) {
    std::string error;
    for (int pose = 0; pose < 4; ++pose) {
        if (!draw(bodySvg(look, pose), kBodyW, kBodyH, prefix + "body" + std::to_string(pose) + ".png",
                  out.parts, error))
            return error;
    }
    if (!draw(armSvg(look, false), kArm, kArm, prefix + "armback.png", out.parts, error) ||
        !draw(armSvg(look, true), kArm, kArm, prefix + "armfront.png", out.parts, error) ||
        !draw(kShadowSvg, 80, 20, prefix + "shadow.png", out.parts, error) ||
        !draw(kSlashSvg, 110, 130, prefix + "slash.png", out.parts, error))
        return error;
    out.actions = {{"stand", framesOf(stand(), prefix, look.size)},
                   {"walk", framesOf(walk(), prefix, look.size)},
                   {"attack", framesOf(swing(8, 5, 12, 14, 300), prefix, look.size)},
                   {"rageskill", framesOf(rage(), prefix, look.size)},
                   {"beattack", framesOf(flinch(), prefix, look.size)},
                   {"block", framesOf(block(), prefix, look.size)},
                   {"jump", framesOf(jump(), prefix, look.size)}};
    return {};
}

std::string drawPortrait(const Look& look, Image& out) {
    std::string svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
      <defs><clipPath id="c"><circle cx="48" cy="48" r="44"/></clipPath>
      <radialGradient id="bg" cx="0.5" cy="0.35" r="0.8"><stop offset="0" stop-color="#3f7fb0"/><stop offset="1" stop-color="#0e2a47"/></radialGradient></defs>
      <circle cx="48" cy="48" r="46" fill="{{trim}}"/>
      <g clip-path="url(#c)"><rect width="96" height="96" fill="url(#bg)"/>
      <g transform="translate(-19 -4) scale(1.48)">)svg" +
        fillIn(torso() + head(look), colours(look)) + R"svg(</g></g>
      <circle cx="48" cy="48" r="44" fill="none" stroke="#24150a" stroke-width="2"/></svg>)svg";
    svg = fillIn(svg, colours(look));
    std::string error;
    if (!renderSvg(svg, 96, 96, out, error)) return error;
    return {};
}

}  // namespace vorlan::content
