/*
 * Lets the player pick one skill of each kind from two tables that share their row code. mode_
 * names the open tab and selection_ holds a pick that reaches the game data only through cb_ok().
 * fillRow() builds the icons and puts the check mark on the stored skill, so a change of tab or of
 * stored skill is shown by setting the state first and reloading the table after. The light and
 * the check marks are single sprites that move from icon to icon.
 */
#include "Classes/UI/Battle/UIchoseskill.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Heroes/UIHeroState_zhuanzhi.h"
#include "Classes/UI/Widgets/SkillDetil.h"

using namespace vorlan;

namespace {

constexpr const char* kSkillFolder = "icon/skill/";
constexpr int kMenuZ = 1;

// Moves a sprite onto another node without stopping what it does.
void moveOnto(Sprite* sprite, Node& holder) {
    if (!sprite) return;
    // This reference keeps the sprite alive between leaving the old parent and joining the new
    // one.
    Ptr<Sprite> keep(sprite);
    if (sprite->parent()) sprite->parent()->removeChild(sprite);
    holder.addChild(keep);
}

}  // namespace

LayoutTable<UIchoseskill> UIchoseskill::layout() {
    return {
        {"nd_menu", &UIchoseskill::nd_menu},     {"sp_light", &UIchoseskill::sp_light},
        {"sp_gou1", &UIchoseskill::sp_gou1},     {"sp_gou2", &UIchoseskill::sp_gou2},
        {"sp_selete", &UIchoseskill::sp_selete}, {"cb_close", &UIchoseskill::cb_close},
        {"cb_ok", &UIchoseskill::cb_ok},         {"cb_bx", &UIchoseskill::cb_bx},
        {"cb_pt", &UIchoseskill::cb_pt},
    };
}

UIchoseskill::UIchoseskill() = default;

// The tables go first: their sources must not be destroyed while they still hold them.
UIchoseskill::~UIchoseskill() {
    // C++ destroys the members, and with them the sources, before the base class that still has
    // the tables as children.
    if (bishatable_) bishatable_->setSource(nullptr);
    if (normaltable_) normaltable_->setSource(nullptr);
}

void UIchoseskill::onEnter() {
    if (entered_) return;
    entered_ = true;
    GameData* data = GameData::getIns();
    mode_ = kModeBisha;
    selection_ = data->bishaskill;
    // These references are taken before the tables are filled, because filling can already move a
    // check mark onto an icon that a later reload discards.
    holdgou1_ = sp_gou1;
    holdgou2_ = sp_gou2;
    holdlight_ = sp_light;
    setPositionX(kPanelX);
    // The lists are copied, so the row count and the row contents agree while the panel is open
    // even if the game data's lists change.
    bishalist_ = data->skillvec;
    normallist_ = data->ptsvec;

    auto makeTable = [this](bool bisha) {
        auto source = std::make_unique<kit::ListSource>(
            kCellSize, [this, bisha] { return rows(list(bisha)); },
            [this, bisha](TableViewCell& cell, int row) { fillRow(cell, row, bisha); });
        // The table gets a plain pointer to the source. Moving the unique_ptr into its member
        // below does not move the source itself, so the pointer stays valid. The member must hold
        // it before reloadData() runs.
        auto table = TableView::create(source.get(), kTableSize);
        table->setName(bisha ? "tb_bisha" : "tb_normal");
        table->setDirection(ScrollDirection::Vertical);
        table->setFillOrder(FillOrder::TopDown);
        table->setPosition(kTablePlace);
        (bisha ? bishasource_ : normalsource_) = std::move(source);
        TableView* placed = addChild(table);
        placed->reloadData();
        placed->scrollToTop();
        return placed;
    };
    bishatable_ = makeTable(true);
    normaltable_ = makeTable(false);
    normaltable_->setVisible(false);

    // The place is relative to the icon that carries the mark, so it is set once and moveOnto()
    // leaves it alone.
    for (Sprite* gou : {sp_gou1, sp_gou2})
        if (gou) gou->setPosition(kGouPlace);
    if (sp_light) {
        sp_light->setPosition(0, 0);
        sp_light->setVisible(false);
    }
    // Puts the menu above the tables; the skill detail opens one step higher still.
    if (nd_menu) nd_menu->setLocalZOrder(kMenuZ);
    if (sp_gou2) sp_gou2->setVisible(false);
    makeModal();
}

int UIchoseskill::rows(const std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    // Rounds up: 11 skills need 2 + 1 = 3 rows, 10 need 2 and an empty list needs none.
    return n / kPerRow + (n % kPerRow != 0 ? 1 : 0);
}

void UIchoseskill::fillRow(TableViewCell& cell, int row, bool bisha) {
    GameData* data = GameData::getIns();
    const std::vector<int>& skills = list(bisha);
    for (int i = 0; i < kPerRow; ++i) {
        // Row 2, place 3 is skill 2 * 5 + 3 = 13. The last row ends early when the list runs out.
        const std::size_t at = static_cast<std::size_t>(row) * kPerRow + static_cast<std::size_t>(i);
        if (at >= skills.size()) break;
        const int id = skills[at];
        const DT_Skill* skill = data->getSkillbyIdx(id);
        auto icon = Sprite::create(kSkillFolder + skill->getIcon());
        icon->setName("skill_" + std::to_string(id));
        icon->setAnchor({0, 0});
        icon->setPosition(static_cast<float>(i) * kIconStep, 0);
        const int stored = mode_ == kModeBisha ? data->bishaskill : data->normalskill;
        if (id == stored) {
            // Only the open tab's mark is moved. When the normal table is first filled the other
            // tab is open, so sp_gou2 gets its icon when cb_pt() reloads that table.
            if (mode_ == kModeBisha && bisha) moveOnto(sp_gou1, *icon);
            if (mode_ == kModeNormal && !bisha) moveOnto(sp_gou2, *icon);
        }
        TouchListener* listener = icon->addTouchListener(false);
        Node* self = icon.get();
        listener->onBegan = [this, self, bisha, id, skill](const Touch& touch) {
            return tapped(touch, *self, bisha, id, skill);
        };
        cell.addChild(icon);
    }
}

bool UIchoseskill::tapped(const Touch& touch, Node& icon, bool bisha, int id, const DT_Skill* skill) {
    // The hidden table's icons keep their listeners; they take no touch.
    if ((mode_ == kModeBisha) != bisha) return false;
    // The test runs in the icon's own coordinates, so it holds wherever the table has scrolled to;
    // the edges count as inside.
    const Vec2 at = icon.toLocal(touch.location);
    const Size size = icon.contentSize();
    if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return false;
    if (sp_light) {
        sp_light->setVisible(true);
        moveOnto(sp_light, icon);
    }
    // Only remembers the pick; closing the panel or changing the tab drops it.
    selection_ = id;
    auto detail = createccb<SkillDetil>("SkillDetil");
    detail->setdata(skill);
    addChild(detail, kMenuZ + 1);
    return true;
}

// ---- Tabs.

void UIchoseskill::cb_bx(Node* sender) {
    // Falls back to the stored skill of this kind. Otherwise a normal skill tapped on the other
    // tab would be stored as the rage skill by the next cb_ok().
    selection_ = GameData::getIns()->bishaskill;
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
    mode_ = kModeBisha;
    if (sp_gou1) sp_gou1->setVisible(true);
    if (sp_gou2) sp_gou2->setVisible(false);
    if (bishatable_) bishatable_->setVisible(true);
    if (normaltable_) normaltable_->setVisible(false);
    // Comes after mode_ is set, since fillRow() reads it to decide which check mark to place.
    if (bishatable_) bishatable_->reloadData();
}

void UIchoseskill::cb_pt(Node* sender) {
    // Mirrors cb_bx(): an unconfirmed rage skill must not carry over into the normal slot.
    selection_ = GameData::getIns()->normalskill;
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
    mode_ = kModeNormal;
    if (sp_gou1) sp_gou1->setVisible(false);
    if (sp_gou2) sp_gou2->setVisible(true);
    if (bishatable_) bishatable_->setVisible(false);
    if (normaltable_) normaltable_->setVisible(true);
    if (normaltable_) normaltable_->reloadData();
}

// ---- Confirm and close.

void UIchoseskill::cb_ok(Node*) {
    GameData* data = GameData::getIns();
    // Without a tap since the tab opened, selection_ is still the stored id, so confirming changes
    // nothing.
    if (mode_ == kModeBisha) data->bishaskill = selection_;
    if (mode_ == kModeNormal) data->normalskill = selection_;
    // The light sits on an icon the reload discards; it shows again on the next tap.
    if (sp_light) {
        sp_light->setVisible(false);
        moveOnto(sp_light, *this);
    }
    // Refilling moves the check mark to the newly stored skill.
    if (bishatable_) bishatable_->reloadData();
    if (normaltable_) normaltable_->reloadData();
    // Under a parent of another type the cast gives null and the redraw is left out; the choice is
    // stored either way.
    if (auto* tab = dynamic_cast<UIHeroState_zhuanzhi*>(parent())) tab->refreshskillnode();
}

void UIchoseskill::cb_close(Node*) {
    close();
}
