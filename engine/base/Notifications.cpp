#include "engine/base/Notifications.h"

#include <algorithm>

namespace vorlan {

Observation::Observation(Observation&& other) noexcept : entry_(std::move(other.entry_)) {}

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this == &other) return *this;
    // A token given the entry it already holds keeps it.
    if (!entry_.owner_before(other.entry_) && !other.entry_.owner_before(entry_)) {
        other.entry_.reset();
        return *this;
    }
    reset();
    entry_ = std::move(other.entry_);
    return *this;
}

Observation::~Observation() {
    reset();
}

void Observation::reset() {
    if (auto entry = entry_.lock()) {
        Notifications::shared().drop(std::static_pointer_cast<Notifications::Entry>(entry));
    }
    entry_.reset();
}

Notifications& Notifications::shared() {
    static Notifications instance;
    return instance;
}

Observation Notifications::observe(const std::string& name, const void* owner, Handler handler) {
    // A second observation of the same name by the same owner replaces the first, whose token then
    // holds nothing: ending either token can never end the other's observation.
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const auto& e) { return e->alive && e->owner == owner && e->name == name; });
    if (same != entries_.end()) drop(std::shared_ptr<Entry>(*same));
    auto entry = std::make_shared<Entry>(Entry{name, owner, std::move(handler), true});
    entries_.push_back(entry);
    return Observation(std::static_pointer_cast<void>(entry));
}

void Notifications::post(const std::string& name, const std::any& payload) {
    std::vector<std::shared_ptr<Entry>> targets;
    for (auto& e : entries_) {
        if (e->alive && e->name == name) targets.push_back(e);
    }
    for (auto& e : targets) {
        if (!e->alive) continue;
        Handler h = e->handler;  // the handler may end its own observation
        h(payload);
    }
}

void Notifications::drop(const std::shared_ptr<Entry>& entry) {
    entry->alive = false;
    std::erase(entries_, entry);
}

void Notifications::removeAll(const void* owner) {
    std::vector<std::shared_ptr<Entry>> gone;
    for (auto& e : entries_) {
        if (e->owner == owner) gone.push_back(e);
    }
    for (auto& e : gone) drop(e);
}

int Notifications::observerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const auto& e) { return e->alive && e->name == name; }));
}

}  // namespace vorlan
