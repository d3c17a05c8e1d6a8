#pragma once
// The item icon that every item grid and item slot is built from, the picture of an item icon answered by
// the rules, and the two label colourings that item and hero screens share.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/Property.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class BaowuObj;
class EMGuoshiObj;
class EquipObj;
class GemObj;
class HaoganItem;
class ItemwithCount;
class ShizhuangObj;
class Tianfu;
class UseItem;
class YuansuObj;
class ZhuangshiObj;
class ZuoqiObj;
struct ItemIcon;

// The item a widget shows and hands to its caller's handler: exactly one kind, or nothing. A stack
// (ItemwithCount) may be a usable item or a favour gift.
using ShownItem =
    std::variant<std::monostate, EquipObj*, GemObj*, ItemwithCount*, HaoganItem*, UseItem*, ShizhuangObj*,
                 ZuoqiObj*, BaowuObj*, EMGuoshiObj*, Tianfu*, ZhuangshiObj*, YuansuObj*>;

// The item of kind Item that `shown` holds, or null. A stack asked for as a usable item or a favour gift
// answers when it is one.
template <class Item>
Item* shownAs(const ShownItem& shown) {
    if (auto* p = std::get_if<Item*>(&shown)) return *p;
    if constexpr (std::derived_from<Item, ItemwithCount> && !std::same_as<Item, ItemwithCount>) {
        if (auto* stack = std::get_if<ItemwithCount*>(&shown)) return dynamic_cast<Item*>(*stack);
    }
    return nullptr;
}

// What a tap or a button does with the shown item: a screen (the target) and one of its member functions.
// The call is skipped once the target is gone. Typed handlers are called only for their own kind.
class ItemHandler {
  public:
    ItemHandler() = default;
    // A handler that takes whatever item is shown.
    template <class T>
    requires std::derived_from<T, vorlan::Node> ItemHandler(T* target, void (T::*handler)(const ShownItem&)) {
        if (!target || !handler) return;
        bind(target, [target, handler](const ShownItem& item) { (target->*handler)(item); });
    }
    // A handler of one kind, such as void UIBag::cb_equip(EquipObj*).
    template <class T, class Item>
    requires std::derived_from<T, vorlan::Node> ItemHandler(T* target, void (T::*handler)(Item*)) {
        if (!target || !handler) return;
        bind(target, [target, handler](const ShownItem& item) {
            if (Item* p = shownAs<Item>(item)) (target->*handler)(p);
        });
    }
    // Any callable, living as long as its owner node (the screen that made it).
    ItemHandler(vorlan::Node* owner, std::function<void(const ShownItem&)> call) {
        if (owner && call) bind(owner, std::move(call));
    }
    // Answers whether there is a target and a handler to call.
    explicit operator bool() const { return static_cast<bool>(call_); }
    // Calls the handler with the item, unless the target has gone.
    void operator()(const ShownItem& item) const {
        if (call_ && !alive_.expired()) call_(item);
    }

  private:
    void bind(vorlan::Node* target, std::function<void(const ShownItem&)> call) {
        alive_ = target->watch();
        call_ = std::move(call);
    }
    std::weak_ptr<void> alive_;
    std::function<void(const ShownItem&)> call_;
};

// IconItem: an item icon: the quality frame with the item's picture, both centred on the icon's origin, an
// optional stack count, a selection frame (sp_chose) and a tap handler that receives the shown item. A tap
// counts only inside the picture, and a hidden or clipped-off icon takes none; the tap does not swallow,
// so a table below still scrolls.
class IconItem : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<IconItem> layout() { return {{"sp_chose", &IconItem::sp_chose}}; }

    // The frame number a kind shows is capped at the highest frame an icon draws.
    static constexpr int kTopFrame = 7;
    // Costumes, mounts and elements show this frame whatever their quality.
    static constexpr int kFixedFrame = 6;
    static constexpr const char* kItemFolder = "icon/item/";
    static constexpr const char* kTalentFolder = "icon/talent/";
    // The stack count's place, relative to the icon's centre.
    static constexpr vorlan::Vec2 kCountPlace{-40, -40};
    static constexpr float kCountSize = 20;

    // Each shows that item; call exactly one, once, after createccb.
    void setdata(EquipObj* equip);
    void setdata(GemObj* gem);
    // withCount adds the stack count "x%d".
    void setdata(ItemwithCount* stack, bool withCount);
    void setdata(ShizhuangObj* costume);
    void setdata(ZuoqiObj* mount);
    void setdata(BaowuObj* treasure);
    void setdata(EMGuoshiObj* fruit);
    void setdata(ZhuangshiObj* ornament);
    void setdata(YuansuObj* element);
    // A talent shows its picture without a frame.
    void setdata(Tianfu* talent);

    // Taps inside the picture call the handler with the shown item. Call it after setdata.
    void addtouch(ItemHandler handler);
    template <class T, class H>
    void addtouch(T* target, H handler) {
        addtouch(ItemHandler(target, handler));
    }
    // showchose: shows or hides the selection frame.
    void showchose(bool shown);

    const ShownItem& item() const { return item_; }
    vorlan::Sprite* picture() const { return picture_; }
    vorlan::Sprite* frame() const { return frame_; }
    vorlan::Label* countLabel() const { return count_; }

    void onEnter() override;

    vorlan::Sprite* sp_chose = nullptr;  // layout member: the selection frame

  private:
    // Adds the frame (none for frameNumber 0) and the picture, centred on the origin, and keeps the item.
    void show(ShownItem item, int frameNumber, const std::string& picturePath);
    bool tapped(const vorlan::Touch& touch);

    ShownItem item_;
    ItemHandler handler_;
    vorlan::Sprite* picture_ = nullptr;
    vorlan::Sprite* frame_ = nullptr;
    vorlan::Label* count_ = nullptr;
    bool tapArmed_ = false;
};

// Draws the icon the rules answer for an item id: the quality frame anchored at its lower left holding
// the item picture (anchored the same way). A kind without a picture shows the frame alone.
vorlan::Ptr<vorlan::Sprite> createItemIcon(const ItemIcon& icon);

// getcolorbyqua: the text colour of an item or pet quality 1 to 7; a quality outside takes the nearest.
vorlan::Color3B getcolorbyqua(int quality);

// The grade of a growth ratio (a fraction, stored value / 10000) on the ladder "E" … "X" and its colour,
// as the rules grade it: kinds up to 8 (attacks) read the attack thresholds, kinds above 8 (defences) the
// defence ones. A ratio at or past the top threshold takes the top grade.
ZhuanhuanGrade ratioGrade(PROPERTY kind, float value);
// setlabelcolor: writes the ratio's grade into the label, in the grade's colour.
void setlabelcolor(PROPERTY kind, float value, vorlan::Label* label);
