#pragma once

#include <QObject>
#include <QString>

class QAbstractSpinBox;

namespace vel::variable::dialog::plugins {

// Tells what a spin-box editor takes: as its tooltip, and at once beside the
// editor when it refuses a keystroke, so that a refused digit does not go
// unnoticed ("5000" in a priority would otherwise read as 500).
class RangeHint : public QObject
{
    Q_OBJECT

public:
    // The hint is the editor's child and goes with it. Call once the range is set.
    static void attach(QAbstractSpinBox* editor);
    // What the editor takes, in its own locale.
    static QString textFor(const QAbstractSpinBox* editor);

private:
    explicit RangeHint(QAbstractSpinBox* editor);
    void showAtEditor();

    QAbstractSpinBox* m_editor;
};

} // namespace vel::variable::dialog::plugins
