// View > Settings: the dialog edits copies of the document's styles and hands them back on Save.

#include "support/widget_harness.h"

#include "ui/view_settings_dialog.h"

#include <QAction>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace tavmap::testing {
namespace {

using ViewSettingsTest = WindowTest;

TViewSettings *settingsDialog(QWidget *dialog)
{
    return ExpectDialog<TViewSettings>(dialog, "view-settings dialog");
}

// The handler changes a colour and the size and then cancels, so the test has real edits to lose.
TEST_F(ViewSettingsTest, CancelChangesNothing)
{
    StartWindow();
    AddVertexAt(50, 50);
    // These are copies taken by value, so they still hold the old styles when compared after the
    // dialog has closed.
    const TGrafPoint normal = doc_->NormalPointStyle;
    const TDuga arc = doc_->NormalArcStyle;
    ui_.colorAnswers = {0x123456};
    AnswerModal([](QWidget *dialog) {
        TViewSettings *form = settingsDialog(dialog);
        QTest::mouseClick(form->Shape[1], Qt::LeftButton);
        form->GrafSizeTrack->setValue(25);
        form->BitBtn2->click();
    });
    form_->N103->trigger();
    // One offered colour proves that the click reached the colour choice and started from the
    // normal outline colour. Without this check the test would also pass if the click did nothing.
    ASSERT_EQ(ui_.colorsOffered.size(), 1u);
    EXPECT_EQ(ui_.colorsOffered[0], normal.PenColor);
    EXPECT_EQ(doc_->NormalPointStyle.PenColor, normal.PenColor);
    EXPECT_EQ(doc_->NormalArcStyle, arc);
    // Vertices are numbered from 1, so this is the one added above.
    EXPECT_EQ(doc_->Vertices[1].Radius, doc_->SizeGraf);
    EXPECT_NE(doc_->SizeGraf, 25);
}

TEST_F(ViewSettingsTest, SaveResizesEveryVertexKeepsTheDashedActiveArcAndTakesTheColours)
{
    StartWindow();
    AddVertexAt(50, 50);
    AddVertexAt(150, 50);
    // Both vertex styles take the vertex size before the dialog shows them.
    doc_->ActivePointStyle.Radius = 17;
    // The size differs in source from the active radius of 17 set above; the slider must show this
    // document value, not the 17.
    const int size = doc_->SizeGraf;
    // The dialog offers a width for the active arc but must leave its line style as it was.
    const std::uint8_t dashed = doc_->ActiveArcStyle.PenStyle;
    int shownSize = 0;
    QImage sample;
    // Colours keep red in the lowest byte, so 0x0000FF is red, as the pixel check at the end
    // confirms.
    ui_.colorAnswers = {0x0000FF};
    AnswerModal([&](QWidget *dialog) {
        TViewSettings *form = settingsDialog(dialog);
        shownSize = form->GrafSizeTrack->value();
        QTest::mouseClick(form->Shape[4], Qt::LeftButton); // normal fill: red
        form->GrafSizeTrack->setValue(20);
        form->TrackBar1->setValue(7);
        // The sample is taken after the edits and before Save, while the dialog is still open.
        sample = form->Sample();
        form->BitBtn1->click();
    });
    form_->N103->trigger();
    EXPECT_EQ(shownSize, size);
    EXPECT_EQ(doc_->SizeGraf, 20);
    for (int v = 1; v <= doc_->VertexCount; ++v)
        EXPECT_EQ(doc_->Vertices[v].Radius, 20);
    EXPECT_EQ(doc_->NormalPointStyle.BrushColor, 0x0000FF);
    EXPECT_EQ(doc_->ActiveArcStyle.PenWidth, 7);
    EXPECT_EQ(doc_->ActiveArcStyle.PenStyle, dashed);
    // Vertex 1 of the sample at (40, 40) is filled red.
    ASSERT_EQ(sample.size(), QSize(TViewSettings::kSampleWidth, TViewSettings::kSampleHeight));
    // The point is 8 pixels below the centre, inside a vertex of the size 20 chosen above.
    EXPECT_EQ(sample.pixelColor(40, 40 + 8), QColor(Qt::red));
}

TEST_F(ViewSettingsTest, TheTrackShowsTheActiveRadiusAndFontsAreKeptWithin8To48)
{
    StartWindow();
    TViewSettings dialog;
    TGrafPoint normal = doc_->NormalPointStyle;
    TGrafPoint active = doc_->ActivePointStyle;
    // Two different radii show which style the slider follows: 22 comes from the active one.
    normal.Radius = 8;
    active.Radius = 22;
    // The argument order is mixed: vertex styles go normal first, label and arc styles active
    // first.
    dialog.LoadStyles(normal, active, doc_->ActiveLabelStyle, doc_->NormalLabelStyle, doc_->ActiveArcStyle,
                      doc_->NormalArcStyle);
    EXPECT_EQ(dialog.GrafSizeTrack->value(), 22);

    TTitle big = doc_->ActiveLabelStyle;
    big.FontName = QStringLiteral("Serif");
    // Sizes are clamped at both ends, 72 to 48 here and 3 to 8 below, while the font name and bold
    // flag pass through unchanged.
    big.Size = 72;
    big.Style = kFontBold;
    ui_.fontAnswers = {big};
    dialog.BitBtn4->click();
    EXPECT_EQ(dialog.WorkActiveLabelStyle.Size, 48);
    EXPECT_EQ(dialog.WorkActiveLabelStyle.FontName, QStringLiteral("Serif"));
    EXPECT_EQ(dialog.WorkActiveLabelStyle.Style, kFontBold);
    big.Size = 3;
    ui_.fontAnswers = {big};
    dialog.BitBtn3->click();
    EXPECT_EQ(dialog.WorkLabelStyle.Size, 8);
}

} // namespace
} // namespace tavmap::testing
