/*
 * Shows the skills a pet can learn as a scrolling grid. setdata collects the ids and builds the
 * table view, which then calls back for row count, row size and cells. Those callbacks read
 * skillids and columns, so both are set before reloadData.
 */
#include "Classes/UI/Pets/PetSkillTable.h"

#include <algorithm>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/PetKit.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/EquipDetil.h"

using namespace vorlan;

Ptr<PetSkillTable> PetSkillTable::create() {
    return makeNode<PetSkillTable>();
}

PetSkillTable::~PetSkillTable() {
    // The view calls back into this object, so the link is cut before the members it reads are
    // destroyed.
    if (table) table->setSource(nullptr);
}

void PetSkillTable::setdata(PetObj* pet, bool next, int cols) {
    columns = std::max(1, cols);
    skillids.clear();
    if (pet) skillids = pet->canlenskill(pet->getJLv() + (next ? 1 : 0));
    auto view = TableView::create(this, {columns * kColumnWidth, kViewHeight});
    view->setDirection(ScrollDirection::Vertical);
    view->setFillOrder(FillOrder::TopDown);
    view->setPosition(kViewAt);
    table = addChild(view);
    table->reloadData();
}

int PetSkillTable::cellCount(TableView&) {
    const int n = static_cast<int>(skillids.size());
    // Rounds up: 5 ids in 2 columns give 2 + 1 = 3 rows, 4 give 2, none give 0.
    return n / columns + (n % columns != 0 ? 1 : 0);
}

Size PetSkillTable::cellSize(TableView&) {
    return {columns * kColumnWidth, kRowHeight};
}

TableViewCell* PetSkillTable::cellAt(TableView& view, int row) {
    TableViewCell* cell = view.freshCell();
    cell->removeAllChildren();
    const int n = static_cast<int>(skillids.size());
    for (int c = 0; c < columns && row * columns + c < n; ++c) {
        DT_PetSkill* skill = GameData::getIns()->getPetSkillbyIdx(
            skillids[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(c)]);
        // An id without a skill leaves its place blank; later icons keep theirs.
        if (!skill) continue;
        const Vec2 at{c * kColumnWidth + kIconX, kIconY};
        petkit::addSkillIcon(*cell, *skill, at, [this, skill](Sprite& icon) {
            auto popup = createccb<EquipDetil>("EquipDetil");
            popup->setdata(skill, 1);
            popup->setPosition(icon.positionX() - kDetailLeft, icon.positionY());
            addChild(popup);
        });
    }
    return cell;
}
