#include "tests/host/pagehost/PageStoreFixture.h"

#include "transfer/AlarmTransfer.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using vel::host::ProjectStore;

// The texts of a project written elsewhere, in the system's real code page:
// under Wine 1252 (a default prefix) and 932 (LC_ALL=ja_JP.UTF-8), UTF-8 on Linux.
const char* const texts[][2] = {
    {"Alarming:HiHi:Name", "Level \u2265 95 %"},
    {"Alarming:HiHi:Area", "\u03a9 sensor"},
    {"Alarming:Hi:Description", "\u30bf\u30f3\u30af\u9ad8"},
    {"Alarming:LoLo:Name", "\u00dcberlauf \u20ac"},
};

// How many of them the code page cannot hold: 1252 has "Ü" and "€" only,
// 932 has "Ω" and the Japanese ones.
int expectedOutside()
{
#if defined(_WIN32)
    switch (GetACP()) {
    case 1252:
        return 3;
    case 932:
        return 2;
    default:
        return -1;
    }
#else
    return 0;
#endif
}

using CodePageText = vel::test::PageStoreFixture;

TEST_F(CodePageText, NothingTheUserDidNotTypeChanges)
{
    if (expectedOutside() < 0)
        GTEST_SKIP() << "the cases are those of code pages 1252 and 932";
    vel::host::Variable& tank = *project.find("Tank1.Level");
    for (const auto& text : texts)
        tank.properties.set(QString::fromLatin1(text[0]), QString::fromUtf8(text[1]));
    const QByteArray before = vel::host::ProjectFile::toJson(project);

    {
        ProjectStore store(&tank, services->alarmingCategory());
        page->load(&store);
        EXPECT_EQ(int(store.textsOutsideCodePage().size()), expectedOutside()) << store.codePageName().toStdString();
        page->save(&store, true); // OK without an edit
    }
    EXPECT_EQ(vel::host::ProjectFile::toJson(project), before);

    vel::host::AlarmTransfer transfer(*page);
    const QByteArray csv = transfer.exportCsv(project);
    for (const auto& text : texts)
        EXPECT_TRUE(csv.contains(text[1])) << text[1];

    QByteArray changed = csv;
    changed.replace(",Manual,\xce\xa9 sensor,", ",Auto,\xce\xa9 sensor,");
    ASSERT_NE(changed, csv);
    QString error;
    vel::host::AlarmTransfer::Imported imported;
    ASSERT_TRUE(transfer.importCsv(project, changed, &error, &imported)) << error.toStdString();
    EXPECT_EQ(imported.changed, QStringList({"Tank1.Level"}));
    EXPECT_EQ(imported.warnings, QStringList());
    QByteArray expected = before;
    const QByteArray manual = "\"Alarming:HiHi:AckType\": \"Manual\"";
    expected.replace(expected.indexOf(manual), manual.size(), "\"Alarming:HiHi:AckType\": \"Auto\"");
    EXPECT_EQ(vel::host::ProjectFile::toJson(project), expected);
    EXPECT_EQ(transfer.exportCsv(project), changed);
}

} // namespace
