#include "Classes/UI/Shell/UISet.h"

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
    if (lb_tex) lb_tex->setText(GameData::getIns()->secondConfirm ? kTurnOff : kTurnOn);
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
    GameData::getIns()->nandu = sender->tag();
    tips::show(kDifficultyChanged, colors::kGreen);
}

void UISet::cb_bgm(Node*) {
    bgmmute = !bgmmute;
    Director::shared().platform().setMusicVolume(bgmmute ? 0.0f : 1.0f);
}
