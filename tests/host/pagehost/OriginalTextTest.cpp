#include "tests/host/pagehost/PageStoreFixture.h"

#include "pagehost/NarrowTextTesting.h"
#include "review/Review.h"
#include "review/ReviewFinding.h"
#include "review/ReviewResult.h"
#include "review/ReviewSettings.h"
#include "transfer/AlarmTransfer.h"

#include <QAbstractItemModel>

namespace {

using vel::host::ProjectStore;
using vel::host::Variable;

// Texts an ANSI code page holds only in part; with the test hook the page gets
// ASCII, so that every one of them reaches it as a best fit ("?").
const char* const outsideTexts[][2] = {
    {"Alarming:HiHi:Name", "Level \u2265 95 %"},
    {"Alarming:HiHi:Area", "\u03a9 sensor"},
    {"Alarming:Hi:Description", "\u30bf\u30f3\u30af\u9ad8"},
    {"Alarming:LoLo:Name", "\u00dcberlauf \u20ac"},
};

class OriginalText : public vel::test::PageStoreFixture
{
protected:
    void SetUp() override
    {
        vel::host::testhooks::narrowTextAsAscii(true);
        for (const auto& text : outsideTexts)
            tank().properties.set(QString::fromLatin1(text[0]), QString::fromUtf8(text[1]));
    }
    void TearDown() override { vel::host::testhooks::narrowTextAsAscii(false); }

    Variable& tank() { return *project.find("Tank1.Level"); }
    QString stored(const char* key) { return tank().properties.value(QLatin1String(key)).toString(); }
};

// OK without an edit, and with an edit of another cell: every text the user
// did not type is stored as it was, not as the page showed it.
TEST_F(OriginalText, ASaveKeepsTheOriginalOfEveryTextNotTyped)
{
    const QByteArray before = vel::host::ProjectFile::toJson(project);
    loadAndSave(&tank());
    EXPECT_EQ(vel::host::ProjectFile::toJson(project), before);

    ProjectStore store(&tank(), services->alarmingCategory());
    page->load(&store);
    QAbstractItemModel* table = page->shownTable();
    ASSERT_EQ(table->data(table->index(0, 2)).toString(), "Level ? 95 %"); // what the page shows
    ASSERT_TRUE(table->setData(table->index(0, 7), QStringLiteral("Tank farm"))); // HiHi's area, typed
    ASSERT_TRUE(table->setData(table->index(3, 2), QStringLiteral("?berlauf ?"))); // typed as shown: no change
    ASSERT_TRUE(table->setData(table->index(0, 2), QStringLiteral("Level ? 95 % high"))); // the shown text, added to
    page->save(&store, true);
    EXPECT_EQ(stored("Alarming:HiHi:Area"), "Tank farm");
    EXPECT_EQ(stored("Alarming:HiHi:Name"), "Level ? 95 % high");
    EXPECT_EQ(stored("Alarming:Hi:Description"), QString::fromUtf8(outsideTexts[2][1]));
    EXPECT_EQ(stored("Alarming:LoLo:Name"), QString::fromUtf8(outsideTexts[3][1]));
}

TEST_F(OriginalText, TheNoticeCountsTheTextsTheCodePageCannotShow)
{
    Variable empty;
    empty.name = QStringLiteral("Other");
    empty.type = QStringLiteral("float");
    ProjectStore none(&empty, services->alarmingCategory());
    page->load(&none);
    EXPECT_EQ(none.outsideCodePageNotice(), QString());

    ProjectStore store(&tank(), services->alarmingCategory());
    page->load(&store);
    EXPECT_EQ(store.outsideCodePageNotice(),
              "4 texts hold characters that US-ASCII cannot show; they are kept as they are unless you edit them");
    page->load(&store); // loaded again (a type changed and back): the same texts
    EXPECT_EQ(store.textsOutsideCodePage().size(), 4u);

    tank().properties.set(QStringLiteral("Alarming:HiHi:Name"), QStringLiteral("Level high"));
    tank().properties.set(QStringLiteral("Alarming:HiHi:Area"), QStringLiteral("Farm"));
    tank().properties.set(QStringLiteral("Alarming:LoLo:Name"), QStringLiteral("Dry"));
    ProjectStore one(&tank(), services->alarmingCategory());
    page->load(&one);
    EXPECT_EQ(one.outsideCodePageNotice(),
              "1 text holds characters that US-ASCII cannot show; it is kept as it is unless you edit it");
}

// Export writes the stored texts, an import of one changed cell rewrites none
// of the others, and its warnings show the texts as they are.
TEST_F(OriginalText, ExportAndImportCarryTheStoredTexts)
{
    vel::host::AlarmTransfer transfer(*page);
    const QByteArray csv = transfer.exportCsv(project);
    for (const auto& text : outsideTexts)
        EXPECT_TRUE(csv.contains(text[1])) << text[1];

    const QByteArray before = vel::host::ProjectFile::toJson(project);
    QString error;
    vel::host::AlarmTransfer::Imported imported;
    ASSERT_TRUE(transfer.importCsv(project, csv, &error, &imported)) << error.toStdString();
    EXPECT_EQ(imported.changed, QStringList());
    EXPECT_EQ(vel::host::ProjectFile::toJson(project), before);

    QByteArray changed = csv;
    changed.replace(",Manual,\xce\xa9 sensor,", ",Auto,\xce\xa9 sensor,");
    ASSERT_NE(changed, csv);
    ASSERT_TRUE(transfer.importCsv(project, changed, &error, &imported)) << error.toStdString();
    EXPECT_EQ(imported.changed, QStringList({"Tank1.Level"}));
    EXPECT_EQ(stored("Alarming:HiHi:AckType"), "Auto");
    QByteArray expected = before; // Tank1.Level is the first variable with that key
    const QByteArray manual = "\"Alarming:HiHi:AckType\": \"Manual\"";
    expected.replace(expected.indexOf(manual), manual.size(), "\"Alarming:HiHi:AckType\": \"Auto\"");
    EXPECT_EQ(vel::host::ProjectFile::toJson(project).toStdString(), expected.toStdString());

    // A text the file changes into another the page cannot show is stored as the file has it.
    QByteArray retyped = changed;
    retyped.replace("\xce\xa9 sensor", "\xce\xa8 sensor 2");
    ASSERT_TRUE(transfer.importCsv(project, retyped, &error, &imported)) << error.toStdString();
    EXPECT_EQ(stored("Alarming:HiHi:Area"), QString::fromUtf8("\u03a8 sensor 2"));
    EXPECT_EQ(imported.warnings, QStringList());

    // A text changed on an alarm that is off is not stored: the warning names the stored text.
    tank().properties.set(QStringLiteral("Alarming:Hi:Enabled"), false);
    const QByteArray off = transfer.exportCsv(project);
    QByteArray renamed = off;
    renamed.replace("\xe3\x82\xbf\xe3\x83\xb3\xe3\x82\xaf\xe9\xab\x98", "Tank high");
    ASSERT_NE(renamed, off);
    ASSERT_TRUE(transfer.importCsv(project, renamed, &error, &imported)) << error.toStdString();
    ASSERT_EQ(imported.warnings.size(), 1);
    EXPECT_TRUE(imported.warnings[0].endsWith(QString::fromUtf8("it stays \"\u30bf\u30f3\u30af\u9ad8\"")))
        << imported.warnings[0].toStdString();
}

// What the file says is stored, also where it is what the page showed of a
// text (the stored original then goes), and in a cell that takes any text.
TEST_F(OriginalText, AnImportStoresTheFilesTextNotTheOriginal)
{
    vel::host::AlarmTransfer transfer(*page);
    const auto import = [&](const char* from, const char* to) {
        const QByteArray csv = transfer.exportCsv(project);
        QByteArray changed = csv;
        changed.replace(from, to);
        EXPECT_NE(changed, csv);
        QString error;
        vel::host::AlarmTransfer::Imported imported;
        ASSERT_TRUE(transfer.importCsv(project, changed, &error, &imported)) << error.toStdString();
        EXPECT_EQ(imported.changed, QStringList({"Tank1.Level"}));
        EXPECT_EQ(imported.warnings, QStringList());
        EXPECT_EQ(transfer.exportCsv(project), changed);
    };
    import("\xce\xa9 sensor", "? sensor");
    EXPECT_EQ(stored("Alarming:HiHi:Area"), "? sensor");
    import(",Manual,? sensor,", ",\xce\xa8 manual,? sensor,");
    EXPECT_EQ(stored("Alarming:HiHi:AckType"), QString::fromUtf8("\u03a8 manual"));
    EXPECT_EQ(stored("Alarming:HiHi:Name"), QString::fromUtf8("Level \u2265 95 %")); // the others stay
}

TEST_F(OriginalText, ApplyGivesTheTargetsTheSourcesTexts)
{
    vel::host::AlarmTransfer(*page).apply(project, "Tank1.Level", {"Boiler.Pressure"});
    const Variable& target = *project.find("Boiler.Pressure");
    for (const auto& text : outsideTexts)
        EXPECT_EQ(target.properties.value(QLatin1String(text[0])).toString(), QString::fromUtf8(text[1])) << text[0];
}

// The review judges the stored texts and names those the dialog cannot show.
TEST_F(OriginalText, TheReviewReadsTheStoredTextsAndReportsThem)
{
    // Two names the page shows alike ("?a"), which are not the same name.
    tank().properties.set(QStringLiteral("Alarming:Hi:Name"), QString::fromUtf8("\u03a8a"));
    tank().properties.set(QStringLiteral("Alarming:Lo:Name"), QString::fromUtf8("\u03a9a"));
    vel::host::ReviewSettings settings;
    const vel::host::ReviewResult result = vel::host::Review(*page).run(project, settings);
    QStringList outside;
    for (const vel::host::ReviewFinding& f : result.findings) {
        EXPECT_NE(f.id, vel::host::Review::duplicateName) << f.text.toStdString();
        if (f.id == vel::host::Review::textOutsideCodePage) {
            EXPECT_EQ(f.level, vel::host::ReviewFinding::Level::Info);
            if (f.variable == "Tank1.Level")
                outside << f.alarm + ": " + f.text;
            else // the sample's "Überdruck"
                EXPECT_EQ(f.variable, "Boiler.Pressure");
        }
    }
    EXPECT_EQ(outside.size(), 6) << outside.join('\n').toStdString();
    EXPECT_TRUE(outside.contains(QString::fromUtf8("HiHi: \"Level \u2265 95 %\" holds characters that US-ASCII "
                                                   "cannot show: the dialog shows \"Level ? 95 %\"; it is kept as it "
                                                   "is unless it is edited")))
        << outside.join('\n').toStdString();
}

} // namespace
