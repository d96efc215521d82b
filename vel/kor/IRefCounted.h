#pragma once

#include <cstdint>

namespace vel::kor {

// The reference-counting pair every interface handed to a host starts with.
// Not deleted through this interface: the last release destroys the object.
class IRefCounted
{
public:
    virtual std::int32_t addRef() = 0;
    virtual void release() = 0;

protected:
    ~IRefCounted() = default;
};

} // namespace vel::kor
