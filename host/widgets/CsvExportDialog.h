#pragma once

#include "csv/CsvFormat.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace vel::host {

// Asks how an alarm export is written: which separator (and so which decimal
// sign) and whether the file begins with a byte-order mark.
class CsvExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CsvExportDialog(QWidget* parent = nullptr);

    CsvFormat format() const;

private:
    QComboBox* m_separator;
    QCheckBox* m_byteOrderMark;
};

} // namespace vel::host
