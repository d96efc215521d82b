#include "source/dialog/plugins/alarming/_NarrowTextValidator.h"

#include "source/dialog/plugins/alarming/_NarrowText.h"

namespace vel::variable::dialog::plugins {

NarrowTextValidator::NarrowTextValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State NarrowTextValidator::validate(QString& input, int&) const
{
    return canNarrow(input) ? Acceptable : Invalid;
}

} // namespace vel::variable::dialog::plugins
