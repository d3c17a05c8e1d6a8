/*
 * Loads a fighter's animations, builds its figure and bars, and turns battle events into
 * animations, numbers and banners. setdate must come first, since it creates the figure and bars
 * that the rest work on. After that each event method picks an animation through play and sets
 * state, while the caller advances the figure with updates. Hits are steered by public fields that
 * the caller fills beforehand: hitnum, leftdmg, alldmg, atkmark and showmark. Changes to hp or sp
 * reach the bars only when refreshbar is called.
 */
#include "Classes/UI/Battle/BattleSprite.h"

#include <cstdlib>
#include <map>

#include "Classes/Battle/BattleCtrl.h"
#include "Classes/Common/CommonHelper.h"
#include "Classes/UI/Battle/CCShake.h"

using namespace vorlan;

namespace {

// The figure's animations: file action name and the cache id each plays under.
constexpr const char* kStandAction = "stand";
constexpr const char* kBlockAction = "block";
constexpr const char* kBeattackAction = "beattack";
constexpr const char* kJumpAction = "jump";
// The normal attack.
constexpr const char* kAttackAction = "attacks";
constexpr const char* kRageAction = "rageskill";
// Each animation has its own id, which play passes to the node's setdata. makeEffect passes 0,
// outside this range.
enum CacheId : int { kStandId = 1, kAttackId = 2, kRageId = 3, kBlockId = 4, kBeattackId = 5, kJumpId = 6 };

constexpr const char* kRageGlow = "heffect_15";
constexpr float kLowered = -50;     // the big sea beasts stand lower
constexpr float kNarrowed = 180;    // a wide figure whose bars are kept narrower
constexpr float kNumberRise = 100;  // a number floats this far in a second
constexpr float kBannerRise = 150;  // a banner rises this far in half a second
constexpr int kNumberZ = 1;         // floating numbers draw over the badge and the banners
// The bar pictures: one trough behind each bar, and the two bars that fill it.
constexpr const char* kBarTrough = "fight/fight_blood_bg.png";
constexpr const char* kHpBar = "fight/battlehp.png";
// The rage bar has a picture of its own: "fight/battlesp.png" is the plate behind the name box.
constexpr const char* kRageBar = "fight/rage_bar.png";

// For "A094" and "stand", ".plist" gives "battleXML/A094_stand.plist" and "_.json" gives
// "battleXML/A094_stand_.json".
std::string figureFile(const std::string& name, const char* action, const char* ext) {
    return "battleXML/" + name + "_" + action + ext;
}

// Decided by the first letter of the name. setdate skips the rage files for other names, which
// leaves rageskill null.
bool hasRageSkill(const std::string& name) {
    return !name.empty() && (name[0] == 'A' || name[0] == 'B' || name[0] == 'S');
}

bool lowered(const std::string& name) {
    return name == "B044" || name == "B045" || name == "B046" || name == "B047";
}

}  // namespace

const Json::Value& effectFrames(const std::string& name) {
    // Read once each: a battle plays the same few effects hundreds of times.
    static std::map<std::string, Json::Value> read;
    // try_emplace reports whether the name is new. A failed read is remembered as null too, so a
    // missing file is not tried again, and the references returned stay valid as the map grows.
    auto [it, fresh] = read.try_emplace(name);
    if (fresh && !name.empty() && !readJsonFrompath("effectFinal/" + name + "_.json", it->second, false))
        it->second = Json::Value();
    return it->second;
}

Ptr<AniSprite> makeEffect(const std::string& name, bool loop, bool flip, bool autoplay) {
    auto node = AniSprite::create();
    SpriteFrameCache::shared().addAtlas("effectFinal/" + name + ".plist");
    node->setdata(effectFrames(name), loop, flip, autoplay, 0);
    return node;
}

// Frames are counted over the longest layer, but marks are read from the first layer alone. With
// layers of 10 and 8 frames and marks at indexes 3 and 9, the result is 1: index 9 is the last
// frame and is not counted.
int BattleSprite::reportedKeys(const Json::Value& frames) {
    if (!frames.isArray() || frames.empty()) return 0;
    int longest = 0;
    for (const auto& layer : frames)
        if (layer.isArray()) longest = std::max(longest, static_cast<int>(layer.size()));
    const Json::Value& first = frames[0];
    int marked = 0, reported = 0;
    if (first.isArray()) {
        for (Json::ArrayIndex i = 0; i < first.size(); ++i) {
            const Json::Value& f = first[i];
            // The object test comes first because looking up a member by name fails on other kinds
            // of value.
            if (!f.isObject() || !f["isKeyFrame"].isIntegral() || f["isKeyFrame"].asInt() != 1) continue;
            ++marked;
            if (static_cast<int>(i) < longest - 1) ++reported;
        }
    }
    // Marks that exist but are all on the last frame give 0; the fallback of one key applies only
    // when there is no mark at all, and needs at least two frames.
    if (marked > 0) return reported;
    return longest >= 2 ? 1 : 0;
}

BattleSprite::~BattleSprite() = default;

Ptr<BattleSprite> BattleSprite::create() {
    return makeNode<BattleSprite>();
}

void BattleSprite::setdate(const std::string& name, int startHp, bool flip) {
    isflip = flip;
    hp = maxhp = startHp;
    const bool rage = hasRageSkill(name);
    for (const char* action :
         {kStandAction, kBlockAction, kBeattackAction, kJumpAction, kAttackAction, kRageAction}) {
        if (action == kRageAction && !rage) continue;
        const std::string atlas = figureFile(name, action, ".plist");
        SpriteFrameCache::shared().addAtlas(atlas);
        BattleCtrl::getIns()->loadedplists.insert(atlas);
    }
    auto read = [&](const char* action, Json::Value& out) {
        // A failed read leaves null, which is what the rageskill tests here and in setatk look
        // for.
        if (!readJsonFrompath(figureFile(name, action, "_.json"), out, false)) out = Json::Value();
    };
    read(kStandAction, stand);
    read(kBlockAction, block);
    read(kBeattackAction, beattack);
    read(kJumpAction, jump);
    read(kAttackAction, attacks);
    if (rage) read(kRageAction, rageskill);
    // Counted as the animation node will report them, so that every counted hit is delivered.
    atkkeys = reportedKeys(attacks);
    // When the rage file could not be read, setatk plays the normal attack instead, so the count
    // has to be that of the normal attack as well.
    ragekeys = rageskill.isNull() ? atkkeys : reportedKeys(rageskill);

    auto figure = AniSprite::create();
    figure->setScale(1.0f);
    if (lowered(name)) figure->setPositionY(kLowered);
    ani = addChild(figure);
    // The stand data must be set before the next line, because anisize is taken from the animation
    // just loaded.
    setstand();
    bodysize = ani->anisize;
    // Done before the bars are placed. A width of 400 becomes 220, so the left edge used for bars,
    // numbers and banners moves from -200 to -110.
    if (name == "A094") bodysize.width -= kNarrowed;

    const float w = bodysize.width, h = bodysize.height;
    auto bars = Node::create();
    barnode = addChild(bars);
    // Troughs and bars at their pictures' own size, over the figure's left edge.
    for (float y : {h + 10, h + 30}) {
        auto bg = Sprite::create(kBarTrough);
        bg->setAnchor({0, 0});
        bg->setPosition(-w / 2, y);
        barnode->addChild(bg);
    }
    auto makeBar = [&](const char* file, float y) {
        auto bar = ProgressBar::create(file);
        bar->setPosition(-w / 2, y);
        bar->setAnchor({0, 0});
        // A midpoint at the left and a change rate on x alone make the bar fill from left to right
        // at full height.
        bar->setMidpoint({0, 0});
        bar->setChangeRate({1, 0});
        return barnode->addChild(bar);
    };
    hpbar = makeBar(kHpBar, h + 30);
    spbar = makeBar(kRageBar, h + 10);
    auto glow = makeEffect(kRageGlow, true, false, true);
    rageani = barnode->addChild(glow);
    // Comes last because refreshbar checks only hpbar but also uses spbar and rageani.
    refreshbar();
}

void BattleSprite::refreshbar() {
    if (!hpbar) return;
    // The test avoids dividing by zero for a fighter set up with no hp. With 150 of 200 hp the bar
    // gets 75.
    hpbar->setPercentage(maxhp == 0 ? 0.0f : 100.0f * static_cast<float>(hp) / static_cast<float>(maxhp));
    // Rage is already on a scale of 100, so sp 60 gives 60 percent.
    spbar->setPercentage(static_cast<float>(100 * sp) / 100.0f);
    rageani->setVisible(sp >= 100);
}

// Autoplay is off, so the figure moves only through updates. loop_ is kept for playingloop, which
// tells the caller not to wait for an end that will not come.
void BattleSprite::play(const Json::Value& frames, bool loop, int id) {
    if (!ani) return;
    ani->setdata(frames, loop, isflip, false, id);
    loop_ = loop;
}

int BattleSprite::updates(float dt) {
    // Without a figure the run counts as ended, so code waiting for the end can go on.
    return ani ? ani->updateani(dt) : AniSprite::kEnded;
}

void BattleSprite::setstand() {
    play(stand, true, kStandId);
    state = kStand;
}

// Hides the bars together with the icons and glow under barnode. The methods here do not show them
// again, so the caller has to do that through barnode.
void BattleSprite::setatk(bool rage, bool counter) {
    if (counter) showbiaoshi("fight/battle_fanji.png");
    if (barnode) barnode->setVisible(false);
    if (rage && !rageskill.isNull()) {
        play(rageskill, false, kRageId);
    } else {
        play(attacks, false, kAttackId);
    }
    state = kAttack;
}

// Marks the fighter as attacking while leaving its current animation and bars as they are.
void BattleSprite::setbatk() {
    state = kAttack;
}

void BattleSprite::setblock() {
    play(block, false, kBlockId);
    state = kBlock;
}

void BattleSprite::setmiss() {
    play(jump, false, kJumpId);
    state = kDodge;
}

// The caller sets hitnum to the number of hits before the first one. For 100 damage in 3 hits, dmg
// is 33 each time and leftdmg is 1: two hits take 33, and the last, when hitnum reaches 0, takes
// 34.
void BattleSprite::sethurt(const std::string& effect, int dmg) {
    hitnum -= 1;
    const bool dodged = atkmark & kDodged, blocked = atkmark & kBlocked;
    // The banners belong to the whole action, so showmark is cleared at the first hit. A dodge
    // hides the other two, while a critical hit and a block can appear together.
    if (showmark) {
        if (dodged) {
            showbiaoshi("fight/battle_shanbi.png");
        } else {
            if (atkmark & kCritical) {
                showbiaoshi("fight/battle_baoji.png");
                // The shake runs on the parent, so everything under it moves and not just this
                // fighter.
                if (parent()) parent()->runAction(CCShake::create(0.3f, 10, 4));
            }
            if (blocked) showbiaoshi("fight/battle_gedang.png");
        }
        showmark = false;
    }
    int d = dmg;
    if (hitnum == 0) {
        showalldemage(dmg);
        d = dmg + leftdmg;
    }
    // Damage plays the block or the flinch even if the dodge bit is set; the dodge jump needs d to
    // be 0. A heal, with d below 0, leaves the animation alone, yet state still becomes kHit.
    if (d >= 1) {
        if (blocked) {
            play(block, false, kBlockId);
        } else {
            play(beattack, false, kBeattackId);
        }
    } else if (d == 0) {
        if (blocked) {
            play(block, false, kBlockId);
        } else if (dodged) {
            play(jump, false, kJumpId);
        }
    }
    state = kHit;
    showdemage(d);
    // A heal stops at maxhp: 90 of 100 hp with d = -30 would give 120 and is cut to 100.
    hp = std::min(maxhp, hp - d);
    if (!effect.empty()) {
        auto fx = makeEffect(effect, false, false, true);
        fx->setPosition(0, bodysize.height / 2);
        addChild(fx);
    }
}

// Leaves hp untouched, for a change that is applied elsewhere. A value of 0 or a heal shows its
// number without changing animation or state.
void BattleSprite::setbuffhurtnodmg(int v) {
    showNumber(v, false);
    if (v > 0) {
        play(beattack, false, kBeattackId);
        state = kBuffHit;
    }
}

void BattleSprite::setbuffhurt(int v) {
    setbuffhurtnodmg(v);
    hp = std::min(maxhp, hp - v);
}

void BattleSprite::showdemage(int v) {
    showNumber(v, (atkmark & kDodged) != 0);
}

void BattleSprite::showNumber(int v, bool hideZero) {
    const char* font = nullptr;
    // The sign is shown by the font alone, since the text is the absolute value: -30 is drawn as
    // 30 in the heal font.
    if (v < 0) {
        font = "fight/dodge_number.fnt";
    } else if (!hideZero) {
        font = "fight/Blood_number.fnt";
    }
    if (!font) return;
    auto label = Label::createBitmap(std::to_string(std::abs(v)), font);
    label->setPosition(-bodysize.width / 2, bodysize.height + 50);
    // Rising and fading run together for one second, then the label removes itself, so no one has
    // to keep track of it.
    label->runAction(act::sequence(act::spawn(act::moveBy(1.0f, {0, kNumberRise}), act::fadeOut(1.0f)),
                                   act::removeSelf()));
    // Above the total-damage badge, which starts where the numbers start.
    addChild(label, kNumberZ);
}

void BattleSprite::showalldemage(int v) {
    // v is the last hit's own share and only decides whether the badge is needed. When it equals
    // alldmg, as with a single hit, the floating number already tells the total; with 33 of 100
    // the badge shows 100.
    if (alldmg == v) return;
    auto badge = Sprite::create("fight/battle_damage.png");
    // The badge shifts 50 to the side given by the mirroring. For a width of 200, x is -150 when
    // flipped and -50 otherwise.
    const float x = isflip ? -50 - bodysize.width / 2 : 50 - bodysize.width / 2;
    badge->setPosition(x, bodysize.height + 50);
    auto number = Label::createBitmap(std::to_string(alldmg), "fight/Blood_number.fnt");
    number->setAnchor({0, 0.5f});
    number->setPosition(100, 13);
    badge->addChild(number);
    badge->runAction(act::sequence(act::delay(1.0f), act::removeSelf()));
    addChild(badge);
}

void BattleSprite::showbiaoshi(const std::string& picture) {
    auto banner = Sprite::create(picture);
    banner->setPosition(-bodysize.width / 2, bodysize.height + 50);
    banner->runAction(act::sequence(act::spawn(act::moveBy(0.5f, {0, kBannerRise}), act::fadeOut(0.5f)),
                                    act::removeSelf()));
    addChild(banner);
}

// The node's name is the key that removeicon searches for. Adding the same icon twice makes two
// nodes.
void BattleSprite::addicon(const std::string& icon) {
    if (icon.empty() || !barnode) return;
    auto node = makeEffect(icon, true, false, true);
    node->setPosition(0, bodysize.height);
    node->setName(icon);
    barnode->addChild(node);
}

void BattleSprite::removeicon(const std::string& icon) {
    if (!barnode || icon.empty()) return;
    // Removes one node per call, so each addicon needs its own removeicon; an unknown name changes
    // nothing.
    if (Node* child = barnode->childByName(icon)) barnode->removeChild(child);
}
