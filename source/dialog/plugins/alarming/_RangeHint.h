#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QAbstractSpinBox;

namespace vel::variable::dialog::plugins {

// Tells what a spin-box editor takes: as its tooltip, and at once beside the
// editor when it refuses a keystroke, so that a refused digit does not go
// unnoticed ("5000" in a priority would otherwise read as 500). After a refusal
// the editor stays marked until the next keystroke it takes; a digit refused
// because the number would pass a bound makes the commit store that bound
// (300 typed into an int8 stores 127, not the 30 that shows).
class RangeHint : public QObject
{
    Q_OBJECT

public:
    // The hint is the editor's child and goes with it. Call once the range is set.
    static void attach(QAbstractSpinBox* editor);
    // What the editor takes, in its own locale.
    static QString textFor(const QAbstractSpinBox* editor);
    // Takes the editor's text as its value, as QAbstractSpinBox::interpretText
    // does, then the bound a refused digit passed, if one did. For the delegates'
    // setModelData.
    static void settle(QAbstractSpinBox* editor);
    // Whether the editor shows a refused keystroke.
    static bool isMarked(const QAbstractSpinBox* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RangeHint(QAbstractSpinBox* editor);
    static RangeHint* of(const QAbstractSpinBox* editor);
    void refused();
    void showAtEditor();
    void taken();
    void setMarked(bool marked);
    // The bound the number of text passes, when it is a number past one.
    std::optional<double> boundPassedBy(QString text) const;

    QAbstractSpinBox* m_editor;
    QString m_typed; // the editor's text had the last keystroke been taken
    std::optional<double> m_bound;
    bool m_marked = false;
};

} // namespace vel::variable::dialog::plugins
