/*
 * Enciphers and deciphers blocks through lookup tables that are built on first use. MakeKey has to
 * run first: it expands the key into m_Ke for encryption and m_Kd for decryption and sets
 * m_bKeyInit last; without it the block and buffer calls return without writing. Encrypt and
 * Decrypt walk the buffer block by block and apply the mode, while EncryptBlock and DecryptBlock
 * hand 16-byte blocks to unrolled versions and loop over the columns of wider ones. The chain and
 * the scratch arrays live in the object, so threads must not share one.
 */
#include "Classes/Common/Rijndael.h"

#include <cstddef>
#include <cstring>

namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;

// Rijndael's constant tables, computed once from GF(2^8) with the polynomial x^8 + x^4 + x^3 + x + 1
// and the generator 3: the logarithms, the S-box and its inverse, the round tables of encryption
// (SubBytes + MixColumns) and decryption (InvSubBytes + InvMixColumns), the InvMixColumns tables used
// on the decryption key schedule, and the round constants.
struct Tables {
    // alog[i] is 3 to the power i in the field and log is its inverse, which turns a product into
    // a sum of exponents.
    u8 alog[256];
    u8 log[256];
    u8 S[256];
    u8 Si[256];
    u32 T1[256], T2[256], T3[256], T4[256];
    u32 T5[256], T6[256], T7[256], T8[256];
    u32 U1[256], U2[256], U3[256], U4[256];
    u8 rcon[30];

    u8 mul(u8 a, u8 b) const {
        // Zero has no logarithm, so it is handled apart. Other exponents add modulo 255, as powers
        // of 3 repeat after 255 steps: for 2 times 3 the logs are 25 and 1, and alog[26] is 6.
        if (a == 0 || b == 0) return 0;
        return alog[(log[a] + log[b]) % 255];
    }

    // Puts b0 in the top byte, as loadWord does, so row 0 of a column is in bits 24 to 31.
    static u32 word(u8 b0, u8 b1, u8 b2, u8 b3) {
        return (u32(b0) << 24) | (u32(b1) << 16) | (u32(b2) << 8) | u32(b3);
    }

    // Rotating a table entry by one byte moves its contribution down one row, so one computed
    // table yields the other three.
    static u32 ror8(u32 w) { return (w >> 8) | (w << 24); }

    Tables() {
        alog[0] = 1;
        for (int i = 1; i < 256; ++i) {
            u8 prev = alog[i - 1];
            // Doubling is a left shift; when bit 7 falls out, XOR with 0x1b reduces the result by
            // the polynomial. 0x80 therefore becomes 0x1b.
            u8 twice = static_cast<u8>((prev << 1) ^ ((prev & 0x80) ? 0x1b : 0));
            alog[i] = static_cast<u8>(twice ^ prev);  // times 3
        }
        log[0] = 0;
        // Ends at 254 because alog[255] is 1 again and would overwrite log[1], which must be 0
        // here.
        for (int i = 0; i < 255; ++i) log[alog[i]] = static_cast<u8>(i);

        for (int x = 0; x < 256; ++x) {
            // The inverse of x is 3 to the power 255 - log[x]. Zero has none and is mapped to
            // itself; the modulo brings x = 1 back to exponent 0.
            u8 inv = x == 0 ? 0 : alog[(255 - log[x]) % 255];
            u8 s = inv;
            u8 r = inv;
            // XORs the inverse with its four left rotations, then with 0x63. For x = 1 the
            // rotations combine to 0x1f, and S[1] is 0x7c.
            for (int k = 0; k < 4; ++k) {
                r = static_cast<u8>((r << 1) | (r >> 7));
                s ^= r;
            }
            s ^= 0x63;
            S[x] = s;
            Si[s] = static_cast<u8>(x);
        }

        // This needs a second pass: the first one fills Si in scattered order, so Si[x] is
        // complete only after it ends.
        for (int x = 0; x < 256; ++x) {
            u8 s = S[x];
            // Holds one substituted byte multiplied by its MixColumns column 2, 1, 1, 3. For x = 0
            // the byte is 0x63 and the entry is 0xc66363a5.
            u32 e = word(mul(s, 2), s, s, mul(s, 3));
            T1[x] = e;
            T2[x] = ror8(T1[x]);
            T3[x] = ror8(T2[x]);
            T4[x] = ror8(T3[x]);
            u8 si = Si[x];
            u32 d = word(mul(si, 14), mul(si, 9), mul(si, 13), mul(si, 11));
            T5[x] = d;
            T6[x] = ror8(T5[x]);
            T7[x] = ror8(T6[x]);
            T8[x] = ror8(T7[x]);
            u8 b = static_cast<u8>(x);
            // Uses the raw byte instead of Si[x], because round keys go through InvMixColumns
            // without a substitution.
            u32 u = word(mul(b, 14), mul(b, 9), mul(b, 13), mul(b, 11));
            U1[x] = u;
            U2[x] = ror8(U1[x]);
            U3[x] = ror8(U2[x]);
            U4[x] = ror8(U3[x]);
        }

        // Each constant is the double of the one before: 1, 2, 4 up to 0x80, then 0x1b. The
        // longest schedule, a 16-byte key with 32-byte blocks, uses 29 of the 30.
        u8 r = 1;
        for (u8& c : rcon) {
            c = r;
            r = mul(r, 2);
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

// Row-shift offsets for 4, 6 and 8 columns: [encrypt or decrypt][row 1..3].
int shiftOffset(int columns, int row, bool decrypt) {
    static const int shifts[3][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 3, 4}};
    int index = columns == 4 ? 0 : (columns == 6 ? 1 : 2);
    int s = shifts[index][row];
    // Undoing a left shift by s is a left shift by columns - s, so both directions index with (i +
    // s) % columns. Row 1 of 4 columns gives 1 for encryption and 3 for decryption.
    return decrypt ? (columns - s) % columns : s;
}

u32 loadWord(const char* p) {
    // Going byte by byte through unsigned char keeps the result independent of the machine's byte
    // order, the sign of char and the alignment of p.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (u32(b[0]) << 24) | (u32(b[1]) << 16) | (u32(b[2]) << 8) | u32(b[3]);
}

void storeWord(char* p, u32 w) {
    auto* b = reinterpret_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(w >> 24);
    b[1] = static_cast<unsigned char>(w >> 16);
    b[2] = static_cast<unsigned char>(w >> 8);
    b[3] = static_cast<unsigned char>(w);
}

bool validLength(int n) {
    return n == 16 || n == 24 || n == 32;
}

}  // namespace

const char CRijndael::sm_chain0[32] = {};

CRijndael::CRijndael() = default;

void CRijndael::MakeKey(const char* key, const char* chain, int keyLength, int blockSize) {
    // Cleared before the checks, so a rejected call also disables a key set earlier.
    m_bKeyInit = false;
    if (key == nullptr || !validLength(keyLength) || !validLength(blockSize)) return;
    const Tables& tb = tables();
    m_keylength = keyLength;
    m_blockSize = blockSize;
    std::memset(m_chain0, 0, sizeof m_chain0);
    // Without a chain the initial block stays zero.
    if (chain != nullptr) std::memcpy(m_chain0, chain, static_cast<std::size_t>(blockSize));
    std::memcpy(m_chain, m_chain0, sizeof m_chain);

    const int keyWords = keyLength / 4;
    const int bc = blockSize / 4;
    // The longer of key and block decides: 4 and 4 words give 10 rounds, and 8 words on either
    // side give 14, the most the schedules have room for.
    m_iROUNDS = (keyWords > bc ? keyWords : bc) + 6;

    for (int i = 0; i <= m_iROUNDS; ++i) {
        for (int j = 0; j < bc; ++j) {
            m_Ke[i][j] = 0;
            m_Kd[i][j] = 0;
        }
    }
    const int roundKeyCount = (m_iROUNDS + 1) * bc;
    for (int i = 0; i < keyWords; ++i) tk[i] = loadWord(key + 4 * static_cast<std::ptrdiff_t>(i));

    // Copies the key words produced so far into both schedules (decryption in reverse round order).
    int produced = 0;
    auto place = [&](int count) {
        // The second bound cuts the last batch short. A 24-byte key with 16-byte blocks needs 52
        // words but produces them in sixes, so the ninth batch supplies only 4.
        for (int j = 0; j < count && produced < roundKeyCount; ++j, ++produced) {
            m_Ke[produced / bc][produced % bc] = tk[j];
            m_Kd[m_iROUNDS - produced / bc][produced % bc] = tk[j];
        }
    };
    place(keyWords);

    int rconIndex = 0;
    while (produced < roundKeyCount) {
        u32 last = tk[keyWords - 1];
        // The first word of a batch mixes in the last word of the previous batch, rotated left by
        // one byte and passed through S, plus a round constant in the top byte. The other words
        // then chain from it.
        tk[0] ^= (u32(tb.S[(last >> 16) & 0xff]) << 24) ^ (u32(tb.S[(last >> 8) & 0xff]) << 16) ^
                 (u32(tb.S[last & 0xff]) << 8) ^ u32(tb.S[(last >> 24) & 0xff]) ^
                 (u32(tb.rcon[rconIndex++]) << 24);
        if (keyWords != 8) {
            for (int i = 1; i < keyWords; ++i) tk[i] ^= tk[i - 1];
        } else {
            // Eight-word keys get one more substitution at word 4, without rotation or constant,
            // so the chain runs in two halves.
            for (int i = 1; i < keyWords / 2; ++i) tk[i] ^= tk[i - 1];
            u32 mid = tk[keyWords / 2 - 1];
            tk[keyWords / 2] ^= u32(tb.S[mid & 0xff]) ^ (u32(tb.S[(mid >> 8) & 0xff]) << 8) ^
                                (u32(tb.S[(mid >> 16) & 0xff]) << 16) ^ (u32(tb.S[(mid >> 24) & 0xff]) << 24);
            for (int i = keyWords / 2 + 1; i < keyWords; ++i) tk[i] ^= tk[i - 1];
        }
        place(keyWords);
    }

    // The decryption schedule runs InvMixColumns over every round key but the first and the last.
    for (int r = 1; r < m_iROUNDS; ++r) {
        // Transforming the keys here lets a decryption round be table lookups followed by a key
        // XOR, just like an encryption round. The outer keys stay raw because no InvMixColumns is
        // applied where they are used.
        for (int j = 0; j < bc; ++j) {
            u32 w = m_Kd[r][j];
            m_Kd[r][j] =
                tb.U1[(w >> 24) & 0xff] ^ tb.U2[(w >> 16) & 0xff] ^ tb.U3[(w >> 8) & 0xff] ^ tb.U4[w & 0xff];
        }
    }
    m_bKeyInit = true;
}

// Unrolled for four columns. The whole input is loaded before anything is stored, so in and out
// may be the same buffer. The key check is left to EncryptBlock.
void CRijndael::DefEncryptBlock(const char* in, char* out) {
    const Tables& tb = tables();
    const u32* k = m_Ke[0];
    u32 t0 = loadWord(in) ^ k[0];
    u32 t1 = loadWord(in + 4) ^ k[1];
    u32 t2 = loadWord(in + 8) ^ k[2];
    u32 t3 = loadWord(in + 12) ^ k[3];
    for (int r = 1; r < m_iROUNDS; ++r) {
        k = m_Ke[r];
        // Taking row 0 from t0, row 1 from t1 and so on performs ShiftRows, while the tables do
        // SubBytes and MixColumns in the same lookup.
        u32 a0 =
            tb.T1[t0 >> 24] ^ tb.T2[(t1 >> 16) & 0xff] ^ tb.T3[(t2 >> 8) & 0xff] ^ tb.T4[t3 & 0xff] ^ k[0];
        u32 a1 =
            tb.T1[t1 >> 24] ^ tb.T2[(t2 >> 16) & 0xff] ^ tb.T3[(t3 >> 8) & 0xff] ^ tb.T4[t0 & 0xff] ^ k[1];
        u32 a2 =
            tb.T1[t2 >> 24] ^ tb.T2[(t3 >> 16) & 0xff] ^ tb.T3[(t0 >> 8) & 0xff] ^ tb.T4[t1 & 0xff] ^ k[2];
        u32 a3 =
            tb.T1[t3 >> 24] ^ tb.T2[(t0 >> 16) & 0xff] ^ tb.T3[(t1 >> 8) & 0xff] ^ tb.T4[t2 & 0xff] ^ k[3];
        // The old words are replaced only now, because each of the four new ones reads them all.
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    k = m_Ke[m_iROUNDS];
    // The final round has no MixColumns, so it looks up plain S bytes instead of the T tables.
    auto last = [&](u32 w0, u32 w1, u32 w2, u32 w3, u32 key) {
        return ((u32(tb.S[w0 >> 24]) << 24) | (u32(tb.S[(w1 >> 16) & 0xff]) << 16) |
                (u32(tb.S[(w2 >> 8) & 0xff]) << 8) | u32(tb.S[w3 & 0xff])) ^
               key;
    };
    storeWord(out, last(t0, t1, t2, t3, k[0]));
    storeWord(out + 4, last(t1, t2, t3, t0, k[1]));
    storeWord(out + 8, last(t2, t3, t0, t1, k[2]));
    storeWord(out + 12, last(t3, t0, t1, t2, k[3]));
}

// Walks m_Kd upwards, since MakeKey already stored it in reverse round order.
void CRijndael::DefDecryptBlock(const char* in, char* out) {
    const Tables& tb = tables();
    const u32* k = m_Kd[0];
    u32 t0 = loadWord(in) ^ k[0];
    u32 t1 = loadWord(in + 4) ^ k[1];
    u32 t2 = loadWord(in + 8) ^ k[2];
    u32 t3 = loadWord(in + 12) ^ k[3];
    for (int r = 1; r < m_iROUNDS; ++r) {
        k = m_Kd[r];
        // The lower rows come from the preceding columns, t3, t2 and t1, which undoes the row
        // shift of encryption.
        u32 a0 =
            tb.T5[t0 >> 24] ^ tb.T6[(t3 >> 16) & 0xff] ^ tb.T7[(t2 >> 8) & 0xff] ^ tb.T8[t1 & 0xff] ^ k[0];
        u32 a1 =
            tb.T5[t1 >> 24] ^ tb.T6[(t0 >> 16) & 0xff] ^ tb.T7[(t3 >> 8) & 0xff] ^ tb.T8[t2 & 0xff] ^ k[1];
        u32 a2 =
            tb.T5[t2 >> 24] ^ tb.T6[(t1 >> 16) & 0xff] ^ tb.T7[(t0 >> 8) & 0xff] ^ tb.T8[t3 & 0xff] ^ k[2];
        u32 a3 =
            tb.T5[t3 >> 24] ^ tb.T6[(t2 >> 16) & 0xff] ^ tb.T7[(t1 >> 8) & 0xff] ^ tb.T8[t0 & 0xff] ^ k[3];
        t0 = a0;
        t1 = a1;
        t2 = a2;
        t3 = a3;
    }
    k = m_Kd[m_iROUNDS];
    auto last = [&](u32 w0, u32 w1, u32 w2, u32 w3, u32 key) {
        return ((u32(tb.Si[w0 >> 24]) << 24) | (u32(tb.Si[(w1 >> 16) & 0xff]) << 16) |
                (u32(tb.Si[(w2 >> 8) & 0xff]) << 8) | u32(tb.Si[w3 & 0xff])) ^
               key;
    };
    storeWord(out, last(t0, t3, t2, t1, k[0]));
    storeWord(out + 4, last(t1, t0, t3, t2, k[1]));
    storeWord(out + 8, last(t2, t1, t0, t3, k[2]));
    storeWord(out + 12, last(t3, t2, t1, t0, k[3]));
}

void CRijndael::EncryptBlock(const char* in, char* out) {
    if (!m_bKeyInit) return;
    if (m_blockSize == 16) {
        DefEncryptBlock(in, out);
        return;
    }
    const Tables& tb = tables();
    const int bc = m_blockSize / 4;
    const int s1 = shiftOffset(bc, 1, false), s2 = shiftOffset(bc, 2, false), s3 = shiftOffset(bc, 3, false);
    // Wider blocks use the members t and a as scratch space: t holds the current state and a
    // collects the next one.
    for (int i = 0; i < bc; ++i) t[i] = loadWord(in + 4 * static_cast<std::ptrdiff_t>(i)) ^ m_Ke[0][i];
    for (int r = 1; r < m_iROUNDS; ++r) {
        for (int i = 0; i < bc; ++i) {
            // The modulo wraps around the block: with 8 columns s3 is 4, so column 6 takes its
            // lowest byte from column 2.
            a[i] = tb.T1[t[i] >> 24] ^ tb.T2[(t[(i + s1) % bc] >> 16) & 0xff] ^
                   tb.T3[(t[(i + s2) % bc] >> 8) & 0xff] ^ tb.T4[t[(i + s3) % bc] & 0xff] ^ m_Ke[r][i];
        }
        std::memcpy(t, a, sizeof(u32) * static_cast<std::size_t>(bc));
    }
    for (int i = 0; i < bc; ++i) {
        u32 w = (u32(tb.S[t[i] >> 24]) << 24) | (u32(tb.S[(t[(i + s1) % bc] >> 16) & 0xff]) << 16) |
                (u32(tb.S[(t[(i + s2) % bc] >> 8) & 0xff]) << 8) | u32(tb.S[t[(i + s3) % bc] & 0xff]);
        storeWord(out + 4 * static_cast<std::ptrdiff_t>(i), w ^ m_Ke[m_iROUNDS][i]);
    }
}

void CRijndael::DecryptBlock(const char* in, char* out) {
    if (!m_bKeyInit) return;
    if (m_blockSize == 16) {
        DefDecryptBlock(in, out);
        return;
    }
    const Tables& tb = tables();
    const int bc = m_blockSize / 4;
    // The complementary offsets let the loops below keep the index form of EncryptBlock, with the
    // inverse tables and m_Kd.
    const int s1 = shiftOffset(bc, 1, true), s2 = shiftOffset(bc, 2, true), s3 = shiftOffset(bc, 3, true);
    for (int i = 0; i < bc; ++i) t[i] = loadWord(in + 4 * static_cast<std::ptrdiff_t>(i)) ^ m_Kd[0][i];
    for (int r = 1; r < m_iROUNDS; ++r) {
        for (int i = 0; i < bc; ++i) {
            a[i] = tb.T5[t[i] >> 24] ^ tb.T6[(t[(i + s1) % bc] >> 16) & 0xff] ^
                   tb.T7[(t[(i + s2) % bc] >> 8) & 0xff] ^ tb.T8[t[(i + s3) % bc] & 0xff] ^ m_Kd[r][i];
        }
        std::memcpy(t, a, sizeof(u32) * static_cast<std::size_t>(bc));
    }
    for (int i = 0; i < bc; ++i) {
        u32 w = (u32(tb.Si[t[i] >> 24]) << 24) | (u32(tb.Si[(t[(i + s1) % bc] >> 16) & 0xff]) << 16) |
                (u32(tb.Si[(t[(i + s2) % bc] >> 8) & 0xff]) << 8) | u32(tb.Si[t[(i + s3) % bc] & 0xff]);
        storeWord(out + 4 * static_cast<std::ptrdiff_t>(i), w ^ m_Kd[m_iROUNDS][i]);
    }
}

void CRijndael::Xor(char* buffer, const char* in) const {
    // Before a key is set m_blockSize is 0, and the buffer stays as it is.
    for (int i = 0; i < m_blockSize; ++i) buffer[i] = static_cast<char>(buffer[i] ^ in[i]);
}

void CRijndael::ResetChain() {
    std::memcpy(m_chain, m_chain0, sizeof m_chain);
}

void CRijndael::Encrypt(const char* in, char* out, unsigned int n, int mode) {
    // Also keeps the initial block size of 0 out of the division below.
    if (!m_bKeyInit) return;
    const auto bs = static_cast<unsigned int>(m_blockSize);
    const unsigned int blocks = n / bs;
    for (unsigned int i = 0; i < blocks; ++i, in += bs, out += bs) {
        if (mode == CBC) {
            // CBC mixes the input into the previous cipher block before enciphering. The chain is
            // kept after the call, so a message can continue in a further call until ResetChain.
            Xor(m_chain, in);
            EncryptBlock(m_chain, out);
            std::memcpy(m_chain, out, bs);
        } else if (mode == CFB) {
            // CFB enciphers the chain and XORs the input onto the result, so the input itself
            // never goes through the cipher.
            EncryptBlock(m_chain, out);
            Xor(out, in);
            std::memcpy(m_chain, out, bs);
        } else {
            EncryptBlock(in, out);
        }
    }
}

void CRijndael::Decrypt(const char* in, char* out, unsigned int n, int mode) {
    if (!m_bKeyInit) return;
    const auto bs = static_cast<unsigned int>(m_blockSize);
    const unsigned int blocks = n / bs;
    for (unsigned int i = 0; i < blocks; ++i, in += bs, out += bs) {
        if (mode == CBC || mode == CFB) {
            char cipher[kMaxBlockWords * 4];  // the input block, kept in case out overlaps it
            std::memcpy(cipher, in, bs);
            if (mode == CBC) {
                DecryptBlock(cipher, out);
                Xor(out, m_chain);
            } else {
                // CFB decryption needs the same key stream as encryption, hence EncryptBlock here
                // too.
                EncryptBlock(m_chain, out);
                Xor(out, cipher);
            }
            // Both directions chain on the cipher text, which keeps them in step; out already
            // holds plain text by now.
            std::memcpy(m_chain, cipher, bs);
        } else {
            DecryptBlock(in, out);
        }
    }
}
