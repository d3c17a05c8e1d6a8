/*
 * Keeps committed text and the input method's unfinished text apart and shows them joined in one
 * label, with a caret behind. The Director holds which box is being edited, so editing() asks it
 * instead of keeping a flag here. Changes to the text, font or editing state end in refresh(),
 * which derives the label, its colour and the caret from the stored state.
 */
#include "engine/scene/EditBox.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace vorlan {

namespace {
constexpr float kPadding = 6;  // design units between the box's edge and its text
// The caret: a thin upright bar after the text, blinking while the box is being typed into.
constexpr float kCaretWidth = 2;
constexpr float kCaretBlink = 0.5f;  // seconds shown, then as long hidden
constexpr const char* kCaretKey = "caret";
}  // namespace

EditBox::EditBox(Size size, const std::string& background) {
    setAnchor({0.5f, 0.5f});
    setContentSize(size);
    if (!background.empty()) {
        auto bg = Scale9Sprite::create(background, 8);
        bg->setContentSize(size);
        bg->setAnchor({0, 0});
        background_ = addChild(bg, -1);
    }
    auto label = Label::create("", "Arial", size.height * 0.6f);
    label->setAnchor({0, 0.5f});
    label->setPosition(kPadding, size.height / 2);
    label_ = addChild(label);
    const float caretHeight = size.height * 0.6f;
    auto caret = LayerColor::create({0, 0, 0, 255}, {kCaretWidth, caretHeight});
    caret->setPositionY((size.height - caretHeight) / 2);
    caret->setVisible(false);
    caret_ = addChild(caret);
    TouchListener* l = addTouchListener(true);
    l->onBegan = [this](const Touch& t) { return hitTest(t.location); };
    l->onEnded = [this](const Touch& t) {
        // The lift is tested too, so a touch that slides off the box does not start editing.
        if (hitTest(t.location)) beginEditing();
    };
}

EditBox::~EditBox() = default;

Ptr<EditBox> EditBox::create(Size size, const std::string& background) {
    return makeNode<EditBox>(size, background);
}

void EditBox::setText(const std::string& text) {
    text_ = maxLength_ > 0 ? utf8::prefix(text, static_cast<std::size_t>(maxLength_)) : text;
    refresh();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setFont(const std::string& font, float size) {
    label_->setFont(font, size);
    refresh();
}

void EditBox::setFontColor(Color3B c) {
    fontColor_ = c;
    refresh();
}

void EditBox::setColor(Color3B c) {
    Node::setColor(c);
    if (background_) background_->setColor(c);
}

bool EditBox::editing() const {
    return Director::shared().editing() == this;
}

void EditBox::beginEditing() {
    // A second call while editing would tell the delegate again, and a box off the stage cannot
    // take input.
    if (editing() || !running()) return;
    // The Director or the delegate may let go of the box during these calls; this reference keeps
    // it alive until the method returns.
    Ptr<Node> keep(this);
    Director::shared().beginEditing(this);
    // Without the Director's agreement there is no blinking and no call to the delegate.
    if (!editing()) return;
    schedule([this](float) { caret_->setVisible(!caret_->visible()); }, kCaretBlink, kCaretKey);
    if (delegate_) delegate_->editingBegan(*this);
    refresh();
}

void EditBox::insert(std::string_view utf8Text) {
    // Committed text takes the place of what was being composed.
    composing_.clear();
    std::string joined = text_ + std::string(utf8Text);
    // Line breaks end editing rather than enter the text.
    bool lineBreak = utf8Text.find_first_of("\r\n") != std::string_view::npos;
    // Breaks go before the limit is applied, so they use up none of it: "ab\r\ncd" enters as
    // "abcd", and then editing ends.
    std::erase(joined, '\n');
    std::erase(joined, '\r');
    text_ = maxLength_ > 0 ? utf8::prefix(joined, static_cast<std::size_t>(maxLength_)) : joined;
    refresh();
    Ptr<Node> keep(this);
    if (lineBreak && editing()) Director::shared().endEditing();
}

void EditBox::compose(std::string_view utf8Text) {
    composing_ = std::string(utf8Text);
    refresh();
}

void EditBox::backspace() {
    if (!composing_.empty()) return;  // the input method edits its own text
    // Works on whole code points, so a letter of several bytes is never cut in the middle.
    auto codes = utf8::decode(text_);
    if (codes.empty()) return;
    codes.pop_back();
    text_ = utf8::encode(codes);
    refresh();
}

void EditBox::returned() {
    // The timer would otherwise go on toggling the caret after editing has ended.
    unschedule(kCaretKey);
    composing_.clear();
    refresh();
    // The delegate comes last: it sees the final text, and no member is used after it.
    if (delegate_) delegate_->editingReturned(*this);
}

void EditBox::onExit() {
    // The Director holds a plain pointer to the edited box, so a box leaving the stage gives up
    // its place.
    if (editing()) Director::shared().endEditing();
}

void EditBox::refresh() {
    bool empty = text_.empty() && composing_.empty();
    label_->setText(empty ? placeholder_ : text_ + composing_);
    label_->setColor(empty ? Color3B{160, 160, 160} : fontColor_);
    // While typing, the caret stands after the text (at the start when only the placeholder shows).
    caret_->setColor(fontColor_);
    // The label must have its new text by now, since its width places the caret: a width of 40
    // gives 6 + 40 + 1 = 47, and an empty box gives 7.
    caret_->setPositionX(kPadding + (empty ? 0 : label_->contentSize().width) + 1);
    caret_->setVisible(editing());
}

}  // namespace vorlan
