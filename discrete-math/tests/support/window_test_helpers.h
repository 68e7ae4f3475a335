#pragma once
// Small helpers of the window tests: UTF-8 literals as QString, letting queued events run, and a fixture
// with a settings folder of its own.

#include "framework/text_helpers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace kest {

inline QString U(const char *text)
{
    return QString::fromUtf8(text);
}

// Runs pending events a few rounds, so posted paints, layouts and deferred deletes happen.
inline void Pump()
{
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
}

// A window test whose settings files go to a folder of its own, with the random source seeded.
class OwnConfigTest : public ::testing::Test {
protected:
    explicit OwnConfigTest(uint32_t seed) : seed_(seed) {}
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        SeedRandom(seed_);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig_); }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;

private:
    uint32_t seed_;
    QByteArray keptConfig_;
};

}  // namespace kest
