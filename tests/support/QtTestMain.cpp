#include "tests/support/TaskHeapLeakListener.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need an application; offscreen unless the environment says otherwise.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vel::test::TaskHeapLeakListener);
    return RUN_ALL_TESTS();
}
