// Entry point of the widget test programs: a QApplication (offscreen under CTest) around GoogleTest.

#include "support/widget_harness.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // No test may reach a real message box: a box nobody scripted is recorded and answered No.
    zelt::test::ScriptedMessages fallback;
    const int result = RUN_ALL_TESTS();
    zelt::test::DeleteTopLevelWindows();
    return result;
}
