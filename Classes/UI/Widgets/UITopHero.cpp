/*
 * Builds the strip and acts as its own table source, reading the roster from GameData at each call
 * instead of keeping a copy. A change to the roster or the mark type therefore shows after a
 * reload, and refreshedges must follow it because the row's length may have changed. Selection
 * lives in the portraits, not here: choosing means switching showchose on the icons.
 */
#include "Classes/UI/Widgets/UITopHero.h"

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/IconHero.h"

using namespace vorlan;

UITopHero::UITopHero() {
    auto back = Sprite::create(kBackground);
    back->setAnchor({0, 0});
    back->setScaleX(MainScene::offscale);
    addChild(back);
    auto table =
        TableView::create(this, {static_cast<float>(MainScene::offwidth) + kTableWidth, kTableHeight});
    table->setPositionX(kTableX);
    table->setAnchor({0, 0});
    table->setDirection(ScrollDirection::Horizontal);
    table->setFillOrder(FillOrder::BottomUp);
    table_ = addChild(table, kTableZ);
    table_->onScroll = [this](ScrollView&) { refreshedges(); };
    const float viewWidth = table_->viewSize().width;
    auto right = Sprite::create(kMorePicture);
    right->setAnchor({1, 0});
    right->setPosition(kTableX + viewWidth, kMoreY);
    moreRight_ = addChild(right, kTableZ + 1);
    auto left = Sprite::create(kMorePicture);
    left->setAnchor({0, 0});
    left->setFlipX(true);
    left->setPosition(kTableX, kMoreY);
    moreLeft_ = addChild(left, kTableZ + 1);
    // Comes after both edge pictures are made, since the scroll callback dereferences them.
    table_->reloadData();
    refreshedges();
}

void UITopHero::refreshedges() {
    const float row = static_cast<float>(cellCount(*table_)) * kCellSize.width;
    // The offset's x goes negative as the row moves left, so the sign is turned. With 12 heroes
    // and a view 920 wide the row is 1200: at 100 scrolled both edges show, as 1100 > 921; at 280
    // the right one hides, as 920 is not above 921.
    const float shown = -table_->contentOffset().x;  // how far the row has scrolled to the left
    // One point of tolerance keeps an edge from showing when the row is within a rounding error of
    // its end.
    constexpr float kSlack = 1;
    moreLeft_->setVisible(shown > kSlack);
    moreRight_->setVisible(row - shown > table_->viewSize().width + kSlack);
}

Ptr<UITopHero> UITopHero::create() {
    return makeNode<UITopHero>();
}

int UITopHero::cellCount(TableView&) {
    return static_cast<int>(GameData::getIns()->actorvec.size());
}

Size UITopHero::cellSize(TableView&) {
    return kCellSize;
}

TableViewCell* UITopHero::cellAt(TableView& table, int index) {
    TableViewCell* cell = table.freshCell();
    auto& roster = GameData::getIns()->actorvec;
    // An index outside the roster gets an empty cell, which is why callers of iconOf check for
    // null.
    if (index < 0 || index >= static_cast<int>(roster.size())) return cell;
    auto icon = createccb<IconHero>("IconHero");
    icon->setTag(kIconTag);
    icon->setAnchor({0, 0});
    cell->addChild(icon);
    icon->setdata(roster[static_cast<std::size_t>(index)].get());
    icon->showgou(type_);
    // Cells start unchosen, so whoever reloads the strip and wants a choice has to make it
    // afterwards, as show does.
    icon->showchose(false);
    return cell;
}

IconHero* UITopHero::iconOf(TableViewCell& cell) {
    return cell.childByTag<IconHero>(kIconTag);
}

void UITopHero::cellTouched(TableView& table, TableViewCell& cell) {
    // The old choice is cleared before the new one is set; the touched cell may itself be among
    // the visible ones.
    for (TableViewCell* other : table.visibleCells()) {
        if (IconHero* icon = iconOf(*other)) icon->showchose(false);
    }
    if (IconHero* icon = iconOf(cell)) icon->showchose(true);
}

void UITopHero::show(bool shown) {
    setVisible(shown);
    if (!shown) return;
    table_->reloadData();
    refreshedges();
    chosefirst();
}

void UITopHero::chosefirst() {
    // Without a first cell, as with an empty roster, nothing is chosen.
    if (TableViewCell* first = table_->cellAtIndex(0)) {
        if (IconHero* icon = iconOf(*first)) icon->showchose(true);
    }
}

void UITopHero::settype(int type) {
    type_ = type;
    table_->reloadData();
    refreshedges();
}
