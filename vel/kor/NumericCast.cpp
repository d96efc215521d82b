/*
 * Keeps the throw out of line, recording the passed line under a fixed file name.
 */
#include "vel/kor/NumericCast.h"

#include "vel/kor/OutOfRange.h"

namespace vel::kor::detail {

void throwNumericCastOutOfRange(int line)
{
    exception::throwAt<exception::OutOfRange>("vel/kor/NumericCast", line);
}

} // namespace vel::kor::detail
