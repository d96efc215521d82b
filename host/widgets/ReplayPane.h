#pragma once

#include "project/Variable.h"
#include "replay/ReplayResult.h"
#include "replay/ReplayVariable.h"
#include "replay/TraceReader.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace vel::host {

class ReplayChart;
class ReplayResultModel;

// Beside the page of "Variable Properties": a trace replayed against the
// variable's alarms as the page shows them now, unsaved edits included. The
// trace is read once, keeping only this variable's samples; after each edit
// the pane replays them again. A suggested deadband goes into the page's table
// as an edit would, so that Cancel still drops it.
class ReplayPane : public QWidget
{
    Q_OBJECT

public:
    // How long after an edit the counts follow.
    static constexpr int refreshDelayMilliseconds = 250;

    // page: the widget the page is created in (its table is looked up there, also
    // when the page comes after the pane);
    // project: the project's file, which the trace is remembered for.
    ReplayPane(const Variable& variable, QWidget* page, const QString& project, QWidget* parent = nullptr);

    // Reads the trace, keeping this variable's samples, and replays them; on
    // failure the pane and error say why (error empty when the user cancelled).
    bool openTrace(const QString& path, QString* error);
    // The dialog's copy of the variable changed (its type, its switch, its range).
    void setVariable(const Variable& variable);
    // The project's file, which the trace is remembered for.
    void setProject(const QString& project) { m_project = project; }

    // The trace last replayed for a project, empty for none.
    static QString rememberedTrace(const QString& project);
    static void rememberTrace(const QString& project, const QString& trace);

    // The counts as they stand (one Chart, this variable's).
    const ReplayResult& result() const { return m_result; }
    QTableView* view() const { return m_view; }
    ReplayChart* chart() const { return m_chart; }
    QLabel* status() const { return m_status; }
    // The button that takes an alarm's suggestion into the page; null when there is none.
    QPushButton* suggestionButton(const QString& alarmId) const { return m_suggestionButtons.value(alarmId); }
    // The samples kept, of this variable only.
    std::size_t sampleCount() const { return m_samples.size(); }

public slots:
    // Asks for a trace, starting at the one remembered for the project, and shows the pane.
    void chooseTrace();
    // Replays the samples against the table as it is now, when it changed.
    void refresh();
    // Puts the suggested deadband of an alarm into the page's table.
    void takeSuggestion(const QString& alarmId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindTable();
    void scheduleRefresh();
    ReplayVariable shownSettings() const;
    void showCounts();
    void showSuggestions();

    Variable m_variable;
    QString m_project;
    QPointer<QWidget> m_pageArea;
    QPointer<QStackedWidget> m_stack;
    QPointer<QAbstractItemView> m_table;
    QPointer<QAbstractItemModel> m_tableModel;
    QList<QMetaObject::Connection> m_tableConnections;
    QTimer* m_delay;

    // The trace, of this variable only.
    QString m_trace;
    bool m_loaded = false;
    ReplayVariable::Values m_readAs = ReplayVariable::Values::None;
    std::vector<TraceReader::Sample> m_samples;
    double m_start = 0.0;
    double m_end = 0.0;
    double m_traceLow = 0.0; // of its good values; above high when it has none
    double m_traceHigh = -1.0;

    bool m_replayed = false;
    ReplayVariable m_replayedSettings;
    ReplayResult m_result;

    QLabel* m_status;
    ReplayResultModel* m_counts;
    QTableView* m_view;
    QVBoxLayout* m_suggestions;
    QHash<QString, QPushButton*> m_suggestionButtons;
    ReplayChart* m_chart;
};

} // namespace vel::host
