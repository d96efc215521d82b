#pragma once

#include <cstdint>
#include <exception>

namespace vel::kor::exception {

// Root of every failure the support library and the module raise. Throw sites
// record where they are so that whoever catches it can tell.
class Exception : public std::exception
{
public:
    ~Exception() override = default;
    const char* what() const noexcept override;
    virtual std::int32_t errorCode() const noexcept;

    std::int32_t line = 0;
    const char* file = nullptr;
};

// Sets the throw location and throws by value, keeping the dynamic type.
template <typename E>
[[noreturn]] void throwAt(const char* file, std::int32_t line)
{
    E e;
    e.file = file;
    e.line = line;
    throw e;
}

} // namespace vel::kor::exception
