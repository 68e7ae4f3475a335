#include <gtest/gtest.h>

#include "framework/windows/file_msg_win.h"

using namespace kest;

TEST(TopicHelpTexts, ElectionAndSchedulingPagesLoad)
{
    for (const char *name : {"KSVFILEH", "KSVVIEWH", "KSVDIALH", "KSSFILEH", "KSSEDITH", "KSSVIEWH", "KSSBTNSH",
                             "KSSMISCH", "KSSDIALH"}) {
        QString text;
        ASSERT_EQ(LoadHelpText(QString::fromLatin1(name), text), 0) << name;
        EXPECT_FALSE(text.trimmed().isEmpty()) << name;
        EXPECT_FALSE(text.contains(QStringLiteral("???"))) << name;
    }
}
