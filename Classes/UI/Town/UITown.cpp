#include "Classes/UI/Town/UITown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Town/HeadState.h"
#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Town/PetSprite.h"
#include "Classes/UI/Town/PlayerSprite.h"
#include "Classes/UI/Town/UITaskHelp.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

using namespace vorlan;

namespace {

constexpr float kTileWidth = 1024;
constexpr int kDailyGold = 500;
constexpr Vec2 kPortalInset{120, 170};  // the portal stands this far from the map's right end, this high
constexpr float kStartY = 50;
constexpr Size kColumnSize{105, 540};
constexpr Size kIconCell{105, 95};
// The column's scroll bar runs down its right edge, this far in, clear of the doors and of the portal
// that stands left of the column at the map's east end.
constexpr float kBarInset = 4;
constexpr float kFirstFollowerReach = 180;
constexpr float kSecondFollowerReach = 60;
// The followers are drawn this far behind their spots, so that at the start, where all three stand on
// one spot, each shows beside the one ahead.
constexpr float kFirstHeel = 75;
constexpr float kSecondHeel = 135;
constexpr float kRiddenHeel = 140;
constexpr int kDepthBase = 1000;
// A townsman as a tap finds him: his figure with the badge and task mark over his head.
constexpr float kNpcHalfWidth = 40;
constexpr float kNpcHeight = 280;
constexpr float kNpcFootRoom = 20;
// Where a tap on him sends the leader: this far to his side and this far in front of him.
constexpr float kBeside = 36;
constexpr float kInFront = 10;
// The portal's gate about the spot where it is entered.
constexpr float kGateLeft = -135, kGateRight = 15, kGateBottom = -20, kGateTop = 160;
constexpr float kGateStep = 30;
constexpr Vec2 kTrackerAt{960, 600};
constexpr Vec2 kStatusAt{0, 530};
constexpr Vec2 kCommunityAt{50, 50};
constexpr Vec2 kStrengtheningAt{50, 470};
constexpr Vec2 kTowerAt{450, 600};

int depthOf(float y) {
    return static_cast<int>(static_cast<float>(kDepthBase) - y);
}

float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

}  // namespace

Ptr<UITown> UITown::create(int town) {
    auto page = makeNode<UITown>();
    if (!page->init(town)) return {};
    return page;
}

UITown::~UITown() = default;

bool UITown::init(int town) {
    MainScene* main = MainScene::getIns();
    // The day's gold is paid however the box is closed, by its confirm or by its X: a reward offered
    // must not be lost by dismissing the notice.
    if (main && main->checktime()) {
        main->messagebox(
            [] {
                GameData::getIns()->addrmbmoney(kDailyGold);
                MainScene::savegame(false);
            },
            "500金币", "每日奖励");
    }
    map_ = addChild(Node::create(), 0);
    map_->setName("town_map");
    town_ = town;
    readtown();
    SpriteFrameCache::shared().addAtlas("animation/other/click.plist");

    auto portal = createanisprite("animation/other/entry", true, false, true, 0);
    portal->setPosition(mapsize_.x - kPortalInset.x, kPortalInset.y);
    portal_ = map_->addChild(portal, 1);

    setplayer();

    clickdata_ = readTownJson("animation/other/click.json");
    auto click = AniSprite::create();
    click->setautoclean(false);
    click_ = map_->addChild(click, 0);

    initnpc(town);

    Notifications& centre = Notifications::shared();
    costume_ = centre.observe("shuaxinshizhuang", this, [this](const std::any&) { refreshshizhuang(); });
    talkover_ = centre.observe("talkover", this, [this](const std::any&) { refrshtask(); });

    buildcolumn();
    buildmenu();

    auto tracker = createccb<UITaskHelp>("UITaskHelp");
    tracker->setPosition(static_cast<float>(MainScene::offwidth) + kTrackerAt.x, kTrackerAt.y);
    taskhelp_ = addChild(tracker, 1);
    auto status = createccb<HeadState>("HeadState");
    status->setPosition(kStatusAt);
    addChild(status, 1);
    refrshtask();

    TouchListener* listener = addTouchListener(true);
    listener->onBegan = [this](const Touch& touch) { return touchbegan(touch); };
    scheduleUpdate();
    return true;
}

// The town file: music, map size and the background tiles laid left to right.
void UITown::readtown() {
    char path[64];
    std::snprintf(path, sizeof path, "Town/town_%d/town_%d.json", town_, town_);
    const Json::Value file = readTownJson(path);
    auto number = [&file](const char* key) {
        return file.isObject() && file[key].isInt() ? file[key].asInt() : 0;
    };
    Platform& platform = Director::shared().platform();
    platform.stopMusic();
    platform.playMusic("music/" + std::to_string(number("music")) + ".mp3", true);
    const std::string size = file.isObject() && file["size"].isString() ? file["size"].asString() : "0 0";
    mapsize_ = pointset(size.c_str());
    map_->setContentSize({mapsize_.x, mapsize_.y});
    const Json::Value none;
    const Json::Value& tiles =
        file.isObject() && file["backgroundTexture"].isObject() ? file["backgroundTexture"] : none;
    auto text = [&tiles](const char* key) {
        return tiles[key].isString() ? tiles[key].asString() : std::string();
    };
    const int count = tiles.isObject() && tiles["col"].isInt() ? tiles["col"].asInt() : 0;
    for (int i = 0; i < count; ++i) {
        auto tile = Sprite::create(text("prefix") + std::to_string(i + 1) + text("suffix"));
        tile->setAnchor({0, 0});
        tile->setPosition(kTileWidth * static_cast<float>(i), 0);
        map_->addChild(tile, 0);
    }
}

void UITown::setplayer() {
    const Vec2 start{mapsize_.x / 2, kStartY};
    map_->setPositionX(static_cast<float>(512 + MainScene::offwidth / 2) - mapsize_.x / 2);
    auto player = PlayerSprite::create();
    player->setAnchor({0.5f, 0});
    player->setPosition(start);
    player_ = map_->addChild(player, kZFigure);

    GameData* data = GameData::getIns();
    PetObj* first = data->eqingpet ? data->eqingpet : data->eqfcingpet;
    PetObj* second = data->eqingpet ? data->eqfcingpet : nullptr;
    auto makePet = [this, start](PetObj* pet) -> PetSprite* {
        if (!pet) return nullptr;
        auto sprite = PetSprite::create();
        sprite->setdata(pet);
        sprite->setPosition(start);
        return map_->addChild(sprite, kZFollower);
    };
    pet1_ = makePet(first);
    pet2_ = makePet(second);
    refreshshizhuang();
}

void UITown::initnpc(int town) {
    const Json::Value& list = GameData::getIns()->getnpcdata(town);
    if (!list.isArray()) return;
    for (const auto& record : list) {
        auto npc = NpcSprite::create();
        npc->setdata(record);
        NpcSprite* shown = map_->addChild(npc, depthOf(npc->position().y));
        npcs_.push_back(shown);
    }
}

// The menu column: ten doors, top-down.
void UITown::buildcolumn() {
    MainScene* main = MainScene::getIns();
    auto door = [this](const char* name, std::function<void()> open) {
        iconnames_.push_back(name);
        icondoors_.push_back(std::move(open));
    };
    if (main) {
        door("friend_item.png", [main] { main->callstate(); });
        door("zhenxing_item.png", [main] { main->callzhenxing(); });
        door("setgem_item.png", [main] { main->callbaoshi(); });
        // The pet island replaces this page: switch on the next frame, once the column's touch is done.
        door("pet_item.png", [this, main] { scheduleOnce([main] { main->callpet(); }, 0, "111"); });
        door("gift_item.png", [main] { main->callhaogan(); });
        door("xing_pan.png", [main] { main->callxingpan(); });
        door("bag_item.png", [main] { main->callbag(); });
        door("zudui_normal.png", [main] { main->callzuoqi(); });
        door("world_item.png", [main] { main->callchosetown(); });
        door("set_item.png", [main] { main->callsetup(); });
    }
    columnsource_ = std::make_unique<kit::ListSource>(
        kIconCell, [this] { return static_cast<int>(iconnames_.size()); },
        [this](TableViewCell& cell, int index) {
            auto icon = Sprite::create("Town/hud/" + iconnames_[static_cast<std::size_t>(index)]);
            icon->setAnchor({0, 0});
            icon->setName(iconnames_[static_cast<std::size_t>(index)]);
            cell.addChild(icon);
        },
        [this](TableViewCell& cell) {
            const auto index = static_cast<std::size_t>(cell.index());
            if (index < icondoors_.size()) icondoors_[index]();
        });
    auto column = TableView::create(columnsource_.get(), kColumnSize);
    column->setFillOrder(FillOrder::TopDown);
    column->setPosition(static_cast<float>(MainScene::offwidth) + kColumnLeft, 0);
    column_ = addChild(column, 1);
    column_->reloadData();

    // The column holds more doors than it shows: a scroll bar along its right edge says so, and where in
    // the list the shown doors are. It is a picture only; touches go to the column and the map.
    columntop_ = column_->contentOffset().y;
    columnend_ = columntop_ == column_->minOffset().y ? column_->maxOffset().y : column_->minOffset().y;
    const float x = static_cast<float>(MainScene::offwidth) + kColumnLeft + kColumnSize.width - kBarInset;
    auto track = Sprite::create("Town/column_track.png");
    track->setAnchor({0.5f, 0});
    track->setPosition(x, 0);
    track->setScale(1, kColumnSize.height / track->contentSize().height);
    scrolltrack_ = addChild(track, 1);
    auto thumb = Sprite::create("Town/column_thumb.png");
    thumb->setAnchor({0.5f, 0.5f});
    thumb->setPositionX(x);
    scrollthumb_ = addChild(thumb, 1);
    column_->onScroll = [this](ScrollView&) { showcolumnhints(); };
    showcolumnhints();
    schedule([this](float) { showcolumn(); }, 0, "column");
}

// The doors are out of reach while a box that takes every touch stands over the town: they are put away,
// with their scroll bar, until it goes, so that no box is ever drawn half over them.
void UITown::showcolumn() {
    bool covered = false;
    for (const TouchListener* listener : Director::shared().touches().listeners()) {
        const Node* box = listener->node();
        // A pop-up that closes on the next touch and lets it through leaves the doors in reach.
        if (!listener->claimsEverything || !listener->swallow || !box || !box->running() ||
            !box->visibleOnStage())
            continue;
        bool mine = false;
        for (const Node* n = box; n && !mine; n = n->parent()) mine = n == this;
        if (!mine) {
            covered = true;
            break;
        }
    }
    for (Node* part : std::initializer_list<Node*>{column_, scrolltrack_, scrollthumb_})
        if (part) part->setVisible(!covered);
}

void UITown::showcolumnhints() {
    const float whole = static_cast<float>(iconnames_.size()) * kIconCell.height;
    const float shown = whole > 0 ? std::min(1.0f, kColumnSize.height / whole) : 1.0f;
    const float length = kColumnSize.height * shown;
    const float span = columnend_ - columntop_;
    const float along =
        span != 0 ? std::clamp((column_->contentOffset().y - columntop_) / span, 0.0f, 1.0f) : 0;
    scrollthumb_->setScale(1, length / scrollthumb_->contentSize().height);
    scrollthumb_->setPositionY(kColumnSize.height - length / 2 - along * (kColumnSize.height - length));
    scrollthumb_->setVisible(shown < 1);
}

// The menu buttons of the page: strengthening, the prison tower and the community button.
void UITown::buildmenu() {
    auto menu = Menu::create();
    menu->setAnchor({0, 0});
    menu->setPosition(0, 0);
    auto button = [&menu](const char* image, Vec2 at, const char* name, std::function<void()> action) {
        auto item = MenuItem::create(image, image, {}, [action = std::move(action)](Node*) { action(); });
        item->setPosition(at);
        item->setName(name);
        menu->addChild(item);
    };
    button("ccbResources/qianghuamenu.png", kStrengtheningAt, "mi_qianghua", [] {
        if (MainScene* main = MainScene::getIns()) main->callqianghua();
    });
    button("npcDecoration/shenhaijianyu.png", kTowerAt, "mi_jianyu", [] {
        if (MainScene* main = MainScene::getIns()) main->calljianyu();
    });
    auto community = MenuItem::create("npcDecoration/shequ.png", "npcDecoration/shequ.png", {},
                                      [](Node*) { showTipDialog("shequ", "18"); });
    community->setPosition(kCommunityAt);
    community->setName("mi_shequ");
    menu->addChild(community);
    addChild(menu, 1);
}

bool UITown::touchbegan(const Touch& touch) {
    if (touch.location.x > static_cast<float>(MainScene::offwidth) + kColumnLeft) return false;
    const Vec2 touched{touch.location.x - map_->position().x, touch.location.y};
    if (NpcSprite* npc = npcAt(touched)) {
        target = besideOf(*npc);
    } else if (onPortal(touched)) {
        // The gate is drawn to the left of and above the spot where it is entered; the leader stops at
        // its foot, short of the menu column.
        target = {portal_->position().x - kGateStep, portal_->position().y - kInFront};
    } else {
        target = {touched.x, std::min(touched.y, kMaxWalkY)};
    }
    click_->setPosition(target);
    click_->setdata(clickdata_, false, false, true, 1);
    readymove();
    return true;
}

// The townsman whose figure covers this map point, if any.
NpcSprite* UITown::npcAt(Vec2 point) const {
    for (NpcSprite* npc : npcs_) {
        const Vec2 off = point - npc->position();
        if (std::fabs(off.x) <= kNpcHalfWidth && off.y >= -kNpcFootRoom && off.y <= kNpcHeight) return npc;
    }
    return nullptr;
}

bool UITown::onPortal(Vec2 point) const {
    const Vec2 off = point - portal_->position();
    return off.x >= kGateLeft && off.x <= kGateRight && off.y >= kGateBottom && off.y <= kGateTop;
}

// Where a tap on a townsman walks the leader: a step in front of him, on the side the leader comes from,
// close enough for the walk to end within reach (even one frame's step past the spot). A tap on his
// figure would otherwise walk to the point touched, higher up than his feet and out of reach, and leave
// the leader standing on him behind his sign.
Vec2 UITown::besideOf(const NpcSprite& npc) const {
    const Vec2 at = npc.position();
    const float from = player_->position().x;
    float x = from;
    if (from < at.x - kBeside) x = at.x - kBeside;
    if (from > at.x + kBeside) x = at.x + kBeside;
    return {x, at.y - kInFront};
}

void UITown::readymove() {
    const Vec2 way = target - player_->position();
    const float length = way.length();
    direction_ = length > 0 ? Vec2{way.x / length, way.y / length} : Vec2{};
    // A walk straight up or down (or to the very spot) still counts as walking right, so it arrives.
    const bool mirrored = direction_.x < 0;
    const int state = mirrored ? kWalkLeft : kWalkRight;
    if (state == walkstate_) return;
    walkstate_ = state;
    for (PetSprite* pet : {pet1_, pet2_}) {
        if (!pet) continue;
        pet->mirrored = mirrored;
        pet->setmove();
    }
    player_->chaneani(PlayerSprite::kRun, mirrored);
}

void UITown::arrive(bool mirrored) {
    direction_ = {};
    target = {};
    player_->chaneani(PlayerSprite::kStand, mirrored);
    walkstate_ = kStanding;
    checknpc();
    for (PetSprite* pet : {pet1_, pet2_}) {
        if (!pet) continue;
        pet->mirrored = mirrored;
        pet->setstand();
    }
}

void UITown::update(float dt) {
    if (walkstate_ == kStanding) return;
    const bool mirrored = direction_.x < 0;
    const Vec2 at = player_->position();
    // Arrival is judged on x. A walk with no sideways part (to the figure's own x), or one too slight to
    // move the figure along x at all, would never pass the target's x: it arrives once the figure has
    // passed the target along its way, which on any other walk happens in the same frame.
    const Vec2 left = target - at;
    const bool passed = (direction_.x > 0 && at.x > target.x) || (direction_.x < 0 && at.x < target.x) ||
                        left.x * direction_.x + left.y * direction_.y < 0 ||
                        (direction_.x == 0 && direction_.y == 0);
    if (passed) {
        arrive(mirrored);
        return;
    }
    // The leader rides only while the mount is shown; on foot he walks.
    const GameData* data = GameData::getIns();
    const float speed = data->eqzuoqi && data->showzuoqi ? kRideSpeed : kWalkSpeed;
    const Vec2 step{direction_.x * speed * dt, direction_.y * speed * dt};
    player_->setPosition(at + step);
    player_->setLocalZOrder(depthOf(player_->position().y));
    follow(pet1_, player_->position(), kFirstFollowerReach, step, mirrored);
    if (pet1_) follow(pet2_, pet1_->position(), kSecondFollowerReach, step, mirrored);
    scrollcamera(step);
}

void UITown::follow(PetSprite* pet, Vec2 leader, float reach, Vec2 step, bool mirrored) {
    if (!pet) return;
    pet->mirrored = mirrored;
    if (static_cast<int>(distance(pet->position(), leader)) <= static_cast<int>(reach) || !pet->moving)
        return;
    Vec2 next = pet->position() + step;
    if (next.y < 0) next.y = 0;
    pet->setPosition(next);
    pet->setLocalZOrder(depthOf(next.y));
}

void UITown::scrollcamera(Vec2 step) {
    const int half = MainScene::offwidth / 2;
    const float x = player_->position().x;
    int c = static_cast<int>(map_->position().x);
    if ((direction_.x > 0 && x > static_cast<float>(half + 512)) ||
        (direction_.x < 0 && x < mapsize_.x - static_cast<float>(512 + half))) {
        c = static_cast<int>(static_cast<float>(c) - step.x);
    }
    const int lowest = MainScene::offwidth - static_cast<int>(mapsize_.x) + 1024;
    c = std::min(c, 0);
    c = std::max(c, lowest);
    map_->setPositionX(static_cast<float>(c));
}

void UITown::checknpc() {
    for (NpcSprite* npc : npcs_) {
        if (distance(npc->position(), player_->position()) < kTalkReach) {
            npc->showtalk();
            return;
        }
    }
    if (distance(portal_->position(), player_->position()) < kTalkReach) {
        if (MainScene* main = MainScene::getIns()) main->showchosebattle();
    }
}

void UITown::refreshshizhuang() {
    player_->refresh();
    // A mount is longer than the leader on foot: the pets stand further back behind it.
    const float heel = player_->riding() ? kRiddenHeel : kFirstHeel;
    if (pet1_) pet1_->setheel(heel);
    if (pet2_) pet2_->setheel(heel + kSecondHeel - kFirstHeel);
}

void UITown::refrshtask() {
    for (NpcSprite* npc : npcs_) npc->cleartask();
    GameData* data = GameData::getIns();
    DT_task* task = data->task.get();
    const int state = task ? task->taskstate : DT_task::kStateEnded;
    if (state == DT_task::kStateEnded) {
        taskhelp_->endoftask();
        return;
    }
    if (town_ != data->zhangjiejindu) {
        taskhelp_->setdata(task->taskName);
        return;
    }
    const int sought = state == 1 ? task->acceptNpcId : task->comNpcId;
    NpcSprite* npc = nullptr;
    for (NpcSprite* n : npcs_) {
        if (n->id == sought) {
            npc = n;
            break;
        }
    }
    if (!npc) return;
    if (state == 1) {
        npc->showtanhao();
        taskhelp_->setdata(npc->position(), task->track_accept, npc->headid);
    } else if (state == 2) {
        npc->Grey();
        taskhelp_->setdata(portal_->position(), task->track_execute, UITaskHelp::kNoHead);
    } else if (state == 3) {
        npc->complet();
        taskhelp_->setdata(npc->position(), task->track_finish, npc->headid);
    }
}
