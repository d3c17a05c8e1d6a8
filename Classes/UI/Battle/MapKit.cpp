/*
 * Turns ids and numbers from the battle data into figures, pictures and JSON tables for the maps.
 * animNumber reads a figure number that littleEnemy can build from, and arm makes the figure
 * touchable through hits. copyFile and entry answer missing data with an empty object or a null
 * value, so a caller can go on looking things up without testing each step.
 */
#include "Classes/UI/Battle/MapKit.h"

#include <cstdio>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Common/CommonHelper.h"
#include "engine/base/Files.h"

using namespace vorlan;

namespace mapkit {

Ptr<AniSprite> littleEnemy(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "animation/littleEnemy/little_enemy_%d", n);
    return createanisprite(name, true, false, true, 0);
}

int animNumber(const Json::Value& anim) {
    std::string text = anim.isString()     ? anim.asString()
                       : anim.isIntegral() ? std::to_string(anim.asInt())
                                           : "";
    // Cuts at the first slash: "a/12" gives 12, while "a/b/12" leaves "b/12" and so 0.
    if (const auto slash = text.find('/'); slash != std::string::npos) text = text.substr(slash + 1);
    int n = 0;
    for (char c : text) {
        // The bound is tested before the multiplication: the largest n that passes, 100000000,
        // becomes at most 1000000009, which still fits a 32-bit int.
        if (c < '0' || c > '9' || n > 100000000) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool hits(const AniSprite& figure, Vec2 world) {
    Vec2 local = figure.toLocal(world);
    // With the shift of 40, the square covers the figure's own x from -40 to 40.
    local.x += kHitShift;
    return local.x >= 0 && local.x <= kHitSide && local.y >= 0 && local.y <= kHitSide && figure.visible() &&
           figure.gettouming() == 1.0f;
}

void arm(AniSprite& figure, std::function<void()> open) {
    TouchListener* listener = figure.addTouchListener(true);
    AniSprite* self = &figure;
    listener->onBegan = [self, open = std::move(open)](const Touch& touch) {
        if (!hits(*self, touch.location)) return false;
        open();
        return true;
    };
}

std::unique_ptr<Action> bounce() {
    return act::repeatForever(act::sequence(act::moveBy(0.5f, {0, 30}), act::moveBy(0.5f, {0, -30})));
}

Ptr<Sprite> picture(const std::string& path) {
    std::string file = path;
    if (!files::exists(files::resourcePath(file)) && file.size() > 4 && file.ends_with(".jpg"))
        file = file.substr(0, file.size() - 4) + ".png";
    return Sprite::create(file);
}

Json::Value copyFile(int copyId) {
    char path[64];
    std::snprintf(path, sizeof path, "Data/copy/copy_%d.json", copyId);
    Json::Value file;
    if (!readJsonFrompath(path, file, false) || !file.isObject()) return Json::Value(Json::objectValue);
    return file;
}

const Json::Value& entry(const Json::Value& table, int id) {
    if (!table.isObject()) return Json::Value::nullSingleton();
    const std::string key = std::to_string(id);
    // The result refers into the table, so the table must outlive it.
    const Json::Value* found = table.find(key.data(), key.data() + key.size());
    return found ? *found : Json::Value::nullSingleton();
}

void releaseBattleFrames() {
    BattleCtrl::getIns()->clearframe();
    TextureCache::shared().removeUnused();
}

}  // namespace mapkit
