/*
 * Turns JSON lists of effect settings into animated sprites: one picture per effect, plus a list
 * of frames that move, scale, turn and fade that picture. buildEffects walks the source folder,
 * readEffectLook fills in the settings, and buildEffect checks them, composes an SVG, renders it
 * and computes the frames. The caller then packs the picture into an atlas and writes the frames
 * beside it under the same base name. It must run before the town step of the build, which copies
 * two of the finished effects.
 */
#include "tools/content/Effects.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/Build.h"
#include "tools/content/Image.h"

namespace fs = std::filesystem;

namespace vorlan::content {
namespace {

constexpr double kPi = 3.14159265358979;

// Prints at most four decimals and drops trailing zeros, so 74.0416 stays whole, 0.5000 becomes
// 0.5 and 100.0000 becomes 100. The fixed format matters: its decimal point stops the stripping,
// so the zeros of 100 itself survive.
std::string num(double v) {
    std::ostringstream s;
    s.precision(4);
    s << std::fixed << v;
    std::string t = s.str();
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

std::string svgOpen(int size) {
    const std::string s = std::to_string(size);
    // Width and height carry the pixel size while the view box stays 100 units wide, so the shapes
    // below use the same coordinates at whatever size the effect is drawn.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
           "\" viewBox=\"0 0 100 100\">";
}

// The main picture of each kind, drawn on a 100 x 100 box.
std::string mainShape(const EffectLook& l) {
    const std::string c = l.colour, a = l.accent;
    // The gradient runs from the accent at the centre through the main colour to full transparency
    // at the rim. Shapes refer to it as url(#g), so its definition has to come before them in the
    // same SVG.
    std::string g = "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"" + a +
                    "\"/><stop offset=\"0.45\" stop-color=\"" + c +
                    "\" stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"" + c +
                    "\" stop-opacity=\"0\"/></radialGradient></defs>";
    if (l.kind == "slash") {
        return g + "<path d=\"M8 78 Q50 -6 94 30 Q52 12 8 78 Z\" fill=\"" + c + "\" stroke=\"" + a +
               "\" stroke-width=\"3\"/><path d=\"M20 70 Q52 10 88 32\" fill=\"none\" stroke=\"" + a +
               "\" stroke-width=\"4\" stroke-linecap=\"round\"/>";
    }
    if (l.kind == "bolt") {
        return g +
               "<circle cx=\"50\" cy=\"86\" r=\"14\" fill=\"url(#g)\"/><path d=\"M58 2 L30 46 L48 48 L34 96 "
               "L72 40 L52 38 L66 2 Z\" fill=\"" +
               c + "\" stroke=\"" + a + "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    }
    if (l.kind == "splash") {
        std::string s = g + "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"url(#g)\"/>";
        for (int i = 0; i < 8; ++i) {
            // Eight drops sit 45 degrees apart on a circle of radius 34. The extra 90 degrees
            // turns each ellipse's long axis to point away from the centre: drop 0 lies at (84,
            // 50) and is rotated by 90, drop 1 at (74.0416, 74.0416) by 135.
            const double t = i * kPi / 4, x = 50 + 34 * std::cos(t), y = 50 + 34 * std::sin(t);
            s += "<ellipse cx=\"" + num(x) + "\" cy=\"" + num(y) +
                 "\" rx=\"7\" ry=\"11\" transform=\"rotate(" + num(t * 180 / kPi + 90) + " " + num(x) + " " +
                 num(y) + ")\" fill=\"" + c + "\" stroke=\"" + a + "\" stroke-width=\"2\"/>";
        }
        return s;
    }
    if (l.kind == "shield") {
        return g + "<path d=\"M50 4 L90 26 L90 74 L50 96 L10 74 L10 26 Z\" fill=\"" + c +
               "\" fill-opacity=\"0.35\" stroke=\"" + a +
               "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>"
               "<path d=\"M50 16 L80 32 L80 68 L50 84 L20 68 L20 32 Z\" fill=\"none\" stroke=\"" +
               c + "\" stroke-width=\"3\"/>";
    }
    if (l.kind == "glow" || l.kind == "orb") {
        return g + "<circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"url(#g)\"/>" +
               (l.kind == "orb" ? "<circle cx=\"50\" cy=\"50\" r=\"14\" fill=\"" + a + "\"/>"
                                : std::string());
    }
    if (l.kind == "sparkle") {
        std::string s;
        // Each row holds a centre x, a centre y and a radius. The star has four tips at that
        // radius and four inner corners a quarter of it out along both axes: the first row has a
        // tip at (30, 24) and an inner corner at (34, 36).
        const double at[][3] = {{30, 40, 16}, {66, 28, 12}, {58, 70, 18}, {24, 76, 9}, {80, 60, 8}};
        for (const auto& p : at) {
            const double x = p[0], y = p[1], r = p[2], q = r / 4;
            s += "<path d=\"M" + num(x) + " " + num(y - r) + " L" + num(x + q) + " " + num(y - q) + " L" +
                 num(x + r) + " " + num(y) + " L" + num(x + q) + " " + num(y + q) + " L" + num(x) + " " +
                 num(y + r) + " L" + num(x - q) + " " + num(y + q) + " L" + num(x - r) + " " + num(y) + " L" +
                 num(x - q) + " " + num(y - q) + " Z\" fill=\"" + c + "\" stroke=\"" + a +
                 "\" stroke-width=\"1.5\"/>";
        }
        return s;
    }
    // burst
    std::string d = "M";
    for (int i = 0; i < 24; ++i) {
        // Points are 15 degrees apart and alternate between radius 48 and 20, giving twelve
        // spikes. Point 0 is (98, 50) and point 1 about (69.3, 55.2); the last point closes the
        // path instead of starting another line.
        const double t = i * kPi / 12, r = i % 2 ? 20 : 48;
        d += num(50 + r * std::cos(t)) + " " + num(50 + r * std::sin(t)) + (i < 23 ? " L" : " Z");
    }
    return g + "<path d=\"" + d + "\" fill=\"" + c + "\" stroke=\"" + a +
           "\" stroke-width=\"2\"/>"
           "<circle cx=\"50\" cy=\"50\" r=\"18\" fill=\"url(#g)\"/>";
}

// The symbol inside a buff badge.
std::string symbol(const EffectLook& l) {
    const std::string a = l.accent;
    const std::string stroke = "fill=\"none\" stroke=\"" + a +
                               "\" stroke-width=\"9\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    const std::string fill = "fill=\"" + a + "\"";
    if (l.symbol == "up") return "<path d=\"M50 22 L50 78 M28 44 L50 22 L72 44\" " + stroke + "/>";
    if (l.symbol == "down") return "<path d=\"M50 22 L50 78 M28 56 L50 78 L72 56\" " + stroke + "/>";
    if (l.symbol == "cross") return "<path d=\"M50 24 L50 76 M24 50 L76 50\" " + stroke + "/>";
    if (l.symbol == "x") return "<path d=\"M30 30 L70 70 M70 30 L30 70\" " + stroke + "/>";
    if (l.symbol == "drop")
        return "<path d=\"M50 18 Q74 50 70 62 A20 20 0 0 1 30 62 Q26 50 50 18 Z\" " + fill + "/>";
    if (l.symbol == "flame") {
        return "<path d=\"M50 16 Q72 40 68 62 A18 18 0 0 1 32 62 Q30 46 44 34 Q46 46 54 48 Q58 32 50 16 "
               "Z\" " +
               fill + "/>";
    }
    if (l.symbol == "ring") return "<circle cx=\"50\" cy=\"50\" r=\"22\" " + stroke + "/>";
    if (l.symbol == "stun") return "<path d=\"M26 40 Q50 20 74 40 M26 60 Q50 40 74 60\" " + stroke + "/>";
    if (l.symbol == "shield") return "<path d=\"M50 20 L74 30 Q74 64 50 80 Q26 64 26 30 Z\" " + fill + "/>";
    // A symbol that matches none of the names above gets this five-pointed star without an error,
    // unlike an unknown kind, which buildEffect rejects.
    return "<path d=\"M50 18 L58 42 L82 42 L62 56 L70 80 L50 66 L30 80 L38 56 L18 42 L42 42 Z\" " + fill +
           "/>";
}

std::string iconShape(const EffectLook& l) {
    // The symbol comes last so that it is painted over the disc. The disc takes the effect's
    // colour, while both rims have fixed colours shared by all badges.
    return "<circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"" + l.colour +
           "\" stroke=\"#2b1a10\" stroke-width=\"6\"/>"
           "<circle cx=\"50\" cy=\"50\" r=\"38\" fill=\"none\" stroke=\"#f0d27a\" stroke-width=\"3\"/>" +
           symbol(l);
}

Json::Value frame(const std::string& name, double x, double y, double scale, double rotation, double alpha) {
    Json::Value f;
    f["name"] = name;
    f["position"] = num(x) + " " + num(y);
    f["scale"] = num(scale) + " " + num(scale);
    f["rotation"] = std::round(rotation * 10) / 10;
    // Clamping keeps the value within 0..255, and the cast drops the fraction: 127.5 is stored as
    // 127.
    f["alpha"] = static_cast<int>(std::clamp(alpha, 0.0, 255.0));
    return f;
}

}  // namespace

// Starts from the defaults of EffectLook and overrides a field when its key is present with the
// right type. A missing or mistyped value therefore keeps its default silently, and a value that
// is not an object yields the defaults throughout. Ranges are left to buildEffect.
EffectLook readEffectLook(const Json::Value& doc) {
    EffectLook l;
    if (!doc.isObject()) return l;
    auto text = [&](const char* key, std::string& out) {
        if (doc[key].isString()) out = doc[key].asString();
    };
    auto number = [&](const char* key, int& out) {
        if (doc[key].isInt()) out = doc[key].asInt();
    };
    text("kind", l.kind);
    text("colour", l.colour);
    text("accent", l.accent);
    text("symbol", l.symbol);
    number("size", l.size);
    number("frames", l.frames);
    number("key", l.key);
    return l;
}

// Appends one picture and replaces the frames on success, returning an empty string. Every error
// returns before either output is touched.
std::string buildEffect(const std::string& name, const EffectLook& l, std::vector<AtlasPicture>& pictures,
                        Json::Value& frames) {
    // A new kind has to be listed here and given its own branch in mainShape and in the motion
    // loop below; with the list entry alone it would be drawn as a burst.
    static const char* kinds[] = {"slash",  "burst", "bolt", "splash", "sparkle",
                                  "shield", "glow",  "orb",  "icon"};
    if (std::find(std::begin(kinds), std::end(kinds), l.kind) == std::end(kinds))
        return "unknown kind " + l.kind;
    // The lower bound also protects the division by n - 1 in the frame loop.
    if (l.frames < 2 || l.frames > 60) return "frames must lie in 2..60";
    // With 8 frames the key may be 0 to 6. Icons, orbs and glows carry no key frame, so their key
    // is not checked.
    if (l.kind != "icon" && l.kind != "orb" && l.kind != "glow" && (l.key < 0 || l.key >= l.frames - 1))
        return "the key frame must lie before the last frame";
    if (l.size < 8 || l.size > 512) return "size must lie in 8..512";
    const bool icon = l.kind == "icon";
    const std::string svg = svgOpen(l.size) + (icon ? iconShape(l) : mainShape(l)) + "</svg>";
    Image image;
    std::string error;
    if (!renderSvg(svg, l.size, l.size, image, error)) return error;
    // Each frame refers to the picture by this name, so it must be the same one the atlas is
    // packed with.
    const std::string picture = name + "_a.png";
    pictures.push_back({picture, std::move(image)});

    Json::Value layer(Json::arrayValue);
    const int n = l.frames;
    for (int i = 0; i < n; ++i) {
        // Progress runs from exactly 0 on the first frame to exactly 1 on the last.
        const double t = static_cast<double>(i) / (n - 1);
        // Opaque for the first 60 percent, then a straight fade to nothing: with 11 frames, frame
        // 8 has progress 0.8 and half the opacity, and frame 10 is invisible.
        const double fade = t < 0.6 ? 255 : 255 * (1 - (t - 0.6) / 0.4);
        Json::Value f;
        if (icon) {
            // The sine covers one whole period, so the first and last frames have the same scale
            // and the badge can repeat without a jump.
            f = frame(picture, 0, 0, 1.0 + 0.08 * std::sin(t * 2 * kPi), 0, 255);
        } else if (l.kind == "slash") {
            f = frame(picture, 0, 0, 0.7 + 0.5 * t, -50 + 100 * t, fade);
        } else if (l.kind == "bolt") {
            // Odd frames hold an alpha of 160 while even ones sink from 255 towards 76, which
            // makes the bolt flicker.
            f = frame(picture, 0, l.size * 0.35, 1.0, 0, i % 2 ? 160 : 255 * (1 - t * 0.7));
        } else if (l.kind == "sparkle") {
            f = frame(picture, 0, 20 + 60 * t, 0.8 + 0.3 * std::sin(t * kPi), 20 * t, fade);
        } else if (l.kind == "shield") {
            // Grows from half to full size in the first quarter of the animation, then holds that
            // size while it fades.
            f = frame(picture, 0, l.size * 0.4, std::min(1.0, 0.5 + t * 2), 0, fade);
        } else if (l.kind == "glow" || l.kind == "orb") {
            // A steady pulse: glows and projectiles loop.
            f = frame(picture, 0, 0, 0.85 + 0.15 * std::sin(t * 2 * kPi), 0,
                      150 + 60 * std::sin(t * 2 * kPi));
        } else {  // burst, splash
            f = frame(picture, 0, l.size * 0.2, 0.3 + 1.0 * t, l.kind == "burst" ? 30 * t : 0, fade);
        }
        if (!icon && l.kind != "orb" && l.kind != "glow" && i == l.key) f["isKeyFrame"] = 1;
        layer.append(f);
    }
    frames = Json::Value(Json::arrayValue);
    // The frames are a list of layers, each a list of frames; an effect has a single layer.
    frames.append(layer);
    return {};
}

// Each source file has a hidden stamp in the output folder, and the whole file is skipped while
// its stamp is current. Effects from all files share that folder, so their names must differ
// across files as well as within one.
void buildEffects(Build& build) {
    const fs::path root = build.source() / "effects";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    for (const auto& entry : fs::directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".json") continue;
        const fs::path stamp = build.out() / "effectFinal" / ("." + file.stem().string());
        if (!Build::stale(stamp, {file})) continue;
        Json::Value doc;
        if (!parseJsonText(slurp(file), doc) || !doc.isObject()) {
            build.fail(file, "not a JSON object");
            continue;
        }
        bool ok = true;
        for (const auto& name : doc.getMemberNames()) {
            if (name == "comment") continue;
            std::vector<AtlasPicture> pictures;
            Json::Value frames;
            std::string error = buildEffect(name, readEffectLook(doc[name]), pictures, frames);
            const fs::path base = build.out() / "effectFinal" / name;
            fs::create_directories(base.parent_path(), ec);
            if (error.empty()) error = writeAtlas(pictures, base.string());
            if (!error.empty()) {
                build.fail(file, name + ": " + error);
                ok = false;
                // One bad effect does not stop the others in its file from being built.
                continue;
            }
            build.write(base.string() + "_.json", Json::FastWriter().write(frames));
        }
        // Written last, and withheld if an effect failed, so the next run tries the whole file
        // again and reports the fault again.
        if (ok) build.write(stamp, "");
    }
}

}  // namespace vorlan::content
