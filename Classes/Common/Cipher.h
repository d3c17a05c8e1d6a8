#pragma once
// The encoding of the save file and of the enciphered data tables: the JSON text is padded to whole
// 16-byte blocks (PKCS #7), enciphered with AES-128 in ECB mode under the build's data key, and written
// as Base64 without line breaks. Every call uses its own cipher object, so threads may call at once.
#include <string>

// Replaces the text by its encoded form (pad, encipher, Base64).
void AESEncode(std::string& text);
// Replaces an encoded text by the plain text it was made from: the whole blocks are deciphered, the text
// ends at its first zero byte, and as many bytes as its last byte says are cut. Damaged input never reads
// or writes out of bounds: when that count is longer than the text, the result is the empty text, which
// then fails the caller's JSON parse like any damaged file.
void AESDecode(std::string& text);

// The same two steps under a given 16-byte key (tests and tools; the game always uses the build's key).
void AESEncodeWithKey(std::string& text, const char* key16);
void AESDecodeWithKey(std::string& text, const char* key16);

// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
std::string base64_encode(const unsigned char* bytes, unsigned int length);
// Decodes up to the first character that is not of the alphabet ("=", a blank or a line break end it).
std::string base64_decode(const std::string& text);
