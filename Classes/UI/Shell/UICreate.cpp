/*
 * Builds a new game from a picked leader and a typed name. onEnter creates the portrait holder and
 * the name box, then shows leader 1 through the same refresh that a tap on a leader uses. The
 * typed name travels from the edit box through the delegate callbacks into lb_name, and cb_start
 * reads it from that label, not from the box. The leader is remembered in chosen_, which refresh
 * updates and cb_start turns into a hero id.
 */
#include "Classes/UI/Shell/UICreate.h"

#include <array>
#include <cstdio>

#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

namespace {
// The half-length portraits of leaders 1..6.
constexpr std::array<int, UICreate::kLeaders> kPortraits = {56, 53, 54, 57, 55, 52};
// Start and place both give the portrait's lower left corner, because refresh anchors it at {0,
// 0}. The slide covers 220 units to the right at a constant height.
constexpr Vec2 kPortraitStart{-200, 140};
constexpr Vec2 kPortraitPlace{20, 140};
constexpr float kPortraitScale = 0.8f;
constexpr float kSlideTime = 0.2f;
constexpr float kDescriptionHeight = 100;
constexpr float kBoxX = 570;
constexpr float kBoxY = 65;
constexpr Size kBoxSize{280, 60};
constexpr const char* kBoxPicture = "fight/battlesp.png";
constexpr const char* kNamePrompt = "请输入名字";
constexpr const char* kNameMissing = "请先输入名字";

// Characters that leave no mark on the screen: blanks of every width, tabs and line breaks, the
// zero-width joiners and marks an input method may leave behind, and the blank fillers of the Korean and
// braille sets that fonts draw as empty space.
bool invisible(char32_t c) {
    switch (c) {
        case U'\t':
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case U' ':
        case 0x85:
        case 0xA0:
        case 0xAD:
        case 0x34F:
        case 0x61C:
        case 0x115F:
        case 0x1160:
        case 0x1680:
        case 0x180E:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x2800:
        case 0x3000:
        case 0x3164:
        case 0xFFA0:
        case 0xFEFF:
            return true;
        default:
            break;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;  // control characters
    // Spaces of fixed width, zero-width characters and direction marks lie in 0x2000 to 0x200F,
    // the word joiner and the invisible operators in 0x2060 to 0x2064, and the Mongolian variation
    // selectors in 0x180B to 0x180D.
    return (c >= 0x2000 && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x180B && c <= 0x180D) ||
           (c >= 0xFE00 && c <= 0xFE0F);  // variation selectors
}
}  // namespace

// Decodes the UTF-8 first, so that a wide blank such as U+3000 is tested as one character and not
// as three bytes. The first visible character settles the answer; an empty name has none and gives
// false.
bool UICreate::isvisiblename(const std::string& name) {
    for (char32_t c : utf8::decode(name))
        if (!invisible(c)) return true;
    return false;
}

EditBox* creatbox(Node* parent, EditBoxDelegate* delegate, Vec2 position, Size size, int maxLength,
                  const std::string& text) {
    auto box = EditBox::create(size, kBoxPicture);
    box->setMaxLength(maxLength);
    box->setPosition(position);
    box->setDelegate(delegate);
    parent->addChild(box);
    box->setFontColor(colors::kBlack);  // dark writing on the light plate
    box->setText(text);
    // The local Ptr ends here and the parent keeps the box alive, so the raw pointer is good only
    // while the box has an owner.
    return box.get();
}

LayoutTable<UICreate> UICreate::layout() {
    return {
        {"nd_chose", &UICreate::nd_chose}, {"nd_right", &UICreate::nd_right},
        {"sp_back", &UICreate::sp_back},   {"lb_name", &UICreate::lb_name},
        {"lb_des", &UICreate::lb_des},     {"cb_chose", &UICreate::cb_chose},
        {"cb_start", &UICreate::cb_start},
    };
}

int UICreate::portraitof(int number) {
    // Leaders count from 1 and the array from 0: leader 3 reads index 2 and gets 54.
    if (number < 1 || number > kLeaders) return 0;
    return kPortraits[static_cast<std::size_t>(number - 1)];
}

void UICreate::onEnter() {
    const float off = static_cast<float>(MainScene::offwidth);
    nd_right->setPositionX(off);
    sp_back->setScaleX(MainScene::offscale);
    lb_des->setBox({off + 400, kDescriptionHeight});
    // The holder must exist before the refresh below, which empties it and puts the portrait in
    // it.
    holder_ = addChild(Node::create());
    box_ = creatbox(this, this, {off + kBoxX, kBoxY}, kBoxSize, kNameLength, kNamePrompt);
    // The prompt is real text in the box, so the label starts empty: pressing start without typing
    // brings the missing-name tip, not a captain named after the prompt.
    lb_name->setText("");
    refresh(1, 0);
}

void UICreate::refresh(int number, float duration) {
    // A number out of range returns before anything changes, so the former leader, mark and
    // portrait stay.
    if (number < 1 || number > kLeaders) return;
    for (int tag = 1; tag <= kLeaders; ++tag) {
        if (Node* mark = nd_chose->childByTag(tag)) mark->setVisible(false);
    }
    chosen_ = number;
    if (Node* mark = nd_chose->childByTag(number)) mark->setVisible(true);
    lb_des->setText(GameData::getIns()->getActorbyIdx(kFirstLeaderId + number)->getDesc());
    // Takes away the old portrait even while it is still sliding, so quick taps do not stack
    // portraits.
    holder_->removeAllChildren();
    char path[64];
    std::snprintf(path, sizeof path, "icon/npcTalk/npcTalk_half_%d.png", portraitof(number));
    auto portrait = Sprite::create(path);
    portrait->setPosition(kPortraitStart);
    portrait->setAnchor({0, 0});
    portrait->setScale(kPortraitScale);
    if (duration == 0) {
        portrait->setPosition(kPortraitPlace);
    } else {
        portrait->runAction(act::moveTo(duration, kPortraitPlace));
    }
    holder_->addChild(portrait);
}

void UICreate::cb_chose(Node* sender) {
    // The tag of each leader button has to be its leader number, 1..6; refresh ignores other tags.
    refresh(sender->tag(), kSlideTime);
}

void UICreate::cb_start(Node*) {
    const std::string name = lb_name->text();
    // A name of blanks alone would leave the captain nameless on every screen.
    if (!isvisiblename(name)) {
        tips::show(kNameMissing, colors::kGreen);
        return;
    }
    GameData* data = GameData::getIns();
    // The new game saves itself; a failed write tells the player in red.
    data->newgame(kFirstLeaderId + chosen_, name);
    // zhangjiejindu is read after newgame, so the town opens with the value the new game left
    // there.
    MainScene::getIns()->changeLayer(LT_TOWN, data->zhangjiejindu, true);
}

void UICreate::editingBegan(EditBox& box) {
    // Emptying the label too drops the earlier name: until editingReturned copies the new text,
    // cb_start finds no name.
    lb_name->setText("");
    box.setText("");
}

void UICreate::editingReturned(EditBox& box) {
    lb_name->setText(box.text());
}
