/*
 * Leads from the title page into the game. The first touch starts a loader thread, and from then
 * on the thread and the page share loadcount_, which update polls each frame on the main thread.
 * When the count reaches kTables, update stops itself and finishloading picks the next page.
 * Labels and scene nodes are touched only by the page's own methods, not by th_run.
 */
#include "Classes/UI/Shell/UITitle.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

namespace {
constexpr float kPulse = 0.8f;
constexpr float kPulseScale = 1.2f;
constexpr float kProgressFontSize = 32;
constexpr float kProgressY = 320;
constexpr int kProgressZ = 9999;
constexpr const char* kTitleMusic = "music/1.mp3";
constexpr const char* kVersionText = "版本号:V2.7.1";
constexpr Color3B kFailedColor{255, 120, 100};
// The dark band behind the progress text, so it reads over the sails.
constexpr float kBandHeight = 60;
constexpr std::uint8_t kBandAlpha = 150;

// The table's name as the player reads it: the file name without its folder.
std::string tablename(const std::string& file) {
    // "data/a.json" becomes "a.json"; a name without a slash is returned whole.
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}
}  // namespace

UITitle::UITitle() = default;

UITitle::~UITitle() {
    // Destroying a joinable std::thread ends the program, and the thread also holds a pointer to
    // loadcount_, a member of this page. Without a first touch there is no thread and nothing to
    // wait for.
    if (loader_.joinable()) loader_.join();
}

LayoutTable<UITitle> UITitle::layout() {
    return {
        {"lb_vision", &UITitle::lb_vision},
        {"sp_start", &UITitle::sp_start},
        {"sp_back", &UITitle::sp_back},
        {"nd_title", &UITitle::nd_title},
    };
}

void UITitle::onEnter() {
    MainScene::getIns()->gettime();
    if (sp_start) {
        // One pulse lasts 1.6 seconds: 0.8 to fade in and grow to 1.2, then 0.8 to fade out and
        // shrink back to 1.
        sp_start->runAction(act::repeatForever(
            act::sequence(act::spawn(act::fadeIn(kPulse), act::scaleTo(kPulse, kPulseScale)),
                          act::spawn(act::fadeOut(kPulse), act::scaleTo(kPulse, 1.0f)))));
        sp_start->setPositionX(MainScene::offx(sp_start->positionX()));
    }
    if (nd_title) nd_title->setPositionX(MainScene::offx(nd_title->positionX()));
    if (sp_back) sp_back->setScaleX(MainScene::offscale);
    Director::shared().platform().playMusic(kTitleMusic, true);
    if (lb_vision) lb_vision->setText(kVersionText);
    listener_ = addTouchListener(true);
    listener_->onBegan = [this](const Touch&) { return onfirsttouch(); };
}

std::string UITitle::progresstext(int count) {
    // The cast cuts the fraction off: 10 of 43 tables is 23.25 and shows 23%, and only 43 of 43
    // shows 100%.
    const int percent = static_cast<int>(static_cast<float>(count) / static_cast<float>(kTables) * 100.0f);
    char text[64];
    std::snprintf(text, sizeof text, "数据加载中%d%%", percent);
    return text;
}

void UITitle::th_run(std::atomic<int>* counter) {
    GameData::getIns()->loaddata(*counter);
}

bool UITitle::onfirsttouch() {
    // The game data exists before the thread starts, so only the loader writes its tables.
    GameData::getIns();
    // Must run once per page: assigning to a std::thread that is still joinable ends the program.
    // Removing the listener below keeps a second touch from getting here.
    loader_ = std::thread(&UITitle::th_run, &loadcount_);
    auto label = Label::create(progresstext(0), "Arial", kProgressFontSize);
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(MainScene::offx(512), kProgressY);
    label->enableShadow();
    auto band = LayerColor::create({0, 0, 0, kBandAlpha},
                                   {static_cast<float>(MainScene::offwidth + 1024), kBandHeight});
    // The band's lower edge is at 320 - 30 = 290, so it reaches up to 350 with the text in its
    // middle, and it lies one z step below the text.
    band->setPosition(0, kProgressY - kBandHeight / 2);
    addChild(band, kProgressZ - 1);
    progress_ = addChild(label, kProgressZ);
    removeTouchListener(listener_);
    listener_ = nullptr;
    scheduleUpdate();
    if (sp_start) sp_start->setVisible(false);
    return true;
}

void UITitle::update(float) {
    // Acquire makes the table data written before a releasing increment visible here, before
    // finishloading reads it.
    const int count = loadcount_.load(std::memory_order_acquire);
    // shown_ starts at 0, matching the 0% text set on the first touch, so the label is redrawn
    // only when the count moves.
    if (count == shown_) return;
    progress_->setText(progresstext(count));
    shown_ = count;
    if (count == kTables) {
        // Stops the polling before the page is left, so finishloading runs once and no later frame
        // writes over the failure text.
        unscheduleUpdate();
        finishloading();
    }
}

bool UITitle::showfailedtables() {
    const auto& failed = GameData::getIns()->failedtables();
    if (failed.empty()) return false;
    std::string names;
    for (const auto& file : failed) {
        if (!names.empty()) names += "、";
        names += tablename(file);
    }
    // Reuses the progress label for the names of the failed tables, in type of 32 * 0.75 = 24 and
    // a box that gives a long list its width.
    progress_->setText("数据表加载失败：" + names);
    progress_->setFont("Arial", kProgressFontSize * 0.75f);
    progress_->setBox({static_cast<float>(MainScene::offwidth) + 900, 0});
    progress_->setAlignment(HAlign::Center);
    progress_->setColor(kFailedColor);
    return true;
}

void UITitle::finishloading() {
    // A game without its tables cannot be played, and no save is read or written over.
    if (showfailedtables()) return;
    GameData* data = GameData::getIns();
    MainScene* scene = MainScene::getIns();
    // load(true) is tried only after load(false) has failed, and the new-game page opens only when
    // both fail. savegame is called with the opposite flag of the load that succeeded.
    if (data->load(false)) {
        MainScene::savegame(true);
    } else if (data->load(true)) {
        MainScene::savegame(false);
    } else {
        scene->changeLayer(LT_CREATE, 0, false);
        return;
    }
    scene->changeLayer(LT_TOWN, data->zhangjiejindu, true);
}
