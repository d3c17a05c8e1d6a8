/*
 * Shows the tower one level at a time as a table of floors, four to a row, and opens the
 * pre-battle panel for the floor touched. Floors are counted from 0 through the whole tower, and
 * that running number is what the progress in the game data is compared with. onEnter builds the
 * table once; after that cb_lv changes the level, while refresh redraws the current one when
 * "refreshcopy" is announced. The rows are made in fillRow, which reads level_ and the progress
 * anew each time.
 */
#include "Classes/UI/Battle/UIJianyu.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/MapKit.h"
#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"

using namespace vorlan;

namespace {

constexpr const char* kStairs = "stairs.png";
constexpr const char* kHeroBg = "hero_bg.png";
constexpr const char* kFloorText = "%d层";
constexpr Vec2 kStairsAt{80, -40};
// Where each column's floor stands in its row: the stairs climb from right to left.
constexpr Vec2 kFloorAt[UIJianyu::kColumns] = {{235, 200}, {85, 150}, {235, 90}, {85, 30}};
constexpr Vec2 kFigureAt{55, 20};
constexpr Vec2 kLabelAt{30, 50};
constexpr int kRightZ = 99;

// The tower data's number at this place of a level's list, or 0.
int listed(int level, const char* key, int local) {
    const Json::Value* list =
        json::member(mapkit::entry(GameData::getIns()->jianyudata, level), key, Json::arrayValue);
    if (!list || local < 0 || local >= static_cast<int>(list->size())) return 0;
    const Json::Value& v = (*list)[static_cast<Json::ArrayIndex>(local)];
    return v.isIntegral() ? v.asInt() : 0;
}

// Tints a level button: the item and the pictures it shows.
void tint(Node& button, Color3B colour) {
    button.setColor(colour);
    if (auto* item = dynamic_cast<MenuItem*>(&button)) {
        // The item's pictures are coloured one by one in addition to the item; a state without a
        // picture is skipped.
        for (Sprite* image : {item->normalImage(), item->selectedImage(), item->disabledImage()})
            if (image) image->setColor(colour);
    }
}

}  // namespace

LayoutTable<UIJianyu> UIJianyu::layout() {
    return {
        {"sp_back", &UIJianyu::sp_back}, {"nd_light", &UIJianyu::nd_light},
        {"mu_menu", &UIJianyu::mu_menu}, {"nd_rightm", &UIJianyu::nd_rightm},
        {"cb_lv", &UIJianyu::cb_lv},     {"cb_friend", &UIJianyu::cb_friend},
        {"cb_zx", &UIJianyu::cb_zx},     {"cb_back", &UIJianyu::cb_back},
    };
}

// Members are destroyed before the base class lets go of the child nodes, so the table could
// outlive source_. Detaching it first keeps it from holding a dangling pointer.
UIJianyu::~UIJianyu() {
    if (table_) table_->setSource(nullptr);
    mapkit::releaseBattleFrames();
}

// Also takes kLevels + 1, which gives the whole tower: 30 + 40 + 50 + 60 + 80 + 60 = 320.
// reachedLevel relies on this for the last level.
int UIJianyu::floorsBelow(int level) {
    int n = 0;
    for (int l = 1; l < level && l <= kLevels; ++l) n += kFloors[static_cast<std::size_t>(l - 1)];
    return n;
}

// Finds the first level whose end lies beyond the progress. At 29 that is level 1; at 30 it is
// level 2, since 30 > 30 fails and 70 > 30 holds. At 320 no level matches and the last one is
// returned.
int UIJianyu::reachedLevel(int progress) {
    for (int level = 1; level <= kLevels; ++level)
        if (floorsBelow(level + 1) > progress) return level;
    return kLevels;
}

void UIJianyu::onEnter() {
    // A node can enter the scene more than once; a second pass would add another table and another
    // observer.
    if (entered_) return;
    entered_ = true;
    // fillRow creates its sprites from these frame names, so they must be registered before the
    // table loads rows.
    SpriteFrameCache::shared().addWholePicture(kStairs, std::string("jianyu/") + kStairs);
    SpriteFrameCache::shared().addWholePicture(kHeroBg, std::string("jianyu/") + kHeroBg);
    if (sp_back) sp_back->setScaleX(MainScene::offscale);
    if (nd_rightm) nd_rightm->setPositionX(static_cast<float>(MainScene::offwidth));
    source_ = std::make_unique<kit::ListSource>(
        kCellSize,
        [this] {
            const int floors = kFloors[static_cast<std::size_t>(level_ - 1)];
            // Rounds up, so that a partly filled row is counted: 30 floors make 7 full rows and
            // one of two floors, 8 in all.
            return floors / kColumns + (floors % kColumns != 0 ? 1 : 0);
        },
        [this](TableViewCell& cell, int row) { fillRow(cell, row); });
    auto table = TableView::create(source_.get(), kTableSize);
    table->setName("tb_floors");
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTablePlace);
    table_ = addChild(table);
    if (nd_rightm) nd_rightm->setLocalZOrder(kRightZ);
    refresh(nullptr);
    // A level is read from its first floor up.
    table_->scrollToTop();
    refreshchose();
    observe("refreshcopy", [this](const std::any&) { refresh(nullptr); });
}

void UIJianyu::refresh(Node*) {
    const int reached = reachedLevel(GameData::getIns()->jianyujindu);
    for (int level = 1; level <= kLevels; ++level) {
        if (Node* button = mu_menu ? mu_menu->childByTag(level) : nullptr)
            tint(*button, level <= reached ? colors::kWhite : kClosedTint);
    }
    if (!table_) return;
    // The scroll position is read before the reload and put back after it, so the player stays at
    // the same floors when a win redraws the page.
    const Vec2 offset = table_->contentOffset();
    table_->reloadData();
    table_->setContentOffset(offset);
}

void UIJianyu::refreshchose() {
    for (int level = 1; level <= kLevels; ++level)
        if (Node* mark = nd_light ? nd_light->childByTag(level) : nullptr) mark->setVisible(level == level_);
}

void UIJianyu::cb_lv(Node* sender) {
    // Only the range of the tag is checked. A level not yet reached can be chosen too, and its
    // floors then appear dimmed.
    if (!sender || sender->tag() < 1 || sender->tag() > kLevels) return;
    level_ = sender->tag();
    if (table_) {
        table_->reloadData();
        table_->scrollToTop();
    }
    refreshchose();
}

void UIJianyu::fillRow(TableViewCell& cell, int row) {
    const int base = floorsBelow(level_);
    const int floors = kFloors[static_cast<std::size_t>(level_ - 1)];
    const int progress = GameData::getIns()->jianyujindu;
    for (int j = 0; j < kColumns; ++j) {
        // Row 7 of the first level yields 28 and 29, and the loop stops at 30.
        const int local = row * kColumns + j;
        if (local >= floors) break;
        // The progress is itself the number of the next floor to fight, hence "<=". With a
        // progress of 34 and level 2 shown (base 30), the floors at 0 to 4 are open.
        const bool open = base + local <= progress;
        if (j == 0) {
            auto stairs = Sprite::createWithFrame(kStairs);
            stairs->setAnchor({0, 0});
            stairs->setPosition(kStairsAt);
            cell.addChild(stairs, -1);
        }
        auto ground = Sprite::createWithFrame(kHeroBg);
        ground->setPosition(kFloorAt[j]);
        Sprite* place = cell.addChild(ground);
        const int army = listed(level_, "army", local);
        auto figure = mapkit::littleEnemy(listed(level_, "ani", local));
        figure->setPosition(kFigureAt);
        figure->setTag(army);
        char text[32];
        // The label counts from 1 within the level, so the floor numbered 30 in the tower reads as
        // 1 in level 2.
        std::snprintf(text, sizeof text, kFloorText, local + 1);
        auto label = Label::create(text, "Arial", 18);
        label->setAnchor({1, 0});
        label->setPosition(kLabelAt);
        label->enableShadow();
        AniSprite* shown = place->addChild(figure);
        place->addChild(label);
        if (open) {
            const int floor = base + local;
            // Only open floors are armed. The callback carries copies of the army and the running
            // floor number, so it does not depend on level_ still being the same when touched.
            mapkit::arm(*shown, [this, army, floor] { fight(army, floor); });
        } else {
            shown->settouming(mapkit::kAhead);
        }
    }
}

void UIJianyu::fight(int armyId, int floor) {
    // Battle frames are kept when the same army is fought again and released when another is
    // chosen; the destructor releases them at the end.
    if (armyId != lastarmy_) mapkit::releaseBattleFrames();
    lastarmy_ = armyId;
    auto panel = createccb<UIBeforeFight>("UIBeforeFight");
    panel->setPositionX(MainScene::offx(0));
    addChild(panel);
    panel->settype(kKindJianyu);
    panel->setdata(armyId, floor, -1);
}

void UIJianyu::cb_friend(Node*) {
    if (MainScene* main = MainScene::getIns()) main->callstate();
}

void UIJianyu::cb_zx(Node*) {
    if (MainScene* main = MainScene::getIns()) main->callzhenxing();
}

void UIJianyu::cb_back(Node*) {
    if (MainScene* main = MainScene::getIns()) main->back(-1);
}
