#pragma once
// EquipDetil (detil: detail): the item detail pop-up. One item's name, level, kind, requirements and
// values as rows of text stacked from the bottom up over a panel whose height follows the rows, with at
// most one action button whose caption the caller chooses. A screen builds it with
// createccb<EquipDetil>("EquipDetil"), fills it once with one setdata, optionally names the handler with
// addtouch, places it beside the tapped item and adds it above its contents. The next touch that begins
// anywhere closes it and still reaches what lies below; the button hands the shown item to the handler and
// then closes it. The pop-up does not own the item: the item must outlive it.
#include <string>

#include "Classes/Data/Items/Property.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "engine/scene/Scene.h"

class DT_PetSkill;

class EquipDetil : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<EquipDetil> layout() {
        return {{"s9_back", &EquipDetil::s9_back},
                {"nd_menu", &EquipDetil::nd_menu},
                {"lb_menuname", &EquipDetil::lb_menuname},
                {"cb_call", &EquipDetil::cb_call}};
    }

    // The panel's width; its height is the last row's top.
    static constexpr float kWidth = 257;
    // Names start here; values end here.
    static constexpr float kNameX = 20;
    static constexpr float kValueX = 230;
    // The system font size of the rows.
    static constexpr int kFontSize = 18;
    // The lowest row's place without and with the button (which lies below it).
    static constexpr int kStartPlain = 10;
    static constexpr int kStartButton = 60;

    // The named colours of the rows.
    static constexpr vorlan::Color3B kWhite{255, 255, 255};
    static constexpr vorlan::Color3B kYellow{255, 255, 0};
    static constexpr vorlan::Color3B kPaleYellow{255, 255, 40};
    static constexpr vorlan::Color3B kGreen{0, 255, 0};
    static constexpr vorlan::Color3B kMagenta{255, 0, 255};
    static constexpr vorlan::Color3B kRust{220, 80, 20};
    static constexpr vorlan::Color3B kAmber{240, 130, 30};
    static constexpr vorlan::Color3B kSaffron{232, 183, 66};
    static constexpr vorlan::Color3B kTitleOrange{255, 155, 0};
    static constexpr vorlan::Color3B kOrange{255, 127, 0};
    static constexpr vorlan::Color3B kGray{166, 166, 166};

    static constexpr const char* kLinePicture = "commonline.png";
    static constexpr const char* kStarFrame = "smallStar_icon.png";

    // Fill operations, one per kind: the item and the button's caption ("" for no button). Call one, once.
    void setdata(EquipObj* equip, const std::string& caption);
    void setdata(GemObj* gem, const std::string& caption);
    void setdata(BaowuObj* treasure, const std::string& caption);
    void setdata(ZhuangshiObj* ornament, const std::string& caption);
    void setdata(YuansuObj* element, const std::string& caption);
    void setdata(ShizhuangObj* costume, const std::string& caption);
    void setdata(EMGuoshiObj* fruit, const std::string& caption);
    void setdata(HaoganItem* gift, const std::string& caption);
    void setdata(UseItem* item, const std::string& caption);
    void setdata(Tianfu* talent, const std::string& caption);
    // A pet skill, never with a button: its description, or (withValues) its values.
    void setdata(DT_PetSkill* skill, int level);
    void setdata(DT_PetSkill* skill, int level, bool withValues);

    // Names what the button does with the shown item; a second call replaces the first.
    void addtouch(ItemHandler handler) { handler_ = std::move(handler); }
    template <class T, class H>
    void addtouch(T* target, H handler) {
        addtouch(ItemHandler(target, handler));
    }
    // The button: hands the shown item to the handler, then closes. Without a handler it does nothing.
    void cb_call(vorlan::Node* sender);

    const ShownItem& item() const { return item_; }

    // --- Row builders; y is the current row's baseline and grows with the rows. ---
    // A label anchored at its lower left (or, with alignRight, lower right) at (x, y).
    vorlan::Label* text(const std::string& words, float x, int y, vorlan::Color3B color, int size = kFontSize,
                        const char* font = "Arial", bool alignRight = false);
    // A name at 20 and a value ending at valueX, one colour; then y grows by a plain row.
    void row(const std::string& name, const std::string& value, vorlan::Color3B color, int& y,
             const char* font = "Arial", float valueX = kValueX);
    // A section header at 20, then y grows by the header's gap and a separator is drawn at y - 10.
    void header(const std::string& words, vorlan::Color3B color, int& y, const char* font = "Arial");
    // The topmost row: the name at 20 and, for levelText not empty, the level in green ending at 230.
    void nameRow(const std::string& name, vorlan::Color3B color, int size, int& y,
                 const std::string& levelText = {}, const char* font = "Arial");
    // A wrapped text in a box of the width, bottom-aligned on the row.
    vorlan::Label* paragraph(const std::string& words, float x, int y, float width, vorlan::Color3B color,
                             const char* font = "Helvetica", int size = kFontSize);
    // A star of the gilding and potential rows: centred at (x, y), or with its lower left there.
    vorlan::Sprite* star(float x, float y, bool lowerLeft);
    // addline: the separator picture at (5, y), scaled by 0.7.
    void addline(int y);
    // add: a stat row: name and value in yellow, and a non-zero bonus "+%d" in green at 230.
    void add(const std::string& name, int value, int bonus, int size, int& y);
    // Two-column rows (shizhuang: costume): the name in yellow and the value in green in the left or right
    // column; advance ends the row. The value as "%d", "%.3f" or "%.1f".
    void addshizhuang(const std::string& name, int value, int size, int& y, bool right, bool advance);
    void addshizhuangfloat(const std::string& name, float value, int size, int& y, bool right, bool advance);
    void addshizhuangfloatone(const std::string& name, float value, int size, int& y, bool right,
                              bool advance);

    vorlan::Scale9Sprite* s9_back = nullptr;  // layout member: the panel
    vorlan::Node* nd_menu = nullptr;          // layout member: holds the button's menu
    vorlan::Label* lb_menuname = nullptr;     // layout member: the button's caption

  private:
    // The opening steps of every fill: keep the item, arm the closing touch, show or hide the button.
    // Answers the lowest row's place.
    int open(ShownItem item, const std::string& caption);
    // Sizes the panel to the rows.
    void finish(int y);
    void twoColumns(const std::string& name, const std::string& value, int size, int& y, bool right,
                    bool advance);

    ShownItem item_;
    ItemHandler handler_;
};
