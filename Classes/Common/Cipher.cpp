/*
 * Turns text into padded, AES-enciphered Base64 and back, replacing the caller's string in place.
 * Encoding pads, enciphers and then encodes; decoding runs the same steps in reverse, and the
 * variants without a key argument pass the build's key. Damaged input raises no error here:
 * decoding yields an empty or meaningless text, which the caller has to detect. The only shared
 * state is the read-only decode table.
 */
#include "Classes/Common/Cipher.h"

#include <cstring>
#include <vector>

#include "BuildSettings.h"
#include "Classes/Common/Rijndael.h"

namespace {

constexpr int kBlock = 16;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The alphabet index of each byte, or -1 for a byte outside the alphabet.
struct DecodeTable {
    // Signed, because -1 marks a byte outside the alphabet; base64_decode stops at the first such
    // entry.
    signed char index[256];
    DecodeTable() {
        for (signed char& v : index) v = -1;
        for (int i = 0; i < 64; ++i)
            index[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};

// Built on the first call; the language runs this initialization once even when several threads
// arrive together.
const DecodeTable& decodeTable() {
    static const DecodeTable table;
    return table;
}

}  // namespace

std::string base64_encode(const unsigned char* bytes, unsigned int length) {
    // Rounds up to whole groups of four and fills them with "=", so the tail code only overwrites
    // the characters that carry data. For 4 bytes: (4 + 2) / 3 * 4 = 8 characters, the last two
    // staying "=".
    std::string out((static_cast<std::size_t>(length) + 2) / 3 * 4, '=');
    char* o = out.data();
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3, o += 4) {
        const unsigned int group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        o[0] = kAlphabet[(group >> 18) & 63];
        o[1] = kAlphabet[(group >> 12) & 63];
        o[2] = kAlphabet[(group >> 6) & 63];
        o[3] = kAlphabet[group & 63];
    }
    const unsigned int rest = length - i;
    // One leftover byte gives two characters, two give three.
    if (rest > 0) {
        unsigned int group = bytes[i] << 16;
        if (rest == 2) group |= bytes[i + 1] << 8;
        o[0] = kAlphabet[(group >> 18) & 63];
        o[1] = kAlphabet[(group >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(group >> 6) & 63];
    }
    return out;
}

std::string base64_decode(const std::string& text) {
    const signed char* index = decodeTable().index;
    // The input ends at the first character outside the alphabet ("=", a blank, a line break...).
    std::size_t n = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    while (n < text.size() && index[in[n]] >= 0) ++n;
    // A tail of 2 or 3 characters adds 1 or 2 bytes; a lone one holds just 6 bits and adds none.
    // For "TWE=", n is 3, so the size is 0 + 2 and the result is "Ma".
    std::string out(n / 4 * 3 + (n % 4 == 0 ? 0 : n % 4 - 1), '\0');
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4, o += 3) {
        const unsigned int group = (static_cast<unsigned int>(index[in[i]]) << 18) |
                                   (static_cast<unsigned int>(index[in[i + 1]]) << 12) |
                                   (static_cast<unsigned int>(index[in[i + 2]]) << 6) |
                                   static_cast<unsigned int>(index[in[i + 3]]);
        o[0] = static_cast<char>(group >> 16);
        o[1] = static_cast<char>((group >> 8) & 0xff);
        o[2] = static_cast<char>(group & 0xff);
    }
    const std::size_t rest = n - i;
    if (rest >= 2) {
        unsigned int group = (static_cast<unsigned int>(index[in[i]]) << 18) |
                             (static_cast<unsigned int>(index[in[i + 1]]) << 12);
        if (rest == 3) group |= static_cast<unsigned int>(index[in[i + 2]]) << 6;
        o[0] = static_cast<char>(group >> 16);
        if (rest == 3) o[1] = static_cast<char>((group >> 8) & 0xff);
    }
    return out;
}

void AESEncodeWithKey(std::string& text, const char* key16) {
    // The copy stops at a zero byte, which JSON text never holds.
    const std::size_t length = std::strlen(text.c_str());
    // The extra block means there is always at least one pad byte: 20 characters fill 2 blocks
    // with pad 12, and 32 characters take 3 blocks with pad 16.
    const std::size_t blocks = length / kBlock + 1;
    const std::size_t padded = blocks * kBlock;
    const auto pad = static_cast<unsigned char>(padded - length);
    // Prefilled with the pad value, so copying the text over the front leaves the padding behind
    // it.
    std::vector<char> plain(padded, static_cast<char>(pad));
    std::memcpy(plain.data(), text.data(), length);
    std::vector<char> cipher(padded, 0);
    CRijndael aes;
    aes.MakeKey(key16, CRijndael::sm_chain0, kBlock, kBlock);
    aes.Encrypt(plain.data(), cipher.data(), static_cast<unsigned int>(padded), CRijndael::ECB);
    text = base64_encode(reinterpret_cast<const unsigned char*>(cipher.data()),
                         static_cast<unsigned int>(padded));
}

void AESDecodeWithKey(std::string& text, const char* key16) {
    std::string bytes = base64_decode(text);
    // Drops a trailing partial block, which Decrypt would not process.
    const std::size_t whole = bytes.size() / kBlock * kBlock;
    std::string plain(whole, '\0');
    CRijndael aes;
    aes.MakeKey(key16, CRijndael::sm_chain0, kBlock, kBlock);
    aes.Decrypt(bytes.data(), plain.data(), static_cast<unsigned int>(whole), CRijndael::ECB);
    // The text ends at its first zero byte; its last byte tells how many pad bytes to cut (the pad bytes
    // themselves are not checked). A pad longer than the text means damaged data: the result is empty.
    const std::size_t length = std::strlen(plain.c_str());
    // Must come before the read of plain[length - 1], whose index would wrap around at length 0.
    if (length == 0) {
        text.clear();
        return;
    }
    const auto pad = static_cast<unsigned char>(plain[length - 1]);
    if (pad > length) {
        text.clear();
        return;
    }
    // Since the last byte is not zero, at least one byte is cut: 32 deciphered bytes ending in 12
    // leave 20.
    plain.resize(length - pad);
    text = std::move(plain);
}

void AESEncode(std::string& text) {
    AESEncodeWithKey(text, vorlan::settings::kDataKey);
}

void AESDecode(std::string& text) {
    AESDecodeWithKey(text, vorlan::settings::kDataKey);
}
