#pragma once
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace vorlan {

class EditBox;

// Told when editing of an edit box begins and returns.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editingBegan(EditBox& /*box*/) {}
    // Enter, a touch elsewhere, or the box leaving the stage ends editing.
    virtual void editingReturned(EditBox& /*box*/) {}
};

// A one-line text field. A tap starts editing (the host's input method opens at the box); typed and
// input-method text is added up to the limit, counted in characters, never bytes.
class EditBox : public Node {
  public:
    EditBox(Size size, const std::string& background);
    ~EditBox() override;
    static Ptr<EditBox> create(Size size, const std::string& background = {});
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void setPlaceholder(const std::string& text);
    // The most characters the box takes; 0 for no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    int maxLength() const { return maxLength_; }
    void setFont(const std::string& font, float size);
    void setFontColor(Color3B c);
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    bool editing() const;
    void beginEditing();
    Label* label() const { return label_; }
    // The caret, shown (and blinking) only while the box is being typed into.
    Node* caret() const { return caret_; }
    // Tints the box's background.
    void setColor(Color3B c) override;
    void onExit() override;

  private:
    friend class Director;
    void insert(std::string_view utf8);
    void compose(std::string_view utf8);
    void backspace();
    void returned();
    void refresh();

    std::string text_;
    std::string composing_;
    std::string placeholder_;
    int maxLength_ = 0;
    Color3B fontColor_ = colors::kWhite;
    Label* label_ = nullptr;
    Node* caret_ = nullptr;
    Scale9Sprite* background_ = nullptr;
    EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace vorlan
