#pragma once

#include "review/ReviewFinding.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

namespace vel::host {

class HeadlessPage;
class ModuleLoader;
class Project;
struct AlarmDiffResult;

// A project against its approved version: what departs from the design, read
// through the page as the diff reads it, as findings of a review.
class ReviewBaseline
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReviewBaseline)

public:
    // The finding ids, stable for scripts.
    static const char changedFromBaseline[];
    static const char priorityRaised[];
    static const char alarmDisabled[];
    static const char alarmRemoved[];

    // Appends the findings of project against the approved file; on failure
    // answers false with a message naming the file. The module serves the
    // host of the page made last: a window whose page lives on passes it, for
    // its host to be served again afterwards.
    static bool review(const Project& project, const QString& approved, const ModuleLoader& module,
                       QVector<ReviewFinding>* findings, QString* error, const HeadlessPage* livePage = nullptr);
    // The findings of a diff from the approved file to the project, by variable.
    static QVector<ReviewFinding> findingsOf(const AlarmDiffResult& diff);
};

} // namespace vel::host
