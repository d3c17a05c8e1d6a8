/*
 * Shows one campaign copy as a wide map to drag, with its army figures, and marks the army to
 * fight next. setdata reads the copy's file, lays the two background halves and the figures on
 * nd_move, then lets refresh decide from copyjindu, copyvec and the current task which figures
 * show and where the arrow stands. Touching a figure opens UIBeforeFight for that army; a win that
 * advances the copy posts refreshcopy, which runs refresh again. drag holds the map within limitx_
 * and limity_, which buildBackground has to set first.
 */
#include "Classes/UI/Battle/UICopy.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_army.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/UI/Battle/MapKit.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

namespace {

constexpr float kHalfWidth = 1024;
constexpr float kDesignHeight = 660;
// The map opens with the army to fight next at this x on the screen, left of the button column, and
// raised only as far as its arrow needs to stay under this height, below the title bar.
constexpr float kOpenAtX = 450;
constexpr float kArrowTopBelow = 560;
constexpr float kArrowReach = 160;  // from the army's feet to the top of its bouncing arrow

}  // namespace

LayoutTable<UICopy> UICopy::layout() {
    return {
        {"mu_up", &UICopy::mu_up},           {"mu_right", &UICopy::mu_right},
        {"nd_move", &UICopy::nd_move},       {"nd_chose", &UICopy::nd_chose},
        {"lb_name", &UICopy::lb_name},       {"sp_up", &UICopy::sp_up},
        {"cb_chanmap", &UICopy::cb_chanmap}, {"cb_back", &UICopy::cb_back},
        {"cb_zx", &UICopy::cb_zx},           {"cb_friend", &UICopy::cb_friend},
        {"cb_queding", &UICopy::cb_queding}, {"cb_quxiao", &UICopy::cb_quxiao},
    };
}

UICopy::~UICopy() {
    mapkit::releaseBattleFrames();
}

// ---- Building.

void UICopy::setdata(int copyId) {
    const int half = MainScene::offwidth / 2;
    if (mu_right) mu_right->setPositionX(static_cast<float>(MainScene::offwidth));
    if (mu_up) mu_up->setPositionX(static_cast<float>(half));
    // The top frame spans a wide screen from its middle.
    if (sp_up) sp_up->setScaleX(MainScene::offscale);
    // The shift is added to the label's present place, and children and observers are added
    // further down, so setdata may run only once per page.
    if (lb_name) lb_name->setPositionX(lb_name->positionX() + static_cast<float>(half));
    const Json::Value file = mapkit::copyFile(copyId);
    const Json::Value& record = mapkit::entry(GameData::getIns()->copydata, copyId);
    music_ = "music/" + std::to_string(json::integer(record, "bgm", 0)) + ".mp3";
    if (lb_name) lb_name->setText(json::text(record, "name"));
    copyid_ = copyId;
    buildBackground(file);
    auto blue = mapkit::picture(mapkit::kBlueArrow);
    auto yellow = mapkit::picture(mapkit::kYellowArrow);
    for (Sprite* arrow : {blue.get(), yellow.get()}) arrow->setScale(mapkit::kArrowScale);
    if (nd_move) {
        bluearrow_ = nd_move->addChild(blue, mapkit::kArrowZ);
        yellowarrow_ = nd_move->addChild(yellow, mapkit::kArrowZ);
        halo_ = nd_move->addChild(createanisprite(mapkit::kHalo, true, false, true, 0));
    }
    buildFigures(file);
    // Needs the arrows, the halo and the figures in place; showNext after it needs the visible
    // arrow and the drag limits.
    refresh(nullptr);
    showNext();
    TouchListener* listener = addTouchListener(true);
    listener->onBegan = [](const Touch&) { return true; };
    listener->onMoved = [this](const Touch& touch) { drag(touch.location - touch.previous); };
    observe("refreshcopy", [this](const std::any&) {
        // The map stays where the player dragged it unless the next army is out of view.
        refresh(nullptr);
        if (!nextInView()) showNext();
    });
    observe("shuabgm", [this](const std::any&) { refreshbgm(nullptr); });
    // For the copy in progress refresh has just set this: it is true with an accepted army task
    // and no army beaten yet.
    if (introtalk_)
        if (MainScene* main = MainScene::getIns()) main->showtalk(json::integer(record, "talkID", 0), -1, "");
    refreshbgm(nullptr);
}

void UICopy::buildBackground(const Json::Value& file) {
    std::string left, right;
    if (copyid_ <= kLastNumberedBackground) {
        left = "copyBg/copy_" + std::to_string(copyid_) + "_0.jpg";
        right = "copyBg/copy_" + std::to_string(copyid_) + "_1.jpg";
    } else {
        std::string bg = json::text(file, "bg");
        if (const auto cut = bg.find(".jpg"); cut != std::string::npos) bg.resize(cut);
        left = bg + "_0.jpg";
        right = bg + "_1.jpg";
    }
    auto first = mapkit::picture(left);
    first->setAnchor({0, 0});
    first->setPosition(0, 0);
    const int w0 = static_cast<int>(first->contentSize().width);
    auto second = mapkit::picture(right);
    second->setAnchor({0, 0});
    second->setPosition(static_cast<float>(w0), 0);
    const Size size = second->contentSize();
    // How far the map can be dragged left: both widths less the window's 1024 + offwidth. Two
    // halves of 1024 with offwidth 200 give 1024 + 0 - 200 = 824. Likewise a height of 768 gives
    // limity_ 768 - 660 = 108.
    limitx_ = static_cast<int>(size.width + static_cast<float>(w0 - static_cast<int>(kHalfWidth)) -
                               static_cast<float>(MainScene::offwidth));
    limity_ = static_cast<int>(size.height - kDesignHeight);
    if (!nd_move) return;
    nd_move->addChild(first);
    nd_move->addChild(second);
    // The map is as large as its two halves: what lies past the window's edge is there to drag to.
    nd_move->setContentSize(
        {static_cast<float>(w0) + size.width, std::max(first->contentSize().height, size.height)});
}

void UICopy::buildFigures(const Json::Value& file) {
    const Json::Value* models = json::member(file, "models", Json::arrayValue);
    // This count goes to UIBeforeFight, which completes the copy once copyvec holds as many
    // armies, so a figure added to the file is one more army to beat.
    figurecount_ = models ? static_cast<int>(models->size()) : 0;
    for (int i = 0; i < figurecount_ && nd_move; ++i) {
        const Json::Value& model = (*models)[static_cast<Json::ArrayIndex>(i)];
        auto figure = mapkit::littleEnemy(mapkit::animNumber(model.isObject() ? model["anim"] : model));
        figure->setPosition(json::number(model, "x", 0), json::number(model, "y", 0));
        const int army = json::integer(model, "armyid", 0);
        // The army id serves as the tag by which refresh and showRoad match figures to armies.
        figure->setTag(army);
        nd_move->addChild(figure);
        figures_.push_back(figure.get());
        mapkit::arm(*figure, [this, army] {
            auto panel = createccb<UIBeforeFight>("UIBeforeFight");
            panel->setPositionX(MainScene::offx(0));
            // Added before setdata, which looks at the panel's parent for the talks already shown.
            // No settype call is needed, as the panel starts out as kKindCopy.
            addChild(panel);
            panel->setdata(army, copyid_, figurecount_);
        });
    }
}

void UICopy::showNext() {
    Sprite* arrow = bluearrow_ && bluearrow_->visible() ? bluearrow_ : yellowarrow_;
    if (!nd_move || !arrow || !arrow->visible()) return;
    const Vec2 at = arrow->position() - Vec2{0, mapkit::kArrowRise};
    const float middle = kOpenAtX + static_cast<float>(MainScene::offwidth) / 2;
    nd_move->setPosition(0, 0);
    // From position 0 an army at x 1300 with offwidth 0 asks for 450 - 1300 = -850, which drag
    // limits to the map. With its feet at y 500 the map goes down by 560 - 660 = -100; at y 300
    // the difference is positive and min keeps it at 0.
    drag(Vec2{middle - at.x, std::min(0.0f, kArrowTopBelow - (at.y + kArrowReach))});
}

bool UICopy::nextInView() const {
    Sprite* arrow = bluearrow_ && bluearrow_->visible() ? bluearrow_ : yellowarrow_;
    if (!nd_move || !arrow || !arrow->visible()) return true;
    const Vec2 at = nd_move->position() + arrow->position() - Vec2{0, mapkit::kArrowRise};
    // Free of the button column: left of its leftmost button.
    float right = static_cast<float>(MainScene::offwidth) + kHalfWidth;
    if (mu_right)
        for (const auto& button : mu_right->children())
            if (button->visible()) right = std::min(right, button->toWorld({0, 0}).x);
    return at.x - mapkit::kHitSide >= 0 && at.x + mapkit::kHitSide <= right && at.y >= 0 &&
           at.y + kArrowReach <= kArrowTopBelow;
}

void UICopy::drag(Vec2 delta) {
    if (!nd_move) return;
    Vec2 to = nd_move->position() + delta;
    // A map smaller than the window has a negative limit; max makes it 0, which pins the map and
    // keeps clamp's lower bound from exceeding its upper one.
    to.x = std::clamp(to.x, -static_cast<float>(std::max(limitx_, 0)), 0.0f);
    to.y = std::clamp(to.y, -static_cast<float>(std::max(limity_, 0)), 0.0f);
    nd_move->setPosition(to);
}

// ---- Progress.

bool UICopy::armyinclue(int armyId) {
    const std::vector<int>& beaten = GameData::getIns()->copyvec;
    return std::find(beaten.begin(), beaten.end(), armyId) != beaten.end();
}

// A beaten army leaves the map if its data says so or if the player's side fights it with a fixed
// line-up.
bool UICopy::vanishes(int armyId) {
    const Json::Value& army = GameData::getIns()->getarmydata(armyId);
    return json::integer(army, "disappearedAfterDefeat", 0) != 0 || json::integer(army, "npcFormID", 0) != 0;
}

void UICopy::refresh(Node*) {
    for (Sprite* arrow : {bluearrow_, yellowarrow_}) {
        if (!arrow) continue;
        arrow->setVisible(false);
        arrow->stopAllActions();
    }
    if (halo_) halo_->setVisible(false);
    GameData* data = GameData::getIns();
    // A finished copy keeps its figures, apart from those that vanish; for a copy not reached yet
    // only the arrows and the halo are hidden.
    if (data->copyjindu > copyid_) {
        for (AniSprite* figure : figures_)
            if (vanishes(figure->tag())) figure->setVisible(false);
        return;
    }
    if (data->copyjindu < copyid_) return;

    // rest starts with every figure and loses those on the road and those beaten; what remains is
    // hidden.
    std::vector<AniSprite*> rest = figures_;
    introtalk_ = data->copyvec.empty();
    const DT_task* task = data->task.get();
    if (task && task->taskType == DT_task::kTypeArmy && task->taskstate > DT_task::kStateCanAccept) {
        if (!armyinclue(task->key) && !showRoad(task->key, rest)) {
            for (AniSprite* figure : figures_) figure->setVisible(false);
            return;
        }
    } else {
        introtalk_ = false;
    }
    for (int beaten : data->copyvec) {
        auto found =
            std::find_if(rest.begin(), rest.end(), [beaten](AniSprite* f) { return f->tag() == beaten; });
        if (found != rest.end()) rest.erase(found);
    }
    for (AniSprite* figure : rest) figure->setVisible(false);
    for (AniSprite* figure : figures_)
        if (armyinclue(figure->tag()) && vanishes(figure->tag())) figure->setVisible(false);
}

// Walks back from the task's army through getarmiesBefore to the army that has to be fought first.
// For target 5, preceded by 4 and then by a beaten 3, figures 5 and 4 take kAhead, last ends as 4,
// and 4 is set back to 1.0f under the arrow while the halo marks 5. The caller's rest loses both.
// For an unbeaten target, false means that it has no figure here.
bool UICopy::showRoad(int target, std::vector<AniSprite*>& rest) {
    DT_army army;
    army.init(target);
    int last = -1;
    // Each road ends at a beaten army or one without a figure here; the steps are bounded all the same.
    for (std::size_t steps = 0; !armyinclue(army.getId()) && steps <= figures_.size(); ++steps) {
        auto* figure = nd_move ? nd_move->childByTag<AniSprite>(army.getId()) : nullptr;
        if (!figure) break;
        figure->settouming(mapkit::kAhead);
        last = army.getId();
        rest.erase(std::remove(rest.begin(), rest.end(), figure), rest.end());
        army.init(army.getarmiesBefore());
    }
    if (last == -1) return false;
    auto* next = nd_move->childByTag<AniSprite>(last);
    next->settouming(1.0f);
    if (auto* aim = nd_move->childByTag<AniSprite>(target); aim && halo_) {
        halo_->setPosition(aim->position());
        halo_->setVisible(true);
    }
    // Yellow marks the task's army itself, blue an army to beat on the way to it.
    pointAt(last != target ? bluearrow_ : yellowarrow_, *next);
    return true;
}

void UICopy::pointAt(Sprite* arrow, Node& figure) {
    if (!arrow) return;
    arrow->setPosition(figure.position() + Vec2{0, mapkit::kArrowRise});
    arrow->setVisible(true);
    // refresh stops the arrow's actions before it gets here, so a new bounce does not run on top
    // of an older one.
    arrow->runAction(mapkit::bounce());
}

void UICopy::refreshbgm(Node*) {
    Platform& platform = Director::shared().platform();
    platform.stopMusic();
    platform.playMusic(music_, true);
}

// ---- Buttons.

void UICopy::cb_chanmap(Node*) {
    if (MainScene* main = MainScene::getIns()) main->showchosebattle();
}

void UICopy::cb_back(Node*) {
    if (MainScene* main = MainScene::getIns()) main->back(-1);
}

void UICopy::cb_zx(Node*) {
    if (MainScene* main = MainScene::getIns()) main->callzhenxing();
}

void UICopy::cb_friend(Node*) {
    if (MainScene* main = MainScene::getIns()) main->callstate();
}

void UICopy::cb_queding(Node*) {}

void UICopy::cb_quxiao(Node*) {
    if (nd_chose) nd_chose->setVisible(false);
    if (mu_right) mu_right->setVisible(true);
}
