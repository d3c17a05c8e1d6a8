#pragma once
#include <map>
#include <string>

#include "Classes/Data/Records/Dialog.h"

// One story dialogue of the talk table: its lines by line key ("1" is always the first).
class DT_talk {
  public:
    // The key of a talk's first line.
    static constexpr const char* kFirstLine = "1";

    // Fills the lines from the talk entry of id; an unknown id leaves no lines.
    void init(int id);
    // The line of that key, or null when there is none.
    const Dialog* getline(const std::string& key) const;
    const Dialog* getline(int key) const { return getline(std::to_string(key)); }

    std::map<std::string, Dialog> lines;
};
