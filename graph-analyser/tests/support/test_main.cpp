// Entry point of the window tests: a QApplication (offscreen under CTest) around GoogleTest.

#include "model/translation.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The program's translator looks for language files beside the executable; made now, before a
    // test points the program's folders into a scratch folder.
    tavmap::Translator();
    return RUN_ALL_TESTS();
}
