#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorlan {

class Notifications;

// Keeps one observer registered; destroying it (with its owner) ends the observation.
class Observation {
  public:
    Observation() = default;
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation();
    void reset();

  private:
    friend class Notifications;
    explicit Observation(std::weak_ptr<void> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<void> entry_;
};

// Named broadcasts between parts of the game. Posting is synchronous and re-entrant: observers may
// register or go away while a post is running, and one that went away is not called again. The same
// owner observing the same name twice is counted once: the later observation replaces the earlier one,
// whose token then holds nothing.
class Notifications {
  public:
    using Handler = std::function<void(const std::any& payload)>;

    static Notifications& shared();

    [[nodiscard]] Observation observe(const std::string& name, const void* owner, Handler handler);
    void post(const std::string& name, const std::any& payload = {});
    // Ends every observation of this owner.
    void removeAll(const void* owner);
    int observerCount(const std::string& name) const;

  private:
    struct Entry {
        std::string name;
        const void* owner = nullptr;
        Handler handler;
        bool alive = true;
    };
    friend class Observation;
    void drop(const std::shared_ptr<Entry>& entry);
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace vorlan
