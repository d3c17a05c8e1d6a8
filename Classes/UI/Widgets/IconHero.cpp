/*
 * Fills a hero's icon, publishes the hero when it is chosen and keeps its formation mark current.
 * setdata stores the hero that showchose later hands out and refreshgou tests, so it comes first.
 * Each layout member is checked for null before use.
 */
#include "Classes/UI/Widgets/IconHero.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

namespace {
constexpr const char* kChosen = "xuanzhongjuese";
constexpr const char* kRefresh = "refreshheroicon";
constexpr const char* kPortraitFolder = "icon/";
}  // namespace

void IconHero::setdata(ActorObj* hero) {
    hero_ = hero;
    if (lb_name) lb_name->setText(hero ? hero->getname() : std::string());
    // Removing the old portrait first keeps a repeated call from stacking two; a null hero leaves
    // none.
    removeChildByTag(kPortraitTag);
    if (hero) {
        auto portrait = Sprite::create(kPortraitFolder + hero->geticon());
        portrait->setAnchor({0, 0});
        addChild(portrait, -1, kPortraitTag);
    }
    if (sp_chose) setContentSize(sp_chose->contentSize());
}

void IconHero::showname(bool shown) {
    if (lb_name) lb_name->setVisible(shown);
}

void IconHero::showchose(bool shown) {
    if (sp_chose) sp_chose->setVisible(shown);
    if (!shown) return;
    // Stored before the post, so observers that read choseactor already find this hero there.
    if (MainScene* main = MainScene::getIns()) main->choseactor = hero_;
    Notifications::shared().post(kChosen, hero_);
}

void IconHero::showgou(int type) {
    if (type == kGouNone) {
        stopObserving(kRefresh);
        if (sp_gou) sp_gou->setVisible(false);
    } else if (type == kGouFormation) {
        refreshgou();
        observe(kRefresh, [this](const std::any& payload) { refreshgou(payload); });
    }
}

void IconHero::refreshgou(const std::any&) {
    if (!sp_gou) return;
    // Fetched on each refresh, so the mark follows whichever formation is current then.
    DT_zhenxing* formation = GameData::getIns()->gettempzheng();
    sp_gou->setVisible(formation && hero_ && formation->includeactor(hero_));
}
