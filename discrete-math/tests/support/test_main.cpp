// Widget tests: one QApplication (offscreen unless told otherwise), then every GoogleTest case.

#include "framework/resources_init.h"
#include "framework/text_helpers.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char **argv)
{
    // Set before the QApplication, which picks its platform plugin while it is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Comes after the QApplication, whose constructor takes the locale from the environment on
    // Unix and could bring in a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    kest::InitMathConstants();
    kest::InitResources();
    kest::SetDelayUnitMicroseconds(0);
    kest::SeedRandom(20261217);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
