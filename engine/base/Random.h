#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace vorlan {

// The game's one source of chance. Every draw goes through here so that a test can seed it
// or script the exact answers of the next draws.
class Random {
  public:
    static Random& shared();

    void seed(std::uint32_t value);
    // The next draws answer these values, in order, before the generator is asked again.
    // A scripted value is used as it stands by below() (it must lie in 0..n-1) and by raw().
    void script(std::initializer_list<int> values);
    void script(const std::deque<int>& values);
    void clearScript() { scripted_.clear(); }
    bool scriptEmpty() const { return scripted_.empty(); }

    // A whole number in 0..n-1; 0 when n <= 0.
    int below(int n);
    // A whole number in 0..2147483646, like the system generator's raw draw.
    int raw();
    // A number in [0, 1), drawn as raw() / 2147483647.
    float unit();
    // True with the given chance in percent: draws 0..99 and succeeds below the chance.
    bool percent(int chance) { return below(100) < chance; }

  private:
    std::mt19937 engine_{1};
    std::deque<int> scripted_;
};

}  // namespace vorlan
