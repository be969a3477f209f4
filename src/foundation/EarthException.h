#pragma once
#include <stdexcept>
#include <string>

// The engine's own checks.
class EEarthException : public std::runtime_error {
public:
    explicit EEarthException(const std::string& Message) : std::runtime_error(Message) {}
};

// Text that is not a number in the format asked for (the platform's conversion error).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& Message) : std::runtime_error(Message) {}
};

// A class name that the registry does not know.
class EClassNotFound : public std::runtime_error {
public:
    explicit EClassNotFound(const std::string& Message) : std::runtime_error(Message) {}
};

// printf-style "%s" substitution for the translatable message texts.
std::string FormatMessage(const std::string& Pattern, const std::string& Argument);
