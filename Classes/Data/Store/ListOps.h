#pragma once
// Small helpers over the game data's owning lists.
#include <algorithm>
#include <memory>
#include <vector>

namespace store {

// Appends an owned object; null changes nothing.
template <class T>
void pushOwned(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> obj) {
    if (obj) list.push_back(std::move(obj));
}

// Unlinks the first element that is this object and hands it back; null when it is not in the list.
template <class T>
std::unique_ptr<T> popOwned(std::vector<std::unique_ptr<T>>& list, const T* obj) {
    if (obj == nullptr) return nullptr;
    auto it = std::find_if(list.begin(), list.end(), [obj](const auto& p) { return p.get() == obj; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<T> out = std::move(*it);
    list.erase(it);
    return out;
}

template <class T>
bool holds(const std::vector<std::unique_ptr<T>>& list, const T* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const auto& p) { return p.get() == obj; });
}

inline bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace store
