/*
 * Keeps the throw out of line for the inline checked arithmetic, which passes its own line.
 */
#include "vel/kor/SafeInteger.h"

#include "vel/kor/OutOfRange.h"

namespace vel::kor {

void SafeInteger::throwOverflow(int line)
{
    exception::throwAt<exception::OutOfRange>("vel/kor/SafeInteger", line);
}

} // namespace vel::kor
