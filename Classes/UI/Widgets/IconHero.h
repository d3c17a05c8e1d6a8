#pragma once
// IconHero: a hero's portrait with the hero's name (lb_name), a selection frame (sp_chose) and a formation
// check mark (sp_gou). Showing the selection frame chooses the hero: the main scene remembers it and the
// open screens hear "xuanzhongjuese" (chosen hero) with the hero. The hero strip, the formation editor and
// the roster and gift screens use it. It measures as its selection frame.
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;

class IconHero : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<IconHero> layout() {
        return {{"lb_name", &IconHero::lb_name},
                {"sp_gou", &IconHero::sp_gou},
                {"sp_chose", &IconHero::sp_chose}};
    }

    // The portrait's tag among the icon's children.
    static constexpr int kPortraitTag = 10086;
    // Check-mark modes: none, or whether the hero stands in the formation shown in the editor.
    static constexpr int kGouNone = 0;
    static constexpr int kGouFormation = 1;

    // Shows a hero (not owned); may be called again to show another.
    void setdata(ActorObj* hero);
    // showname: shows or hides the name.
    void showname(bool shown);
    // showchose: shows or hides the selection frame; showing it chooses the hero.
    void showchose(bool shown);
    // showgou (gou: check mark): 0 hides the mark, 1 shows formation membership and follows
    // "refreshheroicon"; any other value changes nothing.
    void showgou(int type);
    // refreshgou: the mark shows exactly when the hero stands in the formation the editor shows.
    void refreshgou(const std::any& ignored = {});

    ActorObj* hero() const { return hero_; }
    vorlan::Sprite* portrait() const { return childByTag<vorlan::Sprite>(kPortraitTag); }

    vorlan::Label* lb_name = nullptr;    // layout member: the hero's name
    vorlan::Sprite* sp_gou = nullptr;    // layout member: the formation check mark
    vorlan::Sprite* sp_chose = nullptr;  // layout member: the selection frame

  private:
    ActorObj* hero_ = nullptr;
};
