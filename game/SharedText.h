#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace tarnwick {

// A text that one thread writes while another reads it, such as the board's status line.
class SharedText {
  public:
    SharedText() = default;
    explicit SharedText(std::string initial) : text(std::move(initial)) {}

    SharedText& operator=(std::string value) {
        std::lock_guard lock(mutex);
        text = std::move(value);
        return *this;
    }
    std::string Get() const {
        std::lock_guard lock(mutex);
        return text;
    }
    operator std::string() const { return Get(); }

    friend bool operator==(const SharedText& shared, std::string_view other) {
        return shared.Get() == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& shared) {
        return out << shared.Get();
    }

  private:
    mutable std::mutex mutex;
    std::string text;
};

}  // namespace tarnwick
