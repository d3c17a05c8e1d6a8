/*
 * Draws monsters as SVG text and sets the numbers that pose them. beastRig picks a builder by the
 * look's kind; the builder draws four body pictures, a back and a front limb and a portrait, and
 * sets the joints and angles for them. The drawing functions leave colours as {{name}} marks, so
 * their text has to pass through fill before it goes into a Rig. Two kinds have no drawing here:
 * they adjust a copy of the look and go to humanoidRig.
 */
#include "tools/content/Beast.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "Classes/Common/CommonHelper.h"

namespace vorlan::content {
namespace {

// A look with nothing set. beastRig compares fields with it to see which were left alone, so a
// look that spells out a default value counts as not having set it.
const Look kDefaults;

// One decimal keeps the SVG short and is fine enough for these canvases: 12.25 or 12.5 both fit in
// four characters. The decimal sign follows the C numeric locale, and SVG needs it to be a point.
std::string n(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Takes the template by value and replaces marks in that copy. Three colours of the look give six
// of the marks, as dark and light are shades of the coat and glow a shade of the trim; the outline
// is fixed. A mark whose name is not in this map stays in the text, so a new one must be added
// here too.
std::string fill(std::string text, const Look& l) {
    const std::map<std::string, std::string> values = {
        {"hide", l.coat}, {"dark", shade(l.coat, 0.7f)}, {"light", shade(l.coat, 1.35f)}, {"trim", l.trim},
        {"limb", l.skin}, {"outline", "#24150a"},        {"glow", shade(l.trim, 1.4f)}};
    for (const auto& [key, value] : values) replace(text, "{{" + key + "}}", value);
    return text;
}

// A thick outlined stroke along a path.
std::string limb(const std::string& d, const std::string& colour, float width) {
    // The same path is drawn twice, and the order matters because SVG paints later shapes on top.
    // The first stroke is 4 wider, so a limb of width 5 lies on a stroke of 9 and shows a rim of 2
    // on each side. The colour may be a mark such as {{dark}}, since fill runs later.
    return R"(<path d=")" + d + R"(" fill="none" stroke="{{outline}}" stroke-width=")" + n(width + 4) +
           R"(" stroke-linecap="round" stroke-linejoin="round"/><path d=")" + d +
           R"(" fill="none" stroke=")" + colour + R"(" stroke-width=")" + n(width) +
           R"(" stroke-linecap="round" stroke-linejoin="round"/>)";
}

std::string eye(float x, float y, float r) {
    // The pupil sits 0.3 r to the right, the way the beasts face. With r = 5 it is 1.5 off centre
    // and 2.75 in radius, and as 1.5 + 2.75 = 4.25 it stays inside the white.
    return R"(<circle cx=")" + n(x) + R"(" cy=")" + n(y) + R"(" r=")" + n(r) +
           R"(" fill="#fffbe8" stroke="{{outline}}" stroke-width="1.5"/><circle cx=")" + n(x + r * 0.3f) +
           R"(" cy=")" + n(y) + R"(" r=")" + n(r * 0.55f) + R"(" fill="#101010"/>)";
}

// Leg swing of the four body pictures: standing, the two strides, crouched.
constexpr float kStride[4] = {0, 6, -6, 0};
// Read with kStride by each body function here, with the pose as index and no check, so a pose
// must be 0 to 3.
constexpr float kCrouch[4] = {0, 0, 0, 2};  // small, so that the limbs stay on their joints

// ---- crab: a wide shell on six legs, eyes on stalks, one great claw and one small ----------------

std::string crabBody(int pose) {
    // The legs are gathered first and put before the shell in the text, so the shell covers the
    // hips.
    std::string legs;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
            const float dir = side == 0 ? -1.0f : 1.0f;
            // The hips spread from the shell's middle at 65: 47, 38 and 29 on the left, 83, 92 and
            // 101 on the right.
            const float hipX = 65 + dir * (18 + 9 * i);
            // Neighbouring legs swing opposite ways, and so do the two legs of a mirrored pair. In
            // pose 1 the left side gets -6, 6, -6 and the right side 6, -6, 6, so three legs go
            // each way; pose 2 reverses them all.
            const float swing = kStride[pose] * ((i + side) % 2 ? 1.0f : -1.0f);
            // The foot swings half as far again as the knee. For the first left leg in pose 1 the
            // hip is at 47, the knee at 47 - 16 - 6 = 25 and the foot at 47 - 20 - 9 = 18. Hip and
            // foot heights are constants, so a crouch bends the knee and leaves the foot on the
            // ground.
            const float kneeX = hipX + dir * 16 + swing, footX = hipX + dir * 20 + swing * 1.5f;
            legs += limb(
                "M" + n(hipX) + " 62 L" + n(kneeX) + " " + n(70 + kCrouch[pose]) + " L" + n(footX) + " 94",
                "{{dark}}", 5);
        }
    }
    const float y = kCrouch[pose];
    // Only the group with shell and eyes sinks in a crouch. The raw string needs its x delimiter
    // because its text holds a bracket followed by a quote, which would end a plain one at once.
    return legs + R"(<g transform="translate(0 )" + n(y) + R"x()">
      <path d="M56 36 L52 14 M74 36 L80 14" stroke="{{outline}}" stroke-width="4"/><path d="M56 36 L52 14 M74 36 L80 14" stroke="{{dark}}" stroke-width="2.5"/>)x" +
           eye(52, 12, 5) + eye(80, 12, 5.5) +
           R"(<path d="M18 56 Q20 28 65 26 Q110 28 112 56 Q104 74 65 74 Q26 74 18 56 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M28 50 Q65 36 102 50" fill="none" stroke="{{light}}" stroke-width="3" stroke-linecap="round"/>
      <circle cx="44" cy="44" r="3" fill="{{trim}}"/><circle cx="64" cy="38" r="3.5" fill="{{trim}}"/><circle cx="86" cy="43" r="3" fill="{{trim}}"/>
      <path d="M56 64 Q66 70 76 64" fill="none" stroke="{{outline}}" stroke-width="2"/></g>)";
}

// A claw on its arm, from the joint at the centre forward and up; `big` for the great one.
std::string crabClaw(bool big) {
    // The great and the small claw are one drawing at two scales.
    const float k = big ? 1.0f : 0.7f;
    std::ostringstream s;
    // Moving the joint to the origin, scaling and moving back leaves (40, 40) where it was, the
    // centre of the 80 square on which the limb turns. At 0.7 the wrist at (54, 34) lands on
    // (49.8, 35.8). Scaling without the two moves would shift the joint off the centre.
    s << "<g transform=\"translate(40 40) scale(" << k << ") translate(-40 -40)\">"
      << limb("M40 40 L54 34", "{{dark}}", 7)
      << R"(<path d="M52 40 Q54 18 72 16 Q82 20 76 30 Q66 26 62 34 Q72 36 78 44 Q66 52 52 40 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
        <path d="M60 24 Q66 20 72 20" fill="none" stroke="{{light}}" stroke-width="2"/></g>)";
    return s.str();
}

// Body size and limb sizes have to agree with the coordinates used in crabBody and crabClaw: a 130
// by 96 canvas with the feet at 94, and squares of 80 with the joint in the middle.
Rig crab(const Look& l) {
    Rig r;
    r.bodyW = 130;
    r.bodyH = 96;
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = fill(crabBody(pose), l);
    r.back = fill(crabClaw(false), l);
    r.backSize = 80;
    r.front = fill(crabClaw(true), l);
    r.frontSize = 80;
    r.backX = 22, r.backY = 34;
    r.frontX = 42, r.frontY = 44;
    r.restBack = 10, r.restFront = 0;
    // Wind, strike and guard are given for both claws, so the small one moves along with the great
    // one: while the front goes from -50 to 40, the back goes from -30 to 30.
    r.windBack = -30, r.windFront = -50;
    r.strikeBack = 30, r.strikeFront = 40;
    r.guardBack = -40, r.guardFront = -60;
    r.aimFront = -20;
    r.reach = 40;
    // The portrait is a single picture, so the great claw is drawn into it. The shift by (62, 6)
    // takes the claw's joint from (40, 40) to (102, 46), at the right of the shell. One fill
    // serves both parts, as both are still templates here.
    r.portrait = fill(crabBody(0) + "<g transform=\"translate(62 6)\">" + crabClaw(true) + "</g>", l);
    r.portraitX = 70, r.portraitY = 44, r.portraitZoom = 0.8f;
    return r;
}

// ---- octopus: a great head over curling arms ------------------------------------------------------

std::string octopusBody(int pose) {
    // The arms come first in the text, so the head is painted over their roots.
    std::string arms;
    const float curl = kStride[pose], low = kCrouch[pose];
    for (int i = 0; i < 5; ++i) {
        // Five arms hang from x = 30 to x = 80, 12.5 apart, and curl left and right in turn. The
        // colours alternate with the same test, which keeps neighbouring arms apart to the eye.
        const float x = 30 + 12.5f * i, dir = i % 2 ? 1.0f : -1.0f;
        // A stride widens the upper bend and pulls the tip in, or the reverse. For the arm at 42.5
        // in pose 1 the bend's control point is at 42.5 + 18 = 60.5 and the tip at 42.5 + 8 =
        // 50.5; in pose 2 they are at 48.5 and 62.5.
        arms +=
            limb("M" + n(x) + " 84 Q" + n(x + dir * (12 + curl)) + " " + n(104 + low) + " " + n(x - dir * 4) +
                     " 122 Q" + n(x + dir * 10) + " 136 " + n(x + dir * (14 - curl)) + " 130",
                 i % 2 ? "{{hide}}" : "{{dark}}", 8);
    }
    return arms + R"(<g transform="translate(0 )" + n(low) + R"x()">
      <path d="M22 78 Q16 14 56 10 Q96 14 90 78 Q56 94 22 78 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M34 28 Q44 18 56 18" fill="none" stroke="{{light}}" stroke-width="4" stroke-linecap="round"/>
      <circle cx="36" cy="42" r="4" fill="{{trim}}"/><circle cx="74" cy="30" r="3" fill="{{trim}}"/><circle cx="46" cy="30" r="2.5" fill="{{trim}}"/>)x" +
           eye(48, 60, 8) + eye(72, 60, 9) +
           R"(<path d="M44 52 L54 56 M66 55 L78 50" stroke="{{outline}}" stroke-width="2.5" stroke-linecap="round"/>
      <ellipse cx="62" cy="76" rx="6" ry="4" fill="{{dark}}" stroke="{{outline}}" stroke-width="1.5"/></g>)";
}

std::string octopusArm(bool front) {
    // The path starts at (50, 50), the centre of the 100 square set in octopus, so the arm turns
    // about its root. The back arm takes the darker tone to look further away; the other limb
    // functions with a front flag tell their two pictures apart by colour as well.
    return limb("M50 50 Q58 70 48 84 Q40 96 54 98", front ? "{{hide}}" : "{{dark}}", 9) +
           R"(<circle cx="53" cy="64" r="2" fill="{{limb}}"/><circle cx="51" cy="75" r="2" fill="{{limb}}"/><circle cx="46" cy="86" r="2" fill="{{limb}}"/>)";
}

// Sets fewer motions than the crab: guard, aim, reach and the back arm's wind and strike are not
// touched and keep what a new Rig holds.
Rig octopus(const Look& l) {
    Rig r;
    r.bodyW = 110;
    r.bodyH = 140;
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = fill(octopusBody(pose), l);
    r.back = fill(octopusArm(false), l);
    r.backSize = 100;
    r.front = fill(octopusArm(true), l);
    r.frontSize = 100;
    r.backX = -26, r.backY = 70;
    r.frontX = 30, r.frontY = 70;
    r.restBack = 20, r.restFront = -20;
    // From 160 to 290 the front arm turns 130 degrees between winding up and striking.
    r.windFront = 160, r.strikeFront = 290;
    r.portrait = fill(octopusBody(0), l);
    r.portraitX = 56, r.portraitY = 52, r.portraitZoom = 0.95f;
    return r;
}

// ---- sea serpent: coils on the ground, the neck rising, the head striking -------------------------

std::string serpentBody(int pose) {
    // Sway and crouch move the inner points of the neck and its stripe, while the coils and the
    // neck's two ends are constants. The neck's middle is at (76, 68) standing, (82, 68) and (70,
    // 68) in the strides and (76, 70) crouched, so neither the coils nor the head come loose.
    const float sway = kStride[pose], low = kCrouch[pose];
    return R"(<ellipse cx="60" cy="128" rx="50" ry="11" fill="{{dark}}" stroke="{{outline}}" stroke-width="2.5"/>
      <ellipse cx="58" cy="114" rx="40" ry="11" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M26 112 Q58 124 96 112" fill="none" stroke="{{trim}}" stroke-width="4"/>)" +
           // The neck sways and sinks, but its top stays where the head turns.
           limb("M64 108 Q" + n(92 + sway) + " " + n(92 + low) + " " + n(76 + sway) + " " + n(68 + low) +
                    " Q" + n(62 + sway) + " " + n(48 + low) + " 72 30",
                "{{hide}}", 16) +
           R"(<path d="M)" + n(84 + sway) + " " + n(92 + low) + " Q" + n(66 + sway) + " " + n(62 + low) +
           R"( 72 36" fill="none" stroke="{{trim}}" stroke-width="5" stroke-linecap="round"/>
      <path d="M42 112 l4 -8 l4 8 M62 110 l4 -8 l4 8" fill="{{light}}" stroke="{{outline}}" stroke-width="1.2"/>)";
}

std::string serpentHead() {
    // The back of the jaw lies around (50, 50), the centre of the 100 square, so the head nods
    // where it meets the neck. Mouth, horns and eye follow the skull in the text because they are
    // painted on it.
    return R"(<path d="M44 54 Q40 30 60 24 Q84 20 96 34 Q92 42 78 42 L92 50 Q80 58 62 56 Q50 60 44 54 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M78 42 L92 50 L70 48 Z" fill="#5a1010"/><path d="M80 43 l2 4 l2 -3 l2 4" fill="none" stroke="#ffffff" stroke-width="1.5"/>
      <path d="M50 28 Q46 12 58 8 Q56 18 62 24 Z M60 24 Q62 10 74 8 Q68 18 70 22 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="1.5"/>
      <circle cx="72" cy="32" r="4.5" fill="{{glow}}" stroke="{{outline}}" stroke-width="1.5"/><ellipse cx="73" cy="32" rx="1.2" ry="3.5" fill="#101010"/>)";
}

std::string serpentTail() {
    // The tail starts at (40, 40), the centre of its 80 square, and runs to the left, away from
    // the side the head faces.
    return limb("M40 40 Q26 30 16 34", "{{hide}}", 9) +
           R"(<path d="M18 34 L2 20 L6 36 L0 48 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="2"/>)";
}

// Uses the two limb places for other parts: the tail is the back limb and the head the front one,
// so the motions that swing an arm make the serpent strike with its head.
Rig serpent(const Look& l) {
    Rig r;
    r.bodyW = 120;
    r.bodyH = 140;
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = fill(serpentBody(pose), l);
    r.back = fill(serpentTail(), l);
    r.backSize = 80;
    r.front = fill(serpentHead(), l);
    r.frontSize = 100;
    r.backX = -46, r.backY = 12;
    // These fit the neck's top at (72, 30) when counted from the middle of the body's bottom edge:
    // 72 - 60 = 12 across and 140 - 30 = 110 up. If the neck's end moves in serpentBody, change
    // this joint and the portrait's shift below with it.
    r.frontX = 14, r.frontY = 108;
    r.restBack = 0, r.restFront = 0;
    r.windBack = -20, r.windFront = -30;
    r.strikeBack = 25, r.strikeFront = 40;
    r.guardBack = -10, r.guardFront = -35;
    r.aimFront = 10;
    r.reach = 60;
    // The shift takes the head's centre (50, 50) to (74, 32), right at the neck's top at (72, 30).
    r.portrait = fill(serpentBody(0) + "<g transform=\"translate(24 -18)\">" + serpentHead() + "</g>", l);
    r.portraitX = 66, r.portraitY = 52, r.portraitZoom = 0.9f;
    return r;
}

// ---- coral golem: a hulk of rock grown over with coral, fists like boulders ----------------------

std::string golemBody(int pose) {
    // The legs move as mirror images, with the feet going half as far again as the knees: from 38
    // and 72 standing to 29 and 81 in pose 1 and 47 and 63 in pose 2. In a crouch the trunk sinks
    // by 2 and the knees by 1, while the feet stay at 132.
    const float a = kStride[pose], low = kCrouch[pose];
    return limb("M42 100 L" + n(40 - a) + " " + n(120 + low * 0.5f) + " L" + n(38 - a * 1.5f) + " 132",
                "{{dark}}", 16) +
           limb("M68 100 L" + n(70 + a) + " " + n(120 + low * 0.5f) + " L" + n(72 + a * 1.5f) + " 132",
                "{{hide}}", 16) +
           R"(<g transform="translate(0 )" + n(low) + R"x()">
      <path d="M30 28 Q24 4 36 6 Q38 18 40 24 Z M80 26 Q88 0 76 2 Q74 14 70 22 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="2"/>
      <path d="M18 50 Q16 26 55 24 Q96 26 94 52 L88 102 Q55 112 24 102 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M28 60 Q36 54 44 60 M60 80 Q70 74 80 80 M34 88 l8 -4" fill="none" stroke="{{dark}}" stroke-width="3" stroke-linecap="round"/>
      <path d="M62 40 Q64 30 70 28 M66 36 Q72 34 74 30" fill="none" stroke="{{trim}}" stroke-width="3" stroke-linecap="round"/>
      <path d="M42 18 Q42 4 56 4 Q70 4 70 18 L68 30 L44 30 Z" fill="{{dark}}" stroke="{{outline}}" stroke-width="2.5"/>
      <rect x="52" y="14" width="6" height="4" fill="{{glow}}"/><rect x="62" y="14" width="5" height="4" fill="{{glow}}"/>
      <circle cx="40" cy="72" r="4" fill="{{trim}}"/><circle cx="76" cy="58" r="3" fill="{{trim}}"/></g>)x";
}

std::string golemArm(bool front) {
    // The fist is painted after the arm and hides its lower end. Arm and fist must take the same
    // tone, so both test front.
    return limb("M64 64 L64 92", front ? "{{hide}}" : "{{dark}}", 18) +
           R"(<path d="M50 92 Q50 80 64 80 Q80 80 80 94 Q80 110 64 110 Q50 108 50 92 Z" fill=")" +
           std::string(front ? "{{hide}}" : "{{dark}}") +
           R"(" stroke="{{outline}}" stroke-width="2.5"/><path d="M58 82 Q56 72 62 68 M70 84 Q74 74 80 74" fill="none" stroke="{{trim}}" stroke-width="3" stroke-linecap="round"/>)";
}

// The arms are squares of 128, which puts the joint at (64, 64), where golemArm starts its path.
// Both shoulders hang at the same height, 94, nearly level with each other about the middle.
Rig golem(const Look& l) {
    Rig r;
    r.bodyW = 110;
    r.bodyH = 140;
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = fill(golemBody(pose), l);
    r.back = fill(golemArm(false), l);
    r.backSize = 128;
    r.front = fill(golemArm(true), l);
    r.frontSize = 128;
    r.backX = -30, r.backY = 94;
    r.frontX = 32, r.frontY = 94;
    r.restBack = 6, r.restFront = -8;
    // Only the front fist has a wind and a strike here, 130 degrees apart; the back one keeps what
    // a new Rig holds.
    r.windFront = 170, r.strikeFront = 300;
    r.reach = 52;
    r.portrait = fill(golemBody(0), l);
    r.portraitX = 56, r.portraitY = 52, r.portraitZoom = 0.95f;
    return r;
}

// ---- jellyfish: a glowing bell trailing stinging threads; it strikes with a spark ----------------

std::string jellyBody(int pose) {
    // The threads stay fixed at the top, at y = 116 and at the tip; just the control points
    // between them move.
    const float w = kStride[pose], low = kCrouch[pose];
    std::string threads;
    for (int i = 0; i < 5; ++i) {
        const float x = 26 + 12 * i;
        // The upper bend moves with w and the lower one against it, which makes a wave. The first
        // thread, at x = 26, has its control points at 20 and 26 standing, and at 26 and 20 in
        // pose 1. The 6 added or taken by turns keeps the threads from running parallel.
        threads +=
            R"(<path d="M)" + n(x) + " 74 Q" + n(x + w + (i % 2 ? 6 : -6)) + " 100 " + n(x) + " 116 Q" +
            n(x - w) + " 128 " + n(x + 3) +
            R"( 138" fill="none" stroke="{{trim}}" stroke-width="3" stroke-opacity="0.8" stroke-linecap="round"/>)";
    }
    return threads + R"(<g transform="translate(0 )" + n(low) + R"x()">
      <path d="M12 72 Q10 18 50 16 Q90 18 88 72 Q78 64 70 74 Q60 64 50 74 Q40 64 30 74 Q22 64 12 72 Z" fill="{{hide}}" fill-opacity="0.85" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M26 40 Q34 26 50 24" fill="none" stroke="{{light}}" stroke-width="4" stroke-linecap="round"/>
      <circle cx="50" cy="50" r="10" fill="{{glow}}" fill-opacity="0.8"/>)x" +
           eye(40, 46, 5) + eye(60, 46, 5) + R"(</g>)";
}

std::string jellyArm(bool front) {
    // Written out in place of a call to limb, with the same path twice and a thinner rim: 7 under
    // 4 leaves 1.5 on each side. The std::string around the choice of colour is needed, since two
    // character pointers cannot be added.
    return R"(<path d="M50 50 Q60 66 48 80 Q38 92 52 98" fill="none" stroke="{{outline}}" stroke-width="7" stroke-linecap="round"/>
      <path d="M50 50 Q60 66 48 80 Q38 92 52 98" fill="none" stroke=")" +
           std::string(front ? "{{glow}}" : "{{trim}}") + R"(" stroke-width="4" stroke-linecap="round"/>)";
}

Rig jelly(const Look& l) {
    Rig r;
    r.bodyW = 100;
    r.bodyH = 140;
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = fill(jellyBody(pose), l);
    r.back = fill(jellyArm(false), l);
    r.backSize = 100;
    r.front = fill(jellyArm(true), l);
    r.frontSize = 100;
    r.backX = -24, r.backY = 70;
    r.frontX = 24, r.frontY = 70;
    r.restBack = 10, r.restFront = -10;
    r.aimFront = -100;
    // No other builder in this file sets strike. As the blow is cast, the rig gives an aim but no
    // wind, strike or reach of its own.
    r.strike = Strike::Cast;
    r.portrait = fill(jellyBody(0), l);
    r.portraitX = 50, r.portraitY = 50, r.portraitZoom = 1.0f;
    return r;
}

// How a beast of two limbs in squares of 100 is put together: its body's size, where its limbs hang and
// how they turn, how far its blow reaches and where its portrait looks.
struct Beat {
    // Filled by position in bird, fish and ghost, so the order of the fields is part of the
    // contract: a field put in the middle shifts the numbers after it without an error, and one
    // left off at the end becomes 0.
    int width, height;
    float backX, backY, frontX, frontY;
    float restBack, restFront, windBack, windFront, strikeBack, strikeFront, guardBack, guardFront;
    float aim, reach;
    float portraitX, portraitY, portraitZoom;
};

// Builds a Rig from two drawing functions and a Beat. body is called for poses 0 to 3 and once
// more for the portrait, which shows no separate limbs. The parameter limb hides the stroke
// function of that name in here.
Rig beating(const Look& l, std::string (*body)(int), std::string (*limb)(bool), const Beat& b) {
    Rig r;
    r.bodyW = b.width;
    r.bodyH = b.height;
    for (int pose = 0; pose < 4; ++pose) r.body[pose] = fill(body(pose), l);
    r.back = fill(limb(false), l);
    r.front = fill(limb(true), l);
    // Fixed for both limbs, so a drawing passed as limb must have its joint at (50, 50), as
    // birdWing, fishFin and ghostArm do.
    r.backSize = r.frontSize = 100;
    r.backX = b.backX, r.backY = b.backY, r.frontX = b.frontX, r.frontY = b.frontY;
    r.restBack = b.restBack, r.restFront = b.restFront;
    r.windBack = b.windBack, r.windFront = b.windFront;
    r.strikeBack = b.strikeBack, r.strikeFront = b.strikeFront;
    r.guardBack = b.guardBack, r.guardFront = b.guardFront;
    r.aimFront = b.aim;
    r.reach = b.reach;
    r.portrait = fill(body(0), l);
    r.portraitX = b.portraitX, r.portraitY = b.portraitY, r.portraitZoom = b.portraitZoom;
    return r;
}

// ---- sea bird: a plump gull on thin legs, a hooked beak; it strikes with a beat of its wings -------

std::string birdBody(int pose) {
    // The feet move apart and together at y = 118: to 42 and 70 in pose 1, and to 54 and 58 in
    // pose 2. The toes are a separate path with the same a in it, so they stay joined to the legs.
    // The legs stand outside the group that sinks, like the crab's.
    const float a = kStride[pose], low = kCrouch[pose];
    return limb("M50 86 L" + n(48 - a) + " 118", "{{limb}}", 3) +
           limb("M62 86 L" + n(64 + a) + " 118", "{{limb}}", 3) + R"(<path d=")" + "M" + n(40 - a) +
           R"( 118 l8 0 M)" + n(58 + a) +
           R"( 118 l10 0" stroke="{{limb}}" stroke-width="3" stroke-linecap="round"/>
      <g transform="translate(0 )" +
           n(low) + R"x()">
      <path d="M26 64 L4 54 L8 66 L2 76 L28 74 Z" fill="{{dark}}" stroke="{{outline}}" stroke-width="2"/>
      <path d="M20 68 Q24 40 60 42 Q92 44 92 68 Q88 92 56 92 Q28 92 20 68 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M34 78 Q56 90 84 74" fill="none" stroke="{{light}}" stroke-width="4" stroke-linecap="round"/>
      <path d="M66 52 Q66 22 84 22 Q100 24 98 42 Q96 54 82 58 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M96 34 L116 40 L96 46 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="2" stroke-linejoin="round"/>
      <path d="M110 40 Q116 42 112 46" fill="none" stroke="{{outline}}" stroke-width="1.5"/>)x" +
           eye(86, 34, 4.5) +
           R"(<path d="M80 28 L92 30" stroke="{{outline}}" stroke-width="2.5" stroke-linecap="round"/></g>)";
}

// A wing from the shoulder at the centre, folded back along the body.
std::string birdWing(bool front) {
    // The near wing is lighter than the body and the far one darker, so both stand out against it.
    const std::string tone = front ? "{{light}}" : "{{dark}}";
    return R"(<path d="M50 50 Q30 38 6 52 Q18 56 12 62 Q26 62 22 68 Q38 66 50 58 Z" fill=")" + tone +
           R"(" stroke="{{outline}}" stroke-width="2.5" stroke-linejoin="round"/>
      <path d="M40 52 Q28 50 16 56 M42 57 Q32 58 24 62" fill="none" stroke="{{outline}}" stroke-width="1.2"/>
      <path d="M10 54 L4 58 L12 60 Z" fill="{{trim}}"/>)";
}

Rig bird(const Look& l) {
    // Read in Beat's order: the joints are (2, 66) and (6, 60), the front wing rests at 0, winds
    // to 70 and strikes at -30, a beat of 100 degrees. The back wing goes from 50 to -20 with it.
    return beating(l, birdBody, birdWing,
                   {120, 120, 2, 66, 6, 60, 6, 0, 50, 70, -20, -30, 30, 40, 20, 44, 74, 48, 1.05f});
}

// ---- spiny fish: a round reef fish bristling with spines, hovering over a swirl of water ---------

std::string fishBody(int pose) {
    // The fish has no legs, so the stride becomes a rise and fall: the four poses shift it by 0,
    // 3, -3 and 2. The water and bubbles lie outside the moving group and have fixed colours, so
    // they neither bob nor follow the look.
    const float bob = kStride[pose] * 0.5f + kCrouch[pose];
    return R"(<ellipse cx="60" cy="112" rx="30" ry="6" fill="#bfe8f0" fill-opacity="0.55" stroke="#e8fbff" stroke-width="1.5"/>
      <circle cx="40" cy="98" r="3" fill="none" stroke="#e8fbff" stroke-width="1.5"/><circle cx="78" cy="92" r="4" fill="none" stroke="#e8fbff" stroke-width="1.5"/>
      <g transform="translate(0 )" +
           n(bob) + R"x()">
      <path d="M30 60 L6 40 L12 60 L4 82 Z" fill="{{dark}}" stroke="{{outline}}" stroke-width="2.5" stroke-linejoin="round"/>
      <path d="M36 36 l4 -18 l6 16 l6 -20 l6 18 l8 -18 l4 20 l8 -14 l2 18 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="2" stroke-linejoin="round"/>
      <path d="M50 80 l-4 14 l10 -10 l6 14 l4 -14 Z" fill="{{trim}}" stroke="{{outline}}" stroke-width="2" stroke-linejoin="round"/>
      <path d="M24 60 Q28 28 66 28 Q104 30 106 58 Q102 86 64 88 Q28 88 24 60 Z" fill="{{hide}}" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M48 34 Q44 58 50 84 M66 30 Q60 58 66 86" fill="none" stroke="{{dark}}" stroke-width="5" stroke-opacity="0.6"/>
      <path d="M38 70 Q64 84 96 66" fill="none" stroke="{{light}}" stroke-width="4" stroke-linecap="round"/>)x" +
           eye(88, 50, 7) +
           R"(<path d="M98 66 Q106 64 104 70 Q100 74 96 70" fill="{{dark}}" stroke="{{outline}}" stroke-width="2"/></g>)";
}

std::string fishFin(bool front) {
    // The fin runs back and down from its joint at (50, 50).
    return R"(<path d="M50 50 L28 58 L34 62 L24 70 L36 70 L34 80 L50 60 Z" fill=")" +
           std::string(front ? "{{trim}}" : "{{dark}}") +
           R"(" stroke="{{outline}}" stroke-width="2" stroke-linejoin="round"/>)";
}

Rig fish(const Look& l) {
    // Both fins rest at 0. The front one winds to 50 and strikes at -40, the back one goes from 30
    // to -30, and the aim is 10 with a reach of 46.
    return beating(l, fishBody, fishFin,
                   {120, 120, 2, 64, 10, 56, 0, 0, 30, 50, -30, -40, 20, 30, 10, 46, 62, 58, 0.95f});
}

// ---- ghost: a drifting shroud with glowing eyes, its sleeves ending in pale claws ------------------

std::string ghostBody(int pose) {
    // w sways the wisps below the hem; the shroud itself only sinks, by low.
    const float w = kStride[pose], low = kCrouch[pose];
    std::string wisps;
    for (int i = 0; i < 3; ++i) {
        const float x = 34 + 16 * i;
        // The tip moves against the bend and half as far. For the wisp at 34 in pose 1 the bend's
        // control point is at 34 + 6 - 6 = 34 and the tip at 34 - 3 = 31.
        wisps +=
            R"(<path d="M)" + n(x) + " 118 Q" + n(x + w + (i % 2 ? 6 : -6)) + " 128 " + n(x - w * 0.5f) +
            R"( 138" fill="none" stroke="{{light}}" stroke-width="4" stroke-opacity="0.6" stroke-linecap="round"/>)";
    }
    return wisps + R"(<g transform="translate(0 )" + n(low) + R"x()">
      <path d="M22 52 Q22 8 50 8 Q78 8 78 52 L86 116 Q78 110 70 120 Q62 110 54 120 Q46 110 38 120 Q30 110 22 120 Q14 112 14 116 Z" fill="{{hide}}" fill-opacity="0.9" stroke="{{outline}}" stroke-width="2.5"/>
      <path d="M30 40 Q32 18 50 16" fill="none" stroke="{{light}}" stroke-width="4" stroke-linecap="round"/>
      <path d="M30 60 Q50 70 72 60 M26 88 Q50 98 80 86" fill="none" stroke="{{dark}}" stroke-width="3" stroke-opacity="0.7"/>
      <ellipse cx="41" cy="38" rx="6" ry="8" fill="#101018"/><ellipse cx="61" cy="38" rx="6" ry="8" fill="#101018"/>
      <circle cx="42" cy="39" r="3" fill="{{glow}}"/><circle cx="62" cy="39" r="3" fill="{{glow}}"/>
      <path d="M44 52 Q52 60 60 52 Q52 56 44 52 Z" fill="#101018"/></g>)x";
}

std::string ghostArm(bool front) {
    // The claws are drawn after the sleeve and start at its end, y = 86, so they lie on top of the
    // cuff.
    return limb("M50 50 Q56 70 52 86", front ? "{{hide}}" : "{{dark}}", 12) +
           R"(<path d="M46 86 l-4 12 M52 88 l0 13 M58 86 l4 12" stroke="{{limb}}" stroke-width="3" stroke-linecap="round"/>)";
}

Rig ghost(const Look& l) {
    // The arms hang evenly at -22 and 22 and rest at 14 and -14. The front one winds to 160,
    // strikes at 290 and guards at 225, halfway between the two.
    return beating(l, ghostBody, ghostArm,
                   {100, 140, -22, 96, 22, 96, 14, -14, -30, 160, 40, 290, 60, 225, -90, 48, 50, 46, 1.15f});
}

}  // namespace

// Compares the kind letter for letter, so "Crab" is unknown. out is assigned as a whole on success
// and left as it was when an error is answered.
std::string beastRig(const Look& look, Rig& out) {
    const std::string& k = look.kind;
    if (k == "crab") {
        out = crab(look);
    } else if (k == "octopus") {
        out = octopus(look);
    } else if (k == "serpent") {
        out = serpent(look);
    } else if (k == "golem") {
        out = golem(look);
    } else if (k == "jelly") {
        out = jelly(look);
    } else if (k == "bird") {
        out = bird(look);
    } else if (k == "fish") {
        out = fish(look);
    } else if (k == "ghost") {
        out = ghost(look);
    } else if (k == "shark") {
        // A shark-man: the humanoid frame with a shark's head and hide (`coat`), its belly in `trim`.
        Look l = look;
        // The changes go into the copy l, while the tests below read look, which still holds what
        // was asked for.
        l.face = "shark";
        l.skin = look.coat;
        // Style fields change only where the look left them at the default, so a shark given a
        // coat or a hat keeps it; face and skin are set in any case.
        if (look.coatStyle == kDefaults.coatStyle) l.coatStyle = "bare";
        if (look.legs == kDefaults.legs) l.legs = "bare";
        if (look.hairStyle == kDefaults.hairStyle) l.hairStyle = "bald";
        if (look.hat == kDefaults.hat) l.hat = "none";                      // its fin shows
        // Must test look and not l, whose coatStyle may just have become "bare". A shark with a
        // coat of its own keeps its trim.
        if (look.coatStyle == kDefaults.coatStyle) l.trim = look.trousers;  // the harness strap
        out = humanoidRig(l);
    } else if (k == "skeleton") {
        // A skeleton sailor: bone (`skin`, bone-white by default) under the rags of a coat.
        Look l = look;
        l.face = "skull";
        // Bone white stands in for the default skin only; a look with another skin colour gets
        // bones of that colour.
        if (look.skin == kDefaults.skin) l.skin = "#ece4cc";
        if (look.coatStyle == kDefaults.coatStyle) l.coatStyle = "ribs";
        if (look.legs == kDefaults.legs) l.legs = "bare";
        // Cleared even when the look asks for them, unlike the fields above.
        l.beard = false;
        l.moustache = false;
        out = humanoidRig(l);
    } else {
        return "kind: no beast of kind \"" + k + "\"";
    }
    return {};
}

}  // namespace vorlan::content
