#pragma once

#include <string>
#include <utility>
#include <variant>

namespace plaxon {

// Why an operation failed, in words a user can read.
struct Error {
    std::string message;
};

// Success, or the reason for a failure. The core returns these; the windows and the command
// line present them.
class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error.message)), failed_(true) {}  // NOLINT

    static Status ok() { return {}; }

    bool isOk() const { return !failed_; }
    explicit operator bool() const { return isOk(); }
    const std::string& message() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

// A value, or the reason it could not be produced.
template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}      // NOLINT
    Result(Error error) : state_(std::move(error)) {}  // NOLINT

    bool isOk() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return isOk(); }

    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const std::string& message() const { return std::get<Error>(state_).message; }
    Status status() const { return isOk() ? Status::ok() : Status(std::get<Error>(state_)); }

private:
    std::variant<T, Error> state_;
};

}  // namespace plaxon
