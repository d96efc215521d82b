#pragma once

#include "review/ReviewResult.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace vel::host {

class HeadlessPage;
class Project;
class ReviewSettings;
struct Variable;

// A review whose findings wait in a temporary file, not in memory, until the
// names shared across variables are known; then they are read back once, in
// the order of ReviewResult::findings.
class ReviewRun
{
public:
    class Spool;

    explicit ReviewRun(std::unique_ptr<Spool> spool);
    ReviewRun(ReviewRun&&) noexcept;
    ReviewRun& operator=(ReviewRun&&) noexcept;
    ~ReviewRun();

    // The figures and the count of each level; findings stays empty.
    const ReviewResult& result() const;
    int countOf(ReviewFinding::Level level) const;
    // Each finding in order; false (with the reason in error) when the file
    // they wait in could not be written or read back.
    bool forEachFinding(const std::function<void(const ReviewFinding&)>& each, QString* error) const;

private:
    std::unique_ptr<Spool> m_spool;
};

// Reviews the alarms of every variable of a project. Each variable goes through
// the page as if its dialog were opened, so the review sees what the dialog
// shows (limits clamped and rounded, priorities clamped); only the range check
// looks at what the store holds.
class Review
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::Review)

public:
    // The finding ids, stable for scripts.
    static const char levelOrder[];
    static const char levelOutOfRange[];
    static const char duplicateName[];
    static const char nameInOtherVariable[];
    static const char emptyName[];
    static const char missingDescription[];
    static const char textOutsideCodePage[];
    static const char zeroDeadband[];
    static const char zeroRateTime[];
    static const char enabledWhileAlarmingOff[];
    static const char priorityOrder[];

    explicit Review(HeadlessPage& page);

    ReviewResult run(const Project& project, const ReviewSettings& settings);
    // The same review, its findings kept out of memory for a report to be
    // written as they are read back.
    ReviewRun stream(const Project& project, const ReviewSettings& settings);
    // The findings of one variable by the rules that look at it alone (not at
    // other variables), in the order of its rows: what a dialog can tell while
    // the variable is edited.
    QVector<ReviewFinding> runVariable(const Variable& variable);

private:
    HeadlessPage& m_page;
};

} // namespace vel::host
