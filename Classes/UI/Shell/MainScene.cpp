/*
 * Runs the game's main layer: registered page makers feed changeLayer, which swaps the one current
 * page, while panels and overlays are added beside that page and stacked by z-order. createScene
 * publishes the layer through MAININS, which the tip sink looks up to reach showtip. fitscreen has
 * to run before anything is placed, because offx and the tip bar read the offwidth it sets.
 * gettime leads to timetodate, through the service's answer or straight from the device clock, and
 * checktime answers false until a date is set.
 */
#include "Classes/UI/Shell/MainScene.h"

#include <json/json.h>

#include <ctime>
#include <mutex>
#include <string_view>
#include <tuple>

#include "BuildSettings.h"
#include "Classes/Common/CommonHelper.h"
#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/UICopy.h"
#include "Classes/UI/Battle/UIJianyu.h"
#include "Classes/UI/Battle/UIbuzhen.h"
#include "Classes/UI/Battle/UIchosebattle.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Shell/LoadingLayer.h"
#include "Classes/UI/Shell/UICreate.h"
#include "Classes/UI/Shell/UISet.h"
#include "Classes/UI/Shell/UITitle.h"
#include "Classes/UI/Town/Townchose.h"
#include "Classes/UI/Town/UINpcTalk.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/MsgBox.h"
#include "Classes/UI/Widgets/TalkNormal.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "engine/base/Log.h"

using namespace vorlan;

namespace {

// Does not own the layer; the scene does, as its parent. createScene sets it after construction,
// so getIns does not return a layer whose constructor is still running.
MainScene* MAININS = nullptr;

// The design area every screen is laid out in.
constexpr Size kDesign{1024, 660};
// The single-precision value nearest 1024 / 660: narrower screens show the whole area with borders.
constexpr float kDesignAspect = 1.5515151f;

constexpr float kTipBarY = 330;
constexpr float kTipBarHeight = 40;
constexpr float kTipTextY = 22;
constexpr float kTipFontSize = 18;
// The tip's plate is nearly opaque black, so that its red or green reads on the brightest ground.
constexpr std::uint8_t kTipAlpha = 235;
constexpr float kTipStay = 1.0f;
constexpr float kTipFade = 0.5f;
constexpr float kCentreY = 330;

constexpr const char* kTimePath = "/3023/time/time";

// A function-local static is built on first use, in a thread-safe way, so the host may hand in the
// id at any moment of start-up.
std::mutex& auidLock() {
    static std::mutex lock;
    return lock;
}
std::string& auidText() {
    static std::string text;
    return text;
}

struct TimeService {
    std::string host = vorlan::settings::kTimeHost;
    std::string key = vorlan::settings::kTimeKey;
};
TimeService& timeService() {
    static TimeService service;
    return service;
}

// The time service's address: the host as configured, given "http://" when it names no scheme.
std::string timeUrl(const std::string& host) {
    std::string base = host;
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) base = "http://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kTimePath;
}

// The Unix seconds of an answer: its "stime" read as a whole number (a fraction is cut off) when the
// body is an object holding a number; anything else, or a number out of range, counts as 0 (use the
// device clock).
long long answerSeconds(const std::string& body) {
    Json::Value doc;
    if (!parseJsonText(body, doc) || !doc.isObject()) return 0;
    constexpr std::string_view kStime = "stime";
    const Json::Value* stime = doc.find(kStime.data(), kStime.data() + kStime.size());
    if (stime == nullptr || !stime->isNumeric()) return 0;
    // A real number without a fraction passes here too: 1700000000.0 is taken whole, while
    // 1700000000.9 goes on to the double branch and loses its .9.
    if (stime->isInt64()) return stime->asInt64();
    if (stime->isIntegral()) return 0;  // a whole number beyond 64 bits
    // The bound lies below 2 to the 63rd, about 9.22e18, so the cast cannot overflow; the negated
    // test also rejects NaN.
    constexpr double kLimit = 9.0e18;
    const double seconds = stime->asDouble();
    if (!(seconds > -kLimit && seconds < kLimit)) return 0;
    return static_cast<long long>(seconds);
}

long long deviceSeconds() {
    return static_cast<long long>(std::time(nullptr));
}

}  // namespace

// ---- Screen geometry.

void MainScene::fitscreen(Size window) {
    const float w = window.width;
    const float h = window.height;
    const float r = w / h;
    auto& director = Director::shared();
    if (r < kDesignAspect) {
        // Reset explicitly, so that no offset from an earlier, wider window remains.
        offwidth = 0;
        offscale = 1.0f;
        director.setDesignResolution(kDesign, Fit::ShowAll);
        return;
    }
    // For 1920 x 1080, s is 1080 / 660 = 1.636 and the window is 1173.3 design units wide:
    // offwidth becomes 149, offscale 1173 / 1024 = 1.146, and offx(0) gives 74.
    const float s = h / kDesign.height;
    offwidth = static_cast<int>(w / s - kDesign.width);
    offscale = static_cast<float>(offwidth + 1024) / 1024.0f;
    director.setDesignResolution(kDesign, Fit::FixedHeight);
}

// ---- The host's id.

void MainScene::setAUID(const std::string& id) {
    std::lock_guard<std::mutex> hold(auidLock());
    auidText() = id;
}

std::string MainScene::AUID() {
    std::lock_guard<std::mutex> hold(auidLock());
    return auidText();
}

void setQudao(const std::string& id) {
    MainScene::setAUID(id);
}

// ---- The one main scene.

Ptr<Scene> MainScene::createScene() {
    auto scene = Scene::create();
    auto layer = makeNode<MainScene>();
    MAININS = layer.get();
    scene->addChild(layer);
    return scene;
}

MainScene* MainScene::getIns() {
    return MAININS;
}

MainScene::MainScene() {
    // The empty frame shows nothing, for animation layers without a picture.
    SpriteFrameCache::shared().addFrame("emptyFrame.png", SpriteFrame{});
    SpriteFrameCache::shared().addAtlas("ccbResources/item.plist");
    // The makers are only stored here and run when changeLayer asks for a page, so a page is built
    // anew on each visit.
    setPageMaker(LT_TITLE, [](int) -> Ptr<Node> { return createLayout<UITitle>("UITitle"); });
    setPageMaker(LT_CREATE, [](int) -> Ptr<Node> { return createLayout<UICreate>("UICreate"); });
    setPageMaker(LT_TOWN, [](int town) -> Ptr<Node> { return UITown::create(town); });
    setPageMaker(LT_COPY, [](int copy) -> Ptr<Node> {
        auto page = createccb<UICopy>("UICopy");
        page->setdata(copy);
        return page;
    });
    setPageMaker(LT_PET, [](int) -> Ptr<Node> { return createccb<UIPet>("UIPet"); });
    setPageMaker(LT_JIANYU, [](int) -> Ptr<Node> { return createccb<UIJianyu>("UIJianyu"); });
    // Looks up MAININS at each call instead of capturing this, so a tip without a main scene is
    // dropped.
    tips::setSink([](const std::string& text, Color3B color) {
        if (MAININS) MAININS->showtip(text, color);
    });
}

MainScene::~MainScene() {
    // A layer that is no longer the published one must leave the pointer and the sink alone, since
    // they then serve its successor.
    if (MAININS == this) {
        MAININS = nullptr;
        tips::setSink({});
    }
}

// ---- Pages.

void MainScene::setPageMaker(LAYERTYPE type, PageMaker maker) {
    makers_[type] = std::move(maker);
}

Ptr<Node> MainScene::makePage(LAYERTYPE type, int data) {
    auto found = makers_.find(type);
    if (found == makers_.end() || !found->second) return {};
    return found->second(data);
}

void MainScene::changeLayer(LAYERTYPE type, int data, bool push) {
    // Checked before anything is removed, so an unregistered type leaves the present page, hero
    // strip and history untouched.
    if (makers_.count(type) == 0) {
        log::warning("no page of type " + std::to_string(static_cast<int>(type)));
        return;
    }
    // The old page goes before the new one is built: while a maker runs, currentPage() is null and
    // currentType() still names the old type.
    if (currentpage_) {
        removeChild(currentpage_);
        currentpage_ = nullptr;
    }
    // Hidden before the maker runs, so a page that shows the strip while being built keeps it.
    showtophero(false);
    Ptr<Node> page = makePage(type, data);
    if (page) currentpage_ = addChild(page, kZPage);
    currenttype_ = type;
    if (push) history_.push_back({type, data});
}

void MainScene::back(int data) {
    // The last entry is the page being left, so a return needs two. With town 3 and then copy 12
    // recorded, back(-1) drops the copy and rebuilds town 3; back(5) opens town 5 and stores the
    // 5.
    if (history_.size() < 2) return;
    history_.pop_back();
    Pageanddata& entry = history_.back();
    if (data != -1) entry.data = data;
    changeLayer(entry.type, entry.data, false);
}

void MainScene::showtophero(bool show) {
    if (tophero_ == nullptr) {
        auto strip = UITopHero::create();
        strip->setPositionY(kHeroStripY);
        tophero_ = addChild(strip, kZHeroStrip);
    }
    tophero_->show(show);
}

// ---- Panels.

void MainScene::callpet() {
    changeLayer(LT_PET, 0, true);
}

void MainScene::calljianyu() {
    changeLayer(LT_JIANYU, 0, true);
}

// The panel is a child of this layer, not of the page, so changeLayer does not remove it.
void MainScene::callsetup() {
    auto panel = createLayout<UISet>("UISet");
    panel->setPositionX(offx(0));
    addChild(panel, kZPanel);
}

void MainScene::showchosebattle() {
    auto map = createccb<UIchosebattle>("UIchosebattle");
    map->setPosition(offx(UIchosebattle::kX), UIchosebattle::kY);
    addChild(map, kZDialog);
}

void MainScene::callzhenxing() {
    auto editor = createccb<UIbuzhen>("UIbuzhen");
    editor->setPositionX(offx(UIbuzhen::kX));
    addChild(editor, kZPanel);
    // Must come before settype: it creates the strip when there is none, and settype goes through
    // that pointer.
    showtophero(true);
    tophero_->settype(IconHero::kGouFormation);
}

void MainScene::callchosetown() {
    auto panel = createccb<Townchose>("Townchose");
    panel->setPositionX(offx(0));
    addChild(panel, kZPanel);
}

void MainScene::shownpctalk(NpcSprite* npc, int state) {
    constexpr Vec2 kTalkAt{230, 110};
    auto panel = createccb<UINpcTalk>("UINpcTalk");
    panel->setPosition(offx(kTalkAt.x), kTalkAt.y);  // centred on wide screens as every other panel
    panel->setdata(npc, state);
    addChild(panel, kZDialog);
}

bool MainScene::savegame(bool backup) {
    return !GameData::getIns()->save(backup).empty();
}

// ---- Overlays.

void MainScene::showtip(const std::string& text, Color3B color) {
    // Finding the bar by its tag avoids a stored pointer, which would dangle once the bar's own
    // action has removed it.
    removeChildByTag(kTipTag);
    auto bar = LayerColor::create({0, 0, 0, kTipAlpha}, {static_cast<float>(offwidth + 1024), kTipBarHeight});
    bar->setAnchor({0, 0});
    bar->setPosition(0, kTipBarY);
    auto label = Label::create(text, "Arial", kTipFontSize);
    label->setPosition(offx(512), kTipTextY);
    label->setAnchor({0.5f, 0.5f});
    label->setColor(color);
    bar->addChild(label);
    bar->setTag(kTipTag);
    bar->runAction(act::sequence(act::delay(kTipStay), act::fadeOut(kTipFade), act::removeSelf()));
    addChild(bar, kZOverlay, kTipTag);
}

// The three forms differ in their number of arguments, so an empty {} can stand for an action
// without making the call ambiguous.
void MainScene::messagebox(bool one, std::function<void()> sure, const std::string& content,
                           const std::string& title) {
    auto box = createLayout<MsgBox>("MsgBox");
    box->setdata(std::move(sure), content, title);
    box->settpye(one);
    addChild(box, kZOverlay);
}

void MainScene::messagebox(std::function<void()> action, const std::string& content,
                           const std::string& title) {
    auto box = createLayout<MsgBox>("MsgBox");
    box->setdatacal(std::move(action), content, title);
    box->settpye(true);
    addChild(box, kZOverlay);
}

void MainScene::messagebox(bool one, std::function<void()> sure, std::function<void()> cancel,
                           const std::string& content, const std::string& title) {
    auto box = createLayout<MsgBox>("MsgBox");
    box->setdata(std::move(sure), std::move(cancel), content, title);
    box->settpye(one);
    addChild(box, kZOverlay);
}

void MainScene::showeff(const std::string& path) {
    auto effect = createanisprite(path, false, false, true, 0);
    effect->setAnchor({0.5f, 0.5f});
    effect->setPosition(offx(512), kCentreY);
    addChild(effect, kZOverlay);
}

void MainScene::showtalk(int talkId, int npcHead, const std::string& npcName) {
    if (talkId == 0) return;
    auto talk = createLayout<TalkNormal>("TalkNormal");
    talk->setdata(talkId, npcHead, npcName);
    talk->setPositionX(offx(0));
    addChild(talk, kZTalk);
}

// The overlay's z-order is above kZOverlay, so it covers tips and message boxes too; the tag finds
// it again for removal.
void MainScene::showloading(bool show) {
    if (show) {
        addChild(LoadingLayer::create(), kZLoading, kLoadingTag);
    } else {
        removeChildByTag(kLoadingTag);
    }
}

// ---- The network clock.

void MainScene::setTimeService(const std::string& host, const std::string& key) {
    // Takes effect with the next gettime; a request already sent keeps the address and key it was
    // built with.
    timeService() = {host, key};
}

void MainScene::gettime() {
    const TimeService& service = timeService();
    if (service.host.empty()) {
        // No time service is configured: the device's clock gives the date.
        timetodate(deviceSeconds());
        return;
    }
    HttpRequest request;
    request.url = timeUrl(service.host);
    request.headers = {"apikey:" + service.key};
    httpGet(this, std::move(request), [this](const HttpResponse& response) { onHttpRequesttime(response); });
}

void MainScene::onHttpRequesttime(const HttpResponse& response) {
    // A failed request leaves the date as it was, without turning to the device clock. A
    // successful answer with no usable stime does turn to it, below.
    if (!response.succeeded()) {
        log::error("error");
        return;
    }
    long long seconds = answerSeconds(response.body);
    if (seconds == 0) seconds = deviceSeconds();
    timetodate(seconds);
}

void MainScene::timetodate(long long seconds) {
    std::tm calendar{};
    const auto t = static_cast<std::time_t>(seconds);
    // The result is null when the year does not fit tm_year, as with seconds near the 9e18 limit;
    // the device's present time then serves instead.
    if (localtime_r(&t, &calendar) == nullptr) {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &calendar);
    }
    dateknown_ = true;
    year_ = calendar.tm_year + 1900;
    month_ = calendar.tm_mon + 1;
    day_ = calendar.tm_mday;
}

bool MainScene::checktime() {
    if (!dateknown_) return false;
    // std::tie compares year, then month, then day, so 1 January counts as later than 31 December
    // of the year before.
    GameData* data = GameData::getIns();
    // The dates are compared as a whole: an earlier date is never a new day.
    if (std::tie(data->year, data->month, data->day) >= std::tie(year_, month_, day_)) return false;
    // Storing the date makes a second call on the same day answer false. Only GameData in memory
    // changes; nothing here saves it.
    data->year = year_;
    data->month = month_;
    data->day = day_;
    return true;
}

// The host's words are codes for its own pages ("shequ" is its players' community); a desktop player
// would learn nothing from them. There is no such page on the desktop, so the game says so in a sentence,
// in its own message box, which shows with or without a window manager.
void showTipDialog(const std::string& title, const std::string& text) {
    MainScene* main = MainScene::getIns();
    if (!main) return;
    // The title only selects the wording: exactly "shequ" gives the community sentence, anything
    // else the general one.
    const bool community = title == "shequ";
    (void)text;
    main->messagebox(true, {},
                     community ? "玩家社区只在手机版中开放，\n电脑版暂时还去不了。祝你一路顺风！"
                               : "这项功能只在手机版中开放，\n电脑版暂时还用不了。",
                     community ? "社区" : "提示");
}
