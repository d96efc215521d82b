#pragma once

#include "vel/kor/IRefCounted.h"

namespace vel::kor {

// Marks Interface as reference counted; adds nothing of its own.
template <typename Interface>
class RefCountedInterface : public IRefCounted
{
protected:
    ~RefCountedInterface() = default;
};

} // namespace vel::kor
