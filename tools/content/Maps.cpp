#include "tools/content/Maps.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Classes/Common/CommonHelper.h"
#include "tools/content/Build.h"
#include "tools/content/Puppet.h"

namespace fs = std::filesystem;

namespace vorlan::content {
namespace {

// Renames every frame name that starts with `from` so that it starts with `to`.
std::string renamed(const std::string& name, const std::string& from, const std::string& to) {
    return name.rfind(from, 0) == 0 ? to + name.substr(from.size()) : to + name;
}

// The map figures are the monsters at this share of their own size, small enough for a floor of the
// tower (a guard stands within its row and clear of its floor's number) and for the touch square of
// 80 x 80 around their feet. A monster larger than a man (its "size")
// is brought back to a man's height here, so that the square covers its body and not only its feet. They
// are drawn from the battle figures, which are never enlarged for them: that would blur them.
constexpr double kLittle = 0.46;

double mapFactor(const Json::Value& source) {
    const Look look = readLook(source);
    const float fighting = battleSize(look);
    return fighting > 0 ? std::min(1.0, kLittle * std::min(1.0, static_cast<double>(look.size)) / fighting)
                        : kLittle;
}

// "x y" times the factor, as the frame files write two numbers.
std::string times(const std::string& pair, double factor) {
    std::istringstream in(pair);
    double x = 0, y = 0;
    in >> x >> y;
    std::ostringstream out;
    out << x * factor << " " << y * factor;
    return out.str();
}

// Copies the animation atlas + frames at `from` (its atlas `from`.atlas, its frames `framesFile`) to
// `to`.atlas, `to`.png and `to`.json, with frame names of the copy's own, scaled by `factor`.
void copyAnimation(Build& build, const fs::path& origin, const fs::path& from, const fs::path& framesFile,
                   const fs::path& to, double factor) {
    const fs::path atlasFile = from.string() + ".atlas";
    if (!fs::exists(atlasFile) || !fs::exists(framesFile)) {
        build.fail(origin, "no animation to copy to " + fs::relative(to, build.out()).string());
        return;
    }
    if (!Build::stale(to.string() + ".json", {atlasFile, framesFile, origin})) return;
    Json::Value atlas, frames;
    if (!parseJsonText(slurp(atlasFile), atlas) || !atlas.isObject() || !atlas["frames"].isObject() ||
        !parseJsonText(slurp(framesFile), frames) || !frames.isArray()) {
        build.fail(origin, "damaged animation " + from.string());
        return;
    }
    const std::string oldPrefix = from.filename().string();
    const std::string newPrefix = to.filename().string() + "_";
    Json::Value renamedFrames(Json::objectValue);
    for (const auto& name : atlas["frames"].getMemberNames())
        renamedFrames[renamed(name, oldPrefix, newPrefix)] = atlas["frames"][name];
    const std::string picture = atlas["picture"].asString();
    Json::Value copy;
    copy["picture"] = to.filename().string() + ".png";
    copy["frames"] = renamedFrames;
    for (auto& layer : frames) {
        if (!layer.isArray()) continue;
        for (auto& frame : layer) {
            if (!frame.isObject()) continue;
            if (frame["name"].isString())
                frame["name"] = renamed(frame["name"].asString(), oldPrefix, newPrefix);
            for (const char* key : {"position", "scale"})
                if (frame[key].isString()) frame[key] = times(frame[key].asString(), factor);
        }
    }
    build.write(to.string() + ".png", slurp(from.parent_path() / picture));
    build.write(to.string() + ".atlas", Json::StyledWriter().write(copy));
    build.write(to.string() + ".json", Json::FastWriter().write(frames));
}

}  // namespace

void buildMapAnimations(Build& build) {
    const fs::path monsters = build.source() / "figures" / "monsters.json";
    Json::Value doc;
    if (fs::exists(monsters) && parseJsonText(slurp(monsters), doc) && doc.isObject()) {
        for (const auto& name : doc.getMemberNames()) {
            // Monster kinds are named B1, B2 ...
            const std::string number = name.size() > 1 && name[0] == 'B' ? name.substr(1) : "";
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
            const fs::path from = build.out() / "battleXML" / (name + "_stand");
            copyAnimation(build, monsters, from, from.string() + "_.json",
                          build.out() / "animation" / "littleEnemy" / ("little_enemy_" + number),
                          mapFactor(doc[name]));
        }
    }
    const fs::path effects = build.source() / "effects";
    std::error_code ec;
    if (!fs::is_directory(effects, ec)) return;
    for (const auto& entry : fs::directory_iterator(effects)) {
        if (entry.path().extension() != ".json") continue;
        Json::Value list;
        if (!parseJsonText(slurp(entry.path()), list) || !list.isObject()) continue;
        for (const auto& name : list.getMemberNames()) {
            const Json::Value& look = list[name];
            if (!look.isObject() || !look["copyTo"].isString()) continue;
            const fs::path from = build.out() / "effectFinal" / name;
            copyAnimation(build, entry.path(), from, from.string() + "_.json",
                          build.out() / look["copyTo"].asString(), 1.0);
        }
    }
}

}  // namespace vorlan::content
