#pragma once

#include <QValidator>

namespace vel::variable::dialog::plugins {

// Refuses, as it is typed or pasted, text that the host's narrow text cannot
// hold, so that what the user sees is what gets stored.
class NarrowTextValidator : public QValidator
{
    Q_OBJECT

public:
    explicit NarrowTextValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

} // namespace vel::variable::dialog::plugins
