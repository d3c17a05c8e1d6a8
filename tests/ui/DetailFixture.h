#pragma once
// The item widgets' tests: the real scene over the built resources with a fresh game data whose item
// tables a test fills with just the entries it needs, and helpers that read the rows a detail pop-up
// shows.
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

class DetailTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameData::resetForTests();
        gd = GameData::getIns();
        loadFrames();
    }
    void TearDown() override {
        UiTest::TearDown();
        GameData::resetForTests();
    }

    // The quality frames and the star come from the atlas the game loads at start; the star's own picture
    // stands in while no atlas holds it.
    static void loadFrames() {
        auto& frames = SpriteFrameCache::shared();
        if (!frames.has("goods_quality_1.png")) frames.addAtlas("ccbResources/item.plist");
        if (!frames.has(EquipDetil::kStarFrame)) {
            auto texture = TextureCache::shared().get("widgets/smallStar_icon.png");
            if (texture) {
                frames.addFrame(EquipDetil::kStarFrame, SpriteFrame::whole(texture));
            }
        }
    }

    // Puts a table entry, given as JSON text, under the id.
    static void entry(Json::Value& table, int id, const std::string& text) {
        Json::Value value;
        if (!parseJsonText(text, value)) ADD_FAILURE() << "not JSON: " << text;
        table[std::to_string(id)] = value;
    }
    static Json::Value json(const std::string& text) {
        Json::Value value;
        if (!parseJsonText(text, value)) ADD_FAILURE() << "not JSON: " << text;
        return value;
    }

    // A fresh pop-up on the scene at the origin given, filled by fill.
    template <class Fill>
    EquipDetil* popup(Fill fill, Vec2 at = {300, 150}) {
        auto made = createccb<EquipDetil>("EquipDetil");
        fill(*made);
        made->setPosition(at);
        EquipDetil* shown = scene->addChild(made, 999);
        player.frames();
        return shown;
    }

    // One text row of a pop-up: a label child, where its anchor stands, and how it is drawn.
    struct Row {
        std::string text;
        Vec2 at;
        bool right = false;
        Color3B color;
        float size = 0;
        Label* label = nullptr;
    };
    static std::vector<Row> rows(const Node& popup) {
        std::vector<Row> out;
        for (const auto& child : popup.children()) {
            auto* label = dynamic_cast<Label*>(child.get());
            if (!label) continue;
            out.push_back({label->text(), label->position(), label->anchor().x > 0.5f, label->color(),
                           label->fontSize(), label});
        }
        return out;
    }
    // The first row whose text is exactly this (fails the test when there is none).
    static Row row(const Node& popup, const std::string& text) {
        for (const Row& r : rows(popup)) {
            if (r.text == text) return r;
        }
        ADD_FAILURE() << "no row \"" << text << "\"";
        return {};
    }
    static bool has(const Node& popup, const std::string& text) {
        auto all = rows(popup);
        return std::any_of(all.begin(), all.end(), [&](const Row& r) { return r.text == text; });
    }
    // The rows standing on one baseline, left to right.
    static std::vector<std::string> line(const Node& popup, float y) {
        std::vector<Row> on;
        for (const Row& r : rows(popup)) {
            if (r.at.y == y && r.label->parent() == &popup) on.push_back(r);
        }
        std::sort(on.begin(), on.end(), [](const Row& a, const Row& b) {
            return a.label->boundingBox().minX() < b.label->boundingBox().minX();
        });
        std::vector<std::string> texts;
        for (const Row& r : on) texts.push_back(r.text);
        return texts;
    }
    static float lowest(const Node& popup) {
        float y = 1e9f;
        for (const Row& r : rows(popup)) {
            if (r.label->visible()) y = std::min(y, r.at.y);
        }
        return y;
    }
    // The sprites of a frame name among the pop-up's children.
    static std::vector<Sprite*> stars(const Node& popup) {
        std::vector<Sprite*> out;
        for (const auto& child : popup.children()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->hasPicture() && sprite->contentSize().width < 30) out.push_back(sprite);
        }
        return out;
    }

    GameData* gd = nullptr;
};

}  // namespace vorlan::testing
