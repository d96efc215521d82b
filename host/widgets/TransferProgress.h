#pragma once

#include <QProgressDialog>

namespace vel::host {

// The cancellable progress of long bulk work (export, import, apply) over the
// main window; shows itself only when the work takes a while.
class TransferProgress : public QProgressDialog
{
    Q_OBJECT

public:
    TransferProgress(const QString& label, QWidget* parent);

    // Shows done of total; false once the user has cancelled.
    bool report(qint64 done, qint64 total);
    // The work is over: the dialog goes before any message about it comes.
    void finish();

    // How long work goes before its dialog shows (tests show it at once).
    static void setShowAfter(int milliseconds);
};

} // namespace vel::host
