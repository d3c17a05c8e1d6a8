#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vorlan {

// A button of a menu: a picture for each state and a handler that receives the item.
class MenuItem : public Node {
  public:
    using Handler = std::function<void(Node* sender)>;

    MenuItem();
    // Pictures are files under the resource root, or frame names when `frames` is set. selected and disabled
    // may be empty (the normal picture is used).
    static Ptr<MenuItem> create(const std::string& normal, const std::string& selected = {},
                                const std::string& disabled = {}, Handler handler = {}, bool frames = false);
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool selected() const { return selected_; }
    void setSelected(bool s);
    // Runs the handler (what a release on the item does).
    void activate();
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selectedImage_; }
    Sprite* disabledImage() const { return disabled_; }
    void setImages(const Ptr<Sprite>& normal, const Ptr<Sprite>& selected, const Ptr<Sprite>& disabled);

  private:
    void showState();
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

// Holds menu items and presses them: it swallows a touch that begins on an enabled item, shows the item
// selected while the touch stays on it and fires the item when the touch is released on it. The hit
// area is each item's box as drawn, scale included. A menu under a hidden ancestor is inert.
class Menu : public Node {
  public:
    Menu();
    static Ptr<Menu> create();
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    TouchListener* listener() const { return listener_; }

  private:
    MenuItem* itemAt(Vec2 world) const;
    TouchListener* listener_ = nullptr;
    MenuItem* pressed_ = nullptr;
    Ptr<Node> pressedHold_;
    bool enabled_ = true;
};

}  // namespace vorlan
