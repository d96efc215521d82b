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
    // The first character the last refused input held that the narrow text
    // cannot (a pair of surrogates is one character); empty when the last input was taken.
    QString lastRefused() const { return m_refused; }

private:
    mutable QString m_refused;
};

} // namespace vel::variable::dialog::plugins
