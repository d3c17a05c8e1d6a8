/*
 * Builds buttons from up to three overlaid sprites and turns touches on a menu into presses of
 * them. Every state change of an item goes through showState, which leaves at most one picture
 * visible. The menu's listener finds the item under a touch with itemAt, remembers it from began
 * to ended or cancelled, and activates it only if the release lands on that same item.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace vorlan {

MenuItem::MenuItem() {
    setAnchor({0.5f, 0.5f});
}

// Empty names become null pictures, which setImages and showState accept.
Ptr<MenuItem> MenuItem::create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, Handler handler, bool frames) {
    auto picture = [frames](const std::string& name) -> Ptr<Sprite> {
        if (name.empty()) return nullptr;
        return frames ? Sprite::createWithFrame(name) : Sprite::create(name);
    };
    auto item = makeNode<MenuItem>();
    item->setImages(picture(normal), picture(selected), picture(disabled));
    item->setHandler(std::move(handler));
    return item;
}

void MenuItem::setImages(const Ptr<Sprite>& normal, const Ptr<Sprite>& selected,
                         const Ptr<Sprite>& disabled) {
    // The old sprites leave the tree before the plain pointers to them are cleared; the item would
    // otherwise keep drawing them.
    for (Sprite* old : {normal_, selectedImage_, disabled_})
        if (old) removeChild(old);
    normal_ = selectedImage_ = disabled_ = nullptr;
    if (normal) {
        normal_ = addChild(normal);
        // The normal picture alone sets the hit box. With a 100x40 normal and a 110x44 selected
        // picture, the extra 10 and 4 units show at the right and top but take no touch.
        setContentSize(normal->contentSize());
    }
    if (selected) selectedImage_ = addChild(selected);
    if (disabled) disabled_ = addChild(disabled);
    for (Sprite* s : {normal_, selectedImage_, disabled_}) {
        if (!s) continue;
        s->setAnchor({0, 0});
        s->setPosition(0, 0);
    }
    showState();
}

void MenuItem::setEnabled(bool e) {
    enabled_ = e;
    // Enabling the item again then shows it normal, not still pressed.
    if (!e) selected_ = false;
    showState();
}

void MenuItem::setSelected(bool s) {
    selected_ = s;
    showState();
}

void MenuItem::showState() {
    Sprite* shown = normal_;
    if (!enabled_ && disabled_) {
        shown = disabled_;
    } else if (selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    for (Sprite* s : {normal_, selectedImage_, disabled_})
        if (s) s->setVisible(s == shown);
}

void MenuItem::activate() {
    if (!enabled_ || !handler_) return;
    Ptr<Node> keep(this);
    auto handler = handler_;  // the handler may replace itself or remove the item
    handler(this);
}

Menu::Menu() {
    listener_ = addTouchListener(true);
    listener_->onBegan = [this](const Touch& t) {
        if (!enabled_) return false;
        MenuItem* item = itemAt(t.location);
        if (!item) return false;
        pressed_ = item;
        // Keeps the item alive if it is removed during the touch, so the plain pressed_ stays
        // valid.
        pressedHold_ = item;
        item->setSelected(true);
        return true;
    };
    listener_->onMoved = [this](const Touch& t) {
        MenuItem* item = itemAt(t.location);
        if (pressed_) pressed_->setSelected(item == pressed_);
    };
    listener_->onEnded = [this](const Touch& t) {
        Ptr<Node> keep(this);
        Ptr<Node> item = std::move(pressedHold_);
        MenuItem* pressed = pressed_;
        // Cleared before the handler runs, which then finds the menu with no press in progress.
        pressed_ = nullptr;
        if (!pressed) return;
        pressed->setSelected(false);
        // An item removed, hidden or disabled since the press is no longer found, so it does not
        // fire.
        if (itemAt(t.location) == pressed) pressed->activate();
    };
    listener_->onCancelled = [this](const Touch&) {
        if (pressed_) pressed_->setSelected(false);
        pressed_ = nullptr;
        pressedHold_.reset();
    };
}

Ptr<Menu> Menu::create() {
    return makeNode<Menu>();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& items = children();
    // Goes backwards because the last child is drawn on top and should win where items overlap.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->visible() && item->enabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

}  // namespace vorlan
