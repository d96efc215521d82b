#pragma once

#include "project/Variable.h"

namespace vel::host {

// Reads one variable's object from a project's text straight into a Variable,
// without a QJsonDocument between: the object as the host and most tools
// write it (ASCII keys and texts, simple escapes, numbers, no nested objects
// in the properties). Anything else it declines, for Qt's parser to read; it
// never reads a text otherwise than that parser would.
class VariableReader
{
public:
    // False when the text is not of that form or not a valid variable; out is
    // then of no use. Without stop the object must fill the text; with it, the
    // object may be followed by more, and stop is set to just after it.
    static bool read(const char* begin, const char* end, Variable* out, const char** stop = nullptr);
};

} // namespace vel::host
