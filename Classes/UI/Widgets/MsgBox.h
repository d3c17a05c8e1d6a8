#pragma once
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"

// MsgBox: the game's one modal question or notice, a title and a text with either one button (confirm) or
// two (confirm and cancel) over the dimmed screen. Screens ask for it through MainScene::messagebox, which
// fills it and puts it above everything; it centres itself when it enters the stage. Each button runs its
// action (if any) and then closes the box; a touch outside the buttons does nothing.
class MsgBox : public CCBLayerBase {
  public:
    // The box's size in the layout; it is centred by its lower left corner.
    static constexpr vorlan::Size kSize{420, 300};

    static vorlan::LayoutTable<MsgBox> layout();
    void onEnter() override;

    // The content, the title and the action of confirm; the box becomes modal.
    void setdata(kit::Action sure, const std::string& content, const std::string& title);
    // The same, with the action of cancel.
    void setdata(kit::Action sure, kit::Action cancel, const std::string& content, const std::string& title);
    // One action for confirm and for close alike.
    void setdatacal(kit::Action action, const std::string& content, const std::string& title);
    // settpye: true offers the one-button arrangement, false the two-button one.
    void settpye(bool one);

    void cb_sure(vorlan::Node* sender);
    void cb_quxiao(vorlan::Node* sender);  // quxiao: cancel
    void cb_close(vorlan::Node* sender);

    vorlan::Label* lb_tex = nullptr;    // the content text
    vorlan::Label* lb_title = nullptr;  // the title
    vorlan::Node* nd_one = nullptr;     // the one-button arrangement
    vorlan::Node* nd_two = nullptr;     // the two-button arrangement

  private:
    void fill(const std::string& content, const std::string& title);
    // Runs the action, then closes the box.
    void finish(const kit::Action& action);

    kit::Action sure_;
    kit::Action cancel_;
    kit::Action close_;
    bool modal_ = false;
    vorlan::LayerColor* dimmer_ = nullptr;
};
