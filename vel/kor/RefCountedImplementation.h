#pragma once

#include "vel/kor/RefCountedThreadSafePolicy.h"

#include <cstdint>

namespace vel::kor {

// addRef and release of Interface on Policy's count. An object starts at 0;
// the release that brings it back to 0 deletes it through the policy.
template <typename Interface, typename Policy = RefCountedThreadSafePolicy>
class RefCountedImplementation : public Interface, public Policy
{
public:
    std::int32_t addRef() override { return Policy::increment(); }

    void release() override
    {
        if (Policy::decrement() == 0)
            delete static_cast<Policy*>(this);
    }
};

} // namespace vel::kor
