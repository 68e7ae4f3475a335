/*
 * Checks the step between the Settings structure and an open graph document. LoadSettings spreads
 * the values over the styles, sizes and window state of a TAllGraf and hands the language to a
 * translator if one is given; CollectSettings gathers them again for saving. The FirstGraph flag
 * must be set before loading, since it decides whether the stored matrix visibility is applied.
 */
#include "doc_test_support.h"

#include "model/settings_document.h"
#include "model/translation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavmap;

namespace {
const SettingsDefaults kDefaults{QStringLiteral("Sans"), QString(), 1024, 768};
} // namespace

TEST(SettingsDocument, NewGraphTakesTheDefaultsWithoutAFile)
{
    tavmap::testing::DocFixture f;
    // Starts from a value other than the expected 0, so the check below proves that loading resets
    // the mode.
    f.doc->MapMode = 1;
    // A null translator is allowed: the document is filled and no language is loaded.
    LoadSettings(*f.doc, LoadSettingsFile(QStringLiteral("/nonexistent/setting.ini"), kDefaults), nullptr);
    const TAllGraf &d = *f.doc;
    EXPECT_EQ(d.NormalArcStyle.PenColor, 8421504);
    EXPECT_EQ(d.NormalPointStyle.PenColor, 8421504);
    EXPECT_EQ(d.NormalPointStyle.BrushColor, kColorWhite);
    EXPECT_EQ(d.NormalPointStyle.FontColor, kColorBlue);
    EXPECT_EQ(d.ActivePointStyle.BrushColor, kColorRed);
    EXPECT_EQ(d.ActivePointStyle.FontColor, kColorWhite);
    EXPECT_EQ(d.ActiveArcStyle.PenColor, kColorGreen);
    EXPECT_EQ(d.SizeGraf, 10);
    EXPECT_EQ(d.ZoomMap, 10);
    EXPECT_EQ(d.MapMode, 0);
    EXPECT_EQ(d.ActiveLabelStyle.BackColor, kColorRed);
    EXPECT_EQ(d.NormalLabelStyle.FontName, QStringLiteral("Sans"));
}

// Any field that LoadSettings or CollectSettings forgets and that differs from the default breaks
// the final comparison, so a new setting should get an unusual value here too.
TEST(SettingsDocument, DocumentRoundTripsThroughTheFile)
{
    Settings s = DefaultSettings(kDefaults);
    s.normalGrafBrushColor = 123;
    s.actDugePenSize = 4;
    s.sizeGraf = 17;
    s.zoomMap = 250;
    s.countRun = 3;
    s.activeLabel.style = kFontBold | kFontItalic;
    s.lang = QStringLiteral("grafEnglish.lang");
    s.recentFiles.Append(QStringLiteral("/g.grafa"));
    s.window = WindowPlacement{10, 20, 900, 700};

    tavmap::testing::DocFixture f;
    // Makes the load apply the matrix flag to the document, from which CollectSettings takes it
    // back.
    f.doc->FirstGraph = 1;
    CTranslateManager translator(QStringLiteral("/nonexistent"));
    LoadSettings(*f.doc, s, &translator);
    EXPECT_EQ(translator.GetLanguageFile(), QStringLiteral("grafEnglish.lang"));
    // The window placement and the language name are passed in, because CollectSettings does not
    // get them from the document.
    EXPECT_EQ(CollectSettings(*f.doc, s.window, translator.GetLanguageFile()), s);
}

TEST(SettingsDocument, MatrixWindowHiddenOnlyForTheFirstGraph)
{
    Settings s = DefaultSettings(kDefaults);
    s.showMatrixWindow = 0;
    // For a later graph both the host window and MatrixShown keep their state although the
    // settings say hidden.
    tavmap::testing::DocFixture later;
    later.host.SetMatrixVisible(true);
    later.doc->FirstGraph = 0;
    later.doc->MatrixShown = 1;
    LoadSettings(*later.doc, s, nullptr);
    EXPECT_TRUE(later.host.IsMatrixVisible());
    EXPECT_EQ(later.doc->MatrixShown, 1);

    tavmap::testing::DocFixture first;
    first.host.SetMatrixVisible(true);
    first.doc->FirstGraph = 1;
    LoadSettings(*first.doc, s, nullptr);
    EXPECT_FALSE(first.host.IsMatrixVisible());
    // The hidden state must also reach the document, or the next save would store the window as
    // visible again.
    EXPECT_EQ(CollectSettings(*first.doc, {}, {}).showMatrixWindow, 0);
}

TEST(SettingsDocument, BackgroundThatNoLongerExistsIsDropped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("map.bmp"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two bytes are no complete picture, yet the path is kept: loading the settings does not
        // depend on the image being readable.
        file.write("BM");
    }
    Settings s = DefaultSettings(kDefaults);
    s.backgroundImage = picture;
    tavmap::testing::DocFixture f;
    LoadSettings(*f.doc, s, nullptr);
    EXPECT_EQ(f.doc->BackgroundFile, picture);
    s.backgroundImage = dir.filePath(QStringLiteral("gone.bmp"));
    // Loads into the same document again, so the earlier path has to be cleared and not merely
    // left unset.
    LoadSettings(*f.doc, s, nullptr);
    EXPECT_EQ(f.doc->BackgroundFile, QString());
}
