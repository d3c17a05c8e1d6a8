/*
 * Builds the mount screen around one selection, chosen_: a tap on an icon in the table sets it,
 * and the preview, the button caption and the value labels are then redrawn from it. The rows are
 * read straight from GameData::zuoqivec, so the screen keeps no list of its own. Riding is
 * recorded twice, in a mount's eq flag and in GameData::eqzuoqi, and cb_qicheng changes both
 * before it reloads the table. onEnter has to run before a tap or a ride, because it creates the
 * table and the preview node.
 */
#include "Classes/UI/Items/UIZuoqi.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/ZuoqiObj.h"
#include "Classes/UI/Items/UIZhuangshi.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

namespace {

using kit::setText;

// Relative to the icon, since the mark is added as the icon's child.
constexpr Vec2 kInUseMark{-15, -30};
constexpr float kInUseSize = 20;
// The mark's text stands a quarter of its width left of its point, which keeps it inside the icon's frame.
constexpr Vec2 kInUseAnchor{0.25f, 0.5f};
// Each mount's name over its icon.
constexpr float kNameY = 50, kNameSize = 14;
constexpr Color3B kNameColour{240, 224, 180};
// The two columns stand at x 50 and 150 in a row 220 wide.
constexpr float kColumnX = 50, kColumnStep = 100, kRowY = 45;
// The seven value kinds, in the order of the labels.
constexpr PROPERTY kKinds[] = {PRO_LIFE,   PRO_PHYATT, PRO_KILATT, PRO_MAGATT,
                               PRO_PHYDEF, PRO_KILDEF, PRO_MAGDEF};

// Id 12 with "_stand.plist" gives "animation/mounts/12_stand.plist". snprintf cuts a longer path
// at 95 characters instead of writing past the buffer.
std::string mountFile(int id, const char* suffix) {
    char out[96];
    std::snprintf(out, sizeof out, "animation/mounts/%d%s", id, suffix);
    return out;
}

// The riding animation of the leader's action id on a mount of this position; 0 when the table has none.
int riderOf(const std::string& action, int pos) {
    const Json::Value& table = GameData::getIns()->qishidata;
    // isMember may only be asked of an object or a null value, so the type is tested first.
    if (!table.isObject() || !table.isMember(action)) return 0;
    const Json::Value& row = table[action];
    // A row of three entries accepts positions 0 to 2. The test for a negative position comes
    // before the cast, which would turn it into a huge unsigned index.
    if (!row.isArray() || pos < 0 || static_cast<Json::ArrayIndex>(pos) >= row.size()) return 0;
    const Json::Value& id = row[static_cast<Json::ArrayIndex>(pos)];
    return id.isInt() ? id.asInt() : 0;
}

// Fills an animation layer from the stand atlas of an id and one of its frame files.
void playStand(AniSprite& layer, int id, const char* frameSuffix) {
    // The atlas goes into the shared cache first, so that its pictures are there when the layer
    // receives its frame list.
    SpriteFrameCache::shared().addAtlas(mountFile(id, "_stand.plist"));
    Json::Value frames;
    readJsonFrompath(mountFile(id, frameSuffix), frames, false);
    layer.setdata(frames, true, false, true, 0);
}

}  // namespace

// Ties the names used in the layout to members and press handlers; a name changed on one side must
// change on the other.
LayoutTable<UIZuoqi> UIZuoqi::layout() {
    return {
        {"nd_zuoqi", &UIZuoqi::nd_zuoqi},
        {"nd_vaulenode", &UIZuoqi::nd_vaulenode},
        {"lb_qc", &UIZuoqi::lb_qc},
        {"lb_hp1", &UIZuoqi::lb_hp1},
        {"lb_patk1", &UIZuoqi::lb_patk1},
        {"lb_batk1", &UIZuoqi::lb_batk1},
        {"lb_matk1", &UIZuoqi::lb_matk1},
        {"lb_pdef1", &UIZuoqi::lb_pdef1},
        {"lb_bdef1", &UIZuoqi::lb_bdef1},
        {"lb_mdef1", &UIZuoqi::lb_mdef1},
        {"lb_hp2", &UIZuoqi::lb_hp2},
        {"lb_patk2", &UIZuoqi::lb_patk2},
        {"lb_batk2", &UIZuoqi::lb_batk2},
        {"lb_matk2", &UIZuoqi::lb_matk2},
        {"lb_pdef2", &UIZuoqi::lb_pdef2},
        {"lb_bdef2", &UIZuoqi::lb_bdef2},
        {"lb_mdef2", &UIZuoqi::lb_mdef2},
        {"lb_show", &UIZuoqi::lb_show},
        {"sp_selete", &UIZuoqi::sp_selete},
        {"cb_close", &UIZuoqi::cb_close},
        {"cb_qicheng", &UIZuoqi::cb_qicheng},
        {"cb_yincang", &UIZuoqi::cb_yincang},
        {"cb_qiezuoqi", &UIZuoqi::cb_qiezuoqi},
        {"cb_qiezhuangshi", &UIZuoqi::cb_qiezhuangshi},
    };
}

UIZuoqi::UIZuoqi() {
    source_ = std::make_unique<kit::ListSource>(
        kRowSize,
        [] {
            // Rounds up to whole rows: five mounts give 2 + 1 = 3. The count is taken from the
            // live vector at each call, so a reload follows a changed collection.
            const int n = static_cast<int>(GameData::getIns()->zuoqivec.size());
            return n / 2 + n % 2;
        },
        [this](TableViewCell& cell, int row) { fillRow(cell, row); });
}

// The screen saves when it closes; when the game ends with it still open (the window closed), it saves as
// it goes, so that the mount ridden is not lost.
UIZuoqi::~UIZuoqi() {
    if (!saved_) GameData::getIns()->save(false);
}

void UIZuoqi::onEnter() {
    // A second entry stops here; otherwise the preview, the table and the modal layer would be
    // added again.
    if (entered_) return;
    entered_ = true;
    auto preview = Node::create();
    preview->setPosition(kPreviewAt);
    preview_ = addChild(preview);
    kit::makeModal(*this);
    // The table gets a plain pointer while the screen keeps ownership, so source_ must not be
    // replaced as long as the table is in use.
    auto table = TableView::create(source_.get(), kTableSize);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTableAt);
    table_ = addChild(table);
    table_->reloadData();
    showCaption();
    if (nd_vaulenode) nd_vaulenode->setVisible(false);
    showhints();
}

// Without mounts the screen says where they come from; with mounts, until one is chosen, the value side says
// to choose one.
void UIZuoqi::showhints() {
    const bool none = GameData::getIns()->zuoqivec.empty();
    if (Node* hint = childByName("lb_empty")) hint->setVisible(none);
    // The two hints exclude each other: this one needs at least one mount, the other needs none.
    if (Node* hint = childByName("lb_pick")) hint->setVisible(!none && !chosen_);
}

void UIZuoqi::fillRow(TableViewCell& cell, int row) {
    const auto& mounts = GameData::getIns()->zuoqivec;
    for (int c = 0; c < 2; ++c) {
        // Row 2, column 1 is index 5. With five mounts the loop ends there and the right half of
        // the last row stays empty.
        const std::size_t index = static_cast<std::size_t>(row) * 2 + static_cast<std::size_t>(c);
        if (index >= mounts.size()) break;
        ZuoqiObj* mount = mounts[index].get();
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(mount);
        icon->addtouch(this, &UIZuoqi::choseitem);
        icon->showchose(false);
        icon->setPosition(static_cast<float>(c) * kColumnStep + kColumnX, kRowY);
        if (mount->eq) {
            auto mark = Label::create("装备中", "Arial", kInUseSize);
            mark->setColor(kit::kGreen);
            mark->setPosition(kInUseMark);
            mark->setAnchor(kInUseAnchor);
            mark->enableShadow();
            icon->addChild(mark, 1);
        }
        auto name = Label::create(mount->getName(), "Arial", kNameSize);
        name->setColor(kNameColour);
        name->setPositionY(kNameY);
        icon->addChild(name, 1);
        // The column is kept in the tag, which is how choseitem finds the icons of a cell again.
        cell.addChild(icon, 0, kIconTag + c);
    }
}

void UIZuoqi::choseitem(ZuoqiObj* mount) {
    // Only the cells on screen are visited. The inner loop may stop at the first missing tag
    // because fillRow fills a row from the left without gaps.
    for (TableViewCell* cell : table_->visibleCells()) {
        for (int tag = kIconTag; tag < kIconTag + 2; ++tag) {
            auto* icon = cell->childByTag<IconItem>(tag);
            if (!icon) break;
            icon->showchose(shownAs<ZuoqiObj>(icon->item()) == mount);
        }
    }
    // Tapping the chosen mount again refreshes the marks above but does not rebuild the preview.
    if (mount == chosen_) return;
    if (nd_vaulenode) nd_vaulenode->setVisible(true);
    // Set before the calls below, since the hints, the caption, the preview and the values all
    // read chosen_.
    chosen_ = mount;
    showhints();
    // This also removes the layer rider_ points to; buildPreview sets the pointer anew.
    preview_->removeAllChildren();
    refreshme();
    buildPreview();
    refreshvaule();
}

// The leader on the chosen mount: the mount's body behind, the rider, the mount's head in front.
void UIZuoqi::buildPreview() {
    // The three layers are added in drawing order, back to front; the order in which they are
    // filled further down does not matter.
    auto* body = preview_->addChild(AniSprite::create());
    rider_ = preview_->addChild(AniSprite::create());
    auto* head = preview_->addChild(AniSprite::create());
    GameData* data = GameData::getIns();
    const std::string action = data->mainactor ? data->mainactor->getAcionId() : std::string();
    playStand(*rider_, riderOf(action, chosen_->getpos()), "_stand.json");
    playStand(*body, chosen_->getbody(), "_stand_.json");
    playStand(*head, chosen_->gethead(), "_stand_.json");
}

void UIZuoqi::refreshme() {
    // The test for a choice matters when no mount is ridden: two null pointers would compare equal
    // and the button would offer to get off.
    const bool riding = chosen_ && chosen_ == GameData::getIns()->eqzuoqi;
    setText(lb_qc, riding ? "卸下" : "骑乘");
}

void UIZuoqi::refreshvaule() {
    if (!chosen_) return;
    // Both label arrays run in the order of kKinds and share its index, so a new value kind has to
    // be added at the same place in all three.
    Label* const mine[] = {lb_hp1, lb_patk1, lb_batk1, lb_matk1, lb_pdef1, lb_bdef1, lb_mdef1};
    Label* const all[] = {lb_hp2, lb_patk2, lb_batk2, lb_matk2, lb_pdef2, lb_bdef2, lb_mdef2};
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        setText(mine[i], itoa(chosen_->getvaule(kKinds[i])));
        setText(all[i], itoa(GameData::getIns()->getzuoqitisheng(kKinds[i])));
    }
}

void UIZuoqi::cb_qicheng(Node*) {
    GameData* data = GameData::getIns();
    if (chosen_) {
        // The old flag is cleared first, which serves both cases. With A ridden and B chosen, A
        // loses the flag and B takes it; with A chosen as well, A loses it and eqzuoqi becomes
        // null. So a press leaves at most one mount in use.
        if (data->eqzuoqi) data->eqzuoqi->eq = false;
        if (chosen_ == data->eqzuoqi) {
            data->eqzuoqi = nullptr;
        } else {
            chosen_->eq = true;
            data->eqzuoqi = chosen_;
        }
        // The reload rebuilds the rows so that the in-use mark moves; the scroll position is put
        // back afterwards to keep the player's place in the list.
        const Vec2 offset = table_->contentOffset();
        table_->reloadData();
        table_->setContentOffset(offset);
    }
    refreshme();
    refreshvaule();
    Notifications::shared().post("shuaxinshizhuang");
}

void UIZuoqi::showCaption() {
    // The caption names what the next press does: while the mount is shown it reads "隐藏" (hide).
    setText(lb_show, GameData::getIns()->zuoqishow ? "隐藏" : "显示");
}

void UIZuoqi::cb_yincang(Node*) {
    GameData* data = GameData::getIns();
    data->zuoqishow = !data->zuoqishow;
    showCaption();
    // The same event as after riding or getting off, so its listeners handle both changes alike.
    Notifications::shared().post("shuaxinshizhuang");
}

// The mount tab is this screen, so a press has nothing to switch; the method exists because
// layout() binds the button to it.
void UIZuoqi::cb_qiezuoqi(Node*) {}

void UIZuoqi::cb_qiezhuangshi(Node*) {
    auto ornaments = createccb<UIZhuangshi>("UIZhuangshi");
    ornaments->setPositionX(kOrnamentX);
    // Added as a child, the ornament screen moves and disappears with the mount screen.
    addChild(ornaments);
}

void UIZuoqi::cb_close(Node*) {
    GameData::getIns()->save(false);
    // Set before close(), because the destructor saves again while the flag is false.
    saved_ = true;
    close();
}

// The main scene's opener of the mount screen.
void MainScene::callzuoqi() {
    auto screen = createccb<UIZuoqi>("UIZuoqi");
    screen->setPositionX(offx(0));
    addChild(screen, kZPanel);
}
