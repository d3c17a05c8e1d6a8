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
