/*
 * Turns a character's look into an animated paper puppet. The look becomes a rig of SVG content
 * and arm angles, move functions list one pose per frame, framesOf turns the poses into six layers
 * of frame entries, and buildPuppet renders the pictures those entries name. The frames must be
 * made before the pictures, because framesOf records in a shared Needs which leans and arm angles
 * occur and only those are drawn. Colours stay as double-braced placeholders until a finished
 * drawing is filled in once. Functions that can fail pass an error text, and an empty one means
 * success.
 */
#include "tools/content/Puppet.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/Beast.h"

namespace vorlan::content {
namespace {

// Angles are kept in degrees through the poses and frames; this converts them only where sin and
// cos are taken.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kOutline = "#24150a";
constexpr const char* kLeather = "#2a1a0e";
constexpr const char* kWood = "#7a4a26";

// The humanoid body picture is 90 × 140 with the feet on its bottom edge; the limbs are 128 squares with
// the shoulder at their centre and the hand 32 below it.
constexpr int kBodyW = 90;
// Also the height against which battleSize compares other figures, so a change here moves every
// fighter's size in battle as well as the humanoid picture.
constexpr int kBodyH = 140;
constexpr int kArm = 128;
// The middle of the human and skull faces, whose circles are centred on x 46 rather than on the
// torso's middle at 45. The portrait is centred on it.
constexpr float kHeadX = 46;

using Values = std::map<std::string, std::string>;

// The braces are part of the searched text, so the key "coat" does not touch the placeholder of
// "coatdark". A placeholder with no entry in the values stays in the SVG as it is, so a new name
// in a drawing needs an entry in colours.
std::string fillIn(std::string text, const Values& values) {
    for (const auto& [key, value] : values) replace(text, "{{" + key + "}}", value);
    return text;
}

// A number for SVG text, to one decimal.
std::string n(float v) {
    // One decimal keeps the SVG short. Whole numbers lose their tail, so 12.0 becomes 12, and a
    // tiny negative such as -0.04 prints as -0.0, is cut to -0 and comes out as 0.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

// Every placeholder the body and arm drawings may use. The dark tones are derived here, so a look
// names only the base colour: a coat of #646464 gives coatdark #484848, since 100 times 0.72 is
// 72, or 48 in hex.
Values colours(const Look& l) {
    return {{"skin", l.skin},
            {"hair", l.hair},
            {"coat", l.coat},
            {"trim", l.trim},
            {"trousers", l.trousers},
            {"hatc", l.hatColour},
            {"shirt", l.shirt},
            {"outline", kOutline},
            {"coatdark", shade(l.coat, 0.72f)},
            {"skindark", shade(l.skin, 0.8f)},
            {"sash", l.sash},
            {"cape", l.cape},
            {"capedark", shade(l.cape, 0.7f)}};
}

// Two floats with no fixed axis direction: y runs down for points inside a picture and up for
// points measured from the feet. torsoWidth also returns one as a pair of half widths.
struct P {
    float x, y;
};

// A limb as a thick stroke through the points: an outline and the colour over it.
std::string stroke(const std::vector<P>& pts, const std::string& colour, float width) {
    // The first point opens the path and the rest are joined by lines, so (64, 64) and (64, 88)
    // give "M64 64 L64 88".
    std::string d;
    for (std::size_t i = 0; i < pts.size(); ++i) d += (i ? " L" : "M") + n(pts[i].x) + " " + n(pts[i].y);
    // The lower stroke is 4 units wider, which leaves 2 units of outline showing on each side of
    // the colour. The colour may be a hex value or a placeholder, as the text still has to go
    // through fillIn.
    return R"(<path d=")" + d + R"(" fill="none" stroke="{{outline}}" stroke-width=")" + n(width + 4) +
           R"(" stroke-linecap="round" stroke-linejoin="round"/><path d=")" + d +
           R"(" fill="none" stroke=")" + colour + R"(" stroke-width=")" + n(width) +
           R"(" stroke-linecap="round" stroke-linejoin="round"/>)";
}

// ---- humanoid body -------------------------------------------------------------------------------

struct Leg {
    // Joints in body picture units, y down. The same three points serve cloth, bare skin and the
    // wooden leg, so a pose has to be drawn only once.
    P hip, knee, ankle;
};

// Legs in one of four poses: 0 standing, 1 and 2 the two strides, 3 crouched. Back leg first.
std::array<Leg, 2> legPose(int pose) {
    // The number is the one a Pose carries in its legs field and also indexes the rig's body
    // pictures. The strides swap the feet: in pose 1 the back ankle is at x 22 and the front one
    // at 64, in pose 2 they are at 48 and 35. Crouching lowers the hips by 2 and spreads the
    // knees. Any other number stands.
    switch (pose) {
        case 1:
            return {{{{38, 96}, {31, 114}, {22, 128}}, {{52, 96}, {60, 113}, {64, 130}}}};
        case 2:
            return {{{{38, 96}, {44, 114}, {48, 130}}, {{52, 96}, {46, 115}, {35, 127}}}};
        case 3:
            return {{{{38, 98}, {26, 112}, {30, 130}}, {{52, 98}, {64, 110}, {61, 130}}}};
        default:
            return {{{{38, 96}, {37, 114}, {36, 130}}, {{52, 96}, {53, 114}, {54, 130}}}};
    }
}

// Built round the ankle: the shoe starts 7 above it, the sole lies 5 below, the heel reaches 7
// back and the toe 13 ahead. The longer toe on the +x side makes the figure face right, the way
// all strikes move.
std::string foot(P a, const std::string& colour) {
    return R"(<path d="M)" + n(a.x - 6) + " " + n(a.y - 7) + " L" + n(a.x + 5) + " " + n(a.y - 7) + " L" +
           n(a.x + 6) + " " + n(a.y) + " Q" + n(a.x + 13) + " " + n(a.y + 1) + " " + n(a.x + 13) + " " +
           n(a.y + 5) + " L" + n(a.x - 7) + " " + n(a.y + 5) + R"( Z" fill=")" + colour +
           R"(" stroke="{{outline}}" stroke-width="1.5"/>)";
}

// The back leg is drawn first, in cloth or skin of a darker tone, so that the front leg overlaps
// it and the two stay apart to the eye when they cross in a stride.
std::string legs(const Look& l, int pose) {
    std::string svg;
    auto legsOf = legPose(pose);
    for (int i = 0; i < 2; ++i) {
        const Leg& g = legsOf[i];
        const std::string cloth = i == 0 ? shade(l.trousers, 0.8f) : l.trousers;
        // Only the front leg is wooden; the back one falls through to the booted leg below. The
        // peg runs 5 past the ankle because foot, which is not called here, puts its sole that far
        // down, and both legs must end level.
        if (l.legs == "pegleg" && i == 1) {
            svg += stroke({g.hip, g.knee}, cloth, 11);
            svg += stroke({g.knee, {g.ankle.x, g.ankle.y + 5}}, kWood, 5);
            svg += R"(<circle cx=")" + n(g.knee.x) + R"(" cy=")" + n(g.knee.y + 2) + R"(" r="5" fill=")" +
                   kWood + R"(" stroke="{{outline}}" stroke-width="1.5"/>)";
            continue;
        }
        // Cloth stops at the knee, and the shin and foot take the skin colour, with no boot top.
        if (l.legs == "bare") {
            svg += stroke({g.hip, g.knee}, cloth, 11);
            svg += stroke({g.knee, g.ankle}, i == 0 ? "{{skindark}}" : "{{skin}}", 8);
            svg += foot(g.ankle, i == 0 ? "{{skindark}}" : "{{skin}}");
            continue;
        }
        svg += stroke({g.hip, g.knee, g.ankle}, cloth, 11);
        svg += foot(g.ankle, kLeather);
        // Boot tops, turned down in the trim colour.
        svg += stroke({{g.ankle.x - 5, g.ankle.y - 9}, {g.ankle.x + 5, g.ankle.y - 9}}, kLeather, 5);
    }
    return svg;
}

// Half widths of the torso at the shoulders and at the waist.
P torsoWidth(const Look& l) {
    // In the returned pair x is the shoulder and y the waist, both measured from the torso's
    // middle at 45. A stout waist of 25 therefore spans 20 to 70 of the 90 wide picture. A build
    // that is neither slim nor stout gets the middle widths.
    if (l.build == "slim") return {16, 13};
    if (l.build == "stout") return {20, 25};
    return {18, 17};
}

std::string cape(const Look& l) {
    // An empty colour means no cape. It also keeps an empty fill out of the SVG, since shade hands
    // an empty colour back unchanged.
    if (l.cape.empty()) return "";
    return R"(<path d="M30 54 Q20 90 14 124 Q36 130 56 122 Q52 90 58 54 Z" fill="{{capedark}}" stroke="{{outline}}" stroke-width="2"/>)";
}

// What hangs behind the legs: the tails of a long coat.
std::string coatTails(const Look& l) {
    if (l.coatStyle != "coat") return "";
    // The tail hangs from the waist on the back side only. With the middle build the waist edge is
    // at 45 - 17 = 28, and the tail runs from there to 21 at y 121 and back in to 37 at y 117.
    const P w = torsoWidth(l);
    return R"(<path d="M)" + n(45 - w.y) + R"( 94 L)" + n(45 - w.y - 7) + R"( 121 L)" + n(45 - w.y + 9) +
           R"( 117 L45 98 Z" fill="{{coatdark}}" stroke="{{outline}}" stroke-width="2"/>)";
}

// The outline goes from the left shoulder over the collar, down the front side, along the bottom
// and up the back. The belly pushes out only the control point of the front side, so a stout
// figure bulges the way it faces: with the bottom at 98 that point is (45 + 25 + 6, 85).
std::string torsoShape(const Look& l, float bottom, const std::string& fill) {
    const P w = torsoWidth(l);
    const float belly = l.build == "stout" ? 6 : 0;
    return R"(<path d="M)" + n(45 - w.x) + " 56 Q45 49 " + n(45 + w.x) + " 56 Q" + n(45 + w.y + belly) + " " +
           n((56 + bottom) / 2 + 8) + " " + n(45 + w.y) + " " + n(bottom) + " L" + n(45 - w.y) + " " +
           n(bottom) + " Q" + n(45 - w.y - 2) + " 76 " + n(45 - w.x) + R"( 56 Z" fill=")" + fill +
           R"(" stroke="{{outline}}" stroke-width="2"/>)";
}

std::string waist(const Look& l) {
    const P w = torsoWidth(l);
    // The band sticks out 1 unit past the torso on each side so that no coat shows at its ends:
    // for a waist of 17 it starts at 27 and is 36 wide.
    const std::string x0 = n(45 - w.y - 1), width = n(2 * w.y + 2);
    // A sash colour replaces the belt and buckle altogether, and adds a loose end hanging over the
    // back hip.
    if (!l.sash.empty()) {
        return R"(<rect x=")" + x0 + R"(" y="83" width=")" + width +
               R"(" height="9" rx="2" fill="{{sash}}" stroke="{{outline}}" stroke-width="1.5"/>)" +
               R"(<path d="M)" + n(45 - w.y + 4) + " 90 l-6 16 l6 -2 l3 6 l2 -18 Z" +
               R"(" fill="{{sash}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    }
    return R"(<rect x=")" + x0 + R"(" y="84" width=")" + width +
           R"(" height="6" fill="#2b1a10"/><rect x="41" y="83" width="8" height="8" rx="1" fill="{{trim}}" stroke="{{outline}}" stroke-width="1"/>)";
}

std::string torso(const Look& l) {
    const P w = torsoWidth(l);
    std::string svg;
    // A full shirt goes down first and two coat panels are laid over its sides, so the gap between
    // them shows the shirt.
    if (l.coatStyle == "vest") {
        svg += torsoShape(l, 98, "{{shirt}}");
        svg += R"(<path d="M)" + n(45 - w.x) + " 56 L40 56 L42 98 L" + n(45 - w.y) +
               R"( 98 Z" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/>)";
        svg += R"(<path d="M52 55 L)" + n(45 + w.x) + " 56 L" + n(45 + w.y) +
               R"( 98 L55 98 Z" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/>)";
        svg += R"(<path d="M40 57 L46 66 L52 56" fill="none" stroke="{{outline}}" stroke-width="1.5"/>)";
    } else if (l.coatStyle == "robe") {
        // The skirt flares 8 units past the waist on each side and reaches y 128. It covers most
        // of the legs because bodyContent adds the torso after them.
        svg += torsoShape(l, 98, "{{coat}}");
        svg += R"(<path d="M)" + n(45 - w.y) + " 90 L" + n(45 - w.y - 8) + " 128 L" + n(45 + w.y + 8) +
               " 128 L" + n(45 + w.y) + R"( 90 Z" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/>)";
        svg +=
            R"(<path d=")" + ("M" + n(45 - w.y - 7) + " 123 L" + n(45 + w.y + 7) + " 123") +
            R"(" stroke="{{trim}}" stroke-width="4"/><path d="M45 52 L45 126" stroke="{{trim}}" stroke-width="3"/>)";
    } else if (l.coatStyle == "armour") {
        // The metal has a fixed colour; the coat colour shows only in the skirt below the plates
        // and the trim only in the rivets. armContent uses the same grey for the sleeves, so the
        // two must change together.
        svg += torsoShape(l, 98, "#9aa6b0");
        svg += R"(<path d="M33 60 Q45 70 57 60" fill="none" stroke="#e6edf2" stroke-width="2"/>)";
        svg +=
            R"(<path d=")" +
            ("M" + n(45 - w.y) + " 96 L" + n(45 - w.y - 2) + " 110 L" + n(45 + w.y + 2) + " 110 L" +
             n(45 + w.y) + " 96 Z") +
            R"(" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/><circle cx="36" cy="64" r="1.8" fill="{{trim}}"/><circle cx="54" cy="64" r="1.8" fill="{{trim}}"/>)";
    } else if (l.coatStyle == "bare") {
        svg += torsoShape(l, 98, "{{skin}}");
        svg +=
            R"(<path d="M38 66 Q44 70 50 66 M40 76 Q45 78 50 76" fill="none" stroke="{{skindark}}" stroke-width="1.8"/>)";
        svg += R"(<path d=")" + ("M" + n(45 - w.x + 2) + " 57 L" + n(45 + w.y - 1) + " 88") +
               R"(" stroke="{{trim}}" stroke-width="4"/>)";
    } else if (l.coatStyle == "ribs") {
        // A dark hollow is drawn first and the bones over it in the skin colour, with a strip of
        // open coat along the back side.
        svg += torsoShape(l, 98, "#2a2226");
        svg += R"(<path d="M45 56 L45 96" stroke="{{skin}}" stroke-width="3"/>)";
        for (int i = 0; i < 4; ++i) {
            // Ribs lie at y 62, 69, 76 and 83, and each loses one unit at either end, from 22 wide
            // at the top to 16 at the bottom. The middle is pulled upward, so they arch.
            const float y = 62 + 7 * i;
            svg += R"(<path d="M)" + n(34 + i) + " " + n(y + 3) + " Q45 " + n(y - 3) + " " + n(56 - i) + " " +
                   n(y + 3) +
                   R"(" fill="none" stroke="{{skin}}" stroke-width="2.5" stroke-linecap="round"/>)";
        }
        svg += R"(<path d=")" + ("M" + n(45 - w.x) + " 56 L36 56 L37 96 L" + n(45 - w.y) + " 96 Z") +
               R"(" fill="{{coat}}" stroke="{{outline}}" stroke-width="2"/>)";
    } else {  // the long coat
        // Any style name not tested above ends up here. The torso goes 2 units lower than in the
        // other styles, to y 100.
        svg += torsoShape(l, 100, "{{coat}}");
        svg += R"(<path d="M45 52 L45 100" stroke="{{trim}}" stroke-width="2.5"/>)";
        svg += R"(<path d="M38 54 L45 68 L52 54" fill="{{shirt}}" stroke="{{trim}}" stroke-width="2"/>)";
        svg +=
            R"(<circle cx="41" cy="72" r="1.8" fill="{{trim}}"/><circle cx="41" cy="79" r="1.8" fill="{{trim}}"/>)";
    }
    // The robe keeps its front trim unbroken from neck to hem, so it takes neither belt nor sash,
    // even when the look names a sash colour.
    if (l.coatStyle != "robe") svg += waist(l);
    return svg;
}

std::string hairBehind(const Look& l) {
    // Only the three styles with hair falling down the back have a part here. It is added before
    // the face, which then hides where it starts.
    if (l.hairStyle == "long")
        return R"(<path d="M30 26 Q26 50 32 60 L44 58 L42 30 Z" fill="{{hair}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    if (l.hairStyle == "ponytail")
        return R"(<path d="M32 26 Q18 30 20 50 Q24 44 30 40 Z" fill="{{hair}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    if (l.hairStyle == "braids")
        return R"(<path d="M33 32 L28 58 M39 36 L36 60" stroke="{{hair}}" stroke-width="5" stroke-linecap="round"/><circle cx="28" cy="59" r="2.5" fill="{{trim}}"/><circle cx="36" cy="61" r="2.5" fill="{{trim}}"/>)";
    return "";
}

std::string hairTop(const Look& l) {
    // Long hair, ponytail and braids have no branch of their own: they share the plain cap of hair
    // at the end and differ only in what hairBehind adds. An unknown style gets that same cap.
    if (l.hairStyle == "bald") return "";
    if (l.hairStyle == "mohawk")
        return R"(<path d="M34 22 L36 6 L42 14 L46 3 L50 14 L56 7 L57 22 Q46 14 34 22 Z" fill="{{hair}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    if (l.hairStyle == "wild")
        return R"(<path d="M28 34 L24 22 L32 22 L31 12 L39 17 L44 7 L49 16 L57 11 L57 20 L64 22 Q60 12 46 15 Q32 16 30 34 Z" fill="{{hair}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    return R"(<path d="M30 34 Q28 14 46 15 Q62 15 62 27 Q52 22 44 24 Q38 26 36 34 Z" fill="{{hair}}" stroke="{{outline}}" stroke-width="1.5"/>)";
}

std::string hat(const Look& l) {
    // Hats are placed round the head's middle at x 46. The crown, helm and horns use fixed metals
    // and the trim and ignore the hat colour, and the straw hat uses it only for its band. A name
    // with no branch, such as "none", draws nothing.
    const std::string& h = l.hat;
    if (h == "tricorn") {
        return R"(<path d="M14 24 Q46 -2 78 24 Q62 17 46 19 Q30 17 14 24 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M21 21 Q46 10 71 21" fill="none" stroke="{{trim}}" stroke-width="2.5"/>)";
    }
    if (h == "bicorne") {
        return R"(<path d="M10 22 Q46 -8 82 22 Q46 14 10 22 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M14 20 Q46 2 78 20" fill="none" stroke="{{trim}}" stroke-width="2"/><circle cx="50" cy="10" r="4" fill="{{trim}}" stroke="{{outline}}" stroke-width="1"/>)";
    }
    if (h == "plumed") {
        // The feather comes first so that the brim and the crown of the hat cover its root.
        return R"(<path d="M30 20 Q10 4 4 16 Q18 8 30 22 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="1.5"/>
                  <ellipse cx="46" cy="20" rx="28" ry="5" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M32 20 Q32 5 46 5 Q60 5 60 20 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="32" y="15" width="28" height="4" fill="{{trim}}"/>)";
    }
    if (h == "bandana") {
        return R"(<path d="M29 25 Q46 8 63 25 L63 29 L29 29 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M30 26 l-12 4 l3 8 l5 -4 l2 6 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="1.5"/>
                  <circle cx="40" cy="20" r="1.6" fill="#ffffff"/><circle cx="52" cy="19" r="1.6" fill="#ffffff"/>)";
    }
    if (h == "hood") {
        return R"(<path d="M24 44 Q20 8 46 7 Q72 8 66 42 L60 40 Q62 20 46 19 Q32 20 32 44 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M24 44 Q22 56 30 58 L34 44 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    }
    if (h == "crown") {
        return R"(<path d="M30 21 L32 6 L39 14 L46 3 L53 14 L60 6 L62 21 Z" fill="{{trim}}" stroke="#8a6a22" stroke-width="2"/>
                  <circle cx="46" cy="16" r="2.5" fill="#c0283c"/>)";
    }
    if (h == "helm") {
        return R"(<path d="M28 30 Q28 7 46 7 Q64 7 64 30 Z" fill="#8c98a3" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M26 30 L66 30" stroke="{{outline}}" stroke-width="3"/><rect x="44" y="2" width="4" height="10" fill="{{trim}}"/>)";
    }
    if (h == "horns") {
        return R"(<path d="M31 22 Q20 18 18 4 Q26 14 34 15 Z M61 22 Q72 18 74 4 Q66 14 58 15 Z" fill="#efe6d2" stroke="{{outline}}" stroke-width="1.5"/>
                  <path d="M29 28 Q29 8 46 8 Q63 8 63 28 Z" fill="#8c98a3" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="28" y="24" width="36" height="5" fill="{{trim}}"/>)";
    }
    if (h == "turban") {
        return R"(<path d="M28 28 Q24 8 46 6 Q68 8 64 28 Q46 22 28 28 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M30 20 Q46 12 62 20 M29 25 Q46 17 63 25" fill="none" stroke="{{outline}}" stroke-width="1" stroke-opacity="0.5"/>
                  <circle cx="54" cy="17" r="3" fill="{{trim}}" stroke="{{outline}}" stroke-width="1"/>)";
    }
    if (h == "straw") {
        return R"(<ellipse cx="46" cy="22" rx="31" ry="6" fill="#d8b65a" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M33 22 Q33 6 46 6 Q59 6 59 22 Z" fill="#d8b65a" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="33" y="16" width="26" height="4" fill="{{hatc}}"/>)";
    }
    if (h == "cap") {
        return R"(<path d="M29 26 Q28 8 46 8 Q62 8 63 26 Z" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="28" y="22" width="36" height="6" rx="2" fill="{{trim}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    }
    if (h == "tophat") {
        return R"(<ellipse cx="46" cy="21" rx="22" ry="4" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="34" y="1" width="24" height="20" fill="{{hatc}}" stroke="{{outline}}" stroke-width="2"/>
                  <rect x="34" y="14" width="24" height="4" fill="{{trim}}"/>)";
    }
    return "";
}

std::string humanFace(const Look& l) {
    std::string svg =
        R"(<circle cx="46" cy="33" r="16" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>
        <ellipse cx="62" cy="35" rx="2.5" ry="3" fill="{{skindark}}"/>
        <ellipse cx="53" cy="31" rx="2.2" ry="2.8" fill="#1b110a"/><ellipse cx="42" cy="31" rx="1.9" ry="2.6" fill="#1b110a"/>
        <circle cx="53.8" cy="30" r="0.8" fill="#ffffff"/>
        <path d="M49 26 L57 25 M39 26.5 L44 26" stroke="{{hair}}" stroke-width="1.8" stroke-linecap="round"/>
        <path d="M47 40 Q52 42 56 39" fill="none" stroke="#6b3a1e" stroke-width="1.8" stroke-linecap="round"/>)";
    if (l.beard) {
        svg +=
            R"(<path d="M31 35 Q33 58 47 58 Q61 56 61 38 Q56 45 47 45 Q38 44 31 35 Z" fill="{{hair}}" stroke="{{outline}}" stroke-width="1.5"/>)";
    }
    // A beard brings the moustache with it, whatever the moustache flag says. It is drawn after
    // the beard, whose fill would otherwise hide its shape.
    if (l.moustache || l.beard)
        svg += R"(<path d="M45 38 Q52 35 58 38 Q60 42 63 41 Q58 45 52 40 Q48 42 45 38 Z" fill="{{hair}}"/>)";
    // The patch must follow the eyes, as it works by covering the front eye at (53, 31) and
    // running its strap over the brow.
    if (l.eyePatch) {
        svg +=
            R"(<path d="M31 24 L62 34" stroke="#111111" stroke-width="1.6"/><ellipse cx="53" cy="31" rx="4.5" ry="4" fill="#111111"/>)";
    }
    return svg;
}

std::string skullFace(const Look& l) {
    // The glow in the front socket takes the trim colour. The patch below is a little larger than
    // the human one because it has to hide a socket 4.5 by 5 and the glow in it.
    std::string svg =
        R"(<circle cx="46" cy="31" r="16" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>
        <path d="M40 42 L40 50 L58 50 L60 42 Z" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>
        <path d="M44 43 L44 50 M49 43 L49 50 M54 43 L54 50" stroke="{{outline}}" stroke-width="1.2"/>
        <ellipse cx="53" cy="31" rx="4.5" ry="5" fill="#1b110a"/><ellipse cx="41" cy="31" rx="3.5" ry="4.5" fill="#1b110a"/>
        <circle cx="53" cy="31" r="1.5" fill="{{trim}}"/><path d="M58 36 l3 4 l-4 0 Z" fill="#1b110a"/>)";
    if (l.eyePatch) {
        svg +=
            R"(<path d="M31 24 L62 34" stroke="#111111" stroke-width="1.6"/><ellipse cx="53" cy="31" rx="5" ry="5" fill="#111111"/>)";
    }
    return svg;
}

std::string sharkFace(const Look& l) {
    std::string svg;
    // The fin rises from the top of the head, where a hat would sit, so it is drawn only when the
    // look wears none. Both an empty name and "none" count as no hat.
    if (l.hat == "none" || l.hat.empty()) {
        svg +=
            R"(<path d="M36 20 Q40 2 52 0 Q46 10 50 19 Z" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>)";
    }
    svg +=
        R"(<path d="M28 38 Q26 16 48 16 Q66 16 76 32 Q68 40 56 44 Q40 50 28 38 Z" fill="{{skin}}" stroke="{{outline}}" stroke-width="2"/>
        <path d="M32 40 Q48 50 72 35 Q62 46 46 48 Q36 47 32 40 Z" fill="{{trim}}"/>
        <path d="M48 37 Q60 38 72 33 L70 37 Q60 42 50 41 Z" fill="#5a1010" stroke="{{outline}}" stroke-width="1.2"/>
        <path d="M52 38 l2 3 l2 -3 l2 3 l2 -3 l2 2 l2 -3 l2 2 l2 -3" fill="none" stroke="#ffffff" stroke-width="1.3"/>
        <circle cx="57" cy="27" r="2.6" fill="#101010"/><circle cx="57.8" cy="26.2" r="0.8" fill="#ffffff"/>
        <path d="M36 32 l2 4 M39 31 l2 4 M42 30 l2 4" stroke="{{outline}}" stroke-width="1.2"/>)";
    if (l.eyePatch) {
        // The shark's eye sits further forward and higher than a human one, at (57, 27), so its
        // patch has its own place and strap.
        svg +=
            R"(<path d="M40 18 L66 31" stroke="#111111" stroke-width="1.6"/><ellipse cx="57" cy="27" rx="4" ry="3.6" fill="#111111"/>)";
    }
    return svg;
}

std::string head(const Look& l) {
    // The neck goes first, so the chin, jaw or beard overlaps it.
    std::string svg = R"(<rect x="40" y="44" width="11" height="12" fill="{{skindark}}"/>)";
    // Skulls and sharks return before any hair is added. The beard and moustache are drawn only in
    // humanFace, so those flags have no effect on them either.
    if (l.face == "skull") return svg + skullFace(l) + hat(l);
    if (l.face == "shark") return svg + sharkFace(l) + hat(l);
    svg += hairBehind(l);
    svg += humanFace(l);
    // These four hats close round the scalp, and the hair on top would poke through. Hair from
    // hairBehind stays, so braids still hang out below a helm.
    if (l.hat != "hood" && l.hat != "helm" && l.hat != "horns" && l.hat != "turban") svg += hairTop(l);
    return svg + hat(l);
}

std::string bodyContent(const Look& l, int pose) {
    // The order is the depth, from back to front: cape, coat tails, legs, torso, head. The arms
    // are left out because they are separate pictures that turn on layers of their own. Filling in
    // the colours last, on the joined text, does it for all the parts at once.
    return fillIn(cape(l) + coatTails(l) + legs(l, pose) + torso(l) + head(l), colours(l));
}

// ---- humanoid limbs -------------------------------------------------------------------------------

Strike strikeOf(const std::string& weapon) {
    if (weapon == "spear" || weapon == "trident") return Strike::Thrust;
    if (weapon == "pistol" || weapon == "musket") return Strike::Shoot;
    if (weapon == "staff" || weapon == "lute" || weapon == "fan") return Strike::Cast;
    // Axe, hammer, hook, claws, dagger, anchor, bare fists and any unlisted name swing. The choice
    // made here decides the moves, the trail picture and where that trail is placed.
    return Strike::Swing;
}

// Held in the hand at (64, 96). Blades and hafts point forward (+x) when the arm hangs; guns lie along
// the arm, so that an arm raised forward aims them.
std::string weapon(const Look& l) {
    // Everything is drawn for a hanging arm and turns with the whole arm picture about the
    // shoulder at (64, 64). A turn of -90 brings the hand straight ahead, so what points down here
    // points forward in an aimed arm.
    const std::string& w = l.weapon;
    if (w == "axe") {
        return R"(<rect x="61.5" y="64" width="5" height="50" rx="2" fill="#6b3f1d" stroke="{{outline}}" stroke-width="1"/>
                  <path d="M66 64 Q96 56 96 84 Q82 76 66 80 Z" fill="#c9d2da" stroke="{{outline}}" stroke-width="2"/>)";
    }
    if (w == "hammer") {
        return R"(<rect x="61.5" y="62" width="5" height="52" rx="2" fill="#6b3f1d" stroke="{{outline}}" stroke-width="1"/>
                  <rect x="50" y="52" width="30" height="16" rx="3" fill="#6e7a84" stroke="{{outline}}" stroke-width="2"/>)";
    }
    if (w == "staff") {  // held out forward; raised, it stands upright over the hand
        return R"(<path d="M45 119 L101 52" stroke="{{outline}}" stroke-width="7.5" stroke-linecap="round"/><path d="M45 119 L101 52" stroke="#7a4a26" stroke-width="4.5" stroke-linecap="round"/>
                  <circle cx="104" cy="47" r="9" fill="#7fd6ff" stroke="{{trim}}" stroke-width="3"/><circle cx="101" cy="44" r="3" fill="#ffffff" fill-opacity="0.8"/>)";
    }
    if (w == "pistol") {
        return R"(<rect x="61" y="98" width="6" height="24" rx="1" fill="#3a3a3a" stroke="{{outline}}" stroke-width="1.5"/>
                  <path d="M62 100 L54 92 L58 88 L67 98 Z" fill="#6b3f1d" stroke="{{outline}}" stroke-width="1.5"/><rect x="60" y="104" width="8" height="3" fill="{{trim}}"/>)";
    }
    if (w == "musket") {
        return R"(<path d="M60 70 L68 70 L68 100 L60 100 Z" fill="#6b3f1d" stroke="{{outline}}" stroke-width="1.5"/>
                  <rect x="61.5" y="98" width="5" height="30" fill="#4a4a4a" stroke="{{outline}}" stroke-width="1.2"/>
                  <path d="M60 70 L56 60 L70 60 L68 70 Z" fill="#6b3f1d" stroke="{{outline}}" stroke-width="1.5"/><rect x="60" y="92" width="8" height="3" fill="{{trim}}"/>)";
    }
    if (w == "claws")
        return R"(<path d="M66 92 l24 -12 l-18 15 l24 -1 l-24 7 l20 8 l-26 -4 Z" fill="#e6e0d0" stroke="{{outline}}" stroke-width="1.5"/>)";
    if (w == "spear") {
        return R"(<rect x="26" y="94" width="92" height="5" rx="2" fill="#7a4a26" stroke="{{outline}}" stroke-width="1"/>
                  <path d="M116 89 L128 96.5 L116 104 Z" fill="#c9d2da" stroke="{{outline}}" stroke-width="1.5"/><path d="M112 92 l4 -4 l0 17 l-4 -4 Z" fill="#b8322a"/>)";
    }
    if (w == "trident") {
        return R"(<rect x="26" y="94" width="86" height="5" rx="2" fill="#b08a3c" stroke="{{outline}}" stroke-width="1"/>
                  <path d="M110 84 L110 109 M110 84 L126 84 M110 96.5 L128 96.5 M110 109 L126 109" fill="none" stroke="#c9d2da" stroke-width="4" stroke-linecap="round"/>
                  <path d="M124 80 l5 4 l-5 4 Z M126 92.5 l5 4 l-5 4 Z M124 105 l5 4 l-5 4 Z" fill="#c9d2da" stroke="{{outline}}" stroke-width="1"/>)";
    }
    // The hook takes the place of the hand: armContent leaves out the palm and the fingers for
    // this weapon, and the square socket covers the end of the sleeve.
    if (w == "hook") {
        return R"(<rect x="60" y="94" width="8" height="8" fill="#3a3a3a"/>
                  <path d="M64 102 L64 112 Q64 124 76 122 Q86 118 82 108" fill="none" stroke="{{outline}}" stroke-width="6" stroke-linecap="round"/>
                  <path d="M64 102 L64 112 Q64 124 76 122 Q86 118 82 108" fill="none" stroke="#c9d2da" stroke-width="3.5" stroke-linecap="round"/>)";
    }
    if (w == "lute") {
        // The raw string needs the extra mark in its delimiter because the rotate attribute
        // contains a closing bracket followed by a quote, which would end a plain one in the
        // middle of the picture.
        return R"~(<path d="M66 94 L104 62" stroke="{{outline}}" stroke-width="7" stroke-linecap="round"/><path d="M66 94 L104 62" stroke="#8a5a2b" stroke-width="4.5" stroke-linecap="round"/>
                  <ellipse cx="66" cy="100" rx="15" ry="12" transform="rotate(-40 66 100)" fill="#c08040" stroke="{{outline}}" stroke-width="2"/>
                  <circle cx="68" cy="98" r="4" fill="#3a2010"/><path d="M100 60 l8 -4 l2 6 Z" fill="#3a2010"/>)~";
    }
    if (w == "dagger")
        return R"(<path d="M68 94 L92 90 L70 100 Z" fill="#d9e1e8" stroke="{{outline}}" stroke-width="1.5"/><rect x="60" y="92" width="9" height="9" rx="2" fill="{{trim}}"/>)";
    if (w == "anchor") {
        return R"(<path d="M64 96 L108 96" stroke="{{outline}}" stroke-width="8" stroke-linecap="round"/><path d="M64 96 L108 96" stroke="#6e7a84" stroke-width="5" stroke-linecap="round"/>
                  <path d="M96 80 Q120 82 116 96 Q120 110 96 112" fill="none" stroke="{{outline}}" stroke-width="7"/><path d="M96 80 Q120 82 116 96 Q120 110 96 112" fill="none" stroke="#6e7a84" stroke-width="4"/>
                  <path d="M78 86 L78 106" stroke="#6e7a84" stroke-width="4"/><circle cx="62" cy="96" r="5" fill="none" stroke="#6e7a84" stroke-width="3"/>)";
    }
    if (w == "fan") {
        return R"(<path d="M66 98 L70 62 A36 36 0 0 1 100 94 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="2"/>
                  <path d="M66 98 L78 64 M66 98 L88 70 M66 98 L96 80" stroke="{{outline}}" stroke-width="1.2"/>)";
    }
    // Bare fists must return here, since any name that gets past this point is given the sabre.
    if (w == "fist") return "";
    // The sabre.
    return R"(<path d="M66 96 Q98 88 114 68 Q102 94 68 102 Z" fill="#d9e1e8" stroke="{{outline}}" stroke-width="2"/>
              <path d="M60 92 Q58 104 70 104" fill="none" stroke="{{trim}}" stroke-width="3"/><rect x="60" y="93" width="10" height="9" rx="2" fill="{{trim}}"/>)";
}

std::string offhand(const Look& l) {
    // Held in the back hand, on the layer behind the body. It is drawn over the hand, so the
    // shield hides the palm. A name without a branch leaves the hand empty.
    const std::string& o = l.offhand;
    if (o == "shield")
        return R"(<circle cx="66" cy="94" r="19" fill="{{coat}}" stroke="{{outline}}" stroke-width="2.5"/><circle cx="66" cy="94" r="13" fill="none" stroke="{{trim}}" stroke-width="3"/><circle cx="66" cy="94" r="4" fill="{{trim}}"/>)";
    if (o == "lantern") {
        return R"(<path d="M64 98 L64 104" stroke="{{outline}}" stroke-width="2"/><circle cx="64" cy="114" r="12" fill="#ffd86a" fill-opacity="0.35"/>
                  <rect x="58" y="104" width="12" height="16" rx="2" fill="#ffe28a" stroke="{{outline}}" stroke-width="2"/><rect x="57" y="102" width="14" height="3" fill="{{trim}}"/>)";
    }
    if (o == "pistol")
        return R"(<rect x="61" y="98" width="6" height="20" rx="1" fill="#3a3a3a" stroke="{{outline}}" stroke-width="1.5"/><path d="M62 100 L55 93 L58 89 L67 98 Z" fill="#6b3f1d"/>)";
    if (o == "dagger")
        return R"(<path d="M62 100 L64 122 L67 100 Z" fill="#d9e1e8" stroke="{{outline}}" stroke-width="1.5"/><rect x="59" y="97" width="10" height="4" fill="{{trim}}"/>)";
    if (o == "bottle")
        return R"(<rect x="58" y="98" width="12" height="18" rx="4" fill="#3f8f4f" fill-opacity="0.9" stroke="{{outline}}" stroke-width="1.5"/><rect x="61" y="92" width="6" height="7" fill="#a07040"/>)";
    return "";
}

std::string armContent(const Look& l, bool front) {
    // The sleeve follows the torso style: shirt for a vest, skin for bare chests and ribs, steel
    // for armour and coat for the rest.
    std::string sleeve = l.coatStyle == "vest" ? "{{shirt}}" : "{{coat}}";
    if (l.coatStyle == "bare" || l.coatStyle == "ribs") sleeve = "{{skin}}";
    if (l.coatStyle == "armour") sleeve = "#9aa6b0";
    std::string hand = "{{skin}}";
    if (!front) {
        // The comparison is between placeholder names, which works only because the colours have
        // not been filled in yet. Coat and skin change to their dark tones for the arm on the far
        // side; shirt and steel have no dark tone here and stay as they are.
        sleeve = sleeve == "{{coat}}" ? "{{coatdark}}" : sleeve == "{{skin}}" ? "{{skindark}}" : sleeve;
        hand = "{{skindark}}";
    }
    std::string svg;
    // The sleeve stops at y 88 and the hand is centred at 96, so the palm overlaps the cuff and no
    // gap shows at the wrist.
    svg += stroke({{64, 64}, {64, 88}}, sleeve, 13);
    if (l.coatStyle != "bare" && l.coatStyle != "ribs")
        svg += R"(<rect x="57" y="85" width="14" height="5" rx="2" fill="{{trim}}"/>)";
    const bool hooked = front && l.weapon == "hook";
    if (!hooked) {
        svg += R"(<circle cx="64" cy="96" r="6.5" fill=")" + hand +
               R"(" stroke="{{outline}}" stroke-width="2"/>)";
    }
    svg += front ? weapon(l) : offhand(l);
    // The fingers close over the grip.
    if (!hooked && front && l.weapon != "fist")
        svg += R"(<path d="M60 99 Q64 102 68 99" fill="none" stroke="{{outline}}" stroke-width="1.4"/>)";
    return fillIn(svg, colours(l));
}

}  // namespace

std::string shade(const std::string& hex, float f) {
    if (hex.size() != 7 || hex[0] != '#') return hex;
    unsigned rgb = 0;
    if (std::sscanf(hex.c_str() + 1, "%6x", &rgb) != 1) return hex;
    char buf[8];
    int c[3] = {static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255),
                static_cast<int>(rgb & 255)};
    for (int& v : c) {
        float x = f <= 1 ? v * f : v + (255 - v) * (f - 1);
        // The clamp handles factors below 0 or above 2, and holds each channel to two hex digits,
        // so the result fits the eight bytes of buf exactly with its end mark.
        v = std::clamp(static_cast<int>(std::lround(x)), 0, 255);
    }
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c[0], c[1], c[2]);
    return buf;
}

// ---- the humanoid rig ---------------------------------------------------------------------------

Rig humanoidRig(const Look& l) {
    Rig r;
    r.bodyW = kBodyW;
    r.bodyH = kBodyH;
    // The shoulders are measured from the feet, x from the middle and y up. In the 90 by 140
    // picture they therefore lie at (38, 60) and (54, 60), just under the top edge of the torso at
    // y 56.
    r.backX = -7;
    r.frontX = 9;
    r.backY = r.frontY = 80;
    r.strike = strikeOf(l.weapon);
    r.backSize = r.frontSize = kArm;
    // The index is the leg pose, so this loop must cover every value the moves put into
    // Pose::legs, 0 to 3.
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = bodyContent(l, pose);
    r.back = armContent(l, false);
    r.front = armContent(l, true);
    // The portrait leaves out the legs, the coat tails and both arms, which the round frame would
    // cut off or which would cover the chest.
    r.portrait = fillIn(cape(l) + torso(l) + head(l), colours(l));
    r.portraitX = kHeadX;
    r.portraitY = 38;
    // The shark's snout reaches x 76, while a human head ends near 64, so it gets a smaller zoom.
    r.portraitZoom = l.face == "shark" ? 1.25f : 1.36f;
    // The staff is drawn rising about 50 degrees ahead of the hand, 56 across and 67 up, so an arm
    // turned by -50 brings it close to upright.
    if (l.weapon == "staff") r.aimFront = -50;
    if (l.weapon == "lute") {
        r.restFront = -40;  // the lute is held across the body
        r.aimFront = -60;
    }
    if (r.strike == Strike::Shoot) r.restFront = -8;
    // The shaft is level when the arm hangs, so these angles are also its tilt before the body's
    // lean is added: 20 dips the point while drawing back and -25 lifts it in the blow. The guard
    // of 200 is the same direction as -160, which block relies on.
    if (r.strike == Strike::Thrust) {
        r.restFront = -10;
        r.windFront = 20;
        r.strikeFront = -25;
        r.guardFront = 200;
        r.thrust = 10;
    }
    // An angle of 270 is the same direction as -90, with the arm level and the shield held out in
    // front.
    if (l.offhand == "shield") r.guardBack = 270;
    return r;
}

namespace {

// ---- effects -------------------------------------------------------------------------------------

const char* kShadowSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="20"><ellipse cx="40" cy="10" rx="36" ry="8" fill="#000000" fill-opacity="0.35"/></svg>)";

// The trail of a blow, by the kind of strike.
std::string trailSvg(Strike s) {
    switch (s) {
        case Strike::Thrust:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="130" height="36"><path d="M0 18 L112 10 L130 18 L112 26 Z" fill="#fff6c8" fill-opacity="0.8"/><path d="M10 8 L90 6 M10 30 L86 30 M30 18 L120 18" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/></svg>)";
        case Strike::Shoot:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="70" height="70"><circle cx="24" cy="35" r="18" fill="#d8d8d0" fill-opacity="0.6"/><path d="M20 35 L40 20 L42 30 L68 35 L42 40 L40 50 Z" fill="#ffb030" stroke="#fff2a0" stroke-width="3"/><circle cx="34" cy="35" r="7" fill="#ffffff"/></svg>)";
        case Strike::Cast:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="40" fill="none" stroke="#9fe8ff" stroke-width="5" stroke-opacity="0.9"/><circle cx="50" cy="50" r="26" fill="#dff8ff" fill-opacity="0.45"/><path d="M50 4 L55 45 L96 50 L55 55 L50 96 L45 55 L4 50 L45 45 Z" fill="#ffffff" fill-opacity="0.9"/></svg>)";
        // A swing leaves the switch and takes the crescent below, so the function returns a
        // picture on every path. These pictures use fixed colours and are rendered without fillIn,
        // so placeholders would not work in them.
        case Strike::Swing:
            break;
    }
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="110" height="130"><path d="M20 8 Q104 30 86 122 Q84 50 20 8 Z" fill="#fff6c8" fill-opacity="0.85"/><path d="M30 14 Q92 38 82 108" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/></svg>)";
}

// A gold ring of gathered rage, and the star of a blow taken.
const char* kBurstSvg =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160"><defs><radialGradient id="g"><stop offset="0.6" stop-color="#ffd24a" stop-opacity="0"/><stop offset="0.85" stop-color="#ffd24a" stop-opacity="0.75"/><stop offset="1" stop-color="#ff8a20" stop-opacity="0"/></radialGradient></defs><circle cx="80" cy="80" r="78" fill="url(#g)"/><path d="M80 0 L84 18 L80 24 L76 18 Z M80 160 L84 142 L80 136 L76 142 Z M0 80 L18 76 L24 80 L18 84 Z M160 80 L142 76 L136 80 L142 84 Z M24 24 L38 34 L34 38 Z M136 24 L126 38 L122 34 Z M24 136 L34 122 L38 126 Z M136 136 L122 126 L126 122 Z" fill="#fff2a0"/></svg>)~";
const char* kHitSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="70" height="70"><path d="M35 2 L42 26 L66 14 L48 34 L68 48 L42 44 L38 68 L30 44 L4 54 L22 34 L6 14 L30 26 Z" fill="#ffe36a" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/><circle cx="35" cy="36" r="8" fill="#ffffff"/></svg>)";

// ---- motions -------------------------------------------------------------------------------------

// One pose of the whole figure for one frame.
struct Pose {
    int legs = 0;        // body picture 0..3
    // In rig units with y up, before the figure's size is applied; framesOf multiplies the offsets
    // by it.
    float x = 0, y = 0;  // whole-body offset
    float lean = 0;      // body rotation, clockwise degrees
    float breathe = 1;   // body vertical scale
    float backArm = 0;   // limb turns, clockwise degrees
    float frontArm = 0;
    // Added to the shoulder's x before the lean is applied, so the push follows the tilt of the
    // body instead of staying level.
    float frontPush = 0;  // the front limb pushed forward (a thrust)
    // At 0 the frame gets an empty entry on the trail's layer; the same holds for fx on the
    // effect's layer.
    float trail = 0;      // opacity 0..255 of the strike's trail
    float trailScale = 1;
    float fx = 0;  // opacity 0..255 of the effect picture (rage ring or hit star)
    float fxScale = 1;
    bool hitStar = false;  // the effect is the star of a blow taken, not the rage ring
    // Applies to the body and both limbs. The shadow, trail and effect have opacities of their
    // own.
    float alpha = 255;
    // The moment of the action that counts, such as the hit. It is written to the shadow's entry,
    // as that layer has a picture in every frame.
    bool key = false;
};

// Slow at both ends: 0, 0.5 and 1 map to themselves while 0.25 gives about 0.16. Moves joined at
// such ends do not jerk.
float ease(float t) {
    return t * t * (3 - 2 * t);
}
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
// Counts so that the last frame gives exactly 1, which lets a move end on its final pose. A run of
// one frame gives 1 and avoids dividing by zero.
float frac(int i, int n) {
    return n <= 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(n - 1);
}

// Each frame of each move begins from this pose, so whatever a move does not set falls back to its
// resting value rather than carrying over from the frame before.
Pose rest(const Rig& r) {
    Pose p;
    p.backArm = r.restBack;
    p.frontArm = r.restFront;
    return p;
}

// Where a new move starts: the last pose of the run so far, so that moves follow on without a jump.
Pose start(const Rig& r, const std::vector<Pose>& v) {
    return v.empty() ? rest(r) : v.back();
}

// An angle turned by whole turns to lie within half a turn of `to`, so that a limb takes the short way.
float near(float from, float to) {
    while (from - to > 180) from -= 360;
    while (to - from > 180) from += 360;
    // For example, 350 heading for -10 becomes -10, so the mix that follows does not sweep the arm
    // through a full circle. A gap of exactly 180 is left alone, as both ways are equally long.
    return from;
}

// Breathing: the chest rises and falls, the arms sway with it and the head bobs a little.
std::vector<Pose> stand(const Rig& r) {
    std::vector<Pose> v;
    for (int i = 0; i < 48; ++i) {
        // One full sine over 48 frames. Frame 48 would equal frame 0 and is not made, so the loop
        // closes without a doubled frame.
        const float w = std::sin(static_cast<float>(i) / 48 * 2 * kPi);
        Pose p = rest(r);
        p.breathe = 1 + 0.025f * w;
        // At most 1.2 degrees, which framesOf rounds to no lean at all, so the stand uses only the
        // upright body picture, the one that is measured.
        p.lean = 1.2f * w;
        p.backArm += 4 * w;
        p.frontArm -= 4 * w;
        v.push_back(p);
    }
    return v;
}

// A run: strides with a bounce at each step, leaning into the way, arms pumping against the legs.
std::vector<Pose> walk(const Rig& r) {
    std::vector<Pose> v;
    constexpr int kFrames = 16;
    for (int i = 0; i < kFrames; ++i) {
        const float phase = static_cast<float>(i) / kFrames * 2 * kPi;
        const float w = std::sin(phase);
        Pose p = rest(r);
        // With the next line the legs go 0 1 1 1 0 2 2 2, twice in 16 frames, passing through the
        // standing picture between one stride and the other.
        p.legs = i % 8 < 4 ? 1 : 2;
        if (i % 4 == 0) p.legs = 0;
        // The body is 4 up at frames 0 and 8 and touches the ground at 4 and 12, so the bounce
        // meets itself where the loop closes.
        p.y = 4 * std::abs(std::cos(phase));
        p.lean = 4;  // a forward tilt under one lean step, so the walk starts on the upright body
        p.breathe = 1 - 0.02f * std::abs(w);
        p.backArm = r.restBack + 30 * w;
        p.frontArm = r.restFront - 24 * w;
        v.push_back(p);
    }
    return v;
}

void trailOn(Pose& p, float t) {
    // The trail starts once more than a quarter of the blow is done. In a blow of 4 or 5 frames
    // that hides it on the first one only; in a blow of 3 it shows from the start.
    p.trail = t > 0.25f ? 235 : 0;
}

// Wind-up, the blow (its last frame is the key frame, where the hit lands) and recovery, for a swing.
void swing(const Rig& r, std::vector<Pose>& v, int windUp, int strike, int recover, float lunge) {
    // Taken as a copy before any frame is added. Reading the last pose inside the loops would move
    // the starting point with every push and bend the motion.
    const Pose from = start(r, v);
    for (int i = 0; i < windUp; ++i) {
        // Counting from i + 1 makes the first frame already leave the old pose and the last one
        // reach the wind-up exactly, so blows chained one after another have no doubled frame.
        const float t = ease(static_cast<float>(i + 1) / windUp);
        Pose p = rest(r);
        p.legs = t > 0.5f ? 3 : 0;
        p.x = mix(from.x, -6, t);
        p.y = mix(from.y, 0, t);
        p.lean = mix(from.lean, -10, t);
        p.breathe = 1 + 0.03f * t;
        p.frontArm = mix(near(from.frontArm, r.windFront), r.windFront, t);
        p.backArm = mix(near(from.backArm, r.windBack), r.windBack, t);
        v.push_back(p);
    }
    for (int i = 0; i < strike; ++i) {
        const float t = static_cast<float>(i + 1) / strike;
        Pose p = rest(r);
        p.legs = 1;
        // The -6 here and the -10 and 1.03 below are the values the wind-up ends on, just as the
        // recovery starts from lunge and 14. Changing one of them in a single phase makes the
        // figure jump between phases.
        p.x = mix(-6, lunge, t);
        p.lean = mix(-10, 14, t);
        p.breathe = mix(1.03f, 0.97f, t);
        p.frontArm = mix(r.windFront, r.strikeFront, t);
        p.backArm = mix(r.windBack, r.strikeBack, t);
        trailOn(p, t);
        p.key = i == strike - 1;
        v.push_back(p);
    }
    for (int i = 0; i < recover; ++i) {
        const float t = ease(static_cast<float>(i + 1) / recover);
        Pose p = rest(r);
        p.legs = t < 0.5f ? 1 : 0;
        p.x = mix(lunge, 0, t);
        p.lean = mix(14, 0, t);
        // When the blow ended past half a turn, the arm goes on to the rest angle plus 360, which
        // looks the same as rest. A strike at 270 with rest at 0 thus finishes through 360 instead
        // of winding back through 180.
        p.frontArm = mix(r.strikeFront, r.restFront + 360 * (r.strikeFront > 180), t);
        p.backArm = mix(r.strikeBack, r.restBack, t);
        // The trail fades from 200 to nothing over the first 30 percent of the recovery, and is
        // then left out.
        p.trail = t < 0.3f ? 200 * (1 - t / 0.3f) : 0;
        v.push_back(p);
    }
}

// Drawing back and driving the point forward with a lunge.
void thrust(const Rig& r, std::vector<Pose>& v, int windUp, int strike, int recover, float lunge) {
    const Pose from = start(r, v);
    for (int i = 0; i < windUp; ++i) {
        const float t = ease(static_cast<float>(i + 1) / windUp);
        Pose p = rest(r);
        p.legs = 3;
        p.x = mix(from.x, -8, t);
        p.y = mix(from.y, 0, t);
        p.lean = mix(from.lean, -8, t);
        p.frontArm = mix(near(from.frontArm, r.windFront), r.windFront, t);
        // The back arm only comes to rest during the wind-up, as the thrust uses no wind-up angle
        // for it. It moves to its strike angle with the blow.
        p.backArm = mix(near(from.backArm, r.restBack), r.restBack, t);
        // Drawing the arm back by 14 and then driving it out to the rig's thrust makes the stab;
        // the arm's angle changes little. The -14 has to match the start of the blow below.
        p.frontPush = mix(from.frontPush, -14, t);
        v.push_back(p);
    }
    for (int i = 0; i < strike; ++i) {
        const float t = static_cast<float>(i + 1) / strike;
        Pose p = rest(r);
        p.legs = 1;
        p.x = mix(-8, lunge, t);
        p.lean = mix(-8, 12, t);
        p.frontArm = mix(r.windFront, r.strikeFront, t);
        p.frontPush = mix(-14, r.thrust, t);
        p.backArm = mix(r.restBack, r.strikeBack, t);
        trailOn(p, t);
        p.key = i == strike - 1;
        v.push_back(p);
    }
    for (int i = 0; i < recover; ++i) {
        const float t = ease(static_cast<float>(i + 1) / recover);
        Pose p = rest(r);
        p.legs = t < 0.5f ? 1 : 0;
        p.x = mix(lunge, 0, t);
        p.lean = mix(12, 0, t);
        // The arm goes straight back without the whole turn that swing allows for, so a rig that
        // thrusts needs strike and rest angles on the same side, such as -25 and -10.
        p.frontArm = mix(r.strikeFront, r.restFront, t);
        p.frontPush = mix(r.thrust, 0, t);
        p.backArm = mix(r.strikeBack, r.restBack, t);
        p.trail = t < 0.3f ? 200 * (1 - t / 0.3f) : 0;
        v.push_back(p);
    }
}

// Raising the gun, firing (the key frame, with the flash) and the kick of the shot. `raise` 0 fires
// again from an arm already raised.
void shoot(const Rig& r, std::vector<Pose>& v, int raise, int hold, int recover) {
    const Pose from = start(r, v);
    for (int i = 0; i < raise; ++i) {
        const float t = ease(static_cast<float>(i + 1) / raise);
        Pose p = rest(r);
        p.legs = 3 * (t > 0.6f);
        p.x = mix(from.x, 0, t);
        p.y = mix(from.y, 0, t);
        p.lean = mix(from.lean, -3, t);
        p.frontArm = mix(near(from.frontArm, r.aimFront), r.aimFront, t);
        p.backArm = mix(near(from.backArm, r.restBack + 10), r.restBack + 10, t);
        v.push_back(p);
    }
    for (int i = 0; i < hold; ++i) {
        Pose p = rest(r);
        p.legs = 3;
        p.lean = -3;
        // While held, the arm is 2 degrees off the aim and drops onto it in the firing frame, a
        // small twitch at the trigger. That last held frame is both the key frame and the full
        // flash.
        p.frontArm = r.aimFront - (i == hold - 1 ? 0 : 2);
        p.backArm = r.restBack + 10;
        p.key = i == hold - 1;
        p.trail = p.key ? 255 : 0;
        v.push_back(p);
    }
    for (int i = 0; i < recover; ++i) {
        const float t = static_cast<float>(i + 1) / recover;
        // The recoil peaks a quarter of the way through and is over at half. With 8 frames it is
        // strongest on the second and gone from the fourth, and the rest of the time the gun stays
        // on aim, ready for another shot or for lower.
        const float kick = std::sin(std::min(1.0f, t * 2) * kPi);
        Pose p = rest(r);
        p.legs = 3;
        p.x = -7 * kick;
        p.lean = -3 - 8 * kick;
        p.frontArm = r.aimFront - 25 * kick;
        p.backArm = r.restBack + 10;
        p.trail = t < 0.35f ? 255 * (1 - t / 0.35f) : 0;
        p.trailScale = 1 + t;
        v.push_back(p);
    }
}

// Lowering the gun back to rest.
void lower(const Rig& r, std::vector<Pose>& v, int frames) {
    // Starts from the fixed values that shoot ends with, a lean of -3, the aim angle and the back
    // arm 10 off rest, and not from the last pose. It therefore fits only directly after shoot.
    for (int i = 0; i < frames; ++i) {
        const float t = ease(static_cast<float>(i + 1) / frames);
        Pose p = rest(r);
        p.legs = t < 0.5f ? 3 : 0;
        p.lean = mix(-3, 0, t);
        p.frontArm = mix(r.aimFront, r.restFront, t);
        p.backArm = mix(r.restBack + 10, r.restBack, t);
        v.push_back(p);
    }
}

// Gathering power with the tool raised, a burst in front (the key frame), and letting it settle.
void cast(const Rig& r, std::vector<Pose>& v, int gather, int release, int recover) {
    const Pose from = start(r, v);
    for (int i = 0; i < gather; ++i) {
        const float t = ease(static_cast<float>(i + 1) / gather);
        Pose p = rest(r);
        p.legs = 3 * (t > 0.5f);
        p.x = mix(from.x, 0, t);
        p.y = mix(from.y, 3, t);
        p.lean = mix(from.lean, -6, t);
        p.breathe = 1 + 0.04f * t;
        // The tool is gathered 20 degrees short of the aim and the release sweeps it 20 degrees
        // past, so the aim angle is the middle of the gesture.
        p.frontArm = mix(near(from.frontArm, r.aimFront - 20), r.aimFront - 20, t);
        p.backArm = mix(near(from.backArm, r.restBack + 50), r.restBack + 50, t);
        // In a cast the trail picture is the glow itself. It shows from the first frame and keeps
        // growing through all three phases, 0.4 to 0.7, then 1.3, then 1.7, each phase starting
        // where the last one stopped.
        p.trail = 120 * t;
        p.trailScale = 0.4f + 0.3f * t;
        v.push_back(p);
    }
    for (int i = 0; i < release; ++i) {
        const float t = static_cast<float>(i + 1) / release;
        Pose p = rest(r);
        p.legs = 1;
        p.x = 8 * t;
        p.y = 3;
        p.lean = mix(-6, 10, t);
        p.frontArm = mix(r.aimFront - 20, r.aimFront + 20, t);
        p.backArm = mix(r.restBack + 50, r.restBack - 20, t);
        p.trail = 255;
        p.trailScale = 0.7f + 0.6f * t;
        p.key = i == release - 1;
        v.push_back(p);
    }
    for (int i = 0; i < recover; ++i) {
        const float t = ease(static_cast<float>(i + 1) / recover);
        Pose p = rest(r);
        p.legs = t < 0.5f ? 1 : 0;
        p.x = mix(8, 0, t);
        p.lean = mix(10, 0, t);
        p.frontArm = mix(r.aimFront + 20, r.restFront, t);
        p.backArm = mix(r.restBack - 20, r.restBack, t);
        // Gone after 40 percent of the recovery; max keeps the opacity from turning negative for
        // the rest.
        p.trail = 255 * std::max(0.0f, 1 - t * 2.5f);
        p.trailScale = 1.3f + 0.4f * t;
        v.push_back(p);
    }
}

std::vector<Pose> attack(const Rig& r) {
    std::vector<Pose> v;
    // The counts are frames of wind-up, blow and recovery, and the key frame is the last one of
    // the blow. A swing thus has 25 frames and hits on the 13th, a thrust has 23 and hits on the
    // 11th.
    switch (r.strike) {
        case Strike::Swing:
            swing(r, v, 8, 5, 12, 14);
            break;
        case Strike::Thrust:
            thrust(r, v, 7, 4, 12, 24);
            break;
        case Strike::Shoot:
            shoot(r, v, 8, 4, 8);
            // shoot leaves the gun raised, so a move that ends with a shot must lower it to get
            // back to rest.
            lower(r, v, 6);
            break;
        case Strike::Cast:
            cast(r, v, 10, 4, 12);
            break;
    }
    return v;
}

// The rage skill: the figure gathers itself in a ring of gold, then lets loose a flurry of blows.
std::vector<Pose> rage(const Rig& r) {
    std::vector<Pose> v;
    for (int i = 0; i < 14; ++i) {
        const float t = ease(static_cast<float>(i + 1) / 14);
        Pose p = rest(r);
        p.legs = 3;
        p.y = 8 * t;
        p.breathe = 1 + 0.06f * t;
        p.lean = -6 * t + (i % 2 ? 1.5f : -1.5f) * t;  // trembling with the effort
        // A swinger gathers with the weapon drawn back; the others raise it to the angle from
        // which cast releases.
        p.frontArm = mix(r.restFront, r.strike == Strike::Swing ? r.windFront : r.aimFront - 20, t);
        p.backArm = mix(r.restBack, r.guardBack, t);
        p.fx = 200 * t;
        p.fxScale = 0.5f + 0.7f * t;
        v.push_back(p);
    }
    // Marks where the blows begin, so that the ring can be laid over them afterwards without the
    // moves knowing about it.
    const std::size_t gathered = v.size();
    switch (r.strike) {
        case Strike::Swing:
            // Short phases make the flurry, and the last blow has the longest recovery to bring
            // the figure to rest. Each blow has a key frame of its own, so the skill has two for
            // swings and casts and three for thrusts and shots.
            swing(r, v, 3, 4, 4, 22);
            swing(r, v, 3, 4, 14, 26);
            break;
        case Strike::Thrust:
            // Each stab lunges further than the last, by 18, 22 and 26, and only the third
            // recovers in full.
            for (int i = 0; i < 3; ++i) thrust(r, v, 2, 3, i == 2 ? 12 : 2, 18 + 4 * i);
            break;
        case Strike::Shoot:
            shoot(r, v, 4, 2, 5);
            // A raise of 0 skips the lifting phase, so the second and third shots start from the
            // aim where the one before ended.
            shoot(r, v, 0, 2, 5);
            shoot(r, v, 0, 2, 6);
            lower(r, v, 6);
            break;
        case Strike::Cast:
            cast(r, v, 4, 4, 3);
            cast(r, v, 2, 4, 14);
            break;
    }
    // The ring lingers over the first blows and fades.
    for (std::size_t i = gathered; i < v.size(); ++i) {
        // Falls from 1 to 0 in eight frames, after which fx is 0 and no ring is written. The 200
        // and the 1.2 continue the values the gathering ended on, so the ring does not blink.
        const float fade = std::max(0.0f, 1 - static_cast<float>(i - gathered) / 8);
        v[i].breathe *= 1.03f;
        v[i].fx = 200 * fade;
        v[i].fxScale = 1.2f + 0.4f * (1 - fade);
    }
    return v;
}

// Taking a blow: knocked back with a flash, doubling over, then shaking it off.
std::vector<Pose> flinch(const Rig& r) {
    std::vector<Pose> v;
    constexpr int kFrames = 16;
    for (int i = 0; i < kFrames; ++i) {
        const float t = frac(i, kFrames);
        // The strength of the blow: a third, two thirds and full in the first three frames, then a
        // falling curve that reaches exactly 0 on the last. The base of the power stays at 0 or
        // above, as it must for a broken exponent.
        const float k = i < 3 ? static_cast<float>(i + 1) / 3 : std::pow(1 - (t - 0.125f) / 0.875f, 1.6f);
        Pose p = rest(r);
        p.legs = k > 0.4f ? 3 : 0;
        // The extra 2 units to either side shake the figure for the first six frames only.
        p.x = -14 * k + (i < 6 ? (i % 2 ? 2.0f : -2.0f) : 0);
        p.lean = -14 * k;
        p.breathe = 1 - 0.05f * k;
        p.backArm = r.restBack + 35 * k;
        p.frontArm = r.restFront + 30 * k;
        // Two see-through frames, with a solid one between them, make the body flicker as it is
        // hit.
        p.alpha = (i == 1 || i == 3) ? 150 : 255;
        p.fx = i < 5 ? 255 * (1 - static_cast<float>(i) / 5) : 0;
        p.fxScale = 0.45f + 0.12f * i;
        p.hitStar = true;
        p.key = i == 6;
        v.push_back(p);
    }
    return v;
}

// Bracing behind the weapon (or the shield) while sliding back on the blow.
std::vector<Pose> block(const Rig& r) {
    std::vector<Pose> v;
    constexpr int kFrames = 14;
    for (int i = 0; i < kFrames; ++i) {
        const float k = std::sin(frac(i, kFrames) * kPi);
        // The guard goes up faster than the body slides: it is fully raised once k passes 0.56 and
        // is held there until the figure settles again.
        const float raise = std::min(1.0f, k * 1.8f);
        Pose p = rest(r);
        p.legs = k > 0.15f ? 3 : 0;
        p.x = -7 * k;
        p.lean = -5 * k;
        p.breathe = 1 - 0.03f * k;
        // A guard beyond 180 combined with a rest below 0 is turned back by 360, so that the arm
        // rises in front. With the spear's 200 and -10 the goal becomes -160, a turn of 150
        // degrees instead of 210 the other way round.
        p.frontArm =
            mix(r.restFront, r.guardFront + (r.guardFront > 180 && r.restFront < 0 ? -360 : 0), raise);
        p.backArm = mix(r.restBack, r.guardBack, raise);
        p.key = i == 6;
        v.push_back(p);
    }
    return v;
}

// Dodging: a hop back out of reach, tucked in the air, and a landing that gives at the knees.
std::vector<Pose> jump(const Rig& r) {
    std::vector<Pose> v;
    constexpr int kFrames = 20;
    for (int i = 0; i < kFrames; ++i) {
        const float t = frac(i, kFrames);
        const float arc = std::sin(t * kPi);
        Pose p = rest(r);
        const bool landed = i == kFrames - 1;  // standing again, as the stand begins
        // Crouched for frames 0 to 2 and 17 to 18, one stride picture while rising, the other
        // while coming down, and upright on the last frame.
        p.legs = landed ? 0 : (i < 3 || i > 16) ? 3 : (i < 10 ? 2 : 1);
        // The hop reaches its full 36 back at about 60 percent of the time. From there the second
        // factor brings the figure home, so it ends at 0 where the next action begins.
        p.x = -36 * std::sin(std::min(1.0f, t * 1.6f) * kPi * 0.5f) *
              (1 - ease(std::max(0.0f, t - 0.6f) / 0.4f));
        p.y = 44 * arc;
        p.lean = -12 * arc;
        p.breathe = (i < 2 || i > 16) && !landed ? 0.95f : 1;
        p.backArm = r.restBack + 50 * arc;
        p.frontArm = r.restFront - 30 * arc;
        p.key = i == 9;
        v.push_back(p);
    }
    return v;
}

// ---- frame files ---------------------------------------------------------------------------------

std::string pair(float a, float b) {
    std::ostringstream s;
    // Rounded to two decimals and joined with a space, the form the frame entries hold positions
    // and scales in: 3.14159 is written as 3.14.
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
    // Written only below 255, so an entry without alpha is fully opaque. Fractions are cut off,
    // and negative values become 0.
    if (alpha < 255) f["alpha"] = static_cast<int>(std::max(0.0f, alpha));
    return f;
}

// A point of the body picture (from the feet centre, y up) where the body stands at p: stretched by the
// breath and turned with the lean about the picture's centre.
P onBody(const Rig& r, const Pose& p, float x, float y) {
    // The body grows from the feet, so its centre rises with the breath, and the lean turns about
    // that centre just as drawBody turns the picture. With a lean of 10 the front shoulder at (9,
    // 80) moves to about (10.6, 78.3); without this the arms would come off the leaning body.
    const float cy = r.bodyH / 2.0f * p.breathe;
    const float dx = x, dy = y * p.breathe - cy;
    const float a = p.lean * kPi / 180;
    return {p.x + dx * std::cos(a) + dy * std::sin(a), p.y + cy - dx * std::sin(a) + dy * std::cos(a)};
}

// Leans of the body and angles of the limbs come in these steps, each its own picture.
constexpr int kLeanStep = 10;
// A limb gets the remainder back as the rotation of its frame, so its angle stays exact and at
// most 36 pictures are needed per limb. The body's lean is simply rounded.
constexpr int kTurnStep = 10;

// Halves round away from zero, so 14 gives 10, 15 gives 20 and -15 gives -20.
int snap(float degrees, int step) {
    return static_cast<int>(std::lround(degrees / static_cast<float>(step))) * step;
}
int wrap(int degrees) {
    // The remainder of a negative number is negative in C++, hence the added turn: -10 becomes
    // 350, and 360 becomes 0.
    return ((degrees % 360) + 360) % 360;
}

// The pictures the frames ask for: bodies by (legs, lean) and limbs by angle.
struct Needs {
    // Sets, because many frames share a picture and each must be drawn once. framesOf fills them
    // and buildPuppet draws from them; limb angles are stored already wrapped to 0..350.
    std::set<std::pair<int, int>> bodies;
    std::set<int> backs, fronts;
};

std::string bodyName(const std::string& prefix, int legs, int lean) {
    // The sign of the lean becomes a letter, as in body0.png, body1_f10.png and body3_b10.png.
    // Frames and pictures both get their names here, which is what keeps them matching.
    std::string name = prefix + "body" + std::to_string(legs);
    if (lean != 0) name += (lean < 0 ? "_b" : "_f") + std::to_string(std::abs(lean));
    return name + ".png";
}
std::string limbName(const std::string& prefix, bool front, int angle) {
    return prefix + (front ? "armfront_" : "armback_") + std::to_string(angle) + ".png";
}

// Layers: 0 shadow (and the key frames), 1 back limb, 2 body (the tallest picture, so it is the one
// measured), 3 front limb with the weapon, 4 the strike's trail, 5 the rage ring or the hit star.
Json::Value framesOf(const std::vector<Pose>& poses, const Rig& r, const std::string& prefix, float s,
                     Needs& needs) {
    Json::Value layers(Json::arrayValue);
    // Every layer receives one entry per pose, a null where nothing is shown, so the same index
    // means the same frame on all six.
    for (int i = 0; i < 6; ++i) layers.append(Json::Value(Json::arrayValue));
    for (Pose p : poses) {
        const int lean = snap(p.lean, kLeanStep);
        // The rounded lean replaces the exact one in this copy of the pose, so the arms are hung
        // on the shoulders of the picture that is really shown.
        p.lean = static_cast<float>(lean);
        // The higher the figure, the smaller and fainter its shadow: at the top of a jump, 44 up,
        // it has about 0.63 of its size, and it does not go below half.
        const float lift = std::clamp(1 - p.y / 120, 0.5f, 1.0f);
        // The shadow follows the body only half way, so lunges read as leaning out over it. Its
        // picture is drawn at a fixed size and scaled here by s, whereas bodies and limbs are
        // rendered at that size already and use a scale of 1.
        Json::Value shadow = frame(prefix + "shadow.png", p.x * 0.5f * s, 4 * s, s * lift * (r.bodyW / 90.0f),
                                   s * lift, 0, 255 * lift);
        shadow["isKeyFrame"] = p.key ? 1 : 0;
        layers[0].append(shadow);
        auto limb = [&](bool front, float turn, P at) {
            // A turn of -17 snaps to -20, uses the picture for 340 and is given a rotation of 3.
            // Wrapping changes only whole turns, so the remainder stays right.
            const int angle = snap(turn, kTurnStep);
            (front ? needs.fronts : needs.backs).insert(wrap(angle));
            return frame(limbName(prefix, front, wrap(angle)), at.x * s, at.y * s, 1, 1, turn - angle,
                         p.alpha);
        };
        layers[1].append(limb(false, p.backArm + p.lean, onBody(r, p, r.backX, r.backY)));
        needs.bodies.insert({p.legs, lean});
        // A frame is placed by its centre. Raising that centre with the breath keeps the feet on
        // the ground while the body stretches, and the rotation is 0 because the lean is already
        // in the picture.
        layers[2].append(frame(bodyName(prefix, p.legs, lean), p.x * s,
                               (p.y + r.bodyH / 2.0f * p.breathe) * s, 1, p.breathe, 0, p.alpha));
        const P front = onBody(r, p, r.frontX + p.frontPush, r.frontY);
        layers[3].append(limb(true, p.frontArm + p.lean, front));
        if (p.trail > 0) {
            // The trail is tied to the front shoulder, moved on by the rig's reach. The flash of a
            // shot uses a fixed 62 ahead instead.
            P at{front.x + r.reach, front.y - 8};
            if (r.strike == Strike::Thrust) at = {front.x + r.reach + 30, front.y - 32};
            if (r.strike == Strike::Shoot) at = {front.x + 62, front.y + 2};
            if (r.strike == Strike::Cast) at = {front.x + r.reach, front.y + 12};
            layers[4].append(frame(prefix + "trail.png", at.x * s, at.y * s, s * p.trailScale,
                                   s * p.trailScale, 0, p.trail));
        } else {
            layers[4].append(Json::Value(Json::nullValue));
        }
        if (p.fx > 0) {
            // The star sits on the chest, 55 percent up, and leans with the body. The ring
            // surrounds the middle of the figure and stays level.
            const P at = p.hitStar ? onBody(r, p, 8, r.bodyH * 0.55f) : P{p.x, p.y + r.bodyH * 0.5f};
            layers[5].append(frame(prefix + (p.hitStar ? "hit.png" : "fx.png"), at.x * s, at.y * s,
                                   s * p.fxScale, s * p.fxScale, 0, p.fx));
        } else {
            layers[5].append(Json::Value(Json::nullValue));
        }
    }
    return layers;
}

bool draw(const std::string& svg, const std::string& name, std::vector<AtlasPicture>& out,
          std::string& error) {
    int w = 0, h = 0;
    // The size comes from the SVG's own width and height, so this suits pictures that carry their
    // final size. Nothing is added to the list unless the drawing succeeds.
    svgSize(svg, w, h);
    Image image;
    if (w <= 0 || h <= 0) {
        error = name + ": no size";
        return false;
    }
    if (!renderSvg(svg, w, h, image, error)) return false;
    out.push_back({name, std::move(image)});
    return true;
}

// The smallest picture with the same centre that holds everything drawn, so that a limb square turned
// to any angle costs only the room it fills.
Image centredCrop(const Image& image) {
    int x = 0, y = 0, w = 0, h = 0;
    // A picture with nothing visible still gives a tiny blank one, so the frames that name it find
    // an entry.
    if (!opaqueBounds(image, x, y, w, h)) return Image(2, 2);
    const int cx = image.width / 2, cy = image.height / 2;
    // Takes the farther edge on each axis, so the centre stays in the middle. In a picture 100
    // wide with content from 40 to 70, the reach is 20 and the result is 40 wide, covering 30 to
    // 70. Without this the shoulder would no longer be the point the limb turns about.
    const int hx = std::max({1, cx - x, x + w - cx}), hy = std::max({1, cy - y, y + h - cy});
    Image out(2 * hx, 2 * hy);
    blit(image, out, hx - cx, hy - cy);
    return out;
}

// Content of w × h units turned by `angle` degrees about (cx, cy), drawn `size` times larger on a square
// wide enough for any turn, then cropped about that centre.
bool drawTurned(const std::string& content, float w, float h, float cx, float cy, int angle, float size,
                const std::string& name, std::vector<AtlasPicture>& out, std::string& error) {
    // The diagonal is the widest the content can get at any angle, with 4 units to spare for
    // rounding: a 128 square needs 182 + 4 = 186.
    const float side = std::ceil(std::hypot(w, h)) + 4;
    // Rounding the half and doubling it gives an even width, so the turning point falls exactly on
    // the middle that centredCrop keeps.
    const int pixels = 2 * static_cast<int>(std::lround(side * size / 2));
    std::ostringstream s;
    // The first raw string ends right after the opening bracket of rotate, and the angle and
    // centre are streamed in behind it. The piece that closes the bracket contains the plain end
    // mark itself and so needs the ~ delimiter.
    s << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << pixels << R"(" height=")" << pixels
      << R"(" viewBox=")" << n(cx - side / 2) << ' ' << n(cy - side / 2) << ' ' << n(side) << ' ' << n(side)
      << R"("><g transform="rotate()" << angle << ' ' << n(cx) << ' ' << n(cy) << R"~()">)~" << content
      << "</g></svg>";
    Image image;
    if (!renderSvg(s.str(), pixels, pixels, image, error)) return false;
    out.push_back({name, centredCrop(image)});
    return true;
}

// The upright body keeps its own picture size exactly: it is the one measured for the figure's size.
bool drawBody(const Rig& r, int legs, int lean, float size, const std::string& name,
              std::vector<AtlasPicture>& out, std::string& error) {
    if (lean != 0) {
        return drawTurned(r.body[legs], r.bodyW, r.bodyH, r.bodyW / 2.0f, r.bodyH / 2.0f, lean, size, name,
                          out, error);
    }
    std::ostringstream s;
    // No cropping and no margin here: a 90 by 140 body at size 0.7 gives 63 by 98 pixels whatever
    // the pose, so the standing height can be read off the picture.
    s << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << std::lround(r.bodyW * size)
      << R"(" height=")" << std::lround(r.bodyH * size) << R"(" viewBox="0 0 )" << r.bodyW << ' ' << r.bodyH
      << R"(">)" << r.body[legs] << "</svg>";
    return draw(s.str(), name, out, error);
}

}  // namespace

// Each key is optional. One that is missing or of the wrong type leaves the field at the default
// of Look, and so does the whole look if the value is not an object. Names are not checked here:
// an unknown hat or style goes on to the drawing code, which has a fallback for it.
Look readLook(const Json::Value& d) {
    Look l;
    if (!d.isObject()) return l;
    auto text = [&](const char* key, std::string& field) {
        if (d[key].isString()) field = d[key].asString();
    };
    auto flag = [&](const char* key, bool& field) {
        if (d[key].isBool()) field = d[key].asBool();
    };
    text("template", l.templ);
    text("kind", l.kind);
    text("skin", l.skin);
    text("hair", l.hair);
    text("coat", l.coat);
    text("trim", l.trim);
    text("trousers", l.trousers);
    text("shirt", l.shirt);
    text("hat", l.hat);
    text("hatColour", l.hatColour);
    text("weapon", l.weapon);
    text("offhand", l.offhand);
    text("hairStyle", l.hairStyle);
    text("coatStyle", l.coatStyle);
    text("build", l.build);
    text("legs", l.legs);
    text("face", l.face);
    text("sash", l.sash);
    text("cape", l.cape);
    flag("beard", l.beard);
    flag("moustache", l.moustache);
    flag("eyePatch", l.eyePatch);
    // Only real numbers count, so a size given as text is ignored. The limits keep the pictures
    // from vanishing or growing out of hand.
    if (d["size"].isNumeric()) l.size = std::clamp(d["size"].asFloat(), 0.3f, 3.0f);
    return l;
}

namespace {

// The rig a look is drawn on: the humanoid, or the beast of its kind.
std::string rigOf(const Look& look, Rig& rig) {
    // Returns an error text, empty on success. An unknown template is an error here, while an
    // unknown name for a hat or weapon is not.
    if (look.templ == "beast") return beastRig(look, rig);
    if (look.templ != "humanoid") return "template: no template " + look.templ;
    rig = humanoidRig(look);
    return {};
}

// In battle a grown sailor stands this tall, and taller figures grow more slowly than their size: a
// figure twice as tall as another fights 2^kTallGrowth times as tall (a size 1.5 sea beast reaches the
// tallest a fighter may be), so heroes stay large enough to read and bosses still stand over them.
constexpr float kSailorInBattle = 82;
// With this value a figure twice as tall fights about 1.24 times as tall.
constexpr float kTallGrowth = 0.31f;

}  // namespace

// Returns the size to draw a look at in battle, as the smallest of three heights divided by the
// rig's height. A humanoid of size 1 is 140 tall and is brought to 82, a size of about 0.59; at
// size 1.5 it gets about 93, or 0.66. A humanoid of size 0.3 is only 42 tall, below its curve, and
// keeps its size, so small figures are not enlarged. A look without a rig gets its own size back.
float battleSize(const Look& look) {
    Rig rig;
    if (!rigOf(look, rig).empty() || rig.bodyH <= 0) return look.size;
    const float natural = static_cast<float>(rig.bodyH) * look.size;
    const float tall = std::min({static_cast<float>(kTallestFighter), natural,
                                 kSailorInBattle * std::pow(natural / kBodyH, kTallGrowth)});
    return tall / static_cast<float>(rig.bodyH);
}

// Draws the same picture as the upright standing body of buildPuppet, at the look's own size. On
// an error the text is returned and the image is left as it was.
std::string drawStandingBody(const Look& look, Image& out) {
    Rig rig;
    std::string error = rigOf(look, rig);
    std::vector<AtlasPicture> parts;
    if (error.empty() && drawBody(rig, 0, 0, look.size, "body", parts, error))
        out = std::move(parts.front().image);
    return error;
}

// Makes all the frame tables and then the pictures they name. The prefix goes into both, so
// several puppets can share an atlas without their names clashing. Pictures are appended one by
// one, so after an error the output may already hold some of them and should not be used.
std::string buildPuppet(const Look& look, const std::string& prefix, Puppet& out) {
    Rig rig;
    if (std::string error = rigOf(look, rig); !error.empty()) return error;
    const float s = look.size;
    Needs needs;
    needs.bodies.insert({0, 0});  // the stand's first picture, always
    Json::Value attacks = framesOf(attack(rig), rig, prefix, s, needs);
    // Every action has to pass through framesOf before the loops below run, or its leans and
    // angles would have no pictures. The order of the actions does not matter for that, as they
    // all add to the same sets.
    out.actions = {{"stand", framesOf(stand(rig), rig, prefix, s, needs)},
                   {"walk", framesOf(walk(rig), rig, prefix, s, needs)},
                   {"attacks", attacks},
                   {"rageskill", framesOf(rage(rig), rig, prefix, s, needs)},
                   {"beattack", framesOf(flinch(rig), rig, prefix, s, needs)},
                   {"block", framesOf(block(rig), rig, prefix, s, needs)},
                   {"jump", framesOf(jump(rig), rig, prefix, s, needs)}};
    std::string error;
    for (const auto& [legs, lean] : needs.bodies) {
        if (!drawBody(rig, legs, lean, s, bodyName(prefix, legs, lean), out.parts, error)) return error;
    }
    for (int angle : needs.backs) {
        // Limb pictures are square with the shoulder in the middle, so half the side is the point
        // to turn about, for beasts as well as humanoids.
        const float side = static_cast<float>(rig.backSize);
        if (!drawTurned(rig.back, side, side, side / 2, side / 2, angle, s, limbName(prefix, false, angle),
                        out.parts, error))
            return error;
    }
    for (int angle : needs.fronts) {
        const float side = static_cast<float>(rig.frontSize);
        if (!drawTurned(rig.front, side, side, side / 2, side / 2, angle, s, limbName(prefix, true, angle),
                        out.parts, error))
            return error;
    }
    // The effects are drawn once at their own size, without s, because framesOf puts s into their
    // scale.
    if (!draw(kShadowSvg, prefix + "shadow.png", out.parts, error) ||
        !draw(trailSvg(rig.strike), prefix + "trail.png", out.parts, error) ||
        !draw(kBurstSvg, prefix + "fx.png", out.parts, error) ||
        !draw(kHitSvg, prefix + "hit.png", out.parts, error))
        return error;
    return {};
}

// Draws a round 96 by 96 portrait, with the trim colour as the ring round it. Unlike rigOf, it
// treats any template other than "beast" as a humanoid, so an unknown template still gets a
// picture.
std::string drawPortrait(const Look& look, Image& out) {
    Rig rig;
    if (look.templ == "beast") {
        std::string error = beastRig(look, rig);
        if (!error.empty()) return error;
    } else {
        rig = humanoidRig(look);
    }
    std::ostringstream t;
    t << "translate(" << n(48 - rig.portraitX * rig.portraitZoom) << ' '
      << n(48 - rig.portraitY * rig.portraitZoom) << ") scale(" << n(rig.portraitZoom) << ')';
    // The delimiter svg is needed because clip and fill references end in a bracket and a quote.
    // The trim is joined in directly and the rig's portrait has had its colours filled in already,
    // so no placeholder is replaced after this point.
    std::string svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
      <defs><clipPath id="c"><circle cx="48" cy="48" r="44"/></clipPath>
      <radialGradient id="bg" cx="0.5" cy="0.35" r="0.8"><stop offset="0" stop-color="#3f7fb0"/><stop offset="1" stop-color="#0e2a47"/></radialGradient></defs>
      <circle cx="48" cy="48" r="46" fill=")svg" +
        look.trim + R"svg("/>
      <g clip-path="url(#c)"><rect width="96" height="96" fill="url(#bg)"/>
      <g transform=")svg" +
        t.str() + R"svg(">)svg" + rig.portrait + R"svg(</g></g>
      <circle cx="48" cy="48" r="44" fill="none" stroke="#24150a" stroke-width="2"/></svg>)svg";
    std::string error;
    if (!renderSvg(svg, 96, 96, out, error)) return error;
    return {};
}

}  // namespace vorlan::content
