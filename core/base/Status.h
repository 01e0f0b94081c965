#pragma once

#include <string>
#include <utility>
#include <variant>

namespace plaxon {

// What went wrong, as far as the caller must tell failures apart: the command line's exit
// status follows from it, and a stopped save needs no message box.
enum class ErrorKind {
    Writing,  // a file could not be written, read back or put in place
    Request,  // what was asked cannot be done: a bad setting, a picture that does not load,
              // a size or plan refused
    Stopped,  // the user stopped the save
    Memory,   // there was not enough memory for the work
};

// Why an operation failed, in words a user can read.
struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::Writing;
};

inline Error requestError(std::string message) {
    return {std::move(message), ErrorKind::Request};
}

inline Error memoryError(std::string message) {
    return {std::move(message), ErrorKind::Memory};
}

// The one message of a save the user stopped.
inline Error stoppedError() {
    return {"The save was stopped", ErrorKind::Stopped};
}

// Success, or the reason for a failure. The core returns these; the windows and the command
// line present them.
class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT

    static Status ok() { return {}; }

    bool isOk() const { return !failed_; }
    explicit operator bool() const { return isOk(); }
    const std::string& message() const { return error_.message; }
    ErrorKind kind() const { return error_.kind; }
    // The failure, to pass on as it is.
    const Error& error() const { return error_; }

private:
    Error error_;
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

    const std::string& message() const { return error().message; }
    ErrorKind kind() const { return error().kind; }
    const Error& error() const { return std::get<Error>(state_); }
    Status status() const { return isOk() ? Status::ok() : Status(error()); }

private:
    std::variant<T, Error> state_;
};

}  // namespace plaxon
