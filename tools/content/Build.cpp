#include "tools/content/Build.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Classes/Common/Cipher.h"
#include "Classes/Common/CommonHelper.h"
#include "tools/content/Atlas.h"
#include "tools/content/BitmapFont.h"
#include "tools/content/Effects.h"
#include "tools/content/Image.h"
#include "tools/content/Maps.h"
#include "tools/content/Music.h"
#include "tools/content/Pets.h"
#include "tools/content/Puppet.h"
#include "tools/content/TableChecks.h"
#include "tools/content/TableRules.h"

namespace fs = std::filesystem;

namespace vorlan::content {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::vector<fs::path> filesBelow(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return found;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == extension) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Tables stored in the clear; every other table is enciphered like the save.
bool plainTable(const std::string& name) {
    return name == "Data_Talk";
}

}  // namespace

void Build::fail(const fs::path& file, const std::string& what) {
    errors_.push_back(fs::relative(file, source_).string() + ": " + what);
}

bool Build::stale(const fs::path& output, const std::vector<fs::path>& inputs) {
    std::error_code ec;
    if (!fs::exists(output, ec)) return true;
    auto made = fs::last_write_time(output, ec);
    // The file clock ticks coarsely, so an input written in the same tick as its output may
    // have changed after it: such an output is rebuilt rather than trusted.
    for (const auto& in : inputs) {
        if (fs::last_write_time(in, ec) >= made) return true;
    }
    return false;
}

bool Build::write(const fs::path& output, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(output.parent_path(), ec);
    std::ofstream o(output, std::ios::binary | std::ios::trunc);
    o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!o) {
        errors_.push_back("cannot write " + output.string());
        return false;
    }
    ++written_;
    return true;
}

bool Build::run() {
    tables();
    plainFiles();
    music();
    pictures();
    figures();
    buildEffects(*this);
    townWalkers();
    buildPetsAndMounts(*this);
    buildMapAnimations(*this);
    layouts();
    bitmapFonts();
    return errors_.empty();
}

// content/tables/NAME.json (typed rows) and NAME.rule.json (rows made by a rule) become resources/Data/NAME,
// enciphered unless it is the talk table. When any table, plain file or figure list changed, all tables are
// built in memory and every reference between them is checked; only the tables whose sources changed are
// written again.
void Build::tables() {
    const auto sources = tableSources(source_ / "tables");
    const fs::path plainRoot = source_ / "plain";
    std::vector<fs::path> inputs, plain;
    for (const auto& [name, files] : sources) inputs.insert(inputs.end(), files.begin(), files.end());
    std::error_code ec;
    if (fs::is_directory(plainRoot, ec)) {
        for (const auto& e : fs::recursive_directory_iterator(plainRoot))
            if (e.is_regular_file()) plain.push_back(e.path());
    }
    inputs.insert(inputs.end(), plain.begin(), plain.end());
    for (const auto& f : filesBelow(source_ / "figures", ".json")) inputs.push_back(f);
    const fs::path stamp = out_ / "Data" / ".checked";
    if (!stale(stamp, inputs)) return;

    const std::size_t faultsBefore = errors_.size();
    TableSet built;
    std::map<std::string, fs::path> origin;
    for (const auto& [name, files] : sources) {
        fs::path failed;
        std::string error;
        Json::Value table;
        if (!buildTable(files, table, failed, error)) {
            fail(failed, error);
            continue;
        }
        built[name] = table;
        origin[name] = files.front();
        const fs::path target = out_ / "Data" / name;
        if (!stale(target, files)) continue;
        std::string compact = Json::FastWriter().write(table);
        if (!plainTable(name)) AESEncodeWithKey(compact, key_.c_str());
        write(target, compact);
    }
    for (const auto& file : plain) {
        Json::Value doc;
        const std::string rel = fs::relative(file, plainRoot).generic_string();
        if (parseJsonText(slurp(file), doc)) {
            built[rel] = doc;
            origin[rel] = file;
        }
    }
    // References are checked only between tables that were all read: one broken source would otherwise
    // show as a flood of missing ids.
    if (errors_.size() == faultsBefore) {
        auto problems = checkTables(built, figureResources(source_ / "figures"));
        // The campaign as a whole is checked once it has its heroes; smaller sources are parts of one.
        if (built.count("Data_Actor")) {
            auto shape = checkCampaignShape(built);
            problems.insert(problems.end(), shape.begin(), shape.end());
        }
        for (const auto& p : problems) {
            auto from = origin.find(p.table);
            fail(from != origin.end() ? from->second : source_ / "tables" / (p.table + ".json"),
                 p.key + ": " + p.what);
        }
    }
    if (errors_.size() == faultsBefore) write(stamp, "");
}

// content/plain/ is copied as it stands (checked to be JSON): the files the game reads unenciphered.
void Build::plainFiles() {
    const fs::path root = source_ / "plain";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), root);
        fs::path target = out_ / rel;
        if (!stale(target, {e.path()})) continue;
        std::string text = slurp(e.path());
        Json::Value doc;
        if (!parseJsonText(text, doc)) {
            fail(e.path(), "not JSON");
            continue;
        }
        write(target, text);
    }
}

// content/music/N.json (note lists) becomes resources/music/N.mp3.
void Build::music() {
    for (const auto& file : filesBelow(source_ / "music", ".json")) {
        fs::path target = out_ / "music" / (file.stem().string() + ".mp3");
        if (!stale(target, {file})) continue;
        Json::Value doc;
        Tune tune;
        std::string error;
        if (!parseJsonText(slurp(file), doc) || !parseTune(doc, tune, error)) {
            fail(file, error.empty() ? "not JSON" : error);
            continue;
        }
        auto mp3 = encodeMp3(renderTune(tune));
        if (mp3.empty()) {
            fail(file, "does not encode");
            continue;
        }
        write(target, std::string(mp3.begin(), mp3.end()));
    }
}

// Every picture of the campaign, by its path below resources/ without ".png": the SVG files of content/art
// and the members of its families (one template drawn with several sets of values).
std::map<std::string, Image> Build::drawPictures() {
    std::map<std::string, Image> pictures;
    const fs::path root = source_ / "art";
    auto draw = [&](const fs::path& file, const std::string& name, const std::string& svg) {
        int w = 0, h = 0;
        svgSize(svg, w, h);
        std::string error;
        Image image;
        if (w <= 0 || h <= 0) return fail(file, name + ": no width and height");
        if (!renderSvg(svg, w, h, image, error)) return fail(file, name + ": " + error);
        pictures[name] = std::move(image);
    };
    for (const auto& file : filesBelow(root, ".svg")) {
        draw(file, fs::relative(file, root).replace_extension().string(), slurp(file));
    }
    for (const auto& file : filesBelow(root / "families", ".json")) {
        Json::Value doc;
        if (!parseJsonText(slurp(file), doc) || !doc.isObject()) {
            fail(file, "not a JSON object");
            continue;
        }
        fs::path templ = root / doc["template"].asString();
        if (!fs::exists(templ)) {
            fail(file, "template: no file " + doc["template"].asString());
            continue;
        }
        const std::string text = slurp(templ);
        for (const auto& variant : doc["variants"]) {
            std::string svg = text, name = doc["out"].asString();
            for (const auto& key : variant.getMemberNames()) {
                const std::string mark = "{{" + key + "}}", value = variant[key].asString();
                replace(svg, mark, value);
                replace(name, mark, value);
            }
            if (svg.find("{{") != std::string::npos)
                fail(file, name + ": a {{value}} of the template is not given");
            draw(file, name, svg);
        }
    }
    return pictures;
}

// Pictures become resources/<path>.png; content/art/atlases.json groups some of them into atlases:
// {"ui/common": ["ui/goods_quality_", "ui/panel"]} packs every picture whose path starts with one of the
// prefixes, under its file name plus ".png" as the frame name.
void Build::pictures() {
    const fs::path root = source_ / "art";
    const fs::path stamp = out_ / ".pictures";
    std::vector<fs::path> inputs;
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
        for (const auto& e : fs::recursive_directory_iterator(root)) inputs.push_back(e.path());
    }
    if (!stale(stamp, inputs)) return;
    auto pictures = drawPictures();
    for (const auto& [name, image] : pictures) {
        fs::path target = out_ / (name + ".png");
        fs::create_directories(target.parent_path(), ec);
        if (!writePng(image, target.string())) fail(root, "cannot write " + target.string());
        ++written_;
    }
    const fs::path atlasList = root / "atlases.json";
    if (fs::exists(atlasList)) {
        Json::Value doc;
        if (!parseJsonText(slurp(atlasList), doc) || !doc.isObject()) fail(atlasList, "not a JSON object");
        for (const auto& atlas : doc.getMemberNames()) {
            std::vector<AtlasPicture> members;
            for (const auto& prefix : doc[atlas]) {
                bool any = false;
                for (const auto& [name, image] : pictures) {
                    if (name.rfind(prefix.asString(), 0) != 0) continue;
                    members.push_back({fs::path(name).filename().string() + ".png", image});
                    any = true;
                }
                if (!any) fail(atlasList, atlas + ": no picture starts with " + prefix.asString());
            }
            std::string error = writeAtlas(members, (out_ / atlas).string());
            if (!error.empty()) fail(atlasList, atlas + ": " + error);
            ++written_;
        }
    }
    if (errors_.empty()) write(stamp, "");
}

// The half figure shown in the story box, "icon/npcTalk/npcTalk_half_N.png": the figure's standing body
// drawn large and cut at the waist.
void Build::talkPortrait(const fs::path& file, const std::string& name, const Look& look, int number) {
    constexpr double kFactor = 2.6;
    constexpr int kWidth = 220, kHeight = 260;
    Image body;
    if (std::string error = drawStandingBody(look, body); !error.empty())
        return fail(file, name + ": story portrait: " + error);
    const int left = static_cast<int>(body.width * kFactor / 2) - kWidth / 2;
    Image half = scaledCrop(body, kFactor, left, 0, kWidth, kHeight);
    fs::path target = out_ / "icon" / "npcTalk" / ("npcTalk_half_" + std::to_string(number) + ".png");
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!writePng(half, target.string())) fail(file, "cannot write " + target.string());
    ++written_;
}

// A figure of the town at its own size, with the stand and the walk alone: "<base>_stand" and, for a
// leader, "<base>_run" on the same picture. Its frames are named apart from its battle figure's.
void Build::townFigure(const fs::path& file, const std::string& name, const Look& look, const fs::path& base,
                       bool walks) {
    Puppet puppet;
    std::string error = buildPuppet(look, "town_" + name + "_", puppet);
    std::map<std::string, Json::Value> frames;
    std::set<std::string> used;
    for (const auto& [action, layers] : puppet.actions) {
        if (action != "stand" && !(walks && action == "walk")) continue;
        frames[action] = layers;
        for (const auto& layer : layers)
            for (const auto& f : layer)
                if (f.isObject()) used.insert(f["name"].asString());
    }
    std::vector<AtlasPicture> parts;
    for (auto& part : puppet.parts)
        if (used.count(part.frameName)) parts.push_back(std::move(part));
    if (error.empty()) error = writeAtlas(parts, base.string() + "_stand");
    if (!error.empty()) return fail(file, name + ": town figure: " + error);
    write(base.string() + "_stand_.json", Json::FastWriter().write(frames["stand"]));
    if (!walks) return;
    write(base.string() + "_run.atlas", slurp(base.string() + "_stand.atlas"));
    write(base.string() + "_run_.json", Json::FastWriter().write(frames["walk"]));
}

// content/figures/*.json: {"NAME": {look}, ...}. Each figure becomes its battle animations, drawn at its
// battle size: battleXML/NAME_ACTION.atlas with battleXML/NAME_ACTION_.json (all actions share one
// picture), and its portrait icon/portrait/NAME.png. Those who walk the town are drawn again at their own
// size: the heroes (leaders and costumes, whom the mounts also seat) as "animation/player/town_NAME_stand"
// and "_run", the townsfolk as "animation/npc/NAME_stand", which their NPC types copy.
void Build::figures() {
    // A figure is drawn anew when its list changed or the drawing did (this program is newer).
    std::vector<fs::path> drawing;
    std::error_code ec;
    if (fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec) drawing.push_back(self);
    for (const auto& file : filesBelow(source_ / "figures", ".json")) {
        if (petFigureSource(file)) continue;
        const fs::path stamp = out_ / "battleXML" / ("." + file.stem().string());
        std::vector<fs::path> inputs = drawing;
        inputs.push_back(file);
        if (!stale(stamp, inputs)) continue;
        Json::Value doc;
        if (!parseJsonText(slurp(file), doc) || !doc.isObject()) {
            fail(file, "not a JSON object");
            continue;
        }
        const bool heroes = file.stem() == "heroes", townsfolk = file.stem() == "npcs";
        for (const auto& name : doc.getMemberNames()) {
            if (name == "comment") continue;
            const Look look = readLook(doc[name]);
            Look fighter = look;
            fighter.size = battleSize(look);
            Puppet puppet;
            std::string error = buildPuppet(fighter, name + "_", puppet);
            const fs::path base = out_ / "battleXML" / name;
            if (error.empty()) error = writeAtlas(puppet.parts, base.string() + "_stand");
            if (!error.empty()) {
                fail(file, name + ": " + error);
                continue;
            }
            const std::string atlas = slurp(base.string() + "_stand.atlas");
            for (const auto& [action, frames] : puppet.actions) {
                const std::string stem = base.string() + "_" + action;
                if (action != "stand") write(stem + ".atlas", atlas);
                write(stem + "_.json", Json::FastWriter().write(frames));
            }
            if (heroes) townFigure(file, name, look, out_ / "animation" / "player" / ("town_" + name), true);
            if (townsfolk) townFigure(file, name, look, out_ / "animation" / "npc" / name, false);
            if (doc[name]["talk"].isInt()) talkPortrait(file, name, look, doc[name]["talk"].asInt());
            Image portrait;
            error = drawPortrait(look, portrait);
            fs::path icon = out_ / "icon" / "portrait" / (name + ".png");
            fs::create_directories(icon.parent_path());
            if (!error.empty() || !writePng(portrait, icon.string()))
                fail(file, name + ": portrait " + error);
            ++written_;
        }
        write(stamp, "");
    }
}

// content/layouts/CLASS.json becomes resources/ccb/CLASS.json, the screen's node tree.
void Build::layouts() {
    for (const auto& file : filesBelow(source_ / "layouts", ".json")) {
        fs::path target = out_ / "ccb" / file.filename();
        if (!stale(target, {file})) continue;
        std::string text = slurp(file);
        Json::Value doc;
        if (!parseJsonText(text, doc) || !doc.isObject() || !doc["type"].isString()) {
            fail(file, "a layout is one JSON object with a \"type\"");
            continue;
        }
        write(target, Json::FastWriter().write(doc));
    }
}

// content/fonts/PATH.json becomes the bitmap font resources/PATH.fnt with its picture.
void Build::bitmapFonts() {
    const fs::path root = source_ / "fonts";
    for (const auto& file : filesBelow(root, ".json")) {
        fs::path base = out_ / fs::relative(file, root).replace_extension();
        if (!stale(base.string() + ".fnt", {file})) continue;
        Json::Value doc;
        if (!parseJsonText(slurp(file), doc) || !doc.isObject()) {
            fail(file, "not a JSON object");
            continue;
        }
        std::string error = writeBitmapFont(doc, base.string());
        if (!error.empty()) fail(file, error);
        ++written_;
    }
}

// The town's walkers from the figures already drawn for it: each townsman's "animation/npc/npc_TYPE_stand"
// (the figure whose story portrait is the NPC's head) and his tracker head "icon/npcHead/npcHead_HEAD.png",
// and the town's effects under "animation/other/". The leaders' walkers are drawn with their figures.
void Build::townWalkers() {
    // A campaign without townsfolk (or without their table) has no town to walk.
    if (!fs::exists(source_ / "tables" / "Data_Npc.json") || !fs::exists(source_ / "figures" / "npcs.json"))
        return;
    if (!townsfolk()) return;
    statusBarHeads();
    townEffects();
}

void Build::copyAnimation(const fs::path& atlas, const fs::path& frames, const fs::path& base,
                          const std::string& framesSuffix) {
    Json::Value doc;
    if (!fs::exists(atlas) || !fs::exists(frames) || !parseJsonText(slurp(atlas), doc)) {
        fail(atlas, "no animation to copy for " + base.string());
        return;
    }
    const std::string picture = doc["picture"].asString();
    if (!stale(base.string() + ".atlas", {atlas, frames})) return;
    write(base.string() + ".atlas", slurp(atlas));
    write(base.parent_path() / picture, slurp(atlas.parent_path() / picture));
    write(base.string() + framesSuffix, slurp(frames));
}

bool Build::townsfolk() {
    const fs::path drawn = out_ / "animation" / "npc";
    Json::Value npcs, table;
    const fs::path npcTable = source_ / "tables" / "Data_Npc.json";
    if (!parseJsonText(slurp(source_ / "figures" / "npcs.json"), npcs) ||
        !parseJsonText(slurp(npcTable), table)) {
        fail(npcTable, "not JSON");
        return false;
    }
    for (const auto& town : table.getMemberNames()) {
        if (!table[town].isArray()) continue;
        for (const auto& npc : table[town]) {
            if (!npc.isObject()) continue;
            const int head = npc["headid"].asInt(), type = npc["typeid"].asInt();
            std::string figure;
            for (const auto& name : npcs.getMemberNames()) {
                if (npcs[name].isObject() && npcs[name]["talk"].isInt() && npcs[name]["talk"].asInt() == head)
                    figure = name;
            }
            if (figure.empty()) {
                fail(npcTable, town + ": headid " + std::to_string(head) + " has no figure in npcs.json");
                continue;
            }
            copyAnimation(drawn / (figure + "_stand.atlas"), drawn / (figure + "_stand_.json"),
                          out_ / "animation" / "npc" / ("npc_" + std::to_string(type) + "_stand"), ".json");
            const fs::path portrait = out_ / "icon" / "portrait" / (figure + ".png");
            const fs::path headIcon =
                out_ / "icon" / "npcHead" / ("npcHead_" + std::to_string(head) + ".png");
            if (stale(headIcon, {portrait})) write(headIcon, slurp(portrait));
        }
    }
    return true;
}

void Build::statusBarHeads() {
    const std::pair<int, const char*> heads[] = {{4, "S11001"}, {1, "S11002"}, {2, "S11003"}, {6, "S11004"},
                                                 {3, "S11005"}, {5, "S11006"}, {0, "S12001"}};
    for (const auto& [number, figure] : heads) {
        const fs::path portrait = out_ / "icon" / "portrait" / (std::string(figure) + ".png");
        const fs::path head = out_ / "Town" / "head" / ("head_" + std::to_string(number) + ".png");
        if (!fs::exists(portrait)) {
            fail(source_ / "figures" / "heroes.json", std::string(figure) + ": no portrait");
        } else if (stale(head, {portrait})) {
            write(head, slurp(portrait));
        }
    }
}

void Build::townEffects() {
    // The exit portal, "entry", is drawn for the town in its own atlas.
    const std::pair<const char*, const char*> effects[] = {
        {"click", "hit_magic"}, {"acceptTask", "hit_shot"}, {"finishTask", "hit_shot"}};
    for (const auto& [name, effect] : effects) {
        const fs::path from = out_ / "effectFinal" / effect;
        copyAnimation(from.string() + ".atlas", from.string() + "_.json", out_ / "animation" / "other" / name,
                      ".json");
    }
}

}  // namespace vorlan::content
