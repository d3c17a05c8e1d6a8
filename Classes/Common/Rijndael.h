#pragma once
// CRijndael: the Rijndael block cipher (AES when the block is 16 bytes) for keys and blocks of 16, 24 or
// 32 bytes, in ECB, CBC or CFB mode. Its tables are computed once from the field arithmetic of GF(2^8)
// rather than typed in, and are shared, read-only, by every object.
#include <cstdint>

class CRijndael {
  public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    // Thirty-two zero bytes: the chain every caller of the game passes (ECB never uses it).
    static const char sm_chain0[32];

    CRijndael();
    virtual ~CRijndael() = default;

    // Sets up the round keys. Key and block lengths are 16, 24 or 32; another length leaves the object
    // unkeyed. The chain supplies blockSize bytes of the initial chain block.
    void MakeKey(const char* key, const char* chain, int keyLength = 16, int blockSize = 16);
    bool keyed() const { return m_bKeyInit; }

    // One block. An unkeyed object leaves the output untouched.
    void EncryptBlock(const char* in, char* out);
    void DecryptBlock(const char* in, char* out);

    // The n / blockSize whole blocks of the buffer; a trailing partial block is left alone. Any mode other
    // than CBC and CFB acts as ECB.
    void Encrypt(const char* in, char* out, unsigned int n, int mode = ECB);
    void Decrypt(const char* in, char* out, unsigned int n, int mode = ECB);

    // buffer ^= in over one block.
    void Xor(char* buffer, const char* in) const;

    // Resets the chain to the one given to MakeKey.
    void ResetChain();

    int blockSize() const { return m_blockSize; }
    int rounds() const { return m_iROUNDS; }

  private:
    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxBlockWords = 8;

    void DefEncryptBlock(const char* in, char* out);
    void DefDecryptBlock(const char* in, char* out);

    bool m_bKeyInit = false;
    std::uint32_t m_Ke[kMaxRounds + 1][kMaxBlockWords] = {};  // encryption round keys
    std::uint32_t m_Kd[kMaxRounds + 1][kMaxBlockWords] = {};  // decryption round keys
    int m_keylength = 0;
    int m_blockSize = 0;
    int m_iROUNDS = 0;
    char m_chain0[32] = {};
    char m_chain[32] = {};
    std::uint32_t tk[kMaxBlockWords] = {};
    std::uint32_t a[kMaxBlockWords] = {};
    std::uint32_t t[kMaxBlockWords] = {};
};
