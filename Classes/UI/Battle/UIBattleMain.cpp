/*
 * Plays back a battle record: setdata builds the field and both sides, then update steps figures
 * and effects and lets jiexi take the next "duilie" entry whenever isbusy is clear. startAction
 * sets an entry up, and its hits arrive through deliver from key frames, projectiles or effects,
 * or through deliverRest. An action goes through hits, deaths, buffs and buff deaths, and
 * refreshbar ends it by clearing isbusy. The flags hitsdone_, hitover, atkover, bufover and
 * buffsshown_ mark these stages, so beginAction resets them first. Fighters stand in wofang and
 * difang, where an empty cell is a null pointer.
 */
#include "Classes/UI/Battle/UIBattleMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/UI/Battle/UIBattleResult.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Files.h"

using namespace vorlan;

namespace {

constexpr const char* kMusic = "music/8.mp3";
constexpr float kMove = 0.1f;    // a run to the attack spot and back
constexpr float kFlight = 0.2f;  // a projectile's flight
constexpr float kCentreY = 170;
constexpr int kCell = 130;      // grid spacing
// Indexes 0 to 8 are cells of wofang and 10 to 18 cells of difang; 9 belongs to neither, and
// getBattleSpritebyidx answers it with null.
constexpr int kEnemyBase = 10;  // grid indexes of the enemy side start here
constexpr int kCells = 9;

// The menu pictures, registered as frames over whole pictures.
constexpr const char* kButtonFrames[] = {"friendTalk_back_normal.png", "friendTalk_back_select.png",
                                         "blueBtn_normal.png", "blueBtn_select.png"};

// The speed in use is written left of the speed button, on its line, clear of the story talk box above.
constexpr float kSpeedStateSize = 18;
constexpr float kSpeedStateGap = 58;

void registerButtonFrames() {
    for (const char* name : kButtonFrames)
        SpriteFrameCache::shared().addWholePicture(name, std::string("fight/") + name);
}

// Cells run down a column before the next column starts, and the columns lead away from the other
// side. Cell 4 is column 1, row 1: (270, 170) for wofang and (offwidth + 730, 170) for difang.
Vec2 home(int cell, bool enemy) {
    const int column = cell / 3, row = cell % 3;
    if (enemy) {
        return {static_cast<float>(MainScene::offwidth + 600 + kCell * column),
                static_cast<float>(300 - kCell * row)};
    }
    return {static_cast<float>(400 - kCell * column), static_cast<float>(300 - kCell * row)};
}

// The spot lies 50 from the cell's home towards the other side and one unit lower: in row 0 y is
// 299 against 300, so depth gives the attacker -299 against -300 and draws it over its target.
Vec2 attackSpot(int index) {
    const bool enemy = index >= kEnemyBase;
    const int cell = enemy ? index - kEnemyBase : index;
    const int column = cell / 3, row = cell % 3;
    if (enemy) {
        return {static_cast<float>(MainScene::offwidth + 550 + kCell * column),
                static_cast<float>(299 - kCell * row)};
    }
    return {static_cast<float>(450 - kCell * column), static_cast<float>(299 - kCell * row)};
}

// The lower a node stands, the higher its z-order: y 40 gives -40, which is in front of y 300 with
// -300.
int depth(const Node& n) {
    return -static_cast<int>(n.positionY());
}

// The record's integer, safely: anything else reads as the default.
int asInt(const Json::Value& v, int fallback = 0) {
    return v.isNumeric() || v.isBool() ? v.asInt() : fallback;
}
std::string asText(const Json::Value& v) {
    return v.isString() ? v.asString() : std::string();
}
const Json::Value& member(const Json::Value& v, const char* key) {
    // The static null outlives the call, so the returned reference can be kept or passed straight
    // to another lookup.
    static const Json::Value null;
    return v.isObject() ? v[key] : null;
}
const Json::Value& element(const Json::Value& v, Json::ArrayIndex i) {
    static const Json::Value null;
    // A negative position cast to ArrayIndex becomes a huge number, which the size test turns into
    // null too.
    return v.isArray() && i < v.size() ? v[i] : null;
}

}  // namespace

UIBattleMain::UIBattleMain() = default;

UIBattleMain::~UIBattleMain() {
    // The record's closing talk is shown as the layer goes; a vtalk of 0 or one without talk data
    // shows nothing.
    if (vtalk != 0 && !GameData::getIns()->gettalkdata(vtalk).isNull()) {
        if (MainScene* main = MainScene::getIns()) main->showtalk(vtalk, -1, "");
    }
    Notifications::shared().post("shuabgm", {});
    // The observer holds a raw pointer to this layer, so it must not outlast it.
    stopObserving("talkover");
    // The time scale belongs to the shared Director, so without this reset the battle speed would
    // carry on after the battle.
    Director::shared().setTimeScale(1.0f);
}

Ptr<UIBattleMain> UIBattleMain::create() {
    auto layer = makeNode<UIBattleMain>();
    // The rules keep the list of battle atlases; what unloads one is the scene's.
    BattleCtrl::getIns()->setAtlasUnloader(
        [](const std::string& atlas) { SpriteFrameCache::shared().removeAtlas(atlas); });
    auto& platform = Director::shared().platform();
    platform.stopMusic();
    platform.playMusic(kMusic, true);
    layer->setdata(BattleCtrl::getIns()->record);
    layer->observe("talkover", [raw = layer.get()](const std::any&) { raw->talkover(nullptr); });
    return layer;
}

void UIBattleMain::onEnter() {
    if (MainScene* main = MainScene::getIns(); main && main->currentPage())
        main->currentPage()->setVisible(false);
}

void UIBattleMain::onExit() {
    if (MainScene* main = MainScene::getIns(); main && main->currentPage())
        main->currentPage()->setVisible(true);
}

void UIBattleMain::setdata(const Json::Value& record) {
    record_ = record;
    Director::shared().setTimeScale(battlespeed);
    makeModal();
    vtalk = asInt(member(record_, "vtalk"));
    const float middle = MainScene::offx(512);

    const std::string bgKey = std::to_string(asInt(member(record_, "bg")));
    // Read only: a damaged table (no object) or a missing id gives no picture name, never a throw.
    const Json::Value& bg = member(std::as_const(GameData::getIns()->battlebackdata), bgKey.c_str());
    std::string picture = "battleBackGround/" + asText(bg);
    // The backgrounds are built as PNG pictures whatever extension the table gives.
    if (auto dot = picture.rfind('.');
        dot != std::string::npos && !vorlan::files::exists(vorlan::files::resourcePath(picture)))
        picture = picture.substr(0, dot) + ".png";
    auto back = Sprite::create(picture);
    back->setAnchor({0.5f, 0});
    back->setScaleX(MainScene::offscale);
    back->setPosition(middle, 0);
    addChild(back, kZBackground);

    auto banner = Sprite::create("fight/fight_bout_bg.png");
    banner->setPosition(middle, 630);
    addChild(banner);
    auto round = Label::createBitmap("1", "fight/rage_number.fnt");
    round->setPosition(middle, 600);
    huihelabel = addChild(round);

    // The menu items below name these frames, so they are registered first.
    registerButtonFrames();
    auto skip = MenuItem::create(
        kButtonFrames[0], kButtonFrames[1], {}, [this](Node* s) { cb_skip(s); }, true);
    skip->setName("mi_skip");
    skip->setPosition(static_cast<float>(MainScene::offwidth + 966), 603);
    auto speed = MenuItem::create(
        kButtonFrames[2], kButtonFrames[3], {}, [this](Node* s) { cb_speed(s); }, true);
    speed->setName("mi_speed");
    speed->setScaleX(0.4f);
    speed->setPosition(static_cast<float>(MainScene::offwidth + 966), 28);
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    menu->setAnchor({0, 0});
    menu->addChild(skip);
    menu->addChild(speed);
    addChild(menu);
    auto caption = Label::create("切换速度", "Arial", 20);
    caption->setPosition(speed->position());
    caption->enableShadow();
    addChild(caption);
    auto state = Label::create("", "Arial", kSpeedStateSize);
    state->setName("lb_speed");
    state->setAnchor({1, 0.5f});
    // The anchor is the label's right edge, so the text ends at offwidth + 908 and grows to the
    // left, away from the button at offwidth + 966.
    state->setPosition(speed->position().x - kSpeedStateGap, speed->position().y);
    state->enableShadow();
    speedstate_ = addChild(state);
    showSpeed();

    placeFighters(member(record_, "initwofang"), member(record_, "initwofanghp"),
                  &member(record_, "initwofangsp"), false);
    placeFighters(member(record_, "initdifang"), member(record_, "initdifanghp"), nullptr, true);
    scheduleUpdate();
}

void UIBattleMain::placeFighters(const Json::Value& names, const Json::Value& hps, const Json::Value* sps,
                                 bool enemy) {
    std::vector<BattleSprite*>& side = enemy ? difang : wofang;
    // A side keeps nine slots from here on; an unfilled one stays null, and code that walks a side
    // has to allow for that.
    side.assign(kCells, nullptr);
    for (int i = 0; i < kCells; ++i) {
        const std::string name = asText(element(names, static_cast<Json::ArrayIndex>(i)));
        if (name.empty() || name == "null") continue;
        auto f = BattleSprite::create();
        f->sp = sps ? asInt(element(*sps, static_cast<Json::ArrayIndex>(i))) : 0;
        f->setdate(name, asInt(element(hps, static_cast<Json::ArrayIndex>(i))), enemy);
        f->homepos = home(i, enemy);
        f->setPosition(f->homepos);
        side[static_cast<std::size_t>(i)] = addChild(f, depth(*f));
    }
}

BattleSprite* UIBattleMain::getBattleSpritebyidx(int idx) const {
    const std::vector<BattleSprite*>& side = idx < kEnemyBase ? wofang : difang;
    const int cell = idx < kEnemyBase ? idx : idx - kEnemyBase;
    if (cell < 0 || cell >= static_cast<int>(side.size())) return nullptr;
    return side[static_cast<std::size_t>(cell)];
}

// The order within a frame matters: figures and effects move first and may deliver hits, the stage
// checks then see the new counts, and jiexi comes last, so the next action can start in the very
// frame that ends this one.
void UIBattleMain::update(float dt) {
    for (auto* side : {&wofang, &difang}) {
        for (BattleSprite* f : *side)
            if (f) f->setLocalZOrder(depth(*f));
    }
    upvec(wofang, dt);
    upvec(difang, dt);
    updateEffects(dt);
    // Hits that no key frame, projectile or effect will bring arrive when the attack is over.
    if (isbusy && hitleft > 0 && !attacking_ && flying_ == 0 && effvec.empty()) deliverRest();
    // The hits count as over once no target is still in a flinch that plays to its end; a looping
    // figure does not hold the action up.
    if (isbusy && hitleft == 0 && !hitsdone_ && !targetvec.empty()) {
        const bool flinching = std::any_of(targetvec.begin(), targetvec.end(), [](BattleSprite* t) {
            return t->state == BattleSprite::kHit && !t->playingloop();
        });
        if (!flinching) finishHits();
    }
    // Buffs wait for both the hits with their deaths and the attacker's return, whichever ends
    // later. bufover keeps them from being applied again in the next frame.
    if (hitover && atkover && !bufover) {
        bufover = true;
        if (bufvec.empty()) {
            buffsShown();
        } else {
            applyBuffs();
        }
    }
    if (buffsshown_ && !buffdead_.empty()) letBuffDeadGo();
    jiexi();
}

void UIBattleMain::updateEffects(float dt) {
    for (std::size_t i = 0; i < effvec.size(); ++i) {
        AniSprite* fx = effvec[i];
        const int r = fx->updateani(dt);
        if (r == AniSprite::kKeyFrame) {
            // The tag is the index of the effect's target in targetvec, given by
            // placeAttackEffect.
            deliver(static_cast<std::size_t>(fx->tag()));
        } else if (r == AniSprite::kEnded) {
            fx->removeFromParent();
            // The slot is nulled here and erased after the loop, so the index stays right for the
            // effects still to come.
            effvec[i] = nullptr;
        }
    }
    std::erase(effvec, nullptr);
}

void UIBattleMain::deliver(std::size_t target) {
    // A key frame beyond the hits owed is dropped, so a target takes no more than its share. Both
    // counts go down together, because hitleft is the sum of owed.
    if (target >= targetvec.size() || owed[target] <= 0) return;
    owed[target] -= 1;
    hitleft -= 1;
    targetvec[target]->sethurt(hiteff, dmgvec[target]);
}

void UIBattleMain::deliverRest() {
    for (std::size_t j = 0; j < targetvec.size(); ++j) {
        // Take 100 damage over 3 hits, 33 each: after one hit 2 are still owed, and they land as a
        // single 66. The odd 1 is kept in the fighter's leftdmg.
        const int rest = owed[j];
        if (rest <= 0) continue;
        BattleSprite* t = targetvec[j];
        // The remaining hits land as one: the fighter's last hit, carrying their damage together.
        t->hitnum = 1;
        owed[j] = 0;
        hitleft -= rest;
        t->sethurt(hiteff, dmgvec[j] * rest);
    }
    hitleft = 0;
}

void UIBattleMain::jiexi() {
    if (isbusy || isover) return;
    hiteff.clear();
    targetvec.clear();
    deadvec.clear();
    dmgvec.clear();
    bufvec.clear();
    owed.clear();
    // An action can end while its effects still play. Their tags are indexes into the old
    // targetvec, so they must be gone before the next action fills it again.
    for (AniSprite* fx : effvec) fx->removeFromParent();
    effvec.clear();

    const Json::Value& e = element(member(record_, "duilie"), static_cast<Json::ArrayIndex>(duiliepos));
    // Past the end of the queue the entry is null. isover then keeps later frames from adding a
    // second result page.
    if (e.isNull()) {
        isover = true;
        auto result = createccb<UIBattleResult>("UIBattleResult");
        addChild(result, kZResult);
        return;
    }
    if (!member(e, "huihe").isNull()) {
        huihelabel->setText(std::to_string(asInt(e["huihe"])));
        const int talk = asInt(member(e, "talk"));
        if (talk != 0 && !GameData::getIns()->gettalkdata(talk).isNull() && MainScene::getIns()) {
            // The talk holds the queue until the "talkover" notification; without a talk isbusy
            // stays clear and the next frame reads the next entry.
            isbusy = true;
            MainScene::getIns()->showtalk(talk, -1, "");
        } else {
            talkover(nullptr);
        }
    } else {
        startAction(e);
    }
    duiliepos += 1;
}

// The steps build on each other: beginAction finds atker and settles isplayani, countHits needs
// both, and readTargets splits the damage by the number countHits found.
void UIBattleMain::startAction(const Json::Value& e) {
    beginAction(e);
    readAddedBuffs(e);
    const std::string fly = asText(member(e, "fly")), atkeff = asText(member(e, "atkeff"));
    if (atker) {
        atker->fly = fly;
        atker->atkeff = atkeff;
        atker->atkeffpos = asInt(member(e, "atkeffpos"));
    }
    countHits(e);
    readTargets(e);
    readDead(e);
    // Having no targets decides first, then a projectile, then an attack effect; what remains
    // strikes at the attacker's own key frames.
    int type = BattleSprite::kAtKeyFrames;
    if (targetvec.empty()) {
        type = BattleSprite::kNoTargets;
        // No hit brings these deaths: the fighters fall once the entry's buff results have shown.
        hitsdone_ = hitover = true;
        for (BattleSprite* f : deadvec) awaitBuffDeath(*f);
    } else if (!fly.empty()) {
        type = BattleSprite::kProjectiles;
    } else if (!atkeff.empty()) {
        type = BattleSprite::kAttackEffects;
    }
    if (atker) atker->atktype = type;

    // isplayani implies an attacker here, since beginAction clears it without one; atker is
    // therefore used untested in this branch.
    if (isplayani) {
        attacking_ = true;
        // A flinch left over from the last action must not pass for the end of this attack.
        atker->setstand();
        moveAttacker(e);
        return;
    }
    // Without an animation there is no run or key frame to wait for. An attack effect still brings
    // its hits by its own key frames; the other kinds, projectiles included, land their one hit
    // per target now.
    atkover = true;
    if (type == BattleSprite::kAttackEffects) {
        for (std::size_t j = 0; j < targetvec.size(); ++j) placeAttackEffect(j, false);
    } else if (type != BattleSprite::kNoTargets) {
        for (std::size_t j = 0; j < targetvec.size(); ++j) deliver(j);
    }
}

// Clears the last action's progress and finds this action's attacker, whose named buff icons go.
void UIBattleMain::beginAction(const Json::Value& e) {
    atkover = hitover = false;
    hitleft = 0;
    isbusy = true;
    bufover = false;
    hitsdone_ = false;
    buffsshown_ = false;
    buffdead_.clear();
    attacking_ = false;
    flying_ = 0;
    isplayani = asInt(member(e, "playani")) != 0;
    hiteff = asText(member(e, "hiteff"));
    atker = getBattleSpritebyidx(asInt(member(e, "idx")));
    // An entry whose actor is gone shows its hits and buffs without the actor's part.
    if (!atker) isplayani = false;
    if (atker) {
        for (const auto& icon : member(e, "removebuf")) atker->removeicon(asText(icon));
    }
}

// The buffs the action adds, shown once its hits are over.
void UIBattleMain::readAddedBuffs(const Json::Value& e) {
    for (const auto& b : member(e, "addbuf")) {
        bufjdata d;
        d.eff = asText(member(b, "eff"));
        d.effew = asText(member(b, "effew"));
        d.icon = asText(member(b, "icon"));
        d.hp = asInt(member(b, "hp"));
        d.sp = asInt(member(b, "sp"));
        d.idx = asInt(member(b, "idx"));
        d.addpos = asInt(member(b, "addpos"));
        // A real boolean true is needed for a death; a number in "dead" counts as false.
        d.dead = member(b, "dead").isBool() && b["dead"].asBool();
        bufvec.push_back(d);
    }
}

// Each target's damage, split evenly over its hits; what the split leaves over comes with the last.
void UIBattleMain::readTargets(const Json::Value& e) {
    for (const auto& t : member(e, "target")) {
        BattleSprite* f = getBattleSpritebyidx(asInt(element(t, 0)));
        // A target whose cell is empty is left out of all three lists, so dmgvec, targetvec and
        // owed keep matching indexes.
        if (!f) continue;
        const int damage = asInt(element(t, 1));
        // The division drops the fraction: 100 over 3 hits gives 33 each, and leftdmg below keeps
        // 100 - 99 = 1, so the total stays exact.
        const int per = damage / hitsPerTarget_;
        dmgvec.push_back(per);
        targetvec.push_back(f);
        owed.push_back(hitsPerTarget_);
        hitleft += hitsPerTarget_;
        f->atkmark = asInt(element(t, 2));
        f->alldmg = damage;
        f->leftdmg = damage - hitsPerTarget_ * per;
        f->hitnum = hitsPerTarget_;
        f->showmark = true;
    }
}

// The fighters the action kills, each once.
void UIBattleMain::readDead(const Json::Value& e) {
    for (const auto& d : member(e, "dead")) {
        BattleSprite* f = getBattleSpritebyidx(asInt(d));
        if (f && std::find(deadvec.begin(), deadvec.end(), f) == deadvec.end()) deadvec.push_back(f);
    }
    // deadnum is the number of falls finishHits waits for, so it has to equal the size of deadvec,
    // where duplicates are already left out.
    deadnum = 0;
    for (BattleSprite* f : deadvec) {
        f->isdead = true;
        deadnum += 1;
    }
}

// Hits per target: what the attacker's key frames and, for an attack effect, the effect's own key frames
// will really bring. Projectiles bring one hit each, whatever effect the skill also names.
void UIBattleMain::countHits(const Json::Value& e) {
    const bool rage = member(e, "skill").isBool() ? e["skill"].asBool() : asInt(member(e, "skill")) != 0;
    const int k = atker ? atker->getkeyframs(rage) : 0;
    const std::string fly = asText(member(e, "fly")), atkeff = asText(member(e, "atkeff"));
    int n = 1;
    if (fly.empty() && !atkeff.empty()) n = std::max(BattleSprite::reportedKeys(effectFrames(atkeff)), 1);
    // Each attacker key frame starts a new effect on every target, so 2 key frames with an effect
    // of 3 make 6 hits. Projectiles and plain blows bring one hit per attacker key frame.
    int hits = fly.empty() && !atkeff.empty() ? n * k : k;
    // Without an animation an effect is placed once and brings its n hits; for the other kinds n
    // is 1.
    if (!isplayani) hits = std::max(1, n);
    // At least one, because readTargets divides by it; if no key frame brings that hit,
    // deliverRest does.
    hitsPerTarget_ = std::max(hits, 1);
}

void UIBattleMain::moveAttacker(const Json::Value& e) {
    const bool rage = member(e, "skill").isBool() ? e["skill"].asBool() : asInt(member(e, "skill")) != 0;
    const bool counter = member(e, "fanji").isBool() ? e["fanji"].asBool() : asInt(member(e, "fanji")) != 0;
    // No "pos": the attacker strikes where it stands.
    const int pos = member(e, "pos").isNull() ? -1 : asInt(e["pos"], -1);
    BattleSprite* a = atker;
    if (pos == -1) {
        a->setatk(rage, counter);
        return;
    }
    // -2 means the middle of the field; other values are grid indexes, so 14 leads to the spot
    // before enemy cell 4, at (offwidth + 680, 169).
    const Vec2 to = pos == -2 ? Vec2{MainScene::offx(512), kCentreY} : attackSpot(pos);
    // The attack starts after the run, so its key frames come when the attacker stands at its
    // spot.
    a->runAction(act::sequence(act::moveTo(kMove, to), act::call([a, rage, counter] {
                                   a->setatk(rage, counter);
                                   a->setLocalZOrder(depth(*a));
                               })));
}

void UIBattleMain::placeAttackEffect(std::size_t target, bool animated) {
    BattleSprite* t = targetvec[target];
    auto fx = makeEffect(atker ? atker->atkeff : std::string(), false, atker && atker->isflip, false);
    Vec2 offset;
    switch (atker ? atker->atkeffpos : 0) {
        case 2:
            offset = {0, animated ? t->bodysize.height / 2 : t->bodysize.height};
            break;
        case 4:
            offset = {-500, 0};
            break;
        default:
            break;
    }
    fx->setPosition(t->position() + offset);
    // updateEffects takes a finished effect out of both the scene and effvec. An effect that
    // cleaned itself up would leave a dangling pointer in the list.
    fx->setautoclean(false);
    addChild(fx, kZEffects, static_cast<int>(target));
    effvec.push_back(fx.get());
}

void UIBattleMain::shootProjectiles() {
    BattleSprite* a = atker;
    for (std::size_t j = 0; j < targetvec.size(); ++j) {
        BattleSprite* t = targetvec[j];
        auto shot = makeEffect(a->fly, true, a->isflip, true);
        shot->setPosition(a->position() + Vec2{0, a->bodysize.height / 2});
        // While flying_ is above zero update does not hand out the remaining hits, so a shot in
        // the air still brings its own.
        ++flying_;
        shot->runAction(act::sequence(act::moveTo(kFlight, t->position() + Vec2{0, t->bodysize.height / 2}),
                                      act::call([this, j] {
                                          --flying_;
                                          deliver(j);
                                      }),
                                      act::removeSelf()));
        addChild(shot, kZEffects);
    }
}

void UIBattleMain::upvec(std::vector<BattleSprite*>& side, float dt) {
    for (std::size_t c = 0; c < side.size(); ++c) {
        BattleSprite* f = side[c];
        if (!f) continue;
        const int r = f->updates(dt);
        // Key frames count from the attacker in its attack state. If a hit on itself has taken
        // over its figure, they do not come, and deliverRest makes up for them.
        if (f == atker && attacking_ && f->state == BattleSprite::kAttack && r == AniSprite::kKeyFrame) {
            switch (f->atktype) {
                case BattleSprite::kAtKeyFrames:
                    for (std::size_t j = 0; j < targetvec.size(); ++j) deliver(j);
                    break;
                case BattleSprite::kProjectiles:
                    shootProjectiles();
                    break;
                case BattleSprite::kAttackEffects:
                    for (std::size_t j = 0; j < targetvec.size(); ++j) placeAttackEffect(j, true);
                    break;
                default:
                    break;
            }
            continue;
        }
        if (r != AniSprite::kEnded) continue;
        // The attacker's run ends its attack, also when a hit on itself took over its figure.
        if (f == atker && attacking_) {
            attackEnded(*f);
            continue;
        }
        // Going back to standing also ends the flinch that update and letBuffDeadGo wait for.
        if (f->state == BattleSprite::kHit || f->state == BattleSprite::kBuffHit ||
            f->state == BattleSprite::kBlock || f->state == BattleSprite::kDodge) {
            f->setstand();
        }
    }
}

void UIBattleMain::attackEnded(BattleSprite& f) {
    // From here update may hand out the hits still owed, even in this frame, since upvec runs
    // before that test.
    attacking_ = false;
    f.setstand();
    // An attacker that struck where it stood is exactly at homepos and is done at once. Any other
    // runs back first, and atkover waits for it, so the next action does not start while it is on
    // its way.
    if (f.position() == f.homepos) {
        atkover = true;
        f.barnode->setVisible(true);
        return;
    }
    BattleSprite* a = &f;
    f.runAction(act::sequence(act::moveTo(kMove, f.homepos), act::call([this, a] {
                                  atkover = true;
                                  a->barnode->setVisible(true);
                                  a->setLocalZOrder(depth(*a));
                              })));
}

// Every hit has landed and every flinch has ended: the dying fall, and the action's hits are over when
// the last squash ends.
void UIBattleMain::finishHits() {
    // Set before the falls begin: they take several frames, in which update would otherwise come
    // here again.
    hitsdone_ = true;
    if (deadvec.empty()) {
        hitover = true;
        return;
    }
    for (BattleSprite* f : deadvec)
        squash(*f, [this] {
            if (--deadnum <= 0) hitover = true;
        });
}

void UIBattleMain::emptyCell(BattleSprite& f) {
    for (auto* side : {&wofang, &difang}) {
        for (auto& slot : *side)
            if (slot == &f) slot = nullptr;
    }
}

void UIBattleMain::squash(BattleSprite& f, std::function<void()> done) {
    // Out of the grid first: from now on no index lookup, step or bar refresh reaches the fighter,
    // though its node stays in the scene and is hidden at the end.
    emptyCell(f);
    if (f.squashed) {
        // A fighter that has already fallen still reports done; a caller counting the falls would
        // otherwise wait for ever.
        if (done) done();
        return;
    }
    f.squashed = true;
    BattleSprite* raw = &f;
    f.runAction(act::sequence(act::scaleTo(kMove, 0, 1), act::call([raw, done = std::move(done)] {
                                  raw->setVisible(false);
                                  if (done) done();
                              })));
}

void UIBattleMain::awaitBuffDeath(BattleSprite& f) {
    // Listed once: a death can stand in the entry's "dead" and on a buff as well, or on two buffs.
    if (std::find(buffdead_.begin(), buffdead_.end(), &f) == buffdead_.end()) buffdead_.push_back(&f);
}

// The buff results of the action have shown: the action ends, unless a fighter dies of them.
void UIBattleMain::buffsShown() {
    buffsshown_ = true;
    // With nobody dying the action ends here; otherwise update goes on to letBuffDeadGo, which
    // ends it.
    if (buffdead_.empty()) refreshbar();
}

// A fighter killed by a buff keeps its cell until its killing number has shown and its flinch has
// ended; then the dying fall together, and the action ends with the last squash.
void UIBattleMain::letBuffDeadGo() {
    const bool flinching = std::any_of(buffdead_.begin(), buffdead_.end(), [](BattleSprite* f) {
        return f->state == BattleSprite::kBuffHit && !f->playingloop();
    });
    if (flinching) return;
    std::vector<BattleSprite*> dying;
    // The swap empties buffdead_, so update does not start the same falls again.
    dying.swap(buffdead_);
    // The count is complete before the first squash, because a squash may report done at once. It
    // is shared because the callbacks outlive this call.
    auto left = std::make_shared<int>(static_cast<int>(dying.size()));
    for (BattleSprite* f : dying)
        squash(*f, [this, left] {
            if (--*left == 0) refreshbar();
        });
}

void UIBattleMain::applyBuffs() {
    // Counts the main effects still playing; the last one to end calls buffsShown. The extra
    // effect from effew is not counted, so the action does not wait for it.
    bufeffnum = 0;
    for (const bufjdata& b : bufvec) {
        BattleSprite* f = getBattleSpritebyidx(b.idx);
        // A fighter killed by the hits has already left its cell, so its buffs are passed over.
        if (!f) continue;
        const Vec2 at = f->position();
        const float height = f->bodysize.height;
        if (b.hp != 0) {
            f->setbuffhurt(b.hp);
            if (b.dead) awaitBuffDeath(*f);
        }
        if (!b.icon.empty()) f->addicon(b.icon);
        if (!b.eff.empty()) {
            bufeffnum += 1;
            auto fx = makeEffect(b.eff, false, false, true);
            const bool high = b.addpos == 1 || b.eff == "meffect_38";
            fx->setPosition(high ? at + Vec2{0, height} : at);
            fx->endfunc = [this] {
                if (--bufeffnum == 0) buffsShown();
            };
            addChild(fx, kZEffects);
            if (!b.effew.empty()) {
                auto extra = makeEffect(b.effew, false, false, true);
                extra->setPosition(at + Vec2{0, height});
                addChild(extra, kZEffects);
            }
        }
    }
    // No effect was started, so no endfunc will come to finish this stage.
    if (bufeffnum == 0) buffsShown();
}

void UIBattleMain::refreshbar() {
    isbusy = false;
    // jiexi has already moved past the entry, so the one just played is at duiliepos - 1. Its
    // recorded values replace whatever the hits left on the bars.
    const Json::Value& e = element(member(record_, "duilie"), static_cast<Json::ArrayIndex>(duiliepos - 1));
    auto apply = [&](std::vector<BattleSprite*>& side, const char* hpKey, const char* spKey) {
        const Json::Value& hps = member(e, hpKey);
        // An entry without an hp array leaves that side as it is; with one, a missing sp value
        // reads as 0.
        if (!hps.isArray()) return;
        for (Json::ArrayIndex i = 0; i < hps.size() && i < side.size(); ++i) {
            BattleSprite* f = side[i];
            if (!f) continue;
            f->hp = asInt(hps[i]);
            f->sp = asInt(element(member(e, spKey), i));
            f->refreshbar();
        }
    };
    apply(wofang, "wofanghp", "wofangmp");
    apply(difang, "difanghp", "difangmp");
}

void UIBattleMain::talkover(Node*) {
    // Ends the wait jiexi set up for a talk, and update then reads the next entry.
    isbusy = false;
}

void UIBattleMain::cb_skip(Node*) {
    kit::confirmOrRun([this] { skipNow(); }, "花费10金币", "跳过战斗");
}

void UIBattleMain::skipNow() {
    MainScene* main = MainScene::getIns();
    // A battle that has already ended costs nothing and gets no second result page.
    if (isover) {
        if (main) main->showtip("战斗已经结束 不扣除金币", kit::kGreen);
        return;
    }
    GameData* data = GameData::getIns();
    if (data->getRmbMoney() >= kSkipPrice) {
        data->addrmbmoney(-kSkipPrice);
        // With isover set jiexi reads no further entry, so the action under way is the last one to
        // play.
        isover = true;
        addChild(createccb<UIBattleResult>("UIBattleResult"), kZResult);
    } else if (main) {
        main->showtip("金币不足", kit::kRed);
    }
}

void UIBattleMain::cb_speed(Node*) {
    battlespeed = battlespeed == kSlowSpeed ? kFastSpeed : kSlowSpeed;
    Director::shared().setTimeScale(battlespeed);
    showSpeed();
}

void UIBattleMain::showSpeed() {
    // setdata makes the label, so until then there is nothing to write to.
    if (!speedstate_) return;
    char text[32];
    std::snprintf(text, sizeof text, kSpeedState, static_cast<double>(battlespeed));
    speedstate_->setText(text);
}
