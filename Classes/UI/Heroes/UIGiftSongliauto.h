#pragma once
// UIsongliauto: the give-all dialog of the favour panel. It gives every stack that suits the hero at once
// (every kind but the disliked one), or only the stacks of the liked kind, in one of the four giving
// modes, and saves after the gift.
#include <cstdint>
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;
class HaoganItem;

class UIsongliauto : public CCBLayerBase {
  public:
    // Where the mode marker stands for modes 1..4.
    static constexpr vorlan::Vec2 kMarks[] = {{60, 400}, {60, 345}, {60, 290}, {60, 235}};

    static vorlan::LayoutTable<UIsongliauto> layout();
    void onEnter() override;

    // Fills the dialog for the hero, with every suitable stack picked.
    void setdata(ActorObj* hero);
    void refresh();

    void cb_close(vorlan::Node* sender);
    void cb_like(vorlan::Node* sender);    // toggles giving the liked kind only
    void cb_chose(vorlan::Node* sender);   // a mode button (tag 1..4)
    void cb_quding(vorlan::Node* sender);  // give them all

    int mode() const { return mode_; }
    std::int64_t cost() const { return cost_; }
    std::int64_t gain() const { return gain_; }
    std::int64_t pieces() const { return pieces_; }
    const std::vector<HaoganItem*>& picked() const { return picked_; }

    vorlan::Label* lb_count = nullptr;
    vorlan::Label* lb_tisheng = nullptr;
    vorlan::Label* lb_lb1 = nullptr;
    vorlan::Label* lb_lb2 = nullptr;
    vorlan::Label* lb_lb3 = nullptr;
    vorlan::Sprite* sp_chose = nullptr;
    vorlan::Node* nd_like = nullptr;  // shown: the liked kind only

  private:
    bool likedOnly() const;
    int mode_ = 1;
    std::int64_t cost_ = 0;
    std::int64_t gain_ = 0;
    std::int64_t pieces_ = 0;
    std::vector<HaoganItem*> picked_;
    ActorObj* hero_ = nullptr;
};
