/*
 * Edits a level limit or a rate of change in a double spin box whose range and decimals follow the
 * alarm behind the cell. The value shown on opening is remembered on the editor, and the commit
 * compares with it before it writes to the model.
 */
#include "source/dialog/plugins/alarming/_LevelItemDelegate.h"

#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_EditorWidth.h"
#include "source/dialog/plugins/alarming/_RangeHint.h"
#include "source/dialog/plugins/alarming/_ShownValue.h"

#include <QDoubleSpinBox>

#include <limits>

namespace vel::variable::dialog::plugins {
namespace {

// Floating-point levels and changes are typed to this many decimals.
constexpr int fractionDecimals = 8;

} // namespace

QWidget* LevelItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const Alarm* alarm = TableModelBase::alarmOf(index);
    // Other kinds of alarm have no level or change, and a null editor leaves the cell closed.
    if (!alarm || (alarm->kind() != AnalogLevelAlarmKind && alarm->kind() != RateOfChangeAlarmKind))
        return nullptr;
    auto* spin = new QDoubleSpinBox(parent);
    // Qt's own default range is 0 to 99.99, too narrow for a rate of change.
    spin->setRange(-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    spin->setDecimals(fractionDecimals);
    if (alarm->kind() == AnalogLevelAlarmKind) {
        // A level stays within its variable's type, as a load would keep it.
        const auto* level = static_cast<const AnalogAlarm*>(alarm);
        spin->setRange(level->lowestLimit(), level->highestLimit());
        const bool floatingPoint = isFloatingPointType(level->dataTypeCode());
        spin->setDecimals(floatingPoint ? fractionDecimals : 0);
        spin->setSingleStep(floatingPoint ? 0.1 : 1.0);
    }
    keepTextInView(spin);
    // Comes after the final range and decimals, since the tooltip is built from them.
    RangeHint::attach(spin);
    return spin;
}

void LevelItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = static_cast<QDoubleSpinBox*>(editor);
    spin->setValue(index.data(Qt::DisplayRole).toDouble());
    // Remembers the value after the spin box has rounded it: 0.123456789 is held as 0.12345679,
    // and only that compares equal on an untouched commit.
    rememberShownValue(spin, spin->value());
}

void LevelItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spin = static_cast<QDoubleSpinBox*>(editor);
    // Must run before value() is read, as it may move the value to a bound.
    RangeHint::settle(spin);
    if (isShownValue(spin, spin->value()))
        return;
    model->setData(index, spin->value(), Qt::EditRole);
}

} // namespace vel::variable::dialog::plugins
