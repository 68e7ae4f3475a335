// The Gantt chart window offscreen: bar clicks, the marks switch, the chart's metafile records and
// saved pictures, the save dialog's type change and extension rules, and printing.

#include "dialog_test_support.h"
#include "text_window_fixture.h"
#include "window_test_files.h"

#include "editor/gantt_window.h"
#include "editor/tool_buttons.h"
#include "editor/zelt_form.h"
#include "editor/metafile_device.h"
#include "editor/metafile_writer.h"
#include "support/widget_harness.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace zelt::test {
namespace {

const QDate kStart(2026, 12, 1);

// The bars of the four-job project (1->2 A 3, 1->3 B 2, 2->4 C 4, 3->4 D 1) in series order.
GanttData fourJobs()
{
    // Bar times are Julian day numbers held as doubles, so a job's length is its end minus its
    // start: C runs from day + 3 to day + 7 and shows as 4.
    const double day = static_cast<double>(kStart.toJulianDay());
    GanttData data{.networkName = QStringLiteral("plan"), .unitName = QStringLiteral("День"), .startDate = kStart,
                   .jobs = {}};
    // Tests index the bars by this order: 0 is C, 1 is D, 2 is B and 3 is A. The critical path A,
    // C takes 3 + 4 = 7 days and B, D takes 2 + 1 = 3, so B and D each carry a reserve of 7 - 3 =
    // 4 and the critical jobs carry 0.
    data.jobs = {{day + 3, day + 7, 2, QStringLiteral("C"), true, 0.0},
                 {day + 2, day + 3, 3, QStringLiteral("D"), false, 4.0},
                 {day + 0, day + 2, 0, QStringLiteral("B"), false, 4.0},
                 {day + 0, day + 3, 1, QStringLiteral("A"), true, 0.0}};
    return data;
}

// The cast drops any part of a day. The pattern has to match the one the chart draws with, since
// the tests look these strings up among the drawn texts.
QString dateText(double day) { return QDate::fromJulianDay(qint64(day)).toString(QStringLiteral("dd.MM.yy")); }

class GanttWindowTest : public ::testing::Test {
protected:
    // The seams are reset before the form is built, so nothing set by an earlier test reaches it.
    // The window is shown and its events are pumped so that the chart has its real size before
    // layout() measures it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ResetTextSeams();
        window = std::make_unique<TGanttForm>(fourJobs());
        window->resize(670, 390);
        window->show();
        PumpEvents();
    }
    // The window goes first, while the message script and the folder still exist. The seams are
    // then reset because a test may have left a callback there that refers to its own local
    // variables.
    void TearDown() override
    {
        window.reset();
        ResetTextSeams();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Computed afresh from the chart's present rectangle and data, so the bar positions are in the
    // chart widget's own coordinates and can be clicked directly. A copy taken before a resize
    // would no longer fit.
    GanttLayout layout() { return LayoutGanttOn(*window->chart(), window->chart()->rect(), window->data()); }

    QTemporaryDir dir;
    ScriptedMessages boxes;
    std::unique_ptr<TGanttForm> window;
};

TEST_F(GanttWindowTest, CaptionSizeAndTopPanel)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Gantt Chart plan"));
    EXPECT_EQ(window->sizeHint(), QSize(670, 390));
    EXPECT_EQ(window->LblUnitName->text(), QStringLiteral("День"));
    // The label follows the user's locale, so the expected text is built the same way instead of
    // being spelled out. The marks on the bars use a fixed dd.MM.yy pattern instead.
    EXPECT_EQ(window->LblStartDate->text(), QLocale().toString(kStart, QLocale::ShortFormat));
    EXPECT_EQ(window->kind(), ChildKind::Gantt);
    EXPECT_TRUE(window->ShowStartTime->isChecked());
    EXPECT_FALSE(window->ShowJobsName->isVisible());
    QStringList items;
    // Separators have no text of interest, so they are left out and only the order and wording of
    // the real items are compared.
    for (QAction *action : window->FileMenu->actions())
        if (!action->isSeparator())
            items << action->text();
    EXPECT_EQ(items, QStringList({"&New", "&Open...", "Save &As...", "&Print...", "P&rint Setup...", "Options...",
                                  "E&xit"}));
}

TEST_F(GanttWindowTest, AClickOnEachBarShowsItsJobAndBesideThemNothing)
{
    const GanttLayout bars = layout();
    ASSERT_EQ(bars.bars.size(), 4u);
    struct Expected {
        const char *name, *length, *reserve, *critical;
    };
    // Listed in series order, so entry i belongs to bars[i]. The length is end minus start, as for
    // D: (day + 3) - (day + 2) = 1.
    const Expected expected[] = {{"C", "4", "0", "Да"}, {"D", "1", "4", "Нет"}, {"B", "2", "4", "Нет"},
                                 {"A", "3", "0", "Да"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ClickAt(window->chart(), bars.bars[i].center());
        EXPECT_EQ(window->JobNameLbl->text(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(window->JobLengthLbl->text(), QString::fromLatin1(expected[i].length));
        EXPECT_EQ(window->ReserveVLbl->text(), QString::fromLatin1(expected[i].reserve));
        EXPECT_EQ(window->CrFlagLbl->text(), QString::fromUtf8(expected[i].critical));
    }
    // Beside the bars (above the highest, left of the plot) the labels stay.
    ClickAt(window->chart(), bars.plot.topLeft() + QPoint(2, 2));
    // Level with the first bar but at x = 2, left of the plot, so only the horizontal position
    // misses. The loop's last click was on A, so the labels would change to C if the row alone
    // decided the hit.
    ClickAt(window->chart(), QPoint(2, bars.bars[0].center().y()));
    EXPECT_EQ(window->JobNameLbl->text(), QStringLiteral("A"));
    // A series index past the bars reads nothing.
    window->GanttChartClickSeries(4);
    EXPECT_EQ(window->JobNameLbl->text(), QStringLiteral("A"));
}

// The records of one drawing of the chart.
std::vector<GdiRecord> recordChart(const GanttData &data, bool marksOn, QSize size = {670, 300})
{
    MetafileDevice device(size.width(), size.height());
    {
        // The inner block ends the painter before the records are read, so the drawing is finished
        // by then.
        QPainter painter(&device);
        DrawGantt(painter, QRect(QPoint(0, 0), size), data, marksOn);
    }
    return device.records();
}

std::vector<Colour> filledBarColours(const std::vector<GdiRecord> &records)
{
    // A rectangle takes its fill from the brush record before it, so the loop carries the latest
    // brush along. It starts as a null brush, which keeps a rectangle drawn before any brush from
    // counting.
    std::vector<Colour> colours;
    GdiBrush brush{kBsNull, 0};
    for (const GdiRecord &r : records) {
        if (r.kind == GdiRecordKind::Brush)
            brush = r.brush;
        // The background is a rectangle too, so only solid fills in one of the two bar colours
        // count. The result keeps the drawing order.
        if (r.kind == GdiRecordKind::Rectangle && brush.style == kBsSolid
            && (brush.colour == kGanttCriticalColour || brush.colour == kGanttSlackColour))
            colours.push_back(brush.colour);
    }
    return colours;
}

QStringList texts(const std::vector<GdiRecord> &records)
{
    // Repeated texts are kept, because the marks test counts how often one date appears.
    QStringList list;
    for (const GdiRecord &r : records)
        if (r.kind == GdiRecordKind::TextOut)
            list << r.text;
    return list;
}

TEST_F(GanttWindowTest, TheChartIsOneFilledRectanglePerBarWithTitlesLabelsAndMarks)
{
    const GanttData data = fourJobs();
    const std::vector<GdiRecord> records = recordChart(data, true);
    // The colours come in series order: C critical, D and B with slack, A critical.
    EXPECT_EQ(filledBarColours(records), (std::vector<Colour>{kGanttCriticalColour, kGanttSlackColour,
                                                             kGanttSlackColour, kGanttCriticalColour}));
    const QStringList shown = texts(records);
    for (const QString &text : {kGanttBottomTitle, kGanttLeftTitle, QStringLiteral("A"), QStringLiteral("B"),
                                QStringLiteral("C"), QStringLiteral("D"), dateText(data.jobs[0].start)})
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    // The marks are the bars' start dates: two bars start on the first day.
    const QStringList noMarks = texts(recordChart(data, false));
    // The axis may show the same date, so the count without marks is subtracted and only the marks
    // remain. B and A both start on 01.12.26, which gives 2.
    EXPECT_EQ(shown.count(dateText(data.jobs[2].start)) - noMarks.count(dateText(data.jobs[2].start)), 2);
    // One extra text per bar: the marks add nothing else and remove no other label.
    EXPECT_EQ(shown.size() - noMarks.size(), 4);
}

TEST_F(GanttWindowTest, ThePopUpItemSwitchesTheMarks)
{
    EXPECT_TRUE(window->chart()->marksOn());
    // One trigger has to change both the chart and the item's check mark; the second trigger shows
    // that the two stay in step on the way back.
    window->ShowStartTime->trigger();
    EXPECT_FALSE(window->chart()->marksOn());
    EXPECT_FALSE(window->ShowStartTime->isChecked());
    window->ShowStartTime->trigger();
    EXPECT_TRUE(window->chart()->marksOn());
    EXPECT_TRUE(window->ShowStartTime->isChecked());
}

TEST_F(GanttWindowTest, CrowdedRowsShowEveryNthLabel)
{
    GanttData data = fourJobs();
    data.jobs.clear();
    const double day = static_cast<double>(kStart.toJulianDay());
    // Each job lasts one day and starts a day before the previous one: J0 at day + 60, J59 at day
    // + 1. Even numbers are critical, so both bar colours occur.
    for (int i = 0; i < 60; ++i)
        data.jobs.push_back({day + 60 - i, day + 61 - i, i, QStringLiteral("J%1").arg(i), i % 2 == 0, 0.0});
    // Sixty rows in at most 300 pixels leave 5 pixels or less for each, too little for a label on
    // every row.
    const GanttLayout l = LayoutGantt(QRect(0, 0, 670, 300), data, 14, 30);
    EXPECT_GT(l.labelEvery, 1);
    const QStringList shown = texts(recordChart(data, false));
    // Labels are counted from series index 0, so J0 is shown, and with a step above 1 its
    // neighbour J1 is skipped.
    EXPECT_TRUE(shown.contains(QStringLiteral("J0")));
    EXPECT_FALSE(shown.contains(QStringLiteral("J1")));
    // Only the labels are thinned out; all 60 bars are still drawn.
    EXPECT_EQ(filledBarColours(recordChart(data, false)).size(), 60u);
}

TEST(GanttInFrame, TheWindowBringsItsFileMenuDisablesTheDocumentButtonsAndCloses)
{
    ScriptedMessages boxes;
    TZeltForm frame;
    frame.show();
    // The call is given no frame, so the form has to exist already; the check below confirms that
    // the chart became one of its child windows.
    TGanttForm *window = OpenGanttWindow(fourJobs());
    ASSERT_NE(window, nullptr);
    PumpEvents();
    ASSERT_TRUE(frame.childWindows().contains(window));
    // The chart's own File items are looked up from the frame, which shows that its menu is
    // reached through the main window.
    EXPECT_NE(FindMenuAction(&frame, QStringLiteral("File > Save As...")), nullptr);
    EXPECT_NE(FindMenuAction(&frame, QStringLiteral("File > Print Setup...")), nullptr);
    EXPECT_FALSE(frame.toolButton(ToolButton::Save)->isEnabled());
    EXPECT_FALSE(frame.toolButton(ToolButton::AddPoint)->isEnabled());
    window->BtnClose->click();
    PumpEvents();
    EXPECT_TRUE(frame.childWindows().isEmpty());
}

TEST(GanttExtremes, HugeAndFarDaysStillDrawAFewTicks)
{
    GanttData data = fourJobs();
    // Near 1.0e20 neighbouring doubles lie 16384 apart, so adding 2.0 changes nothing and the
    // first bar has no length. The second ends at 1.0e38, far beyond a 64-bit integer. Both must
    // still give a filled rectangle.
    data.jobs = {{1.0e20, 1.0e20 + 2.0, 1, QStringLiteral("far"), true, 0.0},
                 {0.0, 1.0e38, 0, QStringLiteral("long"), false, 1.0}};
    const std::vector<GdiRecord> records = recordChart(data, true);
    EXPECT_EQ(filledBarColours(records).size(), 2u);
    // The time range is about 1.0e38 days, so a tick step that did not grow with the range would
    // flood the chart with texts.
    EXPECT_LT(texts(records).size(), 40);
}

TEST(GanttRename, TheTypeRewritesTheNameFromItsFirstDot)
{
    struct Case {
        const char *name;
        ChartFileType type;
        const char *expected;
    };
    // Only the last part of the path is searched for the dot: the one in the folder a.b is left
    // alone. A name without a dot gets the extension appended.
    const Case cases[] = {
        {"plan.BMP", ChartFileType::Wmf, "plan.WMF"},
        {"my.plan.bmp", ChartFileType::Emf, "my.EMF"},
        {"plan", ChartFileType::Bmp, "plan.BMP"},
        {"/tmp/a.b/plan.emf", ChartFileType::Bmp, "/tmp/a.b/plan.BMP"},
        {"/tmp/a.b/plan", ChartFileType::Wmf, "/tmp/a.b/plan.WMF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RenameForChartType(QString::fromLatin1(c.name), c.type), QString::fromLatin1(c.expected)) << c.name;
}

TEST_F(GanttWindowTest, SavedMetafilesHoldTheBarsAndTheBitmapIsRedInACriticalBar)
{
    const GanttData data = fourJobs();
    const QSize size(600, 300);
    ASSERT_EQ(SaveGanttChart(data, true, size, path(QStringLiteral("g.emf"))), ChartSaveResult::Written);
    // The upper-case extension checks that the format is chosen without regard to case.
    ASSERT_EQ(SaveGanttChart(data, true, size, path(QStringLiteral("g.WMF"))), ChartSaveResult::Written);
    ASSERT_EQ(SaveGanttChart(data, true, size, path(QStringLiteral("g.bmp"))), ChartSaveResult::Written);

    const QByteArray emf = ReadFileBytes(path(QStringLiteral("g.emf")));
    // Makes sure the fixed reads at offsets 0 and 40 stay inside the data.
    ASSERT_GT(emf.size(), 88);
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData()), quint32(kEmrHeader));
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData() + 40), kEmfSignature);
    int rectangles = 0;
    // Each record starts with its type and its length, both 32-bit little endian, and the length
    // covers these 8 bytes as well. Adding it to the position leads to the next record.
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        const quint32 type = qFromLittleEndian<quint32>(emf.constData() + at);
        const quint32 length = qFromLittleEndian<quint32>(emf.constData() + at + 4);
        // A length of 0 would keep the loop on the same record forever, so the test stops here.
        ASSERT_GE(length, 8u);
        rectangles += type == kEmrRectangle ? 1 : 0;
        at += length;
    }
    EXPECT_GE(rectangles, 5); // the background and the four bars
    const QByteArray wmf = ReadFileBytes(path(QStringLiteral("g.WMF")));
    ASSERT_GT(wmf.size(), 40);
    EXPECT_EQ(qFromLittleEndian<quint32>(wmf.constData()), kWmfPlaceableKey);

    const QImage image(path(QStringLiteral("g.bmp")));
    ASSERT_EQ(image.size(), size);
    // The probe is only measured on, never painted. It has the picture's size so that the bar
    // positions computed from it apply to the saved bitmap.
    QImage probe(size, QImage::Format_RGB32);
    const GanttLayout l = LayoutGanttOn(probe, QRect(QPoint(0, 0), size), data);
    // Bar 0 is C, which is critical and red; bar 1 is D, which has slack and is green.
    EXPECT_EQ(image.pixelColor(l.bars[0].center()), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(l.bars[1].center()), QColor(0, 128, 0));
}

TEST_F(GanttWindowTest, SaveAsStartsEmptyRenamesOnTypeChangeAndRefusesOtherExtensions)
{
    QStringList boxTexts;
    QString afterTypeChange;
    QString answer;
    int filter = 0;
    // The script captures by reference, so the same script serves all three saves: each one sets
    // filter and answer first and then opens the dialog.
    DialogScript script([&](QDialog &dialog) {
        auto &files = dynamic_cast<QFileDialog &>(dialog);
        auto *edit = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(files.windowTitle(), QStringLiteral("Save Chart As..."));
        // Read before anything is typed, so this is the text the dialog opened with.
        boxTexts << edit->text();
        edit->setText(QStringLiteral("plan.BMP"));
        files.selectNameFilter(kChartSaveFilters[1]);
        // Selecting a filter from code does not send the signal that a user's choice sends, so it
        // is emitted by hand to run the rename.
        emit files.filterSelected(kChartSaveFilters[1]);
        afterTypeChange = edit->text();
        files.selectNameFilter(kChartSaveFilters[filter]);
        // Typed after the last filter change, so the rename cannot alter the answer under test.
        edit->setText(answer);
        dialog.accept(); // QFileDialog::accept through the public base
    });

    answer = path(QStringLiteral("chart.png"));
    EXPECT_FALSE(window->SaveChartAs());
    // A single entry: the refused extension ends the save and the dialog is not opened a second
    // time.
    EXPECT_EQ(boxTexts, QStringList({QString()}));
    EXPECT_EQ(afterTypeChange, QStringLiteral("plan.WMF"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Неизвестное расширение файла\r\nFile extension: .PNG")}));
    EXPECT_FALSE(QFile::exists(answer));

    // A name without an extension takes the chosen type's.
    filter = 2;
    answer = path(QStringLiteral("chart"));
    EXPECT_TRUE(window->SaveChartAs());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("chart.EMF"))));
    // The box is empty again on the second save; the earlier name is not offered.
    EXPECT_EQ(boxTexts.last(), QString());

    filter = 0;
    // Mixed case is accepted, and the file is read back under exactly the name that was typed.
    answer = path(QStringLiteral("chart.Bmp"));
    EXPECT_TRUE(window->SaveChartAs());
    EXPECT_FALSE(QImage(answer).isNull());
}

TEST_F(GanttWindowTest, PrintingPutsTheChartOnOnePage)
{
    const QString pdf = path(QStringLiteral("chart.pdf"));
    int dialogs = 0;
    // Takes the place of the printer dialog. Sending the output to a PDF file lets the pages be
    // counted without a printer, and returning true stands for the user's consent.
    TextSeams().choosePrinter = [&](QWidget *, QPrinter &printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    EXPECT_TRUE(window->PrintChart());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(PdfPageCount(ReadFileBytes(pdf)), 1);

    TextSeams().choosePrinter = [](QWidget *, QPrinter &) { return false; };
    // The file from the first print has to go, or the last check would find it even though the
    // cancelled print wrote nothing.
    QFile::remove(pdf);
    EXPECT_FALSE(window->PrintChart());
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
} // namespace zelt::test
