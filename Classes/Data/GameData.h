#pragma once
// GameData: the one object that holds the whole state of a game in progress (currencies, owned heroes,
// pets and items, progress, the current task, formations, the star chart and sea soul), the 43 data
// tables with the caches of definition records built from them, and the save file.
//
// Ownership: the lists own their objects (std::unique_ptr); the single pointers `mainactor`, `eqzuoqi`,
// `eqingpet`, `eqfcingpet` and `eqzhuangshi` look into those lists. A push hands an object to the game
// data; a pop hands it back to the caller. Definition records returned by the lookups live for the run.
//
// Threads: everything runs on the main thread except `loaddata`, which the title page runs on the loader
// thread; it touches only the table members, the suits and the counter, and the main thread reads none of
// them before the counter reads kTableCount.
#include <json/json.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/Data/Items/Property.h"

class DT_Skill;
class DT_Actor;
class DT_Monster;
class DT_zhenxing;
class DT_task;
class Gem;
class Equipbase;
class DT_Poten;
class EMGuoshi;
class Shizhuang;
class Baowubase;
class YuansuBase;
class DT_Zuoqi;
class DT_Zhuangshi;
class DT_Pet;
class DT_PetSkill;
class EquipObj;
class GemObj;
class ShizhuangObj;
class BaowuObj;
class YuansuObj;
class EMGuoshiObj;
class ZhuangshiObj;
class ZuoqiObj;
class PetObj;
class UseItem;
class HaoganItem;
class ActorObj;
class MainActorObj;
class DataStar;
class DataSoul;
class zssuit;

// The kind of thing an item id names; the id's range alone decides it.
enum class ItemKind {
    None,
    Equip,      // 11000..21000
    Gem,        // 40000..50000
    Guoshi,     // guoshi: fruit, 80000..109999
    UseItem,    // usable item stack, 110000..129999
    Haogan,     // haogan: favour gift stack, 150000..159999
    Shizhuang,  // shizhuang: costume, 2100001..2100136
    Baowu,      // baowu: treasure, 2200000..2300000
    Yuansu,     // yuansu: element, 2300001..2400000
    Zuoqi,      // zuoqi: mount, 3000001..3999999
    Zhuangshi,  // zhuangshi: ornament, 1999 and below
};

// What an item's icon shows: the quality frame (the sprite frame `frame`, quality cut to 7) and the item
// picture on it (an image path, empty when the kind has none). A widget draws it.
struct ItemIcon {
    int quality = 0;
    std::string frame;    // "goods_quality_%d.png"
    std::string picture;  // "icon/item/" + the item's picture name, or ""
};

class GameData {
  public:
    // Stored integers are cut to this when set; gold to kGoldMax. Nothing is cut below.
    static constexpr int kStoredMax = 2000000000;
    static constexpr int kGoldMax = 50000;
    static constexpr int kTableCount = 43;
    static constexpr int kSuitCount = 16;
    static constexpr int kOrnamentPositions = 6;
    static constexpr int kRosterMax = 20;   // heroes in actorvec
    static constexpr int kPetTeamMax = 10;  // pets in petvec
    static constexpr float kVersion = 2.7f;
    static constexpr double kOldestVersion = 2.2;
    static constexpr int kFirstTask = 15;
    static constexpr const char* kSaveName = "savevr";
    static constexpr const char* kBackupName = "savevr.back";

    // The instance, created on first use.
    static GameData* getIns();
    // Tests only: throws the instance away so that the next getIns() builds a fresh one.
    static void resetForTests();

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // ---- Stored numbers. Setters cut above kStoredMax (gold: kGoldMax); the money, gold, yueli and
    // prestige setters post "refreshherobar". Add operations never wrap around.
    int getpos1() const { return zsqianglv_[0]; }
    int getpos2() const { return zsqianglv_[1]; }
    int getpos3() const { return zsqianglv_[2]; }
    int getpos4() const { return zsqianglv_[3]; }
    int getpos5() const { return zsqianglv_[4]; }
    int getpos6() const { return zsqianglv_[5]; }
    void setpos1(int v) { setpos(1, v); }
    void setpos2(int v) { setpos(2, v); }
    void setpos3(int v) { setpos(3, v); }
    void setpos4(int v) { setpos(4, v); }
    void setpos5(int v) { setpos(5, v); }
    void setpos6(int v) { setpos(6, v); }
    // The strengthening level of ornament position 1..6 (0 for any other position).
    int getpos(int position) const;
    void setpos(int position, int v);

    int getYueli() const { return yueli_; }  // yueli: experience points spent on training
    void setYueli(int v);
    int getShengwang() const { return shengwang_; }  // shengwang: prestige
    void setShengwang(int v);
    int getMoney() const { return money_; }  // jingzhu, the soft currency
    void setMoney(int v);
    int getRmbMoney() const { return rmb_; }  // gold, the premium currency
    void setRmbMoney(int v);
    int getBaoshiexp() const { return baoshiexp_; }  // baoshi exp: gem experience
    void setBaoshiexp(int v);
    int getXinpanexp() const { return xinpanexp_; }  // xingpan exp: star stones of the star chart
    void setXinpanexp(int v);
    int getShayu() const { return shayu_; }  // shayu: shark fish (pet food, kind 3)
    void setShayu(int v);
    int getLantiaoyu() const { return lantiaoyu_; }  // lantiaoyu: blue-striped fish (pet food, kind 1)
    void setLantiaoyu(int v);
    int getDenglong() const { return denglong_; }  // denglong: lantern fish (pet food, kind 2)
    void setDenglong(int v);
    int getShuangexp() const { return shuangexp_; }  // shuang exp: battles left with double experience
    void setShuangexp(int v);
    int getShuangjingzhu() const { return shuangjingzhu_; }  // battles left with double jingzhu
    void setShuangjingzhu(int v);
    int getZihun() const { return zihun_; }  // zihun: purple souls
    void setZihun(int v);
    int getLanhun() const { return lanhun_; }  // lanhun: blue souls
    void setLanhun(int v);

    // A negative amount pays; callers check the balance first.
    void addmoney(int n);
    void addrmbmoney(int n);
    void addyueli(int n);
    void addshengwang(int n);
    void addbaoshiexp(int n);
    void addxingpanexp(int n);
    void addshuangexp(int n);
    void addshuangjingzhu(int n);
    void addzihun(int n);
    void addlanhun(int n);
    // Takes n fish of a kind: 0 lantiaoyu, 1 denglong, any other shayu (a negative n gives).
    void eatfish(int kind, int n);

    // ---- Queries.
    int getmainlv() const;
    DT_zhenxing* getcurrentzhenzheng();  // the formation used in battle, or null
    DT_zhenxing* gettempzheng();         // the formation shown in the formation editor, or null
    std::vector<std::unique_ptr<DT_zhenxing>>* getzhenxing() { return &zxvec; }
    void geteqallvec(std::vector<EquipObj*>& out) const;
    std::vector<EquipObj*> geteqvecbytype(Eqtype type) const;
    std::vector<BaowuObj*> getbaowuvecbytpye(int type) const;
    std::vector<YuansuObj*> getyuansubytype(int type) const;
    // The first owned hero of this id in the roster, then (when `storageToo`) in storage; or null.
    ActorObj* getactorbyid(int id, bool storageToo) const;
    // The bonus of every owned mount, in use or not.
    int getzuoqitisheng(PROPERTY kind) const;
    bool isguocopy(int armyId) const;   // guo copy: the army was beaten in the copy progress waits for
    bool tongguanmy(int copyId) const;  // tongguan: the hero nightmare copy was cleared
    bool yijinjie(int heroId) const;    // yi jinjie: the hero's advancement copy was completed
    bool yijihuo(int heroId) const;     // yi jihuo: the hero was unlocked with prestige
    void pushhuitan(int heroId);        // huitan: adds a talks-lottery hero, not yet taken
    void pushnormalskill(int skillId);  // adds a learned normal skill (not 0, no repeats)
    void pushbishaskill(int skillId);   // bisha: adds a learned rage skill (not 0, no repeats)

    // ---- Owned objects. A push of null changes nothing; a pop of an object not in the list answers null.
    void pushequip(std::unique_ptr<EquipObj> obj);
    std::unique_ptr<EquipObj> popequip(EquipObj* obj);
    void pushgem(std::unique_ptr<GemObj> obj);
    std::unique_ptr<GemObj> popgem(GemObj* obj);
    void pushshizhuang(std::unique_ptr<ShizhuangObj> obj);
    std::unique_ptr<ShizhuangObj> popshizhuang(ShizhuangObj* obj);
    void pushbaowu(std::unique_ptr<BaowuObj> obj);
    std::unique_ptr<BaowuObj> popbaowu(BaowuObj* obj);
    void pushyuansu(std::unique_ptr<YuansuObj> obj);
    std::unique_ptr<YuansuObj> popyuansu(YuansuObj* obj);
    void pusheemgs(std::unique_ptr<EMGuoshiObj> obj);
    std::unique_ptr<EMGuoshiObj> popemgs(EMGuoshiObj* obj);
    // Only from storage: a pet of petvec is not found.
    std::unique_ptr<PetObj> poppet(PetObj* pet);

    // A new hero of this id, into storage.
    void pushactor(int heroId);
    // A new pet of this template, into petvec, or into storage when petvec is full.
    void pushpet(int petId);
    // Adds n (may be negative) to the stack of this id, creating it; a stack at 0 is removed.
    void pushuseitem(int id, int n);
    void pushhaoganitem(int id, int n);
    // Moves a hero between the roster and storage (cangku: storage); a full roster refuses silently.
    void actorcangku(ActorObj* hero, bool toStorage);
    void petcangku(PetObj* pet, bool toStorage);

    // ---- Items by id.
    static ItemKind itemkind(int id);
    // Gives `count` of item `id`; the kind follows from the id's range, an id of no kind gives nothing.
    void gainitem(int id, int count);
    std::string getitemname(int id);
    ItemIcon getitemicon(int id);

    // ---- New game and the talks lottery.
    // Starts a game with this leader and name, places the leader in every formation, then saves.
    void newgame(int heroId, const std::string& playerName);
    // The leader's starting skills from the class-change table.
    void initmainactor();
    // huitan: one talks-lottery draw, already granted: (kind, amount); kinds 1 jingzhu, 2 prestige,
    // 3 yueli, 4 gold, 5 hero (amount = hero id).
    std::pair<int, int> dohuitan();

    // ---- Data tables.
    // Reads the 43 tables in their fixed order and builds the suits, raising the counter once after each
    // of the first 42 tables and a last time when the suits are done. A table that cannot be read is
    // logged and listed in failedtables(); it is still counted.
    void loaddata(std::atomic<int>& counter);
    // The files of the tables that did not load; while any is listed, no save replaces an existing file.
    const std::vector<std::string>& failedtables() const { return failedtables_; }
    // A table member by its file name ("Data/Data_Skill") or member name ("skilldata"); null when unknown.
    Json::Value* table(std::string_view name);
    // The table files in load order.
    static const std::vector<std::string>& tablefiles();
    // Builds the 16 ornament suits from zhuangshisuitdata (done by loaddata; tests call it after
    // installing tables).
    void buildsuits();

    // Definition records by id, built on first use and kept for the run; never null. A missing entry is
    // logged once with the kind's message and gives a record whose fields read 0 or "".
    DT_Skill* getSkillbyIdx(int id);
    DT_Actor* getActorbyIdx(int id);
    DT_Monster* getMonsterbyIdx(int id);
    Equipbase* getEqpbyIdx(int id);
    Gem* getGembyIdx(int id);
    DT_Poten* getPotbyIdx(int id);
    EMGuoshi* getEmobyIdx(int id);
    Shizhuang* getshizhuangbyIdx(int id);
    DT_Zuoqi* getZuoqibyIdx(int id);
    Baowubase* getBaowubyIdx(int id);
    YuansuBase* getYuansubyIdx(int id);
    DT_Zhuangshi* getZhuangshiby(int id);
    DT_Pet* getPetbyIdx(int id);
    DT_PetSkill* getPetSkillbyIdx(int id);

    // Raw table entries by id in decimal; a missing key gives a null value.
    Json::Value& gettalkdata(int id);
    Json::Value& getarmydata(int id);
    Json::Value& getdropdata(int id);
    Json::Value& gettaskdata(int id);
    Json::Value& getnpcdata(int id);
    Json::Value* getExpdata() { return &expdata; }
    Json::Value* getEqfeedata() { return &eqfeedata; }
    // In the exp entry `key`, element `index` minus element `index` - 1 (a missing element reads 0).
    int getnextexp(int key, int index);
    // Drops the cached gem and equipment definitions (only when nothing refers to them).
    void clear();

    // ---- Save file.
    // Writes the whole state to "savevr" (or "savevr.back") and answers the encoded text. No file is
    // written when the record could not be built, and none replaces an existing file while a table failed
    // to load. A failed write tells the player with a red tip and answers the empty text.
    std::string save(bool backup);
    static constexpr const char* kSaveFailedTip = "存档失败，游戏进度没有保存";
    // Rebuilds the state from "savevr" (or "savevr.back"). A refused file (missing, damaged, of another
    // platform or version, of wrong types, without a leader) changes nothing but the formation list; one
    // that exists is first kept beside it as "<name>.refused.<n>", never replacing an earlier copy.
    bool load(bool backup);
    // The save record of the current state, and the load of one record (the file steps aside).
    Json::Value tosaverecord() const;
    bool fromsaverecord(const Json::Value& record);
    // Rebuilds the formation list from the formation table, one formation per record.
    void rebuildformations();

    // ---- State. Members are public: screens read the lists and progress directly.
    std::array<ZhuangshiObj*, kOrnamentPositions> eqzhuangshi{};  // worn ornament by position 1..6 (index-1)
    int nandu = 1;                     // nandu: difficulty, 1 normal, 2 and 3 harder; not saved
    int year = 0, month = 0, day = 0;  // date of the last once-a-day reward
    float banbenhao = kVersion;        // banbenhao: save-format version of this build
    int jianyujindu = 0;               // jianyu jindu: prison-tower progress

    // The tables, named after their files.
    Json::Value zhenxingdata, eqfeedata, expdata, gemdata, equipdata, potdata, actordata, emgsdata, skilldata,
        monsterdata, armydata, talkdata, npcdata, taskdata, petdata, petskilldata, dropdata, stardata,
        starexpdata, shopdata, shengwangdata, copydata;
    Json::Value herocopydata, haoganitemdata, zhuanzhidata, giftexpdata, giftstatedata, jinjiedata,
        itemusedata, battlebackdata, zuoqidata, qishidata, shizhuangdata, bwqndata, baowudata, yuansudata,
        seasouldata, seasoulstardata, xiuluodata, jianyudata, zsqndata, zhuangshidata, zhuangshisuitdata;

    std::vector<std::unique_ptr<DT_zhenxing>> zxvec;  // zhenxing: formations, one per table record
    std::unique_ptr<DataSoul> seasoul;                // the sea-soul record
    bool showzuoqi = true;                            // show the mount in use under the leader in town
    bool& zuoqishow = showzuoqi;                      // the mount screen's name for the same setting
    std::vector<std::unique_ptr<ZuoqiObj>> zuoqivec;  // owned mounts
    ZuoqiObj* eqzuoqi = nullptr;                      // the mount in use
    std::vector<std::unique_ptr<ZhuangshiObj>> zhuangshivec;  // owned ornaments
    std::vector<std::unique_ptr<zssuit>> zssuitvec;           // the 16 ornament suits
    bool secondConfirm = true;                          // paid and destructive actions ask first; not saved
    std::unique_ptr<DataStar> star;                     // the star-chart record
    PetObj* eqingpet = nullptr;                         // the pet in use
    PetObj* eqfcingpet = nullptr;                       // fuchong: the accompanying second pet in use
    int zhangjiejindu = 1;                              // zhangjie jindu: the number of the town reached
    int copyjindu = 1;                                  // copy jindu: the campaign stage progress waits for
    std::vector<int> mycopyvec;                         // cleared hero nightmare copies
    std::vector<std::pair<int, int>> huitanvec;         // talks-lottery heroes: (hero id, taken 0/1)
    std::vector<int> jinjievec;                         // jinjie: heroes whose advancement copy was completed
    std::vector<int> copyvec;                           // armies beaten in the copy progress waits for
    std::unique_ptr<DT_task> task;                      // the current story task
    std::vector<std::unique_ptr<EquipObj>> equipvec;    // equipment in the bag (worn pieces: the hero's)
    std::vector<std::unique_ptr<PetObj>> petvec;        // team pets, at most kPetTeamMax
    std::vector<std::unique_ptr<PetObj>> petcangkuvec;  // stored pets
    std::vector<std::unique_ptr<GemObj>> gemvec;        // loose gems
    std::vector<std::unique_ptr<HaoganItem>> haoganvec;       // favour-gift stacks
    std::vector<std::unique_ptr<UseItem>> useitemvec;         // usable-item stacks
    std::vector<std::unique_ptr<ShizhuangObj>> shizhuangvec;  // costumes not worn
    std::vector<std::unique_ptr<BaowuObj>> baowuvec;          // treasures not worn
    std::vector<std::unique_ptr<YuansuObj>> yuansuvec;        // elements not worn
    std::vector<std::unique_ptr<EMGuoshiObj>> guoshivec;      // fruits not eaten
    std::vector<int> skillvec;                                // rage skills the leader has learned
    std::vector<int> ptsvec;                                  // normal skills the leader has learned
    std::vector<std::unique_ptr<ActorObj>> actorvec;          // the roster, the leader among them
    std::vector<std::unique_ptr<ActorObj>> actorcangkuvec;    // heroes in storage
    std::vector<int> swjihuo;                                 // sw jihuo: heroes unlocked with prestige
    int currentzhenxing = 0;                                  // index in zxvec of the formation in use
    int tempzhenxing = 0;               // index in zxvec of the formation in the editor; not saved
    std::string name = "BB";            // the player's name
    int bishaskill = 0;                 // the leader's rage skill in use
    int normalskill = 0;                // the leader's normal skill in use
    MainActorObj* mainactor = nullptr;  // the leader, also in actorvec

  private:
    template <class T>
    using Cache = std::map<int, std::unique_ptr<T>>;

    // The number behind a stored value, cut to `cap`, and the sum without wrap-around.
    static int capped(long long v, int cap);
    void storeHeroBarValue(int& slot, int v, int cap);

    // The steps of an accepted save record, in the order the load takes them: the plain values and
    // lists, the leader's skills, the formations, the talk draws (huitan), the fruits a hero could not keep
    // (back to the bag), and the task and sea soul once the leader is in place.
    void takeplainvalues(const Json::Value& record);
    void takeleaderskills(const Json::Value& record);
    void takeformations(const Json::Value& record);
    void taketalkdraws(const Json::Value& record);
    void returnunkeptfruits();
    void takeprogress(const Json::Value& record);
    // A mount or an ornament is owned once: a second one only shows a tip.
    void gainmount(int id);
    void gainornament(int id);

    int zsqianglv_[kOrnamentPositions] = {};
    int yueli_ = 0, shengwang_ = 0, money_ = 0, rmb_ = 0, baoshiexp_ = 0, xinpanexp_ = 0;
    int shayu_ = 0, lantiaoyu_ = 0, denglong_ = 0, shuangexp_ = 0, shuangjingzhu_ = 0, zihun_ = 0,
        lanhun_ = 0;

    Cache<Gem> gemCache_;
    Cache<Equipbase> equipCache_;
    Cache<DT_Poten> potenCache_;
    Cache<DT_Actor> actorCache_;
    Cache<EMGuoshi> guoshiCache_;
    Cache<DT_Skill> skillCache_;
    Cache<DT_Monster> monsterCache_;
    Cache<DT_Pet> petCache_;
    Cache<DT_PetSkill> petSkillCache_;
    Cache<Shizhuang> shizhuangCache_;
    Cache<DT_Zuoqi> zuoqiCache_;
    Cache<Baowubase> baowuCache_;
    Cache<YuansuBase> yuansuCache_;
    Cache<DT_Zhuangshi> zhuangshiCache_;

    std::vector<std::string> failedtables_;

    static std::unique_ptr<GameData> _GAMEDTINS;
};
