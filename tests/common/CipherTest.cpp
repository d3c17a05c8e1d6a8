// The cipher against published vectors, the padding and Base64 rules, and damaged input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Classes/Common/Cipher.h"
#include "Classes/Common/Rijndael.h"

namespace {

// Reads the digits two at a time, so "2b" becomes one byte of value 43. The loop stops when fewer
// than two digits remain, which means an odd last digit is dropped and an empty text gives an
// empty result. std::stoi throws if a pair does not begin with a hex digit, so a typing slip there
// ends the test.
std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

// Inverse of fromHex, always in lower case, so the vectors must be written in lower case to
// compare equal.
std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned on purpose: with a signed char, byte 0xfb would be negative
    // and c >> 4 would index before the start of digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// All three fields are hex text. The length of key also picks the key size: 32, 48 or 64 digits
// make 16, 24 or 32 bytes.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendix B and the three key sizes of appendix C.
const Vector kBlockVectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
};

// Deciphering starts from the block just enciphered, not from the published cipher text. If the
// first comparison fails, the second one therefore says only whether the two directions undo each
// other.
TEST(Rijndael, MeetsTheStandardVectorsBothWays) {
    for (const auto& v : kBlockVectors) {
        const std::string key = fromHex(v.key);
        const std::string plain = fromHex(v.plain);
        CRijndael aes;
        // Key length and block size are both given in bytes. The block stays at 16, the one size
        // the standard vectors use, while the key length varies.
        aes.MakeKey(key.data(), CRijndael::sm_chain0, static_cast<int>(key.size()), 16);
        // Stops here when the key was refused, since nothing after it would mean anything.
        ASSERT_TRUE(aes.keyed());
        std::string out(16, '\0');
        aes.EncryptBlock(plain.data(), out.data());
        EXPECT_EQ(toHex(out), v.cipher) << v.key;
        std::string back(16, '\0');
        aes.DecryptBlock(out.data(), back.data());
        EXPECT_EQ(toHex(back), v.plain) << v.key;
    }
}

TEST(Rijndael, ChainedModesMeetTheModeVectors) {
    // NIST SP 800-38A, F.2.1 (CBC) and F.3.13 (CFB128), first block.
    const std::string key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    struct Case {
        int mode;
        const char* cipher;
    };
    // Each mode gets a fresh cipher object, so the chain left by the CBC case cannot reach the CFB
    // case.
    for (const Case c : {Case{CRijndael::CBC, "7649abac8119b246cee98e9b12e9197d"},
                         Case{CRijndael::CFB, "3b3fd92eb72dad20333449f8e83cfb4a"}}) {
        CRijndael aes;
        aes.MakeKey(key.data(), iv.data(), 16, 16);
        std::string out(16, '\0');
        aes.Encrypt(plain.data(), out.data(), 16, c.mode);
        EXPECT_EQ(toHex(out), c.cipher);
        // Deciphering has to begin with the same initial vector as enciphering. Without this reset
        // it would start from whatever chain Encrypt left, and the block would come out wrong.
        aes.ResetChain();
        // One buffer serves as input and output, so this holds only if Decrypt never reads a byte
        // that it has already overwritten.
        std::string back = out;
        aes.Decrypt(back.data(), back.data(), 16, c.mode);  // in place
        EXPECT_EQ(back, plain);
    }
}

// Covers all nine pairs of key and block length. Blocks of 24 and 32 bytes belong to Rijndael but
// not to AES, so no standard vector is used and a round trip stands in for one.
TEST(Rijndael, WideBlocksRoundTripAndEcbIgnoresTheChain) {
    // The fixed seed makes a failing key and text come back on the next run.
    std::mt19937 gen(7);
    for (int keyLength : {16, 24, 32}) {
        for (int blockSize : {16, 24, 32}) {
            std::string key(static_cast<std::size_t>(keyLength), '\0');
            // Three whole blocks and five bytes over, for example 53 bytes with a block of 16, so
            // that each run also meets a partial block.
            std::string data(static_cast<std::size_t>(blockSize) * 3 + 5, '\0');
            for (char& c : key) c = static_cast<char>(gen());
            for (char& c : data) c = static_cast<char>(gen());
            CRijndael aes;
            aes.MakeKey(key.data(), CRijndael::sm_chain0, keyLength, blockSize);
            // The longer of key and block decides the rounds: 16 gives 10, 24 gives 12 and 32
            // gives 14. A key of 16 with a block of 32 therefore takes 14.
            EXPECT_EQ(aes.rounds(), std::max(keyLength, blockSize) / 4 + 6);
            // Starts as a copy of the input because Encrypt leaves the partial block unwritten.
            // From a zeroed buffer the comparison of the last five bytes would fail.
            std::string out = data;
            aes.Encrypt(data.data(), out.data(), static_cast<unsigned>(data.size()), CRijndael::ECB);
            EXPECT_NE(out.substr(0, static_cast<std::size_t>(blockSize)),
                      data.substr(0, static_cast<std::size_t>(blockSize)));
            EXPECT_EQ(out.substr(out.size() - 5), data.substr(data.size() - 5)) << "partial block untouched";
            // Starts as a copy for the same reason: Decrypt fills the whole blocks, and the last
            // five bytes must already be there for the full comparison.
            std::string back = out;
            aes.Decrypt(out.data(), back.data(), static_cast<unsigned>(out.size()), CRijndael::ECB);
            EXPECT_EQ(back, data) << keyLength << "/" << blockSize;
        }
    }
    const std::string key = "0123456789012345";
    // Two equal blocks show that ECB treats each block alone: equal input gives equal output,
    // whatever came before it.
    const std::string twice = std::string(16, 'a') + std::string(16, 'a');
    std::string viaZero(32, '\0'), viaOther(32, '\0');
    CRijndael a, b;
    a.MakeKey(key.data(), CRijndael::sm_chain0, 16, 16);
    // Differs from the first object only in its chain, so equal results prove that ECB does not
    // use the chain.
    b.MakeKey(key.data(), "fedcba9876543210", 16, 16);
    a.Encrypt(twice.data(), viaZero.data(), 32, CRijndael::ECB);
    b.Encrypt(twice.data(), viaOther.data(), 32, CRijndael::ECB);
    EXPECT_EQ(viaZero.substr(0, 16), viaZero.substr(16));
    EXPECT_EQ(viaZero, viaOther);
}

TEST(Rijndael, UnkeyedOrBadLengthsDoNothing) {
    CRijndael aes;
    // A key length of 20 is none of 16, 24 and 32, so MakeKey leaves the object without a key.
    aes.MakeKey("0123456789012345", CRijndael::sm_chain0, 20, 16);
    EXPECT_FALSE(aes.keyed());
    // Filled with a visible letter, so that even one byte written by the unkeyed object would
    // show.
    std::string out(16, 'x');
    aes.Encrypt("abcdefghijklmnop", out.data(), 16, CRijndael::ECB);
    EXPECT_EQ(out, std::string(16, 'x'));
}

// At least one pad byte is always added, so a text that already fills its blocks grows by a whole
// one: 15 bytes stay in 16, but 16 bytes need 32.
TEST(Cipher, PadsToWholeBlocks) {
    struct Case {
        std::size_t length;
        std::size_t cipherBytes;
    };
    for (const Case c :
         {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{100, 112}}) {
        std::string text(c.length, 'q');
        AESEncode(text);
        // Base64 writes groups of four characters, filling the last group with equals signs.
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(base64_decode(text).size(), c.cipherBytes) << c.length;
        // Three bytes fill one Base64 group, so the remainder fixes the ending: 16 and 112 leave 1
        // and end in two equals signs, 32 leaves 2 and ends in one.
        const std::size_t mod = c.cipherBytes % 3;
        EXPECT_EQ(text.ends_with("=="), mod == 1);
        // A text ending in two equals signs also ends in one, so the double ending has to be ruled
        // out by hand.
        EXPECT_EQ(text.ends_with("=") && !text.ends_with("=="), mod == 2);
        AESDecode(text);
        EXPECT_EQ(text, std::string(c.length, 'q'));
    }
    std::string empty;
    AESEncode(empty);
    // The empty text still becomes one block of 16 pad bytes, and 16 bytes take six groups of four
    // characters.
    EXPECT_EQ(empty.size(), 24u);
    // The pad bytes are those of PKCS #7: decipher by hand and look at them.
    const std::string bytes = base64_decode(empty);
    CRijndael aes;
    // Has to match the key, mode and block size AESEncode uses. Calling the cipher directly keeps
    // the pad, which AESDecode would have cut away.
    aes.MakeKey(vorlan::settings::kDataKey, CRijndael::sm_chain0, 16, 16);
    std::string plain(16, '\0');
    aes.Decrypt(bytes.data(), plain.data(), 16, CRijndael::ECB);
    EXPECT_EQ(plain, std::string(16, '\x10'));
}

TEST(Cipher, RoundTripsJsonText) {
    const std::string texts[] = {R"({"name":"船长","money":1000})", "[]", std::string(4096, '7'),
                                 R"({"a":[1,2,3],"b":{"c":"\u00e9"}})"};
    for (const auto& t : texts) {
        std::string s = t;
        AESEncode(s);
        // base64_decode stops at a line break, so wrapped output would lose all but its first
        // line. The 4096-byte text is there to be long enough for wrapping to show.
        EXPECT_EQ(s.find('\n'), std::string::npos);
        AESDecode(s);
        EXPECT_EQ(s, t);
    }
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The last pair reaches the two signs of the alphabet: the bits of 0xfb 0xff split into 62, 63
    // and 60, which are written +, / and 8.
    for (const Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                         Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff", "+/8="}}) {
        const std::string plain = c.plain;
        EXPECT_EQ(base64_encode(reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<unsigned>(plain.size())),
                  c.encoded);
        EXPECT_EQ(base64_decode(c.encoded), plain);
    }
    EXPECT_EQ(base64_decode("Zm9v\nYmFy"), "foo");  // a line break ends the input
    EXPECT_EQ(base64_decode("Zm9vY"), "foo");       // a single leftover character gives nothing
    // Two leftover characters carry 12 bits: eight make the byte b and the other four are dropped.
    EXPECT_EQ(base64_decode("Zm9vYm"), "foob");
}

// Asks only that damaged text never decodes to more than its cipher bytes. Which text comes out is
// left open, since a changed block deciphers to arbitrary bytes.
TEST(Cipher, DamagedTextDecodesToEmptyOrSomethingWithinBounds) {
    std::string good = R"({"money":5,"name":"x"})";
    AESEncode(good);
    // The good text has 22 characters, so 32 cipher bytes and 44 Base64 characters. Cutting it to
    // 10 leaves less than one block, cutting 4 leaves 30 bytes, which is one block and a part, and
    // 1000 slashes give 750 bytes, again not whole blocks.
    std::vector<std::string> damaged = {"",
                                        "====",
                                        "A",
                                        "AAAA",
                                        "not base64 at all!",
                                        good.substr(0, 10),
                                        good.substr(0, good.size() - 4),
                                        std::string(1000, '/')};
    std::mt19937 gen(3);
    for (int i = 0; i < 200; ++i) {
        std::string flipped = good;
        // The replacement may equal the old character and leave the text sound. The bound below
        // holds for that too.
        flipped[gen() % flipped.size()] = "ABCxyz019+/="[gen() % 12];
        damaged.push_back(flipped);
    }
    // Takes a copy, because AESDecode replaces the text it is given.
    for (auto text : damaged) {
        // Must be measured first, since afterwards text holds the decoded result.
        const std::size_t before = base64_decode(text).size();
        AESDecode(text);
        EXPECT_LE(text.size(), before);
    }
    std::string wrongKey = good;
    AESDecodeWithKey(wrongKey, "9999999999999999");
    EXPECT_NE(wrongKey, R"({"money":5,"name":"x"})");
}

// Deciphering cuts as many bytes as the last one says, without looking at the pad bytes themselves; only
// a count longer than the text gives the empty text.
TEST(Cipher, TheLastByteSaysHowMuchIsCut) {
    struct Case {
        std::string plain;  // two whole blocks, enciphered as they stand
        std::string decoded;
    };
    const std::string body(31, 'a');
    // The count is taken from 32 bytes, so 0x14 is 20 and leaves 12 letters, and 0x20 leaves none.
    // In the last case the text is first ended at its first zero, leaving 17 bytes; the last of
    // those is 3, so 14 letters remain. Cutting before looking for the zero would give another
    // result.
    const Case cases[] = {
        {body + '\x01', body},
        {body + '\x10', std::string(16, 'a')},
        {body + '\x14', std::string(12, 'a')},  // 20: not a sound pad, still cut
        {body + '\x20', ""},
        {body + '\x21', ""},  // longer than the text
        {std::string(16, 'b') + '\x03' + std::string(15, '\0'), std::string(14, 'b')},  // ends at a zero
    };
    for (const auto& c : cases) {
        CRijndael aes;
        aes.MakeKey(vorlan::settings::kDataKey, CRijndael::sm_chain0, 16, 16);
        std::string cipher(32, '\0');
        // Enciphers directly instead of through AESEncode, which would add a sound pad of its own
        // and hide the last byte under test.
        aes.Encrypt(c.plain.data(), cipher.data(), 32, CRijndael::ECB);
        std::string text = base64_encode(reinterpret_cast<const unsigned char*>(cipher.data()), 32);
        AESDecode(text);
        EXPECT_EQ(text, c.decoded) << toHex(c.plain);
    }
}

// The game's files are standard: the stock command-line tool reads them with the key as hex.
TEST(Cipher, TheStockToolDecodesAndWritesTheFormat) {
    // A machine without the tool skips the test instead of failing it.
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    // The process number keeps test processes running at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vorlan-cipher-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string keyHex = toHex(vorlan::settings::kDataKey);
    const std::string plain = R"({"plantform":"ANDROID","name":"阿浪","money":1000000})";

    std::string encoded = plain;
    AESEncode(encoded);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it. A named stream would have to be closed first.
    std::ofstream(dir / "ours.txt") << encoded;
    // The option -a asks for Base64 and -A for all of it on one line, which is the form AESEncode
    // writes.
    const std::string decode = "openssl enc -d -aes-128-ecb -a -A -K " + keyHex + " -in " +
                               (dir / "ours.txt").string() + " -out " + (dir / "plain.txt").string();
    ASSERT_EQ(std::system(decode.c_str()), 0);
    std::ifstream in(dir / "plain.txt", std::ios::binary);
    const std::string decoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(decoded, plain);

    std::ofstream(dir / "theirs-plain.txt", std::ios::binary) << plain;
    const std::string encode = "openssl enc -e -aes-128-ecb -a -A -K " + keyHex + " -in " +
                               (dir / "theirs-plain.txt").string() + " -out " + (dir / "theirs.txt").string();
    ASSERT_EQ(std::system(encode.c_str()), 0);
    std::ifstream theirs(dir / "theirs.txt");
    // Line ends after the Base64 text are stripped below, so that the comparison is about the
    // cipher text alone.
    std::string text((std::istreambuf_iterator<char>(theirs)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // ECB has no random part, so the same key and text must give the same characters from both
    // programs and the texts can be compared whole.
    EXPECT_EQ(text, encoded);
    AESDecode(text);
    EXPECT_EQ(text, plain);
    std::filesystem::remove_all(dir);
}

}  // namespace
