#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace vel::host {

// The texts of a record's cells that are not texts in the project: numbers,
// truth values and masks, each in the one form an export writes.
class CellText
{
public:
    // A whole number's digits, as QString::number writes them.
    static QString integer(qint64 n);
    // The shortest text that reads back as d; a whole one without a point.
    static QString number(double d);
    // Whether text is a whole number as QString::number writes it (digits, a
    // minus only before a nonzero number, no leading zeros), of at most maxDigits:
    // such a cell needs no rewriting into that form.
    static bool isWrittenInteger(const QString& text, int maxDigits);
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString flagOfCheckState(const QVariant& checkState) { return flag(checkState.toInt() == Qt::Checked); }
    static QString mask(std::uint32_t mask) { return QStringLiteral("0x%1").arg(mask, 8, 16, QLatin1Char('0')); }
};

} // namespace vel::host
