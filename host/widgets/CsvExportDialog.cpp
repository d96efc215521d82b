/*
 * Offers the two choices of a CSV export and packs them into a CsvFormat for the caller to read
 * after the dialog is accepted. The separator travels as the data of the combo box item, apart
 * from its translated label.
 */
#include "widgets/CsvExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace vel::host {

CsvExportDialog::CsvExportDialog(QWidget* parent)
    : QDialog(parent)
    , m_separator(new QComboBox)
    , m_byteOrderMark(new QCheckBox(tr("Begin with a &byte-order mark")))
{
    setWindowTitle(tr("Export alarms"));
    // The first item added becomes the current one, so an untouched dialog gives the comma.
    m_separator->addItem(tr("Comma, decimal point"), QChar(QLatin1Char(',')));
    m_separator->addItem(tr("Semicolon, decimal comma"), QChar(QLatin1Char(';')));
    m_separator->setToolTip(tr("Spreadsheets set to a language that writes 0,5 expect a semicolon."));
    m_byteOrderMark->setToolTip(tr("Some spreadsheets need it to read names with umlauts or accents correctly."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Separator:"), m_separator);
    layout->addRow(m_byteOrderMark);
    layout->addRow(buttons);
}

CsvFormat CsvExportDialog::format() const
{
    CsvFormat format;
    // Read from the item's data, never from its text, so translations cannot change the separator.
    format.separator = m_separator->currentData().toChar();
    format.byteOrderMark = m_byteOrderMark->isChecked();
    return format;
}

} // namespace vel::host
