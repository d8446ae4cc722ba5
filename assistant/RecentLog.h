#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace tarnwick {

// The most recent entries of a record that would otherwise grow for as long as the program
// runs. Entries keep the index they had when they were added, so a reader can tell which
// ones are gone.
template <typename T>
class RecentLog {
  public:
    explicit RecentLog(std::size_t capacity) : capacity(capacity) {}

    void Push(T value) {
        entries.push_back(std::move(value));
        ++total;
        if (entries.size() > capacity) {
            entries.pop_front();
        }
    }

    // How many entries were ever added; the next entry gets this index.
    std::uint64_t Total() const { return total; }
    // The index of the oldest entry still kept.
    std::uint64_t FirstKept() const { return total - entries.size(); }
    // An entry by its index, which must lie in [FirstKept(), Total()).
    const T& At(std::uint64_t index) const { return entries[index - FirstKept()]; }
    T& At(std::uint64_t index) { return entries[index - FirstKept()]; }

  private:
    std::size_t capacity;
    std::deque<T> entries;
    std::uint64_t total = 0;
};

}  // namespace tarnwick
