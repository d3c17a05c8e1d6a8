/*
 * Builds the advancement screen from GameData's advancement table and switches between its lists.
 * The lists are created once on entry and afterwards only shown or hidden; their cells parse a row
 * into a DT_Jinjie and pass it to the confirmation on the main scene. When an advancement
 * succeeds, the confirmation posts the refresh notification, on which the lists rebuild their
 * cells and the screen rewrites its soul counts. The story cells read the table each time, while a
 * free list works on its own copy of the rows.
 */
#include "Classes/UI/Heroes/UIJinjie.h"

#include <string>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Battle/UICopyHero.h"
#include "Classes/UI/Heroes/UIJinjiesure.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

using kit::setText;

// UIJinjiesure posts this same name as a literal, so the two strings must stay equal or the lists
// and soul counts stop following an advancement.
constexpr const char* kRefreshNote = "shuaxinjinjie";
constexpr const char* kStoryArray = "juqing";

// An array of the advancement table by name; an empty array when the table lacks it.
const Json::Value& jinjieArray(const char* name) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value& table = GameData::getIns()->jinjiedata;
    // JsonCpp's find accepts only an object or a null value, so other types are turned away first.
    if (!table.isObject()) return kEmpty;
    const Json::Value* rows = table.find(name, name + std::char_traits<char>::length(name));
    return rows && rows->isArray() ? *rows : kEmpty;
}

int arraySize(const Json::Value& rows) {
    return static_cast<int>(rows.size());
}

void tip(const std::string& text, Color3B color) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, color);
}

// Reloads a table without moving its scroll position.
void reloadInPlace(TableView* table) {
    if (!table) return;
    const Vec2 offset = table->contentOffset();
    table->reloadData();
    table->setContentOffset(offset);
}

}  // namespace

// Both paths come from the record's action id: an id "a1" gives battleXML/a1_stand.plist for the
// atlas and battleXML/a1_stand_.json for the frames. The atlas is registered before the frames are
// handed to the sprite.
Ptr<Node> jinjiefigure(const DT_Actor* record) {
    const std::string base = "battleXML/" + (record ? record->getAtctionId() : std::string()) + "_stand";
    SpriteFrameCache::shared().addAtlas(base + ".plist");
    Json::Value frames;
    // After a failed read the figure gets a null value, whatever the reader left in frames.
    if (!readJsonFrompath(base + "_.json", frames, false)) frames = Json::Value();
    auto figure = AniSprite::create();
    figure->setScale(1.0f);
    figure->setdata(frames, true, false, true, 0);
    return figure;
}

// The panel hangs on the main scene and keeps its own copy of the row, so it doesn't depend on the
// cell that opened it, which a list reload may replace. Without a main scene nothing opens.
void openjinjiesure(const DT_Jinjie& row) {
    MainScene* main = MainScene::getIns();
    if (!main) return;
    auto sure = createccb<UIJinjiesure>("UIJinjiesure");
    sure->setdata(row);
    main->addChild(sure, UIJinjie::kSureZ);
}

// ---- The story list.

JinjieCellNode::JinjieCellNode()
    : source_(
          kCellSize, [] { return arraySize(jinjieArray(kStoryArray)); },
          [](TableViewCell& cell, int index) {
              auto entry = createccb<UIJinjiecell>("UIJinjiecell");
              entry->setdata(index);
              cell.addChild(entry);
          }) {}

Ptr<JinjieCellNode> JinjieCellNode::create() {
    return makeNode<JinjieCellNode>();
}

void JinjieCellNode::onEnter() {
    // The table itself marks the first entry; a second pass would add another table and another
    // observer.
    if (table_) return;
    auto table = TableView::create(&source_, kTableSize);
    table->setDirection(ScrollDirection::Horizontal);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTablePos);
    table_ = addChild(table);
    table_->reloadData();
    observe(kRefreshNote, [this](const std::any&) { refresh(); });
}

void JinjieCellNode::refresh() {
    reloadInPlace(table_);
}

// ---- The free lists.

JinjieFreeCellNode::JinjieFreeCellNode()
    : source_(
          kRowSize, [this] { return (arraySize(rows_) + kPerRow - 1) / kPerRow; },
          [this](TableViewCell& cell, int row) {
              // The row count is rounded up so that a last, partly filled row still shows: 9
              // entries give (9 + 3) / 4 = 3 rows, and none give 3 / 4 = 0.
              for (int k = 0; k < kPerRow; ++k) {
                  // With 9 entries, row 2 starts at element 8 and stops at k = 1, since element 9
                  // is past the end.
                  const int element = row * kPerRow + k;
                  if (element >= arraySize(rows_)) break;
                  auto entry = createccb<UIJinjiefreecell>("UIJinjiefreecell");
                  entry->setdata(rows_[element]);
                  entry->setPosition(kStep * static_cast<float>(k), 0);
                  // The tags 1112 to 1115 repeat in each row, so they tell entries apart only
                  // within one cell.
                  cell.addChild(entry, 0, kCellTag + k);
              }
          }),
      rows_(Json::arrayValue) {}

Ptr<JinjieFreeCellNode> JinjieFreeCellNode::create() {
    return makeNode<JinjieFreeCellNode>();
}

const char* JinjieFreeCellNode::arrayName(int type) {
    switch (type) {
        case 1:
            return "yijin";
        case 2:
            return "erjin";
        case 3:
            return "baqi";
        case 4:
            return "xiuluo";
        default:
            return "";
    }
}

// Must be called before the list can show anything, as the table is created here and not on entry.
// The rows are copied, so a later reload redraws the marks from GameData but keeps the rows taken
// here.
void JinjieFreeCellNode::setType(int type) {
    type_ = type;
    rows_ = jinjieArray(arrayName(type));
    // The earlier table goes first, so that a change of type doesn't leave two on top of each
    // other.
    if (table_) table_->removeFromParent();
    auto table = TableView::create(&source_, kTableSize);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTablePos);
    table_ = addChild(table);
    table_->reloadData();
    observe(kRefreshNote, [this](const std::any&) { refresh(); });
}

void JinjieFreeCellNode::refresh() {
    reloadInPlace(table_);
}

// ---- The screen.

LayoutTable<UIJinjie> UIJinjie::layout() {
    return {
        {"sp_selete", &UIJinjie::sp_selete},   {"nd_up", &UIJinjie::nd_up},
        {"lb_lanhunc", &UIJinjie::lb_lanhunc}, {"lb_zihunc", &UIJinjie::lb_zihunc},
        {"cb_close", &UIJinjie::cb_close},     {"cb_juqing", &UIJinjie::cb_juqing},
        {"cb_ziyou", &UIJinjie::cb_ziyou},     {"cb_erjin", &UIJinjie::cb_erjin},
        {"cb_baqi", &UIJinjie::cb_baqi},       {"cb_xiuluo", &UIJinjie::cb_xiuluo},
    };
}

UIJinjie::~UIJinjie() {
    // The nightmare copies' battles loaded their figures' atlases; let them go with the screen.
    BattleCtrl::getIns()->clearframe();
    TextureCache::shared().removeUnused();
}

void UIJinjie::onEnter() {
    if (entered_) return;
    entered_ = true;
    kit::addDimmer(*this);
    story_ = addChild(JinjieCellNode::create());
    for (int i = 0; i < kFreeLists; ++i) {
        auto list = JinjieFreeCellNode::create();
        // Types count from 1 and the array from 0: free_[0] holds type 1, which freeList undoes
        // with type - 1.
        list->setType(i + 1);
        free_[i] = addChild(list);
    }
    // Lifts this node over the lists, which were added after it with the default order.
    if (nd_up) nd_up->setLocalZOrder(kTopZ);
    // With no sender the mark stays where the layout put it, and the story list opens first.
    showList(nullptr, 0);
    refresh();
    kit::makeModal(*this);
    observe(kRefreshNote, [this](const std::any&) { refresh(); });
}

JinjieFreeCellNode* UIJinjie::freeList(int type) const {
    return type >= 1 && type <= kFreeLists ? free_[type - 1] : nullptr;
}

void UIJinjie::refresh() {
    GameData* data = GameData::getIns();
    setText(lb_lanhunc, std::to_string(data->getLanhun()));
    setText(lb_zihunc, std::to_string(data->getZihun()));
}

// The two visibility tests exclude each other, so a number from 0 to 4 leaves one list showing.
// Hidden lists keep their tables, and with them their scroll positions.
void UIJinjie::showList(Node* sender, int list) {
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
    if (story_) story_->setVisible(list == 0);
    for (int i = 0; i < kFreeLists; ++i)
        if (free_[i]) free_[i]->setVisible(list == i + 1);
}

void UIJinjie::cb_juqing(Node* sender) {
    showList(sender, 0);
}
void UIJinjie::cb_ziyou(Node* sender) {
    showList(sender, 1);
}
void UIJinjie::cb_erjin(Node* sender) {
    showList(sender, 2);
}
void UIJinjie::cb_baqi(Node* sender) {
    showList(sender, 3);
}
void UIJinjie::cb_xiuluo(Node* sender) {
    showList(sender, 4);
}

void UIJinjie::cb_close(Node*) {
    close();
}

// ---- The story entry.

LayoutTable<UIJinjiecell> UIJinjiecell::layout() {
    return {
        {"sp_yijinjie", &UIJinjiecell::sp_yijinjie},     {"lb_counthun", &UIJinjiecell::lb_counthun},
        {"lb_countzhuan", &UIJinjiecell::lb_countzhuan}, {"lb_name", &UIJinjiecell::lb_name},
        {"cb_jinjie", &UIJinjiecell::cb_jinjie},         {"cb_fuben", &UIJinjiecell::cb_fuben},
    };
}

// Adds a new figure on each call, so an entry is filled once; the list creates a fresh entry for
// each cell it builds.
void UIJinjiecell::setdata(int index) {
    const Json::Value& rows = jinjieArray(kStoryArray);
    index_ = index;
    // An index outside the array gives init a null value instead of reading past the rows.
    row_.init(index >= 0 && index < arraySize(rows) ? rows[index] : Json::Value());
    GameData* data = GameData::getIns();
    setText(lb_counthun, std::to_string(row_.costSoul));
    DT_Actor* record = data->getActorbyIdx(row_.needHeroTid);
    setText(lb_name, record->getName());
    setText(lb_countzhuan, std::to_string(row_.needHeroRebirth));
    auto figure = jinjiefigure(record);
    figure->setPosition(kFigurePos);
    addChild(figure);
    if (sp_yijinjie) sp_yijinjie->setVisible(data->yijinjie(row_.needHeroTid));
}

void UIJinjiecell::cb_jinjie(Node*) {
    openjinjiesure(row_);
}

// The checks run in a fixed order and the first that fails gives the only tip: hero already
// advanced, copy already cleared, previous story hero not advanced, hero not in the current
// formation. Only then does the copy's map open.
void UIJinjiecell::cb_fuben(Node*) {
    GameData* data = GameData::getIns();
    // The mark was set from the same yijinjie answer when the cell was filled, and the refresh
    // notification rebuilds the cells; GameData is asked directly only if the layout has no mark.
    const bool advanced = sp_yijinjie ? sp_yijinjie->visible() : data->yijinjie(row_.needHeroTid);
    if (advanced) {
        tip("已进阶", kit::kGreen);
        return;
    }
    if (data->tongguanmy(row_.needPastCopyid)) {
        tip("已通关", kit::kGreen);
        return;
    }
    // Story entries go in table order: entry 3 needs the hero of row 2 advanced, while entry 0 has
    // no predecessor and skips the check.
    if (index_ > 0) {
        DT_Jinjie previous;
        previous.init(jinjieArray(kStoryArray)[index_ - 1]);
        if (!data->yijinjie(previous.needHeroTid)) {
            tip("请先完成上个伙伴的进阶", kit::kRed);
            return;
        }
    }
    DT_zhenxing* formation = data->getcurrentzhenzheng();
    // Having no current formation counts as not having the hero in it.
    if (!formation || !formation->includeactorid(row_.needHeroTid)) {
        tip("请先上阵要进阶的伙伴", kit::kRed);
        return;
    }
    MainScene* main = MainScene::getIns();
    if (!main) return;
    auto map = UICopyHero::create();
    map->setdata(row_.needPastCopyid);
    main->addChild(map, UIJinjie::kCopyZ);
}

// ---- The free entry.

LayoutTable<UIJinjiefreecell> UIJinjiefreecell::layout() {
    return {
        {"sp_yijinjie", &UIJinjiefreecell::sp_yijinjie},
        {"lb_counthun", &UIJinjiefreecell::lb_counthun},
        {"lb_countzhuan", &UIJinjiefreecell::lb_countzhuan},
        {"lb_name", &UIJinjiefreecell::lb_name},
        {"sp_hun2", &UIJinjiefreecell::sp_hun2},
        {"sp_hun1", &UIJinjiefreecell::sp_hun1},
        {"cb_jinjie", &UIJinjiefreecell::cb_jinjie},
    };
}

void UIJinjiefreecell::setdata(const Json::Value& row) {
    row_.init(row);
    // Soul type 1 shows sp_hun2 and any other value shows sp_hun1, so one icon is always hidden.
    const bool blue = row_.soulType == 1;
    if (sp_hun2) sp_hun2->setVisible(blue);
    if (sp_hun1) sp_hun1->setVisible(!blue);
    GameData* data = GameData::getIns();
    DT_Actor* record = data->getActorbyIdx(row_.needHeroTid);
    setText(lb_counthun, std::to_string(row_.costSoul));
    setText(lb_name, record->getName());
    setText(lb_countzhuan, std::to_string(row_.needHeroRebirth));
    auto portrait = Sprite::create("icon/" + record->getHeadId());
    portrait->setAnchor({0, 0});
    portrait->setPosition(kPortraitPos);
    addChild(portrait);
    if (sp_yijinjie) sp_yijinjie->setVisible(data->yijinjie(row_.needHeroTid));
}

// Nothing is checked here; the requirements are judged when the player confirms.
void UIJinjiefreecell::cb_jinjie(Node*) {
    openjinjiesure(row_);
}

// The advancement screen, above the page.
void MainScene::calljinjie() {
    addChild(createccb<UIJinjie>("UIJinjie"), kZPanel);
}
