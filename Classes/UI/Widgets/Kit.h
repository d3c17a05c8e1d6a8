#pragma once
// The pieces every screen shares, written once: the dimmer behind a modal box, the modal touch listener,
// the pop-up that closes on the next touch, confirm-or-run for paid and destructive actions, the price
// label and the list source that feeds a table view from two functions.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace kit {

// A callable that takes nothing and returns nothing; it may be empty (a button then only closes).
using Action = std::function<void()>;

// The dimmer's darkness (black at this alpha).
inline constexpr std::uint8_t kDimAlpha = 160;
// The grey of the side that does not speak, of disabled pictures and the like.
inline constexpr vorlan::Color3B kGrey{140, 140, 140};
inline constexpr vorlan::Color3B kGreen{0, 255, 0};
inline constexpr vorlan::Color3B kRed{255, 0, 0};

// Runs the action when it is set.
inline void run(const Action& action) {
    if (action) action();
}

// Adds a black layer (alpha 160) as large as the visible window to owner, at z-order z, placed so that it
// covers the whole window wherever the owner stands. Call it once the owner is placed on the stage.
vorlan::LayerColor* addDimmer(vorlan::Node& owner, int z = -1);

// Makes owner modal: a listener, living as long as the owner, that claims every touch and swallows it, so
// nothing below reacts; the owner's own menus, drawn above it, still come first. onEnded (may be empty)
// is told when a touch ends.
vorlan::TouchListener* makeModal(vorlan::Node& owner, Action onEnded = {});

// A detail pop-up: the next touch that begins anywhere closes it (no hit test). With swallow the touch
// ends there; without it the touch also reaches what lies below.
vorlan::TouchListener* closeOnNextTouch(vorlan::Node& popup, bool swallow);

// Confirm-or-run: while the second confirmation is on (GameData::secondConfirm) asks with a two-button
// message box and runs the action on confirm; otherwise runs it at once. Without a main scene (tests of the
// rules alone) there is nowhere to ask, and it runs at once.
void confirmOrRun(Action action, const std::string& content, const std::string& title = "提示");

// A price label: the price in decimal, white when the balance pays it, red when it does not. Answers
// whether the balance pays it. A null label only answers.
bool showPrice(vorlan::Label* label, int price, long long balance);

// A table view's source made of functions, for tables whose cells are all one size: the count, a filler
// that puts the contents of row `index` into a fresh cell, and (optional) what a tap on a cell does.
// The source must outlive the table (keep it as a member of the screen that owns the table).
class ListSource : public vorlan::TableSource {
  public:
    using Count = std::function<int()>;
    using Fill = std::function<void(vorlan::TableViewCell& cell, int index)>;
    using Touched = std::function<void(vorlan::TableViewCell& cell)>;

    ListSource(vorlan::Size cellSize, Count count, Fill fill, Touched touched = {});
    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;
    void cellTouched(vorlan::TableView& table, vorlan::TableViewCell& cell) override;

  private:
    vorlan::Size size_;
    Count count_;
    Fill fill_;
    Touched touched_;
};

// A short text from a printf pattern (numbers and texts of the panels' labels).
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char out[256];
    std::snprintf(out, sizeof out, pattern, args...);
    return out;
}
// Writes a label that the layout may lack.
inline void setText(vorlan::Label* label, const std::string& text) {
    if (label) label->setText(text);
}
// Shows or hides a node that the layout may lack.
inline void setShown(vorlan::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace kit
