#pragma once

#include <mutex>

namespace tarnwick {

// A value that threads share, reachable only through Lock(): the returned handle holds the
// mutex for as long as it lives, so the value cannot be touched without it. Keep a handle
// for a few statements, never across a search, a click or a pause.
template <typename T>
class Guarded {
  public:
    template <typename Value>
    class Handle {
      public:
        Handle(std::mutex& mutex, Value& value) : lock(mutex), value(&value) {}
        Value* operator->() const { return value; }
        Value& operator*() const { return *value; }

      private:
        std::unique_lock<std::mutex> lock;
        Value* value;
    };

    template <typename... Args>
    explicit Guarded(Args&&... args) : value(std::forward<Args>(args)...) {}

    Handle<T> Lock() { return {mutex, value}; }
    Handle<const T> Lock() const { return {mutex, value}; }

  private:
    mutable std::mutex mutex;
    T value;
};

}  // namespace tarnwick
