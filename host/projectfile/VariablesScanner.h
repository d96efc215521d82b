#pragma once

#include "project/Variable.h"

#include <QByteArray>

#include <utility>
#include <vector>

namespace vel::host {

// Where the root object's "variables" array and each of its elements are in
// a project's text. Only finds them: the parts are checked when parsed. A text
// with a raw control character is not split.
struct VariablesText
{
    int begin = 0; // of the array, its brackets included
    int end = 0;
    std::vector<std::pair<int, int>> elements;
    // By element: read by the scan, or (not read) left to Qt's parser.
    std::vector<Variable> variables;
    std::vector<char> read; // a byte each: parts of it are written side by side
};

// Splits a project's text into its "variables" array's elements and reads each
// that the host's reader can read; false when the text is not in the common
// form (then the caller reads the whole with a full parser).
bool splitVariables(const QByteArray& bytes, VariablesText* out);

} // namespace vel::host
