#include "Classes/UI/Pets/UIPetJinhua.h"

#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/UIJinhuaCell.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {
// The caption of a button that can be pressed.
constexpr Color3B kCaptionColour{240, 210, 122};
// A condition line met, and one not yet met, dark enough to read on the parchment.
constexpr Color3B kMetColour{40, 110, 40};
constexpr Color3B kUnmetColour{184, 50, 42};
// What evolution takes besides the level: a full PR bar, and how much PR it still lacks.
constexpr const char* kPrMissing = "且PR进度条要满：还差%d";
constexpr const char* kPrFull = "且PR进度条要满：已满";
}  // namespace

void UIPetJinhua::setdata(PetObj* shown) {
    pet = shown;
    if (sp_kejinhua) sp_kejinhua->setLocalZOrder(1);
    if (pet) {
        const std::pair<Label*, int> growth[] = {{lb_manli, pet->getstrup()},
                                                 {lb_lingmin, pet->getagiup()},
                                                 {lb_zhihui, pet->getintup()},
                                                 {lb_tizhi, pet->getvitup()}};
        for (auto [label, value] : growth)
            if (label) label->setText(itoa(value));
    }
    cells = addChild(Node::create());
    refresh();
    kit::addDimmer(*this);
    kit::makeModal(*this);
}

void UIPetJinhua::refresh() {
    if (!cells || !pet) return;
    cells->removeAllChildren();
    for (auto [at, next] : {std::pair{kCurrentAt, false}, std::pair{kNextAt, true}}) {
        auto cell = createccb<UIJinhuaCell>("UIJinhuaCell");
        cell->setPosition(at);
        cells->addChild(cell);
        cell->setdata(pet, next);
    }
    const bool may = pet->canjinhua();
    if (mi_jinhua) {
        mi_jinhua->setEnabled(may);
        // A button that cannot be pressed looks it: the greyed picture and a grey caption.
        for (const auto& child : mi_jinhua->children()) {
            if (auto* caption = dynamic_cast<Label*>(child.get()))
                caption->setColor(may ? kCaptionColour : kit::kGrey);
        }
    }
    if (sp_kejinhua) sp_kejinhua->setVisible(may);
    char text[64];
    std::snprintf(text, sizeof text, "宠物%d级可以进化", pet->getneedjinjielv());
    if (lb_tiaojian) lb_tiaojian->setText(text);
    showprhint();
}

// Level alone is not enough: the line under the condition says the PR bar must be full too, and how much
// PR this evolution still lacks.
void UIPetJinhua::showprhint() {
    auto* line = dynamic_cast<Label*>(childByName("lb_prhint"));
    if (!line) return;
    const int missing = pet->getnextJinjieExp(-1) - pet->getJExp();
    char text[96];
    if (missing > 0) {
        std::snprintf(text, sizeof text, kPrMissing, missing);
    } else {
        std::snprintf(text, sizeof text, "%s", kPrFull);
    }
    line->setText(text);
    line->setColor(missing > 0 ? kUnmetColour : kMetColour);
}

void UIPetJinhua::cb_jinhua(Node*) {
    if (!pet || !pet->canjinhua()) return;
    if (MainScene* main = MainScene::getIns()) main->showtip("进化成功", kit::kGreen);
    pet->jinhua();
    MainScene::savegame(false);
    refresh();
}

void UIPetJinhua::cb_close(Node*) {
    Notifications::shared().post("showpet", pet);
    close();
}
