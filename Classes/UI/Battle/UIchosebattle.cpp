/*
 * Shows one chapter of the campaign at a time and hands the picked copy to the main scene.
 * onEnter() loads the chapter and position tables, derives the reached chapter and a first choice
 * from the progress, and calls refresh() to draw page_. Paging changes page_ within 1 and reached_
 * and redraws, while a tap changes chosen_ and moves only the light. The two are independent, so a
 * choice survives paging and cb_go() may open a copy from a page not on view.
 */
#include "Classes/UI/Battle/UIchosebattle.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Files.h"

using namespace vorlan;

namespace {

constexpr float kCaptionSize = 16;

int idAt(const Json::Value& list, Json::ArrayIndex i) {
    const Json::Value& v = list[i];
    // Ids that are not whole numbers become 0, which chapterOf() never takes as a lower match
    // because its best starts at 0.
    return v.isIntegral() ? v.asInt() : 0;
}

// Element k of a position pair, 0 when absent or not a number.
float coordinate(const Json::Value& pair, Json::ArrayIndex k) {
    if (!pair.isArray() || pair.size() <= k || !pair[k].isNumeric()) return 0;
    // asInt() drops a fraction, so 12.7 is placed at 12.
    return static_cast<float>(pair[k].asInt());
}

std::string text(const Json::Value& entry, const char* key) {
    // Reading a key from an array or a plain value is an error in JsonCpp, so other types return
    // early.
    if (!entry.isObject()) return {};
    const Json::Value& v = entry[key];
    // Numbers are accepted too, so a level may be stored as 12 or as "12".
    return v.isString() ? v.asString() : (v.isNumeric() ? v.asString() : std::string());
}

}  // namespace

LayoutTable<UIchosebattle> UIchosebattle::layout() {
    return {
        {"nd_add", &UIchosebattle::nd_add},   {"cb_close", &UIchosebattle::cb_close},
        {"cb_go", &UIchosebattle::cb_go},     {"cb_next", &UIchosebattle::cb_next},
        {"cb_back", &UIchosebattle::cb_back},
    };
}

int UIchosebattle::cappedProgress() {
    // A progress of 130 counts as 123.
    return std::min(GameData::getIns()->copyjindu, kTopCopy);
}

int UIchosebattle::chapterOf(const Json::Value& chapters, int copy) {
    if (!chapters.isArray()) return 1;
    int best = 0, bestChapter = 1;
    for (Json::ArrayIndex k = 0; k < chapters.size(); ++k) {
        const Json::Value& list = chapters[k];
        // A malformed chapter is skipped but keeps its number, since the result comes from the
        // index k.
        if (!list.isArray()) continue;
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const int id = idAt(list, i);
            if (id == copy) return static_cast<int>(k) + 1;
            // With the chapters [1, 2, 3] and [5, 6], copy 4 has no exact match; 3 is the highest
            // id below it, so the result is chapter 1. Copy 9 falls back to 6 and gives chapter 2.
            if (id < copy && id > best) best = id, bestChapter = static_cast<int>(k) + 1;
        }
    }
    return bestChapter;
}

void UIchosebattle::onEnter() {
    if (entered_) return;
    entered_ = true;
    // The atlases must be in the frame cache before refresh() asks for icon frames by name.
    for (int n = 1; n <= kAtlases; ++n) {
        char atlas[64];
        std::snprintf(atlas, sizeof atlas, "chosebattle/copy_%d.atlas", n);
        // The sample campaign has fewer copies than the map can hold.
        if (files::exists(files::resourcePath(atlas))) SpriteFrameCache::shared().addAtlas(atlas);
    }
    kit::makeModal(*this);
    const int progress = cappedProgress();
    // A missing file or a wrong top-level type leaves an empty container, so the later lookups
    // give null values and the page simply has no buttons.
    if (!readJsonFrompath(kCopyFile, copies_, false) || !copies_.isArray())
        copies_ = Json::Value(Json::arrayValue);
    if (!readJsonFrompath(kPositionFile, positions_, false) || !positions_.isObject())
        positions_ = Json::Value(Json::objectValue);
    reached_ = chapterOf(copies_, progress);
    // A progress no chapter lists (past the last copy) opens on the highest listed copy below it.
    chosen_ = progress;
    // With an empty table reached_ is 1 but index 0 does not exist; the check then leaves chosen_
    // at the progress.
    if (copies_.isValidIndex(static_cast<Json::ArrayIndex>(reached_ - 1))) {
        int best = 0;
        const Json::Value& copies = copies_;
        for (const Json::Value& id : copies[reached_ - 1])
            if (id.isIntegral() && id.asInt() <= progress) best = std::max(best, id.asInt());
        if (best > 0) chosen_ = best;
    }
    page_ = reached_;
    // The light and the captions have layers of their own, so chose() can replace the light
    // without rebuilding buttons or texts. Both must exist before refresh(), which returns without
    // them.
    highlights_ = addChild(Node::create());
    captions_ = addChild(Node::create());
    refresh();
}

std::string UIchosebattle::iconFrame(int id, bool selected) const {
    char frame[64];
    std::snprintf(frame, sizeof frame, selected ? "copy_icon_%d_select.png" : "copy_icon_%d_normal.png", id);
    return frame;
}

void UIchosebattle::refresh() {
    if (!nd_add || !highlights_ || !captions_) return;
    nd_add->removeAllChildren();
    highlights_->removeAllChildren();
    captions_->removeAllChildren();
    char picture[64];
    std::snprintf(picture, sizeof picture, "chosebattle/copy_map_%d.jpg", page_);
    std::string file = picture;
    // The pictures are built as PNG whatever extension the map names.
    if (!files::exists(files::resourcePath(file))) file = file.substr(0, file.size() - 4) + ".png";
    auto back = Sprite::create(file);
    back->setAnchor({0, 0});
    nd_add->addChild(back);

    // The const references matter: JsonCpp's non-const operator[] inserts a missing entry, while
    // the const one returns null and leaves the tables as loaded.
    const Json::Value& copies = copies_;
    const Json::Value& positions = positions_;
    const Json::Value& list = copies[page_ - 1];
    const Json::Value& where = positions[std::to_string(page_)];
    auto menu = Menu::create();
    // With anchor and position at zero, a button's position is also its position in nd_add. The
    // light and the caption use the same numbers in other layers.
    menu->setAnchor({0, 0});
    menu->setPosition(0, 0);
    GameData* data = GameData::getIns();
    const int progress = cappedProgress();
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
        const int id = idAt(list, i);
        // Stopping at the first copy beyond the progress relies on ascending ids: with progress 5,
        // the list 4, 5, 6, 7 gives two buttons.
        if (id > progress) break;
        const Json::Value& pair =
            where.isArray() && where.isValidIndex(i) ? where[i] : Json::Value::nullSingleton();
        // A map position of [100, 40] gives the centre (190, 130); a copy without a position lands
        // at (90, 90).
        const Vec2 centre{coordinate(pair, 0) + kButtonOffset, coordinate(pair, 1) + kButtonOffset};
        if (id == chosen_) {
            auto light = Sprite::createWithFrame(iconFrame(id, true));
            light->setPosition(centre);
            highlights_->addChild(light);
        }
        auto button = MenuItem::create(
            iconFrame(id, false), iconFrame(id, true), {},
            [this, id](Node* sender) { chose(id, sender->position()); }, true);
        button->setPosition(centre);
        button->setName("copy_" + std::to_string(id));
        menu->addChild(button);
        // Without a stage record the name and level are empty and the caption reads just " Lv".
        const Json::Value* stages = data->table("Data/Data_copydata");
        const Json::Value& stage =
            stages && stages->isObject() ? (*stages)[std::to_string(id)] : Json::Value::nullSingleton();
        auto caption =
            Label::create(text(stage, "name") + " Lv" + text(stage, "level"), "Arial", kCaptionSize);
        caption->enableShadow();
        caption->setPosition(centre);
        captions_->addChild(caption);
    }
    nd_add->addChild(menu);
}

// Moves the light without calling refresh(), which would remove the button whose tap is still
// being handled.
void UIchosebattle::chose(int id, Vec2 at) {
    highlights_->removeAllChildren();
    auto light = Sprite::createWithFrame(iconFrame(id, true));
    light->setPosition(at);
    highlights_->addChild(light);
    chosen_ = id;
}

void UIchosebattle::cb_next(Node*) {
    // On the last reached chapter the page stays the same and is only redrawn.
    page_ = std::min(page_ + 1, reached_);
    refresh();
}

void UIchosebattle::cb_back(Node*) {
    page_ = std::max(page_ - 1, 1);
    refresh();
}

void UIchosebattle::cb_go(Node*) {
    // chosen_ is passed on before close() ends the panel.
    if (MainScene* main = MainScene::getIns()) main->changeLayer(LT_COPY, chosen_, true);
    close();
}

void UIchosebattle::cb_close(Node*) {
    close();
}
