/*
 * Builds one of four alarm table models from an enum value and gives tests short calls that read
 * and edit its cells by row and column. The use method has to run first, since model is null until
 * then, and it may run again within a test to change to a new table.
 */
#pragma once

#include "source/dialog/plugins/alarming/_AnalogTableModel.h"
#include "source/dialog/plugins/alarming/_BitArrayTableModel.h"
#include "source/dialog/plugins/alarming/_BooleanTableModel.h"
#include "source/dialog/plugins/alarming/_DefaultTableModel.h"
#include "tests/alarming/RecordFixture.h"
#include "tests/support/ModelTesterGuard.h"

#include <functional>
#include <memory>

namespace vel::test {

enum class Table { Analog, Boolean, BitArray, Default };

inline std::unique_ptr<variable::dialog::plugins::TableModelBase> makeModel(Table table)
{
    using namespace variable::dialog::plugins;
    switch (table) {
    case Table::Analog:
        return std::make_unique<AnalogTableModel>(nullptr);
    case Table::Boolean:
        return std::make_unique<BooleanTableModel>(nullptr);
    case Table::BitArray:
        return std::make_unique<BitArrayTableModel>(nullptr);
    case Table::Default:
        break;
    }
    // Reached from Default by the break, so the function returns a model on each path through the
    // switch.
    return std::make_unique<DefaultTableModel>(nullptr);
}

// A model of one table, watched by Qt's model tester for the whole test.
class TableFixture : public RecordFixture
{
protected:
    void use(Table table)
    {
        model = makeModel(table);
        tester = std::make_unique<ModelTesterGuard>(model.get());
    }
    bool setCell(int row, int column, const QVariant& value, int role = Qt::EditRole)
    {
        return model->setData(model->index(row, column), value, role);
    }
    // Goes through the check state role, which for the Enabled column emits alarmEnabled; the same
    // edit through the edit role does not.
    bool check(int row, int column, bool on)
    {
        return setCell(row, column, int(on ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model->data(model->index(row, column), role);
    }

    std::unique_ptr<variable::dialog::plugins::TableModelBase> model;
    // Declared after model, so it is destroyed first, while the model it was given is still alive.
    std::unique_ptr<ModelTesterGuard> tester;
};

} // namespace vel::test
