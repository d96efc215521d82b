// The exported CSV opened by a real spreadsheet program: LibreOffice Calc, headless.
#include "tests/host/transfer/TransferFixture.h"
#include "tests/host/HostProgram.h"
#include "projectfile/ProjectFile.h"
#include "tests/support/CaseFixture.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

using namespace vel::test;

struct SheetCell
{
    QString type; // office:value-type; empty for an empty cell
    QString value;
    QString text;
    bool formula = false;
};

using Sheet = QVector<QVector<SheetCell>>;

// The text of a cell's paragraphs, with the spaces and tabs the format
// writes as elements.
QString paragraphText(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("p")) {
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("s"))
            text += QString(qMax(1, xml.attributes().value("text:c").toInt()), QLatin1Char(' '));
        else if (xml.isStartElement() && xml.name() == QLatin1String("tab"))
            text += QLatin1Char('\t');
        else if (xml.isStartElement() && xml.name() == QLatin1String("line-break"))
            text += QLatin1Char('\n');
        if (xml.atEnd())
            break;
    }
    return text;
}

// The cells of the first table of a flat OpenDocument spreadsheet, by row.
Sheet readSheet(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Sheet sheet;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("table"))
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("table-row")) {
            sheet.append(QVector<SheetCell>());
        } else if (xml.name() == QLatin1String("table-cell") && !sheet.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            SheetCell cell;
            cell.type = a.value("office:value-type").toString();
            cell.value = a.value("office:value").toString();
            cell.formula = a.hasAttribute("table:formula");
            const int repeated = qMax(1, a.value("table:number-columns-repeated").toInt());
            while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("table-cell"))) {
                if (xml.isStartElement() && xml.name() == QLatin1String("p")) {
                    if (!cell.text.isEmpty())
                        cell.text += QLatin1Char('\n');
                    cell.text += paragraphText(xml);
                }
            }
            for (int i = 0; i < repeated; ++i)
                sheet.last().append(cell);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheet;
}

const QStringList dangerous{"=1+1", "@SUM(1+1)", "+1+1", "-1+1",
                            "=HYPERLINK(\"http://example.invalid\",\"click\")", "\t=1+1", "'=1+1", "\r=1+1",
                            "=2+2"};

class SpreadsheetFixture : public Transfer
{
protected:
    // Texts a spreadsheet would run as formulas in Tank1.Level's names, descriptions and its own name.
    void giveTank1DangerousTexts()
    {
        editProject([&](Project& p) {
            vel::host::Variable* v = p.find("Tank1.Level");
            const QStringList ids{"HiHi", "Hi", "Lo", "LoLo"};
            for (int i = 0; i < ids.size(); ++i) {
                v->properties.insert("Alarming:" + ids[i] + ":Name", dangerous[i]);
                v->properties.insert("Alarming:" + ids[i] + ":Description", dangerous[i + 4]);
                v->properties.insert("Alarming:" + ids[i] + ":Limit", -5.5 - i);
            }
            v->name = dangerous.last();
        });
    }

    // Opens the CSV files as a user of the format's locale would and saves
    // them in outDir() as to has it ("fods", or "csv:..." with its options).
    bool convert(const QString& soffice, const QStringList& csvFiles, const CsvFormat& format,
                 const QString& to = QStringLiteral("fods"))
    {
        // The CSV filter's options: separator, quote, UTF-8, from line 1, no
        // column types, the language: US English for decimal points, German
        // for decimal commas.
        const QString filter = QStringLiteral("CSV:%1,34,76,1,,%2")
                                   .arg(int(format.separator.unicode()))
                                   .arg(format.decimalComma() ? 1031 : 1033);
        HostProgram calc(soffice);
        calc.timeoutMs = 180000;
        const HostRun run = calc.run(QStringList{"--headless", "--norestore",
                                                 "-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                                                 "--infilter=" + filter, "--convert-to", to, "--outdir", outDir()}
                                     + csvFiles);
        EXPECT_EQ(run.exitCode, 0) << (run.out + run.err).toStdString();
        return run.finished && run.exitCode == 0;
    }
    QString outDir() const { return dir.filePath("spreadsheet"); }
    static QString soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }
};

// Programs of their own, so kept out of the memcheck run as the other program tests.
using SpreadsheetProgram = CaseFixture<FormatCase, SpreadsheetFixture>;

class SpreadsheetSaveProgram : public SpreadsheetFixture
{
};

TEST_P(SpreadsheetProgram, TakesDangerousTextsAsTextsAndNumbersAsNumbers)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is missing (Debian: libreoffice-calc-nogui), so no spreadsheet opens the export";
    const CsvFormat format = formatOf(GetParam().separator, GetParam().byteOrderMark);
    giveTank1DangerousTexts();
    const QByteArray csv = exported(format);
    // Unprotected, the same formula runs: the settings do evaluate formulas.
    QFile control(dir.filePath("control.csv"));
    ASSERT_TRUE(control.open(QIODevice::WriteOnly));
    control.write(QByteArray("text") + format.separator.toLatin1() + "number\r\n=1+1" + format.separator.toLatin1() + "1\r\n");
    control.close();
    ASSERT_TRUE(convert(soffice(), {csvPath(), control.fileName()}, format));

    const Sheet controlSheet = readSheet(outDir() + "/control.fods");
    ASSERT_GE(controlSheet.size(), 2);
    EXPECT_TRUE(controlSheet[1][0].formula);

    QVector<Csv::Record> records;
    QString error;
    ASSERT_TRUE(Csv::read(csv, &records, &error, format.separator)) << error.toStdString();
    const Sheet sheet = readSheet(outDir() + "/alarms.fods");
    ASSERT_GE(sheet.size(), records.size());
    const QList<int> numberColumns{columnOf("priority"), columnOf("level or change"), columnOf("deadband or time")};
    int texts = 0;
    int numbers = 0;
    for (int row = 1; row < records.size(); ++row) {
        const QStringList& fields = records[row].fields;
        for (int column = 0; column < fields.size(); ++column) {
            const QString& field = fields[column];
            const SheetCell cell = sheet[row].value(column);
            const std::string where = "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
            EXPECT_FALSE(cell.formula) << where;
            if (field.isEmpty() || field == "true" || field == "false")
                continue;
            if (numberColumns.contains(column)) {
                ++numbers;
                QString number;
                ASSERT_TRUE(Csv::decimalText(field, format, &number)) << where;
                EXPECT_EQ(cell.type, "float") << where << ": " << field.toStdString();
                EXPECT_EQ(cell.value.toDouble(), number.toDouble()) << where;
            } else {
                texts += dangerous.contains(Csv::textOf(field));
                EXPECT_EQ(cell.type, "string") << where << ": " << field.toStdString();
                // The apostrophe stays in sight; a carriage return becomes a line break.
                EXPECT_EQ(cell.text, QString(field).replace(QLatin1Char('\r'), QLatin1Char('\n'))) << where;
            }
        }
    }
    EXPECT_EQ(texts, dangerous.size() - 1 + 6); // the variable's name is in each of its six records
    EXPECT_GT(numbers, 0);
}

// Opened and saved again as CSV by the spreadsheet, which quotes every text and
// writes the truth values it recognised as TRUE and FALSE: still no change.
TEST_F(SpreadsheetSaveProgram, TheExportSavedAgainImportsUnchanged)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "soffice is missing (Debian: libreoffice-calc-nogui), so no spreadsheet opens the export";
    giveTank1DangerousTexts();
    // The one text the spreadsheet does change: it keeps a carriage return as a line break.
    editProject([](Project& p) { p.find("=2+2")->properties.insert("Alarming:LoLo:Description", "-2"); });
    const QByteArray json = vel::host::ProjectFile::toJson(window->project());
    exported();
    ASSERT_TRUE(convert(soffice(), {csvPath()}, CsvFormat(), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")));
    QFile saved(outDir() + "/alarms.csv");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_TRUE(bytes.contains(",TRUE,")) << "the spreadsheet no longer writes truth values so";
    writeCsv(bytes);
    const AlarmTransfer::Imported imported = importWritten();
    EXPECT_EQ(imported.changed, QStringList());
    EXPECT_EQ(imported.warnings, QStringList());
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), json);
}

INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetProgram,
                         ::testing::Values(FormatCase{"Comma", ',', false}, FormatCase{"SemicolonWithMark", ';', true}),
                         caseName);

} // namespace
