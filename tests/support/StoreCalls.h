#pragma once

#include <string>
#include <vector>

namespace vel::test {

// Store calls as RecordingStore records them, for stating expected sequences.
using Calls = std::vector<std::string>;

inline Calls operator+(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The reads every alarm makes of its common keys, in order.
inline Calls commonReads(const std::string& p)
{
    return {"getBool " + p + ":Enabled",   "getInt32 " + p + ":Priority", "getString " + p + ":Name",
            "getString " + p + ":AckType", "getString " + p + ":Area",    "getString " + p + ":Description",
            "getBool " + p + ":AllowLog"};
}

} // namespace vel::test
