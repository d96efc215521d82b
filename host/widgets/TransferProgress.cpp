#include "widgets/TransferProgress.h"

namespace vel::host {
namespace {

constexpr int steps = 1000;
int showAfterMilliseconds = 400;

} // namespace

TransferProgress::TransferProgress(const QString& label, QWidget* parent)
    : QProgressDialog(label, tr("Cancel"), 0, steps, parent)
{
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(showAfterMilliseconds);
    setAutoClose(false);
    setAutoReset(false);
    setValue(0);
}

bool TransferProgress::report(qint64 done, qint64 total)
{
    // A modal progress dialog handles the events (the Cancel button) in setValue.
    setValue(total > 0 ? int(done * steps / total) : steps);
    return !wasCanceled();
}

void TransferProgress::setShowAfter(int milliseconds)
{
    showAfterMilliseconds = milliseconds;
}

void TransferProgress::finish()
{
    // Not reset(): it would hide only with autoClose, which would close the
    // dialog at the last step, before the work after it (saving) is done.
    hide();
}

} // namespace vel::host
