/*
 * Fills the result panel once, as it enters the scene, from the shared record in BattleCtrl. The
 * result code picks the title, and the reward labels and drop icons are filled only for a win.
 * Each field passes a type check, so an absent or wrongly typed one shows as 0 or is left out. The
 * record must therefore be complete before the panel is added to a parent.
 */
#include "Classes/UI/Battle/UIBattleResult.h"

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

constexpr Vec2 kTitleAt{560, 480};
constexpr Vec2 kRatingAt{440, 480};
enum Result : int { kWin = 1, kLoss = 2 };

int asInt(const Json::Value& record, const char* key) {
    const Json::Value& v = record.isObject() ? record[key] : Json::Value::nullSingleton();
    return v.isNumeric() ? v.asInt() : 0;
}

}  // namespace

void UIBattleResult::onEnter() {
    // Entering the scene again would otherwise add a second dimmer, title and set of icons.
    if (filled_) return;
    filled_ = true;
    // Centred once on the visible width, whatever the parent's own shift.
    const float centred = MainScene::offx(0);
    setPositionX(parent() ? parent()->toLocal(Vec2{centred, 0}).x : centred);
    kit::addDimmer(*this);
    makeModal();

    const Json::Value& record = BattleCtrl::getIns()->record;
    const int result = asInt(record, "result");
    // The draw title is the default, so a missing or unknown result code shows as a draw.
    std::string title = "ccbResources/battle/draw_title.png";
    int dropped = 0;
    if (result == kWin) {
        title = "ccbResources/battle/win_title.png";
        if (lb_money) lb_money->setText(std::to_string(asInt(record, "jingzhu")));
        if (lb_yueli) lb_yueli->setText(std::to_string(asInt(record, "yueli")));
        if (lb_exp) lb_exp->setText(std::to_string(asInt(record, "exp")));
        const Json::Value& drops = record.isObject() ? record["drop"] : Json::Value::nullSingleton();
        if (drops.isArray()) {
            for (Json::ArrayIndex i = 0; i < drops.size(); ++i) {
                if (!drops[i].isNumeric()) continue;
                auto icon = createItemIcon(GameData::getIns()->getitemicon(drops[i].asInt()));
                // The place follows the index in the record: entry 2 sits at 430 + 2 * 90 = 610,
                // and a non-numeric entry leaves its place empty.
                icon->setPosition(kDropX + kDropStep * static_cast<float>(i), kDropY);
                addChild(icon);
                ++dropped;
            }
        }
    } else if (result == kLoss) {
        title = "ccbResources/battle/lose_title.png";
    }
    // The spoils row says so when nothing dropped, rather than standing blank.
    if (Node* none = childByName("lb_nodrop")) none->setVisible(dropped == 0);
    if (lb_huihe) lb_huihe->setText(std::to_string(asInt(record, "sumhuihe")));
    auto titleSprite = Sprite::create(title);
    titleSprite->setPosition(kTitleAt);
    addChild(titleSprite);
    const Json::Value& pingjia = record.isObject() ? record["pingjia"] : Json::Value::nullSingleton();
    if (pingjia.isString() && !pingjia.asString().empty()) {
        auto rating = Sprite::create(pingjia.asString());
        rating->setPosition(kRatingAt);
        addChild(rating);
    }
}

void UIBattleResult::cb_queding(Node*) {
    // The parent takes this panel with it, so nothing may use a member after this call.
    if (Node* playback = parent()) playback->removeFromParent();
}
