/*
 * Runs a box from filling to closing. The setdata and setdatacal variants store the button actions
 * and share fill for the labels and the modal listener, while the button callbacks all go through
 * finish. Centring waits for onEnter.
 */
#include "Classes/UI/Widgets/MsgBox.h"

using namespace vorlan;

LayoutTable<MsgBox> MsgBox::layout() {
    return {
        {"lb_tex", &MsgBox::lb_tex},     {"lb_title", &MsgBox::lb_title}, {"nd_one", &MsgBox::nd_one},
        {"nd_two", &MsgBox::nd_two},     {"cb_sure", &MsgBox::cb_sure},   {"cb_quxiao", &MsgBox::cb_quxiao},
        {"cb_close", &MsgBox::cb_close},
    };
}

void MsgBox::onEnter() {
    // Centred on the window, with the dimmer over the whole window behind it.
    Size window = Director::shared().visibleSize();
    // The box moves first because the dimmer's place is computed from it; a window 1024 wide gives
    // x = 512 - 210 = 302.
    setPosition(window.width / 2 - kSize.width / 2, window.height / 2 - kSize.height / 2);
    if (!dimmer_) {
        dimmer_ = kit::addDimmer(*this);
    } else {
        // On a later entry the existing dimmer is only realigned, so the darkness does not double.
        dimmer_->setPosition(toLocal({0, 0}));
    }
}

void MsgBox::fill(const std::string& content, const std::string& title) {
    if (lb_tex) lb_tex->setText(content);
    if (lb_title) lb_title->setText(title);
    // Refilling the box must not stack a second listener.
    if (!modal_) {
        kit::makeModal(*this);
        modal_ = true;
    }
}

void MsgBox::setdata(kit::Action sure, const std::string& content, const std::string& title) {
    sure_ = std::move(sure);
    fill(content, title);
}

void MsgBox::setdata(kit::Action sure, kit::Action cancel, const std::string& content,
                     const std::string& title) {
    setdata(std::move(sure), content, title);
    cancel_ = std::move(cancel);
}

void MsgBox::setdatacal(kit::Action action, const std::string& content, const std::string& title) {
    // Copied here and moved on the next line; the other order would leave sure_ without the
    // action.
    sure_ = action;
    close_ = std::move(action);
    fill(content, title);
}

void MsgBox::settpye(bool one) {
    if (nd_one) nd_one->setVisible(one);
    if (nd_two) nd_two->setVisible(!one);
}

void MsgBox::finish(const kit::Action& action) {
    // The action may open another box or tip; this one goes right after.
    kit::run(action);
    // The action is a reference to a member of this box, so closing has to come after it has run.
    close();
}

void MsgBox::cb_sure(Node*) {
    finish(sure_);
}
void MsgBox::cb_quxiao(Node*) {
    finish(cancel_);
}
void MsgBox::cb_close(Node*) {
    finish(close_);
}
