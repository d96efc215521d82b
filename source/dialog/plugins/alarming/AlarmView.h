#pragma once

#include "vel/kor/WideChar.h"

namespace vel::variable::dialog {
class VariablePropertyStore;
}

#include <QStringList>
#include <QTableView>
#include <QVector>

namespace vel::variable::dialog::plugins {

class TableModelBase;

// The table view of one kind of variable: its model, a delegate on each
// column that needs its own editor. The columns fit their contents after
// every load, Area and Description share the width left over, and a cut
// text shows whole as a tooltip. Enter starts editing, Ctrl+C and Ctrl+V
// copy and paste cells as tab-separated text.
class AlarmView : public QTableView
{
    Q_OBJECT

public:
    explicit AlarmView(QWidget* parent = nullptr);

    // Called once, after the page has taken the host context.
    virtual void setup();

    TableModelBase* alarmModel() const;
    // The page's load of the variable. The model announces only a change: a
    // host's bulk work loads thousands of variables, most of whose rows show
    // what they showed (the same bad status, say), and telling every listener
    // of every row costs more than the store's reads. The view itself still
    // does what it does after every load (editors, painting, column widths).
    void loadAlarms(VariablePropertyStore* store);

    // Widest a column gets when fitted to its contents; the user may drag it wider.
    static constexpr int maximumFittedWidth = 300;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual void installDelegates();
    // Model, delegates and column widths: what every view's setup does.
    void setupWith(TableModelBase* model);
    // The host's alarm-on choices for key, in display order; none when it has none.
    static QStringList alarmOnChoices(const vel::kor::WideChar* key);

private:
    void fitColumns();
    void spreadSpareWidth();
    bool isTextCut(const QModelIndex& index) const;

    // Set by a load; a hidden view fits its columns when it is shown.
    bool m_fitPending = false;
    QVector<int> m_fittedWidths;
};

} // namespace vel::variable::dialog::plugins
