#include "source/dialog/plugins/alarming/_DeadbandItemDelegate.h"

#include "source/dialog/plugins/alarming/Alarm.h"
#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "source/dialog/plugins/alarming/_EditorWidth.h"
#include "source/dialog/plugins/alarming/_RangeHint.h"
#include "source/dialog/plugins/alarming/_ShownValue.h"

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QSpinBox>

#include <limits>

namespace vel::variable::dialog::plugins {
namespace {

std::int32_t kindOf(const QModelIndex& index)
{
    const Alarm* alarm = TableModelBase::alarmOf(index);
    return alarm ? alarm->kind() : 0;
}

// A deadband is typed in percent to as many decimals as a floating-point level.
constexpr int percentDecimals = 8;
// A rate-of-change time is unsigned 32-bit, but a QSpinBox holds an int.
constexpr int longestTime = std::numeric_limits<int>::max();
// After a deadband, in its cell and its editor.
const QString percentSuffix = QStringLiteral(" %");

} // namespace

QWidget* DeadbandItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case AnalogLevelAlarmKind: {
        auto* spin = new QDoubleSpinBox(parent);
        spin->setRange(0.0, 100.0);
        spin->setDecimals(percentDecimals);
        spin->setSuffix(percentSuffix);
        keepTextInView(spin);
        RangeHint::attach(spin);
        return spin;
    }
    case RateOfChangeAlarmKind: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, longestTime);
        keepTextInView(spin);
        RangeHint::attach(spin);
        return spin;
    }
    default:
        return nullptr;
    }
}

void DeadbandItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    switch (kindOf(index)) {
    case AnalogLevelAlarmKind: {
        auto* spin = static_cast<QDoubleSpinBox*>(editor);
        spin->setValue(value.toDouble());
        rememberShownValue(spin, spin->value());
        break;
    }
    case RateOfChangeAlarmKind: {
        // A stored time above the editor's range shows as the nearest it can hold.
        const uint stored = value.toUInt();
        const int shown = stored > uint(longestTime) ? longestTime : int(stored);
        static_cast<QSpinBox*>(editor)->setValue(shown);
        rememberShownValue(editor, shown);
        break;
    }
    default:
        break;
    }
}

void DeadbandItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case AnalogLevelAlarmKind: {
        auto* spin = static_cast<QDoubleSpinBox*>(editor);
        RangeHint::settle(spin);
        if (isShownValue(spin, spin->value()))
            return;
        model->setData(index, spin->value(), Qt::EditRole);
        break;
    }
    case RateOfChangeAlarmKind: {
        auto* spin = static_cast<QSpinBox*>(editor);
        RangeHint::settle(spin);
        // A time the user did not change stays as it was stored.
        if (isShownValue(spin, spin->value()))
            return;
        model->setData(index, uint(spin->value()), Qt::EditRole);
        break;
    }
    default:
        break;
    }
}

void DeadbandItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    m_paintingPercent = kindOf(index) == AnalogLevelAlarmKind;
    QItemDelegate::paint(painter, option, index);
    m_paintingPercent = false;
}

void DeadbandItemDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                       const QString& text) const
{
    // The text's room was measured without the unit: the cell's own is what it may take.
    if (m_paintingPercent)
        QItemDelegate::drawDisplay(painter, option, option.rect, text + percentSuffix);
    else
        QItemDelegate::drawDisplay(painter, option, rect, text);
}

QSize DeadbandItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    if (kindOf(index) == AnalogLevelAlarmKind)
        size.rwidth() += QFontMetrics(option.font).horizontalAdvance(percentSuffix);
    return size;
}

} // namespace vel::variable::dialog::plugins
