/*
 * Turns buff type ids into buff objects and supplies the base class's default answers and round
 * countdown. The table of ids and build functions is turned at compile time into an array indexed
 * by id, which both the existence check and the construction read through one bounds-checked
 * lookup. Creation from a descriptor rolls the chance first, then builds the object and fills in
 * its type, rounds and parameters. Holder and caster are still null at that point, so the result
 * must be given to a fighter before its hooks run.
 */
#include "Classes/Battle/Buffs/BuffBase.h"

#include <array>

#include "Classes/Battle/Buffs/BuffCounters.h"
#include "Classes/Battle/Buffs/BuffHeals.h"
#include "Classes/Battle/Buffs/BuffHpRage.h"
#include "Classes/Battle/Buffs/BuffModifiers.h"
#include "Classes/Battle/Buffs/BuffReflect.h"
#include "Classes/Battle/Buffs/BuffShifts.h"
#include "Classes/Battle/Buffs/BuffTalents.h"
#include "Classes/Battle/Buffs/BuffXiuluo.h"
#include "engine/base/Random.h"

namespace {

// A descriptor's chance is in tenths: the roll draws 0..9.
constexpr int kChanceSides = 10;
// One past the highest type id.
constexpr int kTypeLimit = BT_LILIANG + 1;

using Maker = std::unique_ptr<BuffBase> (*)();

// Gives every kind a plain function of one signature, since a constructor's address can't be taken
// and stored in the table. Kind therefore needs a constructor callable without arguments.
template <class Kind>
std::unique_ptr<BuffBase> build() {
    return std::make_unique<Kind>();
}

struct KindEntry {
    int type;
    Maker make;
};

// Every type id with its class.
constexpr KindEntry kKinds[] = {
    {BT_JIANNU, build<Buffjiannu>},
    {BT_JIANU, build<Buffjianu>},
    {BT_TUOLI, build<BuffTuoli>},
    {BT_XUANYUN, build<BuffXuanyun>},
    {BT_GEDANG, build<BuffGedang>},
    {BT_HUNLUAN, build<BuffHunluan>},
    {BT_WUMIAN, build<BuffWumian>},
    {BT_BIMIAN, build<BuffBimian>},
    {BT_MOMIAN, build<BuffMomian>},
    {BT_WUDI, build<BuffWUdi>},
    {BT_MEIHUO, build<BUffMeihuo>},
    {BT_DU, build<BuffDu>},
    {BT_POJIA, build<Buffpojia>},
    {BT_KUANGBAO, build<Buffkuangbao>},
    {BT_CRI, build<BuffCri>},
    {BT_ZHILIAO, build<BuffZhiliao>},
    {BT_SHOUHU, build<BUFFshouhu>},
    {BT_XIUREN, build<BUFFxiuren>},
    {BT_SHAO, build<BuffShao>},
    {BT_CHENMO, build<BUFFChenmo>},
    {BT_MISS, build<BUFFMiss>},
    {BT_BLOOD, build<BuffBlood>},
    {BT_JUSANG, build<BuffJUsang>},
    {BT_JIANMOFANGP, build<BuffJianmofangp>},
    {BT_LIUXUE, build<BuffLiuxue>},
    {BT_FUSHI, build<BuffFushi>},
    {BT_HUANGQUAN, build<BuffHuangquan>},
    {BT_XUESHAOGONGGAO, build<Buffxueshaogonggao>},
    {BT_WUSHIFANGYU, build<Buffwushifangyu>},
    {BT_JIANWUFANGP, build<Buffjianwufangp>},
    {BT_JIAMOGONG, build<Buffjiamogong>},
    {BT_ZHILIAOFENGYING, build<Buffzhiliaofengying>},
    {BT_DILI, build<Buffdili>},
    {BT_PAICHI, build<Buffpaichi>},
    {BT_SILIE, build<Buffsilie>},
    {BT_BINGDONG, build<BuffBIngdong>},
    {BT_SHIHUA, build<BuffShihua>},
    {BT_PUTONGSHANGHAI, build<Buffputongshanghai>},
    {BT_PUTONGJIANSHANG, build<Buffputongjianshang>},
    {BT_NUQISHANGHAI, build<Buffnuqishanghai>},
    {BT_NUQIJIANSHANG, build<Buffnuqijianshang>},
    {BT_MUBAIZHILIAO1, build<BuffMubaizhiliao1>},
    {BT_DANSHA1, build<BuffDansha1>},
    {BT_HEPING, build<BuffHeping>},
    {BT_SHEYUN, build<BuffSheyun>},
    {BT_MUBAIZHILIAO2, build<BuffMubaizhiliao2>},
    {BT_RONGYE, build<Buffrongye>},
    {BT_TUOMO, build<Bufftuomo>},
    {BT_SHOUHUZUANSHI, build<BUFFshouhuzuanshi>},
    {BT_JIANSHAOSHANGHAI, build<BUFFjianshaoshanghai>},
    {BT_ZUANSHIGUOSHI, build<BUffzuanshiguoshi>},
    {BT_DIYICISHANGHAI, build<BUffdiyicishanghai>},
    {BT_SHITINGGUOSHI, build<BUffshitingguoshi>},
    {BT_ZHILIAOBG, build<BuffZhiliaoBG>},
    {BT_ZHILIAOMG, build<BuffZhiliaoMG>},
    {BT_ZK, build<BuffZK>},
    {BT_KILLHUIXUE, build<Buffkillhuixue>},
    {BT_FANTAN, build<BuffFANTAN>},
    {BT_SANYE, build<BuffSANYE>},
    {BT_CUIZHEN, build<Buffcuizhen>},
    {BT_YANGYANG, build<Buffyangyang>},
    {BT_XIONGYING, build<Buffxiongying>},
    {BT_DUOXINXL, build<Buffduoxinxl>},
    {BT_BAINIAOXL, build<Buffbainiaoxl>},
    {BT_GUANLIEXL, build<Buffguanliexl>},
    {BT_TIYUEXL, build<Bufftiyuexl>},
    {BT_PENGSAXL, build<Buffpengsaxl>},
    {BT_HEMITUXL, build<Buffhemituxl>},
    {BT_ZHAOKEXL, build<Buffzhaokexl>},
    {BT_MENQIUXL, build<Buffmenqiuxl>},
    {BT_DANGSU, build<Buffdangsu>},
    {BT_XIEMOXL, build<Buffxiemoxl>},
    {BT_PENGSAYUN, build<BUffpengsayun>},
    {BT_JIANNUZOK, build<Buffjiannuzok>},
    {BT_JIANUXMY, build<Buffjianuxmy>},
    {BT_DUOXINGS, build<Buffduoxings>},
    {BT_MIANYIHUNLUAN, build<Buffmianyihunluan>},
    {BT_MIANYISHIHUA, build<Buffmianyishihua>},
    {BT_MIANYIJUSANG, build<Buffmianyijusang>},
    {BT_MIANYISHAO, build<Buffmianyishao>},
    {BT_MIANYITUOLI, build<Buffmianyituoli>},
    {BT_MIANYIMEIHUO, build<Buffmianyimeihuo>},
    {BT_MIANYIBINGDONG, build<Buffmianyibingdong>},
    {BT_MIANYIXUANYUN, build<Buffmianyixuanyun>},
    {BT_MIANYICHENGMO, build<Buffmianyichengmo>},
    {BT_MIANYIALL, build<Buffmianyiall>},
    {BT_KESUXIUXUO, build<Buffkesuxiuxuo>},
    {BT_SHEYUNXIULUO, build<Buffsheyunxiuluo>},
    {BT_YAOTANXIULUO, build<Buffyaotanxiuluo>},
    {BT_MUBAIXIULUO, build<Buffmubaixiuluo>},
    {BT_TANMUZHE, build<Bufftanmuzhe>},
    {BT_MABI, build<BUFFmabi>},
    {BT_FUHUO, build<BuffFuhuo>},
    {BT_YAOTANNU, build<BuffYaotannu>},
    {BT_MUBAIDUN, build<Buffmubaidun>},
    {BT_MUBAIGONGJI, build<Buffmubaigongji>},
    {BT_LILIANG, build<Buffliliang>},
};
// Counts rows, not distinct ids: with a repeated id the later row would win in kMakers, so each id
// belongs in one row.
static_assert(std::size(kKinds) == 97, "every buff kind has its type id");

// The makers indexed by type id; null where a type id has no class.
constexpr std::array<Maker, kTypeLimit> kMakers = [] {
    // The braces set every slot to null, so ids without a row, such as BT_QINGCHU (54), yield no
    // buff.
    std::array<Maker, kTypeLimit> makers{};
    for (const KindEntry& kind : kKinds) {
        // Evaluated at compile time, so an id beyond kTypeLimit stops the build; a new highest id
        // has to raise that limit.
        makers[kind.type] = kind.make;
    }
    return makers;
}();

Maker makerOf(int type) {
    // The range test comes first because ids arrive from data records; 0, negative numbers and 126
    // upward give null instead of reading outside the array.
    return type > 0 && type < kTypeLimit ? kMakers[type] : nullptr;
}

}  // namespace

// Only the text pointers in look are kept, so the texts must outlive the buff, as string literals
// do, and must not be null.
BuffBase::BuffBase(BuffLook look, BuffFlags flags)
    : isbad(flags.bad), ismerge(flags.merge), addpos(flags.addpos), look_(look) {}

bool BuffBase::known(int type) {
    return makerOf(type) != nullptr;
}

// Leaves type at 0; a caller that skips create has to set it, along with rounds and parameters.
std::unique_ptr<BuffBase> BuffBase::make(int type) {
    Maker maker = makerOf(type);
    return maker ? maker() : nullptr;
}

std::unique_ptr<BuffBase> BuffBase::create(const buffsruct& descriptor) {
    int roll = vorlan::Random::shared().below(kChanceSides);
    // With gailv 3 the rolls 0, 1 and 2 pass, which is 30 percent; 10 always passes and 0 never
    // does. The draw is spent even then, and also for an unknown type.
    if (descriptor.gailv <= roll) {
        return nullptr;
    }
    std::unique_ptr<BuffBase> buff = make(descriptor.type);
    if (!buff) {
        return nullptr;
    }
    // Set before the virtual setters run, so an overriding setter can already read it.
    buff->type = descriptor.type;
    buff->sethuihe(descriptor.huihe);
    buff->setcanshu(descriptor.canshu);
    buff->setcanshu3(descriptor.canshu3);
    return buff;
}

// Accepts every target by default; kinds with an immunity or a threshold override this, as
// BuffShihua does with mianyishihua and rage.
bool BuffBase::canapend(BattleObj* /*target*/, BattleObj* /*attacker*/) {
    return true;
}

bool BuffBase::canshengxiao(BattleObj* /*attacker*/, BattleObj* /*target*/) {
    return true;
}

HpSp BuffBase::doround() {
    // A buff with 2 rounds drops to 1 and stays; the next tick reaches 0 and undoes it. Starting
    // at 0 or less, it is undone on its first tick.
    huihe -= 1;
    if (huihe < 1) {
        // Undoes the effect but leaves the object in place. The holder must drop it before another
        // tick, or the undo would run twice: a petrify would then take xuanyun down by 2 after
        // raising it by 1.
        doremove();
    }
    return {};
}
