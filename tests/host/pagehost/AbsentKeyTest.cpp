#include "tests/host/pagehost/PageStoreFixture.h"

#include "source/dialog/AlarmingDefinitions.h"
#include "transfer/AlarmTransfer.h"

#include <QAbstractItemModel>

namespace {

using vel::test::PageStoreFixture;
using AbsentKeys = PageStoreFixture;

// An untouched OK writes the very bytes the file had, for every sample
// variable: the alarms it never had stay absent, not "off" written out.
TEST_F(AbsentKeys, AnUntouchedSaveOfEverySampleVariableWritesTheSameBytes)
{
    // The sample's one limit outside its type's range is stored as shown, on purpose.
    project.find("Valve.Position")->properties.set(QStringLiteral("Alarming:Hi:Limit"), 200.0);
    const QByteArray before = vel::host::ProjectFile::toJson(project);
    for (vel::host::Variable& variable : project.variables()) {
        loadAndSave(&variable);
        EXPECT_EQ(vel::host::ProjectFile::toJson(project), before) << variable.name.toStdString();
    }
}

// A variable of every table with alarming on and no properties at all: the
// page's save of its defaults adds nothing, and what it shows is unchanged.
TEST_F(AbsentKeys, ASaveOfDefaultsAddsNoKey)
{
    for (const char* type : {"float", "uint8", "int64", "bool", "bitarray", "text", "float[]"}) {
        SCOPED_TRACE(type);
        vel::host::Variable variable;
        variable.name = QStringLiteral("Empty");
        variable.type = QString::fromLatin1(type);
        variable.alarming = true;
        loadAndSave(&variable);
        EXPECT_EQ(variable.properties.size(), 0);
        for (auto it = variable.properties.begin(); it != variable.properties.end(); ++it)
            ADD_FAILURE() << it.key().toStdString();
        EXPECT_TRUE(variable.alarming);
    }
}

// An alarm switched on with its defaults is written whole: the rule is about
// absent keys read as they are, never about values a user sets.
TEST_F(AbsentKeys, AnAlarmSwitchedOnIsWrittenAndAnEditedDefaultToo)
{
    vel::host::Variable variable;
    variable.name = QStringLiteral("Pump");
    variable.type = QStringLiteral("bool");
    variable.alarming = true;
    vel::host::ProjectStore store(&variable, services->alarmingCategory());
    page->load(&store);
    QAbstractItemModel* table = page->shownTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->setData(table->index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    page->save(&store, true);
    EXPECT_EQ(variable.properties.value("Alarming:Boolean:Enabled").toBool(false), true);

    // Present keys are written as they are set, the default value too.
    variable.properties.set(QStringLiteral("Alarming:Status:Enabled"), true);
    variable.properties.set(QStringLiteral("Alarming:Boolean:AlarmOn"), QStringLiteral("Low"));
    page->load(&store);
    ASSERT_TRUE(table->setData(table->index(1, 0), int(Qt::Unchecked), Qt::CheckStateRole));
    ASSERT_TRUE(table->setData(table->index(0, vel::variable::dialog::plugins::firstKindColumn + vel::variable::dialog::plugins::BooleanAlarmOnColumn), QStringLiteral("High")));
    page->save(&store, true);
    EXPECT_EQ(variable.properties.value("Alarming:Status:Enabled").toBool(true), false);
    EXPECT_EQ(variable.properties.value("Alarming:Boolean:AlarmOn").toString(), "High");
}

// Apply gives each target the source's alarms, and no keys for the alarms the
// source has off: the file does not grow by alarms the variables never had.
TEST_F(AbsentKeys, ApplyAddsNoKeysForAlarmsThatAreOff)
{
    const QStringList targets = {"Mixer.Speed", "Batch.Number", "Energy.Meter"};
    const vel::host::Variable source = *project.find("Tank1.Level");
    vel::host::AlarmTransfer(*page).apply(project, source.name, targets);
    for (const QString& name : targets) {
        const vel::host::Variable& target = *project.find(name);
        EXPECT_TRUE(target.alarming) << name.toStdString();
        EXPECT_TRUE(target.properties.contains(QStringLiteral("Alarming:HiHi:Limit"))) << name.toStdString();
        for (auto it = target.properties.begin(); it != target.properties.end(); ++it)
            EXPECT_TRUE(source.properties.contains(it.key())) << name.toStdString() << " " << it.key().toStdString();
    }
}

} // namespace
