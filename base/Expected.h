#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tarnwick {

// Why something could not be done, in one line a user can act on.
struct Error {
    std::string message;
};

inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

// The answer of anything that can fail: a value, or the one-line reason there is none.
// Asking a failed answer for its value (or a good one for its error) is a bug, caught by
// the assertions in debug builds.
template <typename T>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Expected(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    bool HasValue() const { return state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    T& Value() & {
        assert(HasValue());
        return std::get<0>(state);
    }
    const T& Value() const& {
        assert(HasValue());
        return std::get<0>(state);
    }
    T&& Value() && {
        assert(HasValue());
        return std::get<0>(std::move(state));
    }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T&& operator*() && { return std::move(*this).Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const std::string& ErrorText() const {
        assert(!HasValue());
        return std::get<1>(state).message;
    }
    // The failure, to hand on unchanged from a caller that fails for the same reason.
    Error TakeError() && {
        assert(!HasValue());
        return std::get<1>(std::move(state));
    }

  private:
    std::variant<T, Error> state;
};

// For work that has no value to give: success, or the reason it failed.
template <>
class [[nodiscard]] Expected<void> {
  public:
    Expected() = default;
    Expected(Error error) : error(std::move(error)) {}

    bool HasValue() const { return !error.has_value(); }
    explicit operator bool() const { return HasValue(); }

    const std::string& ErrorText() const {
        assert(!HasValue());
        return error->message;
    }
    Error TakeError() && {
        assert(!HasValue());
        return std::move(*error);
    }

  private:
    std::optional<Error> error;
};

}  // namespace tarnwick
