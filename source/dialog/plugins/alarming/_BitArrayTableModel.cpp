/*
 * Models a bit-array variable's alarms as two rows, the bit-array alarm and bad status, with three
 * columns beside the common ones. The constructor builds both rows and hands them to setAlarms.
 * The overrides ask kindColumn whether a cell lies in the extra columns and leave the others to
 * TableModelBase. Within the extra columns the row's alarm kind is checked before any cast, so the
 * bad-status row stays blank and takes no edits there.
 */
#include "source/dialog/plugins/alarming/_BitArrayTableModel.h"

#include "source/dialog/plugins/alarming/BitArrayAlarm.h"
#include "source/dialog/plugins/alarming/HexSpinBox.h"

namespace vel::variable::dialog::plugins {
BitArrayTableModel::BitArrayTableModel(QObject* parent)
    : TableModelBase(parent, {QObject::tr("Alarm On"), QObject::tr("Invert"), QObject::tr("Mask")})
{
    std::vector<std::unique_ptr<Alarm>> rows;
    rows.push_back(std::make_unique<BitArrayAlarm>(defaultEnabled, "BitArray", defaultBitArrayAlarmOn, defaultInvertMask, defaultSelectMask, defaultPriority,
                                                   defaultAckType, "", "", defaultAllowLog));
    rows.push_back(makeBadStatusAlarm());
    setAlarms(std::move(rows));
}

QVariant BitArrayTableModel::data(const QModelIndex& index, int role) const
{
    const int j = kindColumn(index);
    // Other roles go to the base even for a kind-specific column.
    if (j < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return TableModelBase::data(index, role);
    const Alarm* alarm = alarmAt(index.row());
    if (alarm->kind() != BitArrayAlarmKind)
        return QVariant();
    const auto* a = static_cast<const BitArrayAlarm*>(alarm);
    if (j == BitArrayAlarmOnColumn)
        return a->alarmOn();
    const std::uint32_t mask = j == InvertColumn ? a->invertMask() : a->selectMask();
    // The cell paints hexadecimal text, while an editor receives the plain number: a mask of 255
    // is edited as 255, not as its text.
    return role == Qt::DisplayRole ? QVariant(HexSpinBox::textFromValue(mask)) : QVariant(uint(mask));
}

// No dataChanged, as in every kind-specific cell (see BooleanTableModel::setData).
bool BitArrayTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int j = kindColumn(index);
    if (j < 0 || role != Qt::EditRole)
        return TableModelBase::setData(index, value, role);
    Alarm* alarm = alarmAt(index.row());
    if (alarm->kind() != BitArrayAlarmKind)
        return false;
    auto* a = static_cast<BitArrayAlarm*>(alarm);
    if (j == BitArrayAlarmOnColumn) {
        a->setAlarmOn(value.toString());
        return true;
    }
    bool ok = false;
    const std::uint32_t mask = value.toUInt(&ok);
    // Text converts as decimal, so "255" is taken while "0xff" clears ok and leaves the stored
    // mask as it was.
    if (!ok)
        return false;
    j == InvertColumn ? a->setInvertMask(mask) : a->setSelectMask(mask);
    return true;
}

Qt::ItemFlags BitArrayTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TableModelBase::flags(index);
    if (kindColumn(index) >= 0 && alarmAt(index.row())->kind() == BitArrayAlarmKind)
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace vel::variable::dialog::plugins
