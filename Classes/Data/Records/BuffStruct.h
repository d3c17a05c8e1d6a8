#pragma once
#include <climits>
#include <cstddef>
#include <string_view>
#include <vector>

// buffsruct: the description of one buff before the battle makes it. Skills, fruits and talents
// carry lists of them; the battle turns each into a buff object through the buff factory.
struct buffsruct {
    int type = 0;     // the buff's type id
    int gailv = 0;    // gailv: chance in tenths, 10 = always, 0 = never
    int huihe = 0;    // huihe: rounds it lasts (999 = the whole battle)
    int canshu = 0;   // canshu: the main parameter; its meaning depends on the type
    int canshu3 = 0;  // a second parameter, used by few types
};

namespace buffstruct_detail {

// Reads a leading integer the way the tables were written: optional blanks and sign, then digits;
// anything else ends the number, and a piece without digits reads 0. Out-of-range values saturate.
inline int readInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace buffstruct_detail

// Parses one descriptor entry "type:chance:rounds[:canshu]" (no trailing comma). The fourth number
// counts only when the entry has exactly four; missing numbers read 0.
inline buffsruct parseBuffEntry(std::string_view entry) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        std::size_t colon = entry.find(':', start);
        numbers.push_back(buffstruct_detail::readInt(entry.substr(start, colon - start)));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    buffsruct b;
    if (numbers.size() > 0) b.type = numbers[0];
    if (numbers.size() > 1) b.gailv = numbers[1];
    if (numbers.size() > 2) b.huihe = numbers[2];
    if (numbers.size() == 4) b.canshu = numbers[3];
    return b;
}

// Parses a descriptor list as the tables give it: entries each ended by ",", for example
// "12:10:2,5:6:1:30,". Text after the last comma is ignored, so a list without any comma is empty.
inline std::vector<buffsruct> parseBuffList(std::string_view text) {
    std::vector<buffsruct> list;
    std::size_t comma;
    while ((comma = text.find(',')) != std::string_view::npos) {
        list.push_back(parseBuffEntry(text.substr(0, comma)));
        text.remove_prefix(comma + 1);
    }
    return list;
}
