/*
 * Shows and changes the run's settings in a modal panel. The settings live outside the panel, in
 * GameData and in the file-level bgmmute, so a panel opened later shows what an earlier one set.
 * Each switch changes its value first and then redraws the labels from the stored state, so that
 * the text follows the value.
 */
#include "Classes/UI/Shell/UISet.h"

#include <cstdio>
#include <iterator>

#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {
bool bgmmute = false;  // bgm mute: the music is silenced
constexpr const char* kNoCloud = "安卓暂未开放云服务，请自己备份存档";
constexpr const char* kDifficultyChanged = "难度切换";
constexpr const char* kTurnOff = "关闭二次提示";
constexpr const char* kTurnOn = "开启二次提示";
// Under each switch, the state it is in now.
constexpr const char* kMusicOn = "音乐：开";
constexpr const char* kMusicOff = "音乐：关";
constexpr const char* kConfirmOn = "二次提示：开";
constexpr const char* kConfirmOff = "二次提示：关";
// Under the difficulty buttons, the one in use, by the tag each button carries.
constexpr const char* kDifficultyNames[] = {"普通", "困难", "噩梦"};
constexpr const char* kDifficultyState = "当前难度：%s";

void setText(Node* label, const char* text) {
    // A layout without this label gives null, and dynamic_cast turns null or a node of another
    // type into null, so the text is simply left out.
    if (auto* l = dynamic_cast<Label*>(label)) l->setText(text);
}
}  // namespace

LayoutTable<UISet> UISet::layout() {
    return {
        {"lb_tex", &UISet::lb_tex},           {"cb_close", &UISet::cb_close},
        {"cb_upload", &UISet::cb_upload},     {"cb_download", &UISet::cb_download},
        {"cb_closetip", &UISet::cb_closetip}, {"cb_nandu", &UISet::cb_nandu},
        {"cb_bgm", &UISet::cb_bgm},
    };
}

bool UISet::bgmmuted() {
    return bgmmute;
}

void UISet::onEnter() {
    kit::addDimmer(*this);
    kit::makeModal(*this);
    showcaption();
}

void UISet::showcaption() {
    GameData* data = GameData::getIns();
    // The button names what a press will do, while the state line below it names what holds now:
    // with secondConfirm true the button offers to turn it off and the line says it is on.
    if (lb_tex) lb_tex->setText(data->secondConfirm ? kTurnOff : kTurnOn);
    setText(childByName("lb_confirmstate"), data->secondConfirm ? kConfirmOn : kConfirmOff);
    setText(childByName("lb_bgmstate"), bgmmute ? kMusicOff : kMusicOn);
    showdifficulty();
}

void UISet::showdifficulty() {
    auto* line = dynamic_cast<Label*>(childByName("lb_nandu"));
    const int nandu = GameData::getIns()->nandu;
    // The difficulty counts from 1 and the names from 0: 2 reads index 1, "困难". A value outside
    // 1..3 leaves the line as it was.
    if (!line || nandu < 1 || nandu > static_cast<int>(std::size(kDifficultyNames))) return;
    char text[64];
    std::snprintf(text, sizeof text, kDifficultyState, kDifficultyNames[nandu - 1]);
    line->setText(text);
}

void UISet::cb_close(Node*) {
    close();
}

void UISet::cb_upload(Node*) {
    tips::show(kNoCloud, colors::kGreen);
}

void UISet::cb_download(Node*) {
    tips::show(kNoCloud, colors::kGreen);
}

void UISet::cb_closetip(Node*) {
    GameData* data = GameData::getIns();
    data->secondConfirm = !data->secondConfirm;
    showcaption();
}

void UISet::cb_nandu(Node* sender) {
    // The tag is stored as it comes, so the buttons in the layout must carry 1, 2 and 3 for the
    // state line to name them.
    GameData::getIns()->nandu = sender->tag();
    showdifficulty();
    tips::show(kDifficultyChanged, colors::kGreen);
}

void UISet::cb_bgm(Node*) {
    bgmmute = !bgmmute;
    // Mute works through the volume, 0 or 1; the music is not stopped here.
    Director::shared().platform().setMusicVolume(bgmmute ? 0.0f : 1.0f);
    showcaption();
}
