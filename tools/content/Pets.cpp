/*
 * Builds the stand and run animations of pets, of mounts and of the leaders riding them. Pets and
 * mounts are read from JSON into a Figure, whose parts are rendered and packed into an atlas while
 * framesOf computes their movement. Riders are not drawn here: seatRiders takes the leaders'
 * finished town figures from the output folder and seated rewrites their frames, so those figures
 * have to be built first. Problems are recorded on the Build, mostly without stopping the
 * remaining work. One stamp file stands for the whole result and is written only when a run adds
 * no errors.
 */
#include "tools/content/Pets.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/Atlas.h"
#include "tools/content/Build.h"
#include "tools/content/Image.h"

namespace fs = std::filesystem;

namespace vorlan::content {
namespace {

constexpr double kPi = 3.14159265358979;
// The rider's hip above his feet, as a share of his body picture's centre height (hip 42 of 140).
constexpr float kHipShare = 0.6f;
// The shadow under a pet or a mount.
constexpr const char* kShadowSvg =
    "<ellipse cx='0' cy='0' rx='50' ry='50' fill='#0e2a47' fill-opacity='0.35'/>";

// Rounds to two decimals and drops trailing zeros, so 3.14159 is written as "3.14" and 5.0 as "5".
std::string num(double v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

float numberAt(const Json::Value& list, Json::ArrayIndex i, float fallback = 0) {
    // A missing, short or wrongly typed list gives the fallback instead of an error, so optional
    // fields can be read without checks beforehand.
    return list.isArray() && list.size() > i && list[i].isNumeric() ? list[i].asFloat() : fallback;
}

float memberOf(const Json::Value& doc, const char* key, float fallback = 0) {
    // The object test comes first because looking up a key in a JSON number or string is an error
    // in jsoncpp.
    return doc.isObject() && doc[key].isNumeric() ? doc[key].asFloat() : fallback;
}

// How one part moves in one action: a sine over the action's frames.
struct Motion {
    // bob (vertical), sway (horizontal) and swing (rotation) are the amplitudes of the sine. phase
    // shifts it by a share of the cycle, so 0.5 moves a part opposite to one with 0. lift is a
    // constant rise through the whole action.
    float bob = 0, swing = 0, sway = 0, phase = 0, lift = 0;
};

Motion readMotion(const Json::Value& doc) {
    // The values are matched by position, so their order must follow the field order of Motion.
    return {memberOf(doc, "bob"), memberOf(doc, "swing"), memberOf(doc, "sway"), memberOf(doc, "phase"),
            memberOf(doc, "lift")};
}

// The svg is a fragment without its own svg element, drawn with its origin at the middle of the w
// by h picture. x and y place the part within the figure.
struct Part {
    std::string name;
    float w = 0, h = 0, x = 0, y = 0;
    std::string svg;
    Motion stand, run;
};

// standBob and runBob move all parts together, on top of each part's own Motion. A shadowW of 0
// means no shadow. The order of parts is the order of their layers.
struct Figure {
    int standFrames = 40, runFrames = 16;
    float standBob = 1, runBob = 3;
    float shadowW = 0, shadowH = 0;
    std::vector<Part> parts;
};

// A figure source; false with the reason when it is not one.
bool readFigure(const Json::Value& doc, Figure& out, std::string& error) {
    if (!doc.isObject() || !doc["parts"].isArray() || doc["parts"].empty()) {
        error = "a figure is an object with a list of parts";
        return false;
    }
    out.standFrames = static_cast<int>(memberOf(doc["frames"], "stand", 40));
    out.runFrames = static_cast<int>(memberOf(doc["frames"], "run", 16));
    // An absent or non-numeric count has already become the default here, so this refuses just
    // numbers below 2.
    if (out.standFrames < 2 || out.runFrames < 2) {
        error = "frames: an action needs at least 2 frames";
        return false;
    }
    out.standBob = memberOf(doc["bob"], "stand", 1);
    out.runBob = memberOf(doc["bob"], "run", 3);
    out.shadowW = numberAt(doc["shadow"], 0);
    out.shadowH = numberAt(doc["shadow"], 1);
    for (const auto& p : doc["parts"]) {
        Part part;
        part.name = p["name"].isString() ? p["name"].asString() : "";
        part.w = numberAt(p["size"], 0);
        part.h = numberAt(p["size"], 1);
        part.x = numberAt(p["at"], 0);
        part.y = numberAt(p["at"], 1);
        part.svg = p["svg"].isString() ? p["svg"].asString() : "";
        part.stand = readMotion(p["stand"]);
        part.run = readMotion(p["run"]);
        // The name is required because it becomes the part's picture name in the atlas. A failure
        // leaves the parts read so far in out, so a caller should drop the figure.
        if (part.name.empty() || part.w <= 0 || part.h <= 0 || part.svg.empty()) {
            error = "part " + part.name + ": a part needs a name, a size and its svg";
            return false;
        }
        out.parts.push_back(part);
    }
    return true;
}

bool drawPart(const std::string& frameName, float w, float h, const std::string& content,
              std::vector<AtlasPicture>& out, std::string& error) {
    // The picture has whole pixels while the viewBox keeps the exact size, starting at minus half
    // of it. A part of 60 by 40 gets the viewBox "-30 -20 60 40", which puts 0,0 at its centre.
    const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(pw) +
                            "' height='" + std::to_string(ph) + "' viewBox='" + num(-w / 2) + " " +
                            num(-h / 2) + " " + num(w) + " " + num(h) + "'>" + content + "</svg>";
    Image image;
    if (!renderSvg(svg, pw, ph, image, error)) return false;
    out.push_back({frameName, std::move(image)});
    return true;
}

// Position and scale are stored as "x y" strings, the form that seated reads back through
// pointset. Rotation is a plain number with one decimal.
Json::Value frameOf(const std::string& name, float x, float y, float sx, float sy, float rotation) {
    Json::Value f;
    f["name"] = name;
    f["position"] = num(x) + " " + num(y);
    f["scale"] = num(sx) + " " + num(sy);
    f["rotation"] = std::round(rotation * 10) / 10;
    return f;
}

// The frames of one action: layer 0 the shadow (no key frame), then one layer per part.
Json::Value framesOf(const Figure& f, const std::string& prefix, bool run) {
    const int count = run ? f.runFrames : f.standFrames;
    const float bob = run ? f.runBob : f.standBob;
    Json::Value layers(Json::arrayValue);
    Json::Value shadow(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        if (f.shadowW > 0) {
            // The shadow picture is drawn at 100 by 100, so a shadowW of 80 becomes a scale of
            // 0.8. It takes no part in the bobbing and stays in place while the body moves.
            Json::Value s = frameOf(prefix + "shadow.png", 0, 2, f.shadowW / 100, f.shadowH / 100, 0);
            s["isKeyFrame"] = 0;
            shadow.append(s);
        } else {
            // A figure without a shadow still gets layer 0, filled with frames that carry no
            // picture, so its parts begin at layer 1 either way.
            Json::Value s;
            s["isKeyFrame"] = 0;
            shadow.append(s);
        }
    }
    layers.append(shadow);
    for (const Part& part : f.parts) {
        const Motion& m = run ? part.run : part.stand;
        Json::Value layer(Json::arrayValue);
        for (int i = 0; i < count; ++i) {
            // The cycle covers count frames, and the frame after the last would equal frame 0, so
            // the loop closes without a repeated picture. With 16 frames, frame 4 is a quarter
            // turn: the sine is 1 and a bob of 3 raises the part by 3.
            const double t = 2 * kPi * i / count;
            const double own = t + 2 * kPi * m.phase;
            // The figure's bob uses the common t, while the part's own bob uses its shifted time.
            // Legs can thus move against each other while the body rises as one.
            const float y = part.y + m.lift + static_cast<float>(bob * std::sin(t) + m.bob * std::sin(own));
            const float x = part.x + static_cast<float>(m.sway * std::sin(own));
            layer.append(frameOf(prefix + part.name + ".png", x, y, 1, 1,
                                 static_cast<float>(m.swing * std::sin(own))));
        }
        layers.append(layer);
    }
    return layers;
}

// Draws a figure's parts and writes <base>_stand (and _run) atlases and frame files; the frame files end
// in `framesSuffix` (".json" for pets, "_.json" for mount parts).
bool writeFigure(Build& build, const Figure& f, const std::string& prefix, const fs::path& base,
                 const std::string& framesSuffix, std::string& error) {
    std::vector<AtlasPicture> pictures;
    // One round shadow is drawn for all sizes; framesOf stretches it to the ellipse a figure asks
    // for.
    if (f.shadowW > 0 && !drawPart(prefix + "shadow.png", 100, 100, kShadowSvg, pictures, error))
        return false;
    for (const Part& part : f.parts) {
        if (!drawPart(prefix + part.name + ".png", part.w, part.h, part.svg, pictures, error)) {
            error = part.name + ": " + error;
            return false;
        }
    }
    const std::string stand = base.string() + "_stand", run = base.string() + "_run";
    error = writeAtlas(pictures, stand);
    if (!error.empty()) return false;
    // Both actions use the same pictures, so the run atlas is a copy of the stand atlas and refers
    // to the same picture file. It can be copied only after writeAtlas has succeeded.
    build.write(run + ".atlas", slurp(stand + ".atlas"));
    build.write(stand + framesSuffix, Json::FastWriter().write(framesOf(f, prefix, false)));
    build.write(run + framesSuffix, Json::FastWriter().write(framesOf(f, prefix, true)));
    return true;
}

bool readJsonFile(const fs::path& file, Json::Value& doc) {
    // Valid JSON that is not an object, such as a list, also counts as unreadable, so callers can
    // go straight to its members.
    return fs::exists(file) && parseJsonText(slurp(file), doc) && doc.isObject();
}

// The pets: every figure of pets.json, and a check that each pet of the pet table has one.
void buildPets(Build& build, const Json::Value& figures, const fs::path& file) {
    for (const auto& name : figures.getMemberNames()) {
        if (name == "comment") continue;
        Figure figure;
        std::string error;
        // writeFigure runs only if the figure was read. Either failure leaves its reason in error,
        // and the loop goes on, so one run reports all broken pets.
        if (!readFigure(figures[name], figure, error) ||
            !writeFigure(build, figure, name + "_", build.out() / "animation" / "pet" / name, ".json", error))
            build.fail(file, name + ": " + error);
    }
    Json::Value table;
    const fs::path petTable = build.source() / "tables" / "Data_Pet.json";
    // Without a readable pet table the check is skipped silently; the figures are already written
    // by then.
    if (!readJsonFile(petTable, table)) return;
    for (const auto& id : table.getMemberNames()) {
        const Json::Value& action = table[id]["action_tempID"];
        if (!action.isInt()) continue;
        // An action_tempID of 7 requires a figure named "pet_7". Rows without an integer there are
        // not checked.
        const std::string figure = "pet_" + std::to_string(action.asInt());
        if (!figures.isMember(figure))
            build.fail(petTable, id + ".action_tempID: no figure " + figure + " in pets.json");
    }
}

// A leader seated at a saddle: his standing frames raised so his hips rest there, his legs bent (the
// crouched body), and no shadow of his own. The run adds the mount's gait so that he moves with it.
Json::Value seated(const Json::Value& standFrames, const Json::Value& atlas, float saddle, float x,
                   int frames, float bob) {
    Json::Value layers(Json::arrayValue);
    // Layer 2 is taken as the body, so a figure with fewer than three layers cannot be seated and
    // gives an empty list.
    if (!standFrames.isArray() || standFrames.size() < 3) return layers;
    const Json::Value& body0 = standFrames[2][0];
    const float bodyY = body0.isObject() && body0["position"].isString()
                            ? pointset(body0["position"].asString().c_str()).y
                            : 70;
    // One lift serves all layers and keeps the figure together. With the body at 70 the hip is at
    // 70 * 0.6 = 42, so a saddle at 90 raises everything by 48.
    const float lift = saddle - bodyY * kHipShare;
    // A frames value of 0 keeps the length of the standing action. Otherwise the standing frames
    // are cut or repeated to fit: 16 frames out of 40 use the first 16, and 60 begin again at
    // frame 40.
    const int count = frames > 0 ? frames : static_cast<int>(standFrames[0].size());
    for (Json::ArrayIndex l = 0; l < standFrames.size(); ++l) {
        const Json::Value& source = standFrames[l];
        Json::Value layer(Json::arrayValue);
        // An empty source layer stays in the result as an empty layer, so the layers after it keep
        // their numbers.
        for (int i = 0; i < count && source.isArray() && !source.empty(); ++i) {
            Json::Value f = source[static_cast<Json::ArrayIndex>(i) % source.size()];
            // The leader's shadow is replaced by frames without a picture, since the mount brings
            // its own. The layer itself remains to hold place 0.
            if (l == 0) {
                Json::Value empty;
                empty["isKeyFrame"] = 0;
                layer.append(empty);
                continue;
            }
            if (f.isObject() && f["name"].isString()) {
                std::string name = f["name"].asString();
                const auto at = name.find("_body0");
                if (at != std::string::npos) {
                    std::string crouched = name;
                    crouched.replace(at, 6, "_body3");
                    // The crouched name is used only if the atlas holds it. Otherwise the standing
                    // body stays, as the new name would refer to no picture.
                    if (atlas["frames"].isMember(crouched)) name = crouched;
                }
                f["name"] = name;
                const Vec2 p = pointset(f["position"].asString().c_str());
                // This is the same sine that framesOf uses for the figure's bob, so rider and
                // mount rise together when their bob and frame count agree.
                const double t = 2 * kPi * i / count;
                f["position"] = num(p.x + x) + " " + num(p.y + lift + static_cast<float>(bob * std::sin(t)));
            }
            layer.append(f);
        }
        layers.append(layer);
    }
    return layers;
}

// Each mount's body and head figure.
void drawMountFigures(Build& build, const Json::Value& figures, const fs::path& file,
                      const fs::path& mounts) {
    for (const auto& name : figures.getMemberNames()) {
        // "riders" holds the saddle places and the riders' gait, not a figure, and would fail in
        // readFigure.
        if (name == "comment" || name == "riders") continue;
        Figure figure;
        std::string error;
        if (!readFigure(figures[name], figure, error) ||
            !writeFigure(build, figure, "mount_" + name + "_", mounts / name, "_.json", error))
            build.fail(file, name + ": " + error);
    }
}

// Every head and body the mount table names has a figure.
void checkMountParts(Build& build, const Json::Value& figures) {
    Json::Value mountTable;
    const fs::path zuoqi = build.source() / "tables" / "Data_Zuoqi.json";
    if (readJsonFile(zuoqi, mountTable)) {
        for (const auto& id : mountTable.getMemberNames()) {
            for (const char* key : {"headId", "bodyId"}) {
                const Json::Value& part = mountTable[id][key];
                // Figures are keyed by number written as text, so a headId of 12 needs a member
                // "12". Cells that are not integers are passed over.
                if (part.isInt() && !figures.isMember(std::to_string(part.asInt()))) {
                    build.fail(zuoqi, id + "." + key + ": no figure " + std::to_string(part.asInt()) +
                                          " in mounts.json");
                }
            }
        }
    }
}

// The leaders, in their own figures and their costumes, seated on the mounts: their town figures, at
// their own size like the mounts.
void seatRiders(Build& build, const Json::Value& figures, const fs::path& file, const fs::path& mounts) {
    const Json::Value& riders = figures["riders"];
    const Json::Value& places = riders["pos"];
    Json::Value table;
    const fs::path qishi = build.source() / "tables" / "Data_Qishi.json";
    if (!readJsonFile(qishi, table)) return;
    // A number that several actions name (a leader and his costumes) is drawn from the last of them in
    // name order: the leader's own figure ("S...") comes after his costumes ("A...").
    std::map<int, std::pair<std::string, Json::ArrayIndex>> seats;
    for (const auto& action : table.getMemberNames()) {
        if (!table[action].isArray()) continue;
        // The index in the list is the mount place, which later selects the saddle in riders.pos.
        // An action listing [101, 102] seats rider 102 with the second saddle.
        for (Json::ArrayIndex pos = 0; pos < table[action].size(); ++pos)
            if (table[action][pos].isInt()) seats[table[action][pos].asInt()] = {action, pos};
    }
    // The run defaults, 3 and 16, equal those of Figure, so riders keep step with a mount that
    // sets neither. A mount with other values needs matching ones under "riders".
    const float standBob = memberOf(riders["bob"], "stand", 0), runBob = memberOf(riders["bob"], "run", 3);
    const int runFrames = static_cast<int>(memberOf(riders["frames"], "run", 16));
    for (const auto& [number, seat] : seats) {
        const auto& [action, pos] = seat;
        // Just the town figure's standing action is read; the ride at a run is made from it as
        // well.
        const fs::path town = build.out() / "animation" / "player" / ("town_" + action);
        const fs::path atlasFile = town.string() + "_stand.atlas";
        const fs::path framesFile = town.string() + "_stand_.json";
        Json::Value atlas, frames;
        if (!readJsonFile(atlasFile, atlas) || !parseJsonText(slurp(framesFile), frames)) {
            build.fail(qishi,
                       action + ": no figure " + action + " to seat as rider " + std::to_string(number));
            continue;
        }
        // Without a list in riders.pos no leader can be seated, and the failure is reported for
        // each of them separately.
        if (!places.isArray() || pos >= places.size()) {
            build.fail(file, "riders.pos: no saddle for mount place " + std::to_string(pos));
            continue;
        }
        const float saddle = memberOf(places[pos], "saddle"), x = memberOf(places[pos], "x");
        const std::string picture = atlas["picture"].asString();
        const fs::path base = mounts / std::to_string(number);
        // The atlas names its picture by file name, so the picture keeps its name and goes into
        // the same folder as the copies. The atlases can then be copied unchanged.
        build.write(mounts / picture, slurp(atlasFile.parent_path() / picture));
        build.write(base.string() + "_stand.atlas", slurp(atlasFile));
        build.write(base.string() + "_run.atlas", slurp(atlasFile));
        // Rider frame files end in ".json", unlike those of the mount parts, which end in
        // "_.json".
        build.write(base.string() + "_stand.json",
                    Json::FastWriter().write(seated(frames, atlas, saddle, x, 0, standBob)));
        build.write(base.string() + "_run.json",
                    Json::FastWriter().write(seated(frames, atlas, saddle, x, runFrames, runBob)));
    }
}

// The mounts' bodies and heads, and the leaders seated on them.
void buildMounts(Build& build, const Json::Value& figures, const fs::path& file) {
    const fs::path mounts = build.out() / "animation" / "mounts";
    // A failure in one of these steps is recorded on the Build and does not keep the next from
    // running.
    drawMountFigures(build, figures, file, mounts);
    checkMountParts(build, figures);
    seatRiders(build, figures, file, mounts);
}

}  // namespace

bool petFigureSource(const fs::path& file) {
    const std::string stem = file.stem().string();
    // Only the folder name and the stem are compared, so the extension plays no part in the
    // answer.
    return file.parent_path().filename() == "figures" && (stem == "pets" || stem == "mounts");
}

void buildPetsAndMounts(Build& build) {
    const fs::path root = build.source() / "figures";
    const fs::path pets = root / "pets.json", mounts = root / "mounts.json";
    std::vector<fs::path> inputs;
    for (const fs::path& p : {pets, mounts, build.source() / "tables" / "Data_Pet.json",
                              build.source() / "tables" / "Data_Zuoqi.json",
                              build.source() / "tables" / "Data_Qishi.json", root / "heroes.json"})
        if (fs::exists(p)) inputs.push_back(p);
    // The riders are copied from the leaders' built figures: a figure drawn anew seats its rider anew.
    Json::Value riders;
    if (readJsonFile(build.source() / "tables" / "Data_Qishi.json", riders)) {
        for (const auto& action : riders.getMemberNames()) {
            const fs::path atlas = build.out() / "animation" / "player" / ("town_" + action + "_stand.atlas");
            if (fs::exists(atlas)) inputs.push_back(atlas);
        }
    }
    const fs::path stamp = build.out() / "animation" / ".companions";
    if (!fs::exists(pets) && !fs::exists(mounts)) return;
    if (!Build::stale(stamp, inputs)) return;
    // The Build may already hold errors from other work, so the count is taken here and only new
    // ones keep the stamp from being written.
    const std::size_t before = build.errors().size();
    Json::Value doc;
    if (fs::exists(pets)) {
        if (readJsonFile(pets, doc)) {
            buildPets(build, doc, pets);
        } else {
            build.fail(pets, "not a JSON object");
        }
    }
    if (fs::exists(mounts)) {
        if (readJsonFile(mounts, doc)) {
            buildMounts(build, doc, mounts);
        } else {
            build.fail(mounts, "not a JSON object");
        }
    }
    // The stamp's content is empty because its presence and age are what matter. After a failure
    // it is not written, so this run does not mark the result as up to date.
    if (build.errors().size() == before) build.write(stamp, "");
}

}  // namespace vorlan::content
