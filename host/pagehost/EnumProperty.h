#pragma once

#include "source/dialog/VariablePropertyEnum.h"

#include <QStringList>

namespace vel::host {

// A property definition with a list of choices, as the page reads it.
class EnumProperty : public variable::dialog::VariablePropertyEnum
{
public:
    explicit EnumProperty(const QStringList& choices);
    const kor::SharedWideStringList& choices() override;

private:
    kor::SharedWideStringList m_choices;
};

} // namespace vel::host
