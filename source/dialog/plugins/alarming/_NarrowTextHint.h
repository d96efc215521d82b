#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace vel::variable::dialog::plugins {

class NarrowTextValidator;

// Says at a text editor why a typed or pasted character did not appear, as
// the spin-box editors' RangeHint does for a refused digit: "≥ cannot be
// stored: Windows code page 1252 has no such character".
class NarrowTextHint : public QObject
{
    Q_OBJECT

public:
    // The hint is the editor's child and goes with it.
    static void attach(QLineEdit* editor, const NarrowTextValidator* validator);
    // What the hint says of a refused character.
    static QString textFor(const QString& character);

private:
    NarrowTextHint(QLineEdit* editor, const NarrowTextValidator* validator);
    void refused();

    QLineEdit* m_editor;
    const NarrowTextValidator* m_validator;
};

} // namespace vel::variable::dialog::plugins
