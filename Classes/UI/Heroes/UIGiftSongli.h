#pragma once
// The give-one dialog of the favour panel (UIsongli, songli: giving a gift) and what both gift dialogs
// share: the four giving modes, which trade gold for a higher favour rate, the bonus of the liked kind
// and the texts they show. Amounts are formed in 64 bits, so a large stack never wraps.
#include <cstdint>
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;
class HaoganItem;
class UIGift;

namespace songli {

// One giving mode: gold paid per piece and the favour rate in percent.
struct Mode {
    int goldPerPiece;
    int rate;
};
inline constexpr int kFirstMode = 1;
inline constexpr int kLastMode = 4;
// Modes 1..4, by index mode - 1.
inline constexpr Mode kModes[] = {{0, 100}, {1, 115}, {3, 135}, {5, 150}};
// The liked kind adds a quarter of the base favour; the disliked one takes a quarter.
inline constexpr double kLikedShare = 0.25;

const Mode& mode(int m);
// base × rate / 100, truncated.
std::int64_t favour(std::int64_t base, int rate);
// A quarter of the base (negative for the disliked kind), in double precision, truncated toward zero.
std::int64_t share(std::int64_t base, bool liked);
// The gain as the dialogs show it: "favour+bonus", "favour-malus" or "favour".
std::string gainText(std::int64_t favour, std::int64_t bonus);
// A price line "%d金币:(好感%d)" of mode m for these pieces and base favour.
std::string priceLine(int m, std::int64_t pieces, std::int64_t base);
// The favour panel that holds a dialog (dialog -> holder -> panel), or null.
UIGift* panelOf(vorlan::Node& dialog);
// What a gift grants once paid: favour exp, at most the stored ceiling.
int storedGain(std::int64_t gain);

}  // namespace songli

class UIsongli : public CCBLayerBase {
  public:
    // Where the mode marker stands for modes 1..4.
    static constexpr vorlan::Vec2 kMarks[] = {{60, 300}, {60, 245}, {60, 190}, {60, 135}};
    static constexpr vorlan::Vec2 kIconPlace{60, 380};

    static vorlan::LayoutTable<UIsongli> layout();
    void onEnter() override;

    // Fills the dialog for a stack and the receiving hero; the whole stack is offered at first.
    void setdata(HaoganItem* gift, ActorObj* hero);
    // Recomputes the price and the gain and redraws.
    void refresh();

    void cb_close(vorlan::Node* sender);
    void cb_jian(vorlan::Node* sender);    // jian: one piece fewer
    void cb_jia(vorlan::Node* sender);     // jia: one piece more
    void cb_chose(vorlan::Node* sender);   // a mode button (tag 1..4)
    void cb_quding(vorlan::Node* sender);  // queding: give

    int count() const { return count_; }
    int mode() const { return mode_; }
    std::int64_t cost() const { return cost_; }
    std::int64_t gain() const { return gain_; }

    vorlan::Label* lb_count = nullptr;
    vorlan::Label* lb_tisheng = nullptr;  // tisheng: the favour gained
    vorlan::Label* lb_lb1 = nullptr;      // the price lines of modes 2, 3 and 4
    vorlan::Label* lb_lb2 = nullptr;
    vorlan::Label* lb_lb3 = nullptr;
    vorlan::Sprite* sp_chose = nullptr;  // marks the chosen mode

  private:
    int count_ = 1;
    int mode_ = 1;
    std::int64_t cost_ = 0;
    std::int64_t gain_ = 0;
    HaoganItem* gift_ = nullptr;
    ActorObj* hero_ = nullptr;
};
