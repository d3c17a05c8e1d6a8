/*
 * Lays out a draggable map from two background pictures and a set of touchable figures, then
 * drives it by one number: how many different armies have been beaten on this visit. setdata must
 * run first, because the other methods use the map, copy file and copy id it stores. Touching a
 * figure opens the pre-battle panel, and a win returns through tongguan, which notes the army and
 * calls refresh. refresh weighs that number against the army list in the copy's record and either
 * moves the arrow on or hands over to showCleared. The scene tree owns map, figures and arrows;
 * the members only point at them.
 */
#include "Classes/UI/Battle/UICopyHero.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/MapKit.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

using namespace vorlan;

namespace {

constexpr const char* kLeaveNormal = "friendTalk_back_normal.png";
constexpr const char* kLeaveSelected = "friendTalk_back_select.png";
constexpr float kLeaveX = 966, kLeaveY = 603;
constexpr float kHalfWidth = 1024;
// The banner of the full clear: parchment text on a dark band across the middle.
constexpr float kBannerY = 470;
constexpr int kBannerZ = 10000;
// The title bar of the copy maps across the top, with the copy's name, and the word beside the leave
// button (its picture is the battle's skip button).
constexpr const char* kTitleBar = "ccbResources/topFrame.png";
constexpr float kTitleBarHeight = 0.62f;
constexpr float kTitleY = 628;
constexpr const char* kLeaveWord = "离开";
constexpr float kLeaveWordLeft = 54;

}  // namespace

UICopyHero::UICopyHero() = default;
UICopyHero::~UICopyHero() = default;

Ptr<UICopyHero> UICopyHero::create() {
    return makeNode<UICopyHero>();
}

bool UICopyHero::cmpabibytag(const AniSprite* a, const AniSprite* b) {
    return a->tag() < b->tag();
}

// Looked up afresh by copyid_ on each call, so it finds the right entry only once setdata has
// stored the id.
const Json::Value& UICopyHero::record() const {
    return mapkit::entry(GameData::getIns()->herocopydata, copyid_);
}

// ---- Building.

void UICopyHero::setdata(int heroCopyId) {
    map_ = addChild(Node::create());
    // The file must be loaded before the background and the figures, which are both read from it.
    // The copy id has to be in place before the talk and the title, which go through record().
    copyfile_ = mapkit::copyFile(heroCopyId);
    buildBackground();
    copyid_ = heroCopyId;
    auto blue = mapkit::picture(mapkit::kBlueArrow);
    auto yellow = mapkit::picture(mapkit::kYellowArrow);
    for (Sprite* arrow : {blue.get(), yellow.get()}) arrow->setScale(mapkit::kArrowScale);
    bluearrow_ = map_->addChild(blue, mapkit::kArrowZ);
    yellowarrow_ = map_->addChild(yellow, mapkit::kArrowZ);
    halo_ = map_->addChild(createanisprite(mapkit::kHalo, true, false, true, 0));
    buildFigures();
    if (MainScene* main = MainScene::getIns()) main->showtalk(json::integer(record(), "talkID", 0), -1, "");
    buildTitle();
    buildLeaveButton();
    // Comes after the arrows and figures exist, since it places one over the other.
    refresh();
    TouchListener* listener = addTouchListener(true);
    listener->onBegan = [](const Touch&) { return true; };
    listener->onMoved = [this](const Touch& touch) { drag(touch.location - touch.previous); };
}

void UICopyHero::buildBackground() {
    const std::string bg = json::text(copyfile_, "bg");
    char left[128], right[128];
    std::snprintf(left, sizeof left, "copyBg/copy_%s_0.jpg", bg.c_str());
    std::snprintf(right, sizeof right, "copyBg/copy_%s_1.jpg", bg.c_str());
    auto first = mapkit::picture(left);
    first->setAnchor({0, 0});
    first->setPosition(0, 0);
    map_->addChild(first);
    auto second = mapkit::picture(right);
    second->setAnchor({0, 0});
    second->setPosition(kHalfWidth, 0);
    map_->addChild(second);
    // Keeps how far the map may slide left. With a second half 1024 wide and an offwidth of 112
    // the limit is 912, so drag lets x run from -912 to 0.
    draglimit_ = second->contentSize().width - static_cast<float>(MainScene::offwidth);
    // The map is as large as its two halves: what lies past the window's edge is there to drag to.
    map_->setContentSize({kHalfWidth + second->contentSize().width, second->contentSize().height});
}

void UICopyHero::buildFigures() {
    const Json::Value* models = json::member(copyfile_, "models", Json::arrayValue);
    for (Json::ArrayIndex i = 0; models && i < models->size(); ++i) {
        const Json::Value& model = (*models)[i];
        // An entry may be an object with an "anim" member or the bare animation value itself.
        auto figure = mapkit::littleEnemy(mapkit::animNumber(model.isObject() ? model["anim"] : model));
        figure->setPosition(json::number(model, "x", 0), json::number(model, "y", 0));
        figure->setTag(json::integer(model, "armyid", 0));
        map_->addChild(figure);
        figures_.push_back(figure.get());
        armFigure(*figure);
    }
    // refresh treats the index in this list as the fighting order, so the list must be sorted.
    // Figures with equal ids keep the order of the file. Only the list is sorted; the map's
    // children stay as they were added.
    std::stable_sort(figures_.begin(), figures_.end(), cmpabibytag);
}

// The army id is copied when the figure is armed, so the tag must be set before this call. The
// panel becomes a child of the page and not of the map, so dragging does not carry it along.
void UICopyHero::armFigure(AniSprite& figure) {
    const int army = figure.tag();
    mapkit::arm(figure, [this, army] {
        auto panel = createccb<UIBeforeFight>("UIBeforeFight");
        panel->setPositionX(MainScene::offx(0));
        panel->settype(kKindNightmare);
        panel->setdata(army, copyid_, -1);
        addChild(panel);
    });
}

// Bar and title are added to the page itself, so they stay put while the map slides beneath them.
void UICopyHero::buildTitle() {
    auto bar = Sprite::create(kTitleBar);
    bar->setAnchor({0.5f, 1});
    bar->setPosition(MainScene::offx(512), 660);
    bar->setScale(MainScene::offscale, kTitleBarHeight);
    addChild(bar);
    auto title = Label::create(json::text(record(), "hcopyName"), "Arial", 28);
    title->setName("lb_title");
    title->setColor({240, 210, 122});
    title->enableShadow();
    title->setPosition(MainScene::offx(512), kTitleY);
    addChild(title);
}

void UICopyHero::buildLeaveButton() {
    // Both pictures are registered under the very names the menu item is then created with, so
    // this has to come first.
    SpriteFrameCache::shared().addWholePicture(kLeaveNormal, std::string("fight/") + kLeaveNormal);
    SpriteFrameCache::shared().addWholePicture(kLeaveSelected, std::string("fight/") + kLeaveSelected);
    auto button = MenuItem::create(
        kLeaveNormal, kLeaveSelected, {}, [this](Node*) { leave(); }, true);
    button->setName("mi_leave");
    button->setPosition(static_cast<float>(MainScene::offwidth) + kLeaveX, kLeaveY);
    auto menu = Menu::create();
    menu->setAnchor({0, 0});
    // With the menu at the page's origin, the button's position can be used unchanged to place the
    // word, which is a child of the page. The word is anchored at its right edge, so a longer text
    // grows to the left, away from the button.
    menu->setPosition(0, 0);
    leave_ = menu->addChild(button);
    addChild(menu);
    auto word = Label::create(kLeaveWord, "Arial", 18);
    word->setColor({240, 210, 122});
    word->enableShadow();
    word->setAnchor({1, 0.5f});
    word->setPosition(leave_->position() - Vec2{kLeaveWordLeft, 0});
    addChild(word);
}

void UICopyHero::drag(Vec2 delta) {
    Vec2 to = map_->position() + delta;
    // The inner max keeps the lower bound from rising above 0 when the map is narrower than the
    // view; std::clamp is undefined for crossed bounds. The map then stays at 0.
    to.x = std::clamp(to.x, -std::max(draglimit_, 0.0f), 0.0f);
    to.y = 0;
    map_->setPosition(to);
}

// ---- Progress.

void UICopyHero::tongguan(int armyId) {
    // An army won twice is entered once. refresh goes by the size of this list, so a repeated
    // entry would bring up the next figure too early.
    if (std::find(cleared_.begin(), cleared_.end(), armyId) == cleared_.end()) cleared_.push_back(armyId);
    refresh();
}

void UICopyHero::refresh() {
    for (Sprite* arrow : {bluearrow_, yellowarrow_}) {
        if (!arrow) continue;
        arrow->setVisible(false);
        // Ends the bounce of the previous refresh, so that repeated calls do not pile up actions
        // on one arrow.
        arrow->stopAllActions();
    }
    if (halo_) halo_->setVisible(false);
    const Json::Value* armies = json::member(record(), "army", Json::arrayValue);
    const std::size_t total = armies ? armies->size() : 0;
    const std::size_t beaten = cleared_.size();
    // A copy whose record names no army (missing from the table) has nothing to clear: it must not count
    // as cleared without a fight.
    if (total == 0) {
        for (AniSprite* figure : figures_) figure->setVisible(false);
        return;
    }
    // The total comes from the record's army list, not from the number of figures. Clearing
    // firstclear_ afterwards keeps later calls from recording and saving the copy again.
    if (total == beaten) {
        if (firstclear_) showCleared();
        firstclear_ = false;
        return;
    }
    // With two armies beaten, figures 0 and 1 are faded, figure 2 gets the arrow and the rest are
    // hidden. The count decides, not the ids, which fits only if the armies fall in list order.
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        AniSprite* figure = figures_[i];
        if (i < beaten) {
            figure->settouming(mapkit::kBeaten);
            figure->setVisible(true);
        } else if (i == beaten) {
            figure->setVisible(true);
            bluearrow_->setPosition(figure->position() + Vec2{0, mapkit::kArrowRise});
            bluearrow_->setVisible(true);
            bluearrow_->runAction(mapkit::bounce());
        } else {
            figure->setVisible(false);
        }
    }
}

void UICopyHero::showCleared() {
    if (leave_) {
        leave_->runAction(
            act::repeatForever(act::sequence(act::scaleTo(0.5f, 1.2f), act::scaleTo(0.5f, 1.0f))));
    }
    GameData* data = GameData::getIns();
    if (MainScene* main = MainScene::getIns()) main->showeff(kClearEffect);
    // The id is entered before the save, so that the saved data can contain it.
    data->mycopyvec.push_back(copyid_);
    MainScene::savegame(false);
    // refresh returns before its own loop at the full clear, so the last figure beaten has to be
    // faded here.
    for (AniSprite* figure : figures_) {
        figure->settouming(mapkit::kBeaten);
        figure->setVisible(true);
    }
    char text[256];
    std::snprintf(text, sizeof text, kClearText, json::text(record(), "hcopyName").c_str());
    auto banner = Label::create(text, "Arial", 34);
    banner->setColor({240, 210, 122});
    banner->enableShadow();
    banner->setPosition(MainScene::offx(512), kBannerY);
    banner_ = addChild(banner, kBannerZ);
}

void UICopyHero::leave() {
    // After the full clear there is no progress to lose, so the page closes without asking. A copy
    // without armies never resets the flag and still asks.
    if (!firstclear_) {
        removeFromParent();
        return;
    }
    if (MainScene* main = MainScene::getIns()) {
        // The answer may come after this page is gone. The callback holds a weak reference and
        // touches the page only while that is alive.
        std::weak_ptr<void> alive = watch();
        main->messagebox(
            false,
            [this, alive] {
                if (!alive.expired()) removeFromParent();
            },
            kLeaveQuestion, " ");
    } else {
        removeFromParent();
    }
}
