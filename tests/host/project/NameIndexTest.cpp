#include "project/NameIndex.h"

#include <gtest/gtest.h>

using vel::host::NameIndex;
using vel::host::Variable;

namespace {

std::vector<Variable> variablesNamed(const QStringList& names)
{
    std::vector<Variable> variables;
    for (const QString& name : names) {
        Variable v;
        v.name = name;
        variables.push_back(v);
    }
    return variables;
}

// Enough names that many share a first slot and are found further on.
TEST(NameIndex, FindsEveryNameAtItsPlace)
{
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("Group%1.Tank").arg(i);
    names << QString() << QString::fromUtf8("K\xc3\xbchler");
    const std::vector<Variable> variables = variablesNamed(names);
    const NameIndex index(variables);
    EXPECT_FALSE(index.hasNameTwice());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(index.find(names[i]), i) << names[i].toStdString();
    for (const char* absent : {"Group1000.Tank", "group1.Tank", "Group1.Tank ", "Kuhler"})
        EXPECT_EQ(index.find(QString::fromUtf8(absent)), -1) << absent;
    EXPECT_EQ(NameIndex(std::vector<Variable>()).find("a"), -1);
}

TEST(NameIndex, TellsANameThereTwice)
{
    const std::vector<Variable> twice = variablesNamed({"a", "b", "c", "b"});
    const NameIndex index(twice);
    EXPECT_TRUE(index.hasNameTwice());
    EXPECT_EQ(index.find("b"), 1);
    const std::vector<Variable> caseOnly = variablesNamed({"a", "A"});
    EXPECT_FALSE(NameIndex(caseOnly).hasNameTwice());
}

// Made on several threads: each name found at its first place, whichever
// thread met it first, and a name twice told however far apart the two are.
TEST(NameIndex, ManyNamesOnThreadsFindTheFirst)
{
    const struct
    {
        int count;
        int period; // the names repeat after as many
    } cases[] = {{200000, 200000}, {200000, 100000}, {200000, 3}, {200001, 199999}};
    for (const auto& c : cases) {
        QStringList names;
        for (int i = 0; i < c.count; ++i)
            names << QStringLiteral("Area%1.Pump.Pressure").arg(i % c.period);
        const std::vector<Variable> variables = variablesNamed(names);
        const NameIndex index(variables);
        EXPECT_EQ(index.hasNameTwice(), c.period < c.count) << c.count << " " << c.period;
        for (int i = 0; i < c.count; i += 997)
            ASSERT_EQ(index.find(names[i]), i % c.period) << c.count << " " << c.period << " " << i;
        EXPECT_EQ(index.find(names.last()), (c.count - 1) % c.period);
        EXPECT_EQ(index.find(QStringLiteral("Area%1.Pump.Pressure").arg(c.period)), -1);
    }
}

} // namespace
