// The class library's exceptions. Pure: the number texts raise them without the window layer.
#pragma once

#include <exception>
#include <string>
#include <utility>

// The class library's exception; its message is what the standard exception box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A text that does not read as the number asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
