/*
 * Gathers the small helpers that boxes, paid actions and tables lean on. Darkening and touch
 * blocking are separate steps, so a box that wants both calls addDimmer and makeModal. ListSource
 * keeps no rows of its own: it passes the table's questions to its stored functions and asks for
 * the count afresh each time.
 */
#include "Classes/UI/Widgets/Kit.h"

#include <algorithm>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

namespace kit {

LayerColor* addDimmer(Node& owner, int z) {
    Size window = Director::shared().visibleSize();
    auto dimmer = LayerColor::create({0, 0, 0, kDimAlpha}, window);
    dimmer->setAnchor({0, 0});
    // The window's lower left corner, seen from the owner.
    dimmer->setPosition(owner.toLocal({0, 0}));
    return owner.addChild(dimmer, z);
}

TouchListener* makeModal(Node& owner, Action onEnded) {
    TouchListener* listener = owner.addTouchListener(true);
    listener->onBegan = [](const Touch&) { return true; };
    listener->claimsEverything = true;
    // With an empty action onEnded stays unset, and the touch is still claimed.
    if (onEnded) listener->onEnded = [end = std::move(onEnded)](const Touch&) { end(); };
    return listener;
}

TouchListener* closeOnNextTouch(Node& popup, bool swallow) {
    TouchListener* listener = popup.addTouchListener(swallow);
    Node* self = &popup;
    listener->onBegan = [self](const Touch&) {
        // The popup may be destroyed by this removal, so nothing after it may use self.
        self->removeFromParent();
        return true;
    };
    listener->claimsEverything = true;
    return listener;
}

void confirmOrRun(Action action, const std::string& content, const std::string& title) {
    MainScene* main = MainScene::getIns();
    if (GameData::getIns()->secondConfirm && main) {
        main->messagebox(false, std::move(action), content, title);
        return;
    }
    run(action);
}

bool showPrice(Label* label, int price, long long balance) {
    // An exact balance pays: price 100 with balance 100 is white, with 99 red.
    const bool pays = balance >= price;
    if (label) {
        label->setText(itoa(price));
        label->setColor(pays ? colors::kWhite : kRed);
    }
    return pays;
}

ListSource::ListSource(Size cellSize, Count count, Fill fill, Touched touched)
    : size_(cellSize), count_(std::move(count)), fill_(std::move(fill)), touched_(std::move(touched)) {}

int ListSource::cellCount(TableView&) {
    // A missing or negative count gives an empty table.
    return count_ ? std::max(0, count_()) : 0;
}

Size ListSource::cellSize(TableView&) {
    return size_;
}

TableViewCell* ListSource::cellAt(TableView& table, int index) {
    TableViewCell* cell = table.freshCell();
    if (fill_) fill_(*cell, index);
    return cell;
}

void ListSource::cellTouched(TableView&, TableViewCell& cell) {
    if (touched_) touched_(cell);
}

}  // namespace kit
