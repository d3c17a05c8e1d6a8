#pragma once
// UITaskHelp: the task tracker at the top right of the town: a line of task text, maybe the NPC's
// portrait, and a button that walks the figure to where the task goes on, or travels to the town where
// it goes on.
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class UITaskHelp : public CCBLayerBase {
  public:
    static constexpr int kHeadTag = 10086;
    static constexpr int kNoHead = -1;
    static vorlan::LayoutTable<UITaskHelp> layout();
    void onEnter() override;

    // Walk mode: the button walks to the point (10 below it).
    void setdata(vorlan::Vec2 target, const std::string& text, int headid);
    // Travel mode: the button opens the town reached.
    void setdata(const std::string& text);
    // endoftask: no task is left; the button does nothing from now on.
    void endoftask();
    void cb_call(vorlan::Node* sender);

    vorlan::Label* lb_des = nullptr;
    vorlan::MenuItem* mi_nohead = nullptr;
    vorlan::MenuItem* mi_head = nullptr;

    bool finished() const { return finished_; }
    bool travel() const { return travel_; }
    vorlan::Vec2 target() const { return target_; }

  private:
    void showhead(bool head);
    bool finished_ = false;
    vorlan::Vec2 target_;
    bool travel_ = false;
};
