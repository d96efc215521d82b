#pragma once

#include "source/dialog/plugins/alarming/AlarmView.h"
#include "source/dialog/plugins/alarming/AnalogAlarmView.h"
#include "source/dialog/plugins/alarming/BitArrayAlarmView.h"
#include "source/dialog/plugins/alarming/BooleanAlarmView.h"
#include "source/dialog/plugins/alarming/DefaultAlarmView.h"
#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "tests/alarming/RecordFixture.h"

#include <QTest>

#include <memory>

namespace vel::test {

enum class View { Analog, Boolean, BitArray, Default };

inline std::unique_ptr<variable::dialog::plugins::AlarmView> makeView(View view)
{
    using namespace variable::dialog::plugins;
    switch (view) {
    case View::Analog:
        return std::make_unique<AnalogAlarmView>();
    case View::Boolean:
        return std::make_unique<BooleanAlarmView>();
    case View::BitArray:
        return std::make_unique<BitArrayAlarmView>();
    case View::Default:
        break;
    }
    return std::make_unique<DefaultAlarmView>();
}

// A set-up, shown alarm view over the recording host.
class ViewFixture : public RecordFixture
{
protected:
    void show(View kind, variable::dialog::DataTypeHandle type = 0)
    {
        view = makeView(kind);
        view->setup();
        store.type = type;
        model()->loadAlarms(&store);
        view->resize(1000, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    variable::dialog::plugins::TableModelBase* model() const { return view->alarmModel(); }
    QModelIndex index(int row, int column) const { return model()->index(row, column); }
    void enable(int row)
    {
        model()->setData(index(row, 0), int(Qt::Checked), Qt::CheckStateRole);
    }
    // Opens the editor of a cell the way the view does, and answers it.
    template <typename Editor>
    Editor* openEditor(int row, int column)
    {
        // Editors closed before are only scheduled for deletion: let them go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view->setCurrentIndex(index(row, column));
        view->edit(index(row, column));
        return view->viewport()->findChild<Editor*>();
    }

    // Presses Return in an editor; the view commits and closes it from its event loop.
    static void commit(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<variable::dialog::plugins::AlarmView> view;
};

} // namespace vel::test
