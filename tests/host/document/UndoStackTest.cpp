// The document's undo stack: each step takes back or does again what it
// changed and nothing else, in every order the stack allows, in memory and in
// the file alike.
#include "tests/host/document/OpenDocument.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <vector>

using vel::test::OpenDocument;

namespace {

class UndoStack : public OpenDocument
{
protected:
    // An import, two OKs and an apply between them; states[i] is the project
    // after i steps, names[i - 1] the name of step i.
    void takeSteps()
    {
        openCopy();
        states.push_back(json());
        QString error;
        ASSERT_TRUE(import(&error)) << error.toStdString(); // Tank1.Level's Hi name
        states.push_back(json());
        ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error)) << error.toStdString();
        states.push_back(json());
        ASSERT_FALSE(document.applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error).changed.isEmpty())
            << error.toStdString();
        states.push_back(json());
        ASSERT_TRUE(edit("Boiler.Pressure", "Alarming:Hi:Description", "checked", &error)) << error.toStdString();
        states.push_back(json());
        for (std::size_t i = 1; i < states.size(); ++i)
            ASSERT_NE(states[i], states[i - 1]) << i;
    }

    std::vector<QByteArray> states;
    const QStringList names{"CSV import", "properties of Tank1.Level", "apply alarm settings",
                            "properties of Boiler.Pressure"};
};

TEST_F(UndoStack, EachStepUndoneAndRedoneInEveryOrder)
{
    // u undoes, r redoes; each string starts from all four steps done.
    const char* const orders[] = {"uuuurrrr", "ururururur", "uurruuuurr", "uuururrr", "uuuruurrrr"};
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        states.clear();
        ASSERT_NO_FATAL_FAILURE(takeSteps());
        int at = 4;
        for (const char* move = order; *move; ++move) {
            QString error;
            if (*move == 'u') {
                EXPECT_EQ(document.undoText(), names[at - 1]);
                ASSERT_TRUE(document.undo(&error)) << error.toStdString();
                --at;
            } else {
                ASSERT_TRUE(document.redo(&error)) << error.toStdString();
                ++at;
            }
            SCOPED_TRACE(at);
            EXPECT_EQ(json(), states[std::size_t(at)]);
            EXPECT_EQ(fileJson(), states[std::size_t(at)]);
            EXPECT_FALSE(document.isModified());
            EXPECT_EQ(document.canUndo(), at > 0);
            EXPECT_EQ(document.canRedo(), at < int(document.undoStack()->count()));
        }
        EXPECT_EQ(document.undoStack()->count(), 4);
    }
}

// A step pushed on steps taken back drops them, as an editor's undo does.
TEST_F(UndoStack, AStepAfterAnUndoDropsTheStepsTakenBack)
{
    ASSERT_NO_FATAL_FAILURE(takeSteps());
    QString error;
    ASSERT_TRUE(document.undo(&error));
    ASSERT_TRUE(document.undo(&error));
    ASSERT_TRUE(edit("Valve.Position", "Alarming:Hi:Limit", 300, &error)) << error.toStdString();
    EXPECT_FALSE(document.canRedo());
    EXPECT_EQ(document.undoStack()->count(), 3);
    ASSERT_TRUE(document.undo(&error));
    EXPECT_EQ(json(), states[2]);
    ASSERT_TRUE(document.undo(&error));
    ASSERT_TRUE(document.undo(&error));
    EXPECT_EQ(fileJson(), states[0]);
}

} // namespace
