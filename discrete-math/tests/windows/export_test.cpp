// The export run on a test plot window, with the seam answering: frame files and their names, the
// animation wrapper and frame list, success and failure reports, overwrite questions, stopping, the
// flags afterwards, the settings dialogs' checks and the BMP files.

#include "framework/export/export_settings.h"
#include "framework/string_table.h"
#include "framework/windows/export_dialogs.h"
#include "plot_test_window.h"
#include "support/command_helpers.h"
#include "support/file_size_cap.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace kest {
namespace {

using test::FireCommand;
using test::TTestPlotWin;
using Format = TExportSettings::Format;

// Runs the export commands on a test plot window and checks the files, message boxes and settings
// they leave. A test first queues the answers for the save dialog, the format dialog and any
// overwrite question, and then fires the command, which takes them from the seam. Results are read
// from a temporary folder, from seam.boxes and from the window's exportSettings. The dialog checks
// skip the command: they build the format dialogs directly and press OK. The bitmap test also
// compares the written picture with the one on screen.
struct ExportCase {
    int command;
    Format format;
    const char *extension;
    const char *saved;
};
// The tests pick entries by position, so the order must stay: 0 TeX, 1 EPS, 2 SVG, 3 BMP.
const std::array<ExportCase, 4> Cases{{
    {Cmd::ExportTeX, TExportSettings::TeX, "tex", "TeX файл сохранен"},
    {Cmd::ExportEPS, TExportSettings::EPS, "eps", "EPS файл сохранен"},
    {Cmd::ExportSVG, TExportSettings::SVG, "svg", "SVG файл сохранен"},
    {Cmd::ExportBMP, TExportSettings::BMP, "bmp", "BMP файл сохранен"},
}};

// A file that can't be opened gives an empty array, the same as an empty file, so a comparison
// with non-empty contents also fails when the file is missing.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExportRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        w = std::make_unique<TTestPlotWin>();
        test::ShowActive(*w);
        w->view.grid.axesOn = true;
        // Cleared after the set-up, so that a later check of the modified flag sees only what the
        // export did.
        w->setModified(false);
    }
    void TearDown() override
    {
        w->Destroy();
        w.reset();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Save dialog and format dialog answered: count frames (animation box checked above 1).
    void answer(const ExportCase &c, const QString &file, int count)
    {
        // Answers are queued in the order the run asks: the save dialog first, then the format
        // dialog.
        seam.answerSave(path(file));
        std::map<int, QString> texts;
        std::map<int, bool> checks;
        if (count > 1) {
            // The frame count is edit 214 in the TeX dialog and 213 in the dialog of the other
            // formats.
            texts[c.format == TExportSettings::TeX ? 214 : 213] = QString::number(count);
            checks[FirstCheckId] = true;
        }
        // TeX and SVG get a dialog answer in every run, EPS and BMP only for more than one frame.
        const bool dialog = c.format == TExportSettings::TeX || c.format == TExportSettings::SVG || count > 1;
        if (dialog)
            seam.answerDialog(texts, IdOk, checks);
    }
    std::vector<QString> failures() const { return seam.failureTexts(); }
    // Takes every box that is not a failure, so overwrite questions are included along with the
    // success reports.
    std::vector<QString> infos() const
    {
        std::vector<QString> out;
        for (const auto &b : seam.boxes)
            if (b.kind != BoxKind::Failure)
                out.push_back(b.text);
        return out;
    }

    QTemporaryDir dir;
    test::ScriptedInteraction seam;
    std::unique_ptr<TTestPlotWin> w;
};

TEST_F(ExportRunTest, TwelveTeXFramesGetNumbersAndTheAnimationWrapper)
{
    // The tests with several frames set kind 2. In the dialog table further down, kind 1 can end
    // in FailureNotFound, where kind 2 accepts the count.
    w->exportSettings.animationKind = 2;
    answer(Cases[0], QStringLiteral("pic.tex"), 12);
    ASSERT_TRUE(FireCommand(*w, Cmd::ExportTeX));
    ASSERT_TRUE(failures().empty());
    // The numbers start at 0 and are padded to the digits of the frame count, not of the last
    // number: 12 frames give pic00 to pic11, and 10 frames elsewhere give a00 to a09, while 5
    // frames need one digit.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("pic%1.tex").arg(i, 2, 10, QLatin1Char('0'))))) << i;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pic.tex"))));
    QByteArray expected = "\\begin{animateinline}[poster=first,controls]{1}\r\n";
    // The separator stands between frames only, so 12 inputs come with 11 newframe lines. The
    // inputs name the frames without their extension.
    for (int i = 0; i < 12; ++i) {
        expected += "\\input{pic" + QByteArray::number(i).rightJustified(2, '0') + "}\r\n";
        if (i < 11)
            expected += "\\newframe\r\n";
    }
    expected += "\\end{animateinline}\r\n";
    EXPECT_EQ(ReadAll(path(QStringLiteral("picANIM.tex"))), expected);
    // Success reports and leaves the bare name for the next proposal.
    EXPECT_EQ(infos(), std::vector<QString>{QStringLiteral("TeX файл сохранен")});
    EXPECT_EQ(w->exportSettings.baseName[TExportSettings::TeX], QStringLiteral("pic"));
    // The window records each frame it draws in bodies, so 12 entries mean that no frame was drawn
    // twice or left out.
    EXPECT_EQ(w->bodies.size(), 12u);
}

TEST_F(ExportRunTest, OneFrameOfEachFormatHasNoNumberAndNoList)
{
    for (const ExportCase &c : Cases) {
        // The same window and seam serve all four formats. Without clearing, the reports of
        // earlier formats would still be in infos().
        seam.boxes.clear();
        answer(c, QStringLiteral("one.") + QLatin1String(c.extension), 1);
        ASSERT_TRUE(FireCommand(*w, c.command)) << c.extension;
        EXPECT_TRUE(failures().empty()) << c.extension;
        EXPECT_EQ(infos(), std::vector<QString>{QString::fromUtf8(c.saved)}) << c.extension;
        EXPECT_GT(QFileInfo(path(QStringLiteral("one.") + QLatin1String(c.extension))).size(), 0) << c.extension;
        EXPECT_EQ(w->exportSettings.baseName[c.format], QStringLiteral("one"));
    }
    // The wrapper for TeX ends in ANIM.tex and the frame list for the other formats in ANIM.txt; a
    // single frame gets neither.
    for (const char *list : {"oneANIM.tex", "oneANIM.txt"})
        EXPECT_FALSE(QFileInfo::exists(path(QLatin1String(list)))) << list;
    // The document keeps its name and stays unmodified; no flag is left set.
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(w->currentPath(), QStringLiteral("plot.tst"));
    // Checked after all four runs, so a flag left set by any one of the formats would show here.
    EXPECT_EQ(w->exportSettings.active, (std::array<bool, 4>{}));
    EXPECT_FALSE(w->neverAskOverwrite);
    EXPECT_EQ(w->ActiveExportOutput(), nullptr);
}

TEST_F(ExportRunTest, ThePlotCoreGoesThroughEachWriter)
{
    w->view.grid.numberFlags = 3;
    w->view.grid.piNumbers = {true, false};
    // The ampersand needs different treatment in each text format: a backslash in TeX, nothing in
    // an EPS string and an entity in SVG. One label therefore tests all three writers.
    w->view.grid.axisLabels = {QStringLiteral("a&b"), QStringLiteral("y"), QStringLiteral("z")};
    w->view.grid.labelsOn = true;
    w->printSpecs.frame = true;
    // Only the three text formats, since the checks search for strings in the output.
    for (const ExportCase &c : {Cases[0], Cases[1], Cases[2]}) {
        answer(c, QStringLiteral("core.") + QLatin1String(c.extension), 1);
        FireCommand(*w, c.command);
    }
    const QString tex = QString::fromUtf8(ReadAll(path(QStringLiteral("core.tex"))));
    EXPECT_TRUE(tex.contains(QStringLiteral("% x axis begin\r\n\\putrule from ")));
    // Pi numbers as TeX in math mode; the axis name escaped.
    EXPECT_TRUE(tex.contains(QStringLiteral("\\put {$-7\\pi/11$} [t] at ")));
    EXPECT_TRUE(tex.contains(QStringLiteral("\\put {a\\&b} [b] at ")));
    const QString eps = QString::fromUtf8(ReadAll(path(QStringLiteral("core.eps"))));
    EXPECT_TRUE(eps.contains(QStringLiteral("% x axis begin")));
    EXPECT_TRUE(eps.contains(QStringLiteral("(a&b) show")));
    EXPECT_TRUE(eps.endsWith(QStringLiteral("%%EOF\r\n")));
    const QString svg = QString::fromUtf8(ReadAll(path(QStringLiteral("core.svg"))));
    // The axis comments that TeX and EPS carry must not appear in SVG.
    EXPECT_FALSE(svg.contains(QStringLiteral("<!--")));
    EXPECT_TRUE(svg.contains(QStringLiteral("> a&amp;b </text>")));
    // The window frame: one polygon of its corners.
    EXPECT_EQ(svg.count(QStringLiteral("<polygon fill=\"none\"")), 1);
    EXPECT_TRUE(svg.endsWith(QStringLiteral("</svg>\r\n")));
}

TEST_F(ExportRunTest, CancelledSaveKeepsTheProposalAndWritesNothing)
{
    w->exportSettings.baseName[TExportSettings::SVG] = QStringLiteral("before");
    // An empty answer stands for a cancelled dialog. No format dialog answer is queued, because
    // the run ends here.
    seam.answerSave(std::nullopt);
    FireCommand(*w, Cmd::ExportSVG);
    EXPECT_EQ(w->exportSettings.baseName[TExportSettings::SVG], QStringLiteral("before"));
    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportRunTest, TheExtensionIsCutInTheFileNameOnly)
{
    // The folder name holds the extension too. Cutting at the first ".tex" in the whole path would
    // damage the folder part and the frame would not reach this folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my.tex.d")));
    answer(Cases[0], QStringLiteral("my.tex.d/pic.tex"), 1);
    FireCommand(*w, Cmd::ExportTeX);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("my.tex.d/pic.tex"))));
    // An upper-case extension ends the run silently.
    seam.boxes.clear();
    seam.answerSave(path(QStringLiteral("PIC.TEX")));
    FireCommand(*w, Cmd::ExportTeX);
    EXPECT_TRUE(seam.boxes.empty());
    // The one template comes from the first run; the upper-case name ended the second run before
    // its format dialog.
    EXPECT_EQ(seam.dialogTemplates.size(), 1u);
}

TEST_F(ExportRunTest, ABodyThatFailsKeepsTheFramesWrittenAndReportsTwelve)
{
    w->exportSettings.animationKind = 2;
    w->failAtFrame = 2;
    answer(Cases[2], QStringLiteral("g.svg"), 5);
    FireCommand(*w, Cmd::ExportSVG);
    // Frames 0 and 1 are complete and the file of the failing frame 2 remains as well, while
    // frames 3 and 4 are never started. That is why the limit is i <= 2.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("g%1.svg").arg(i))), i <= 2) << i;
    // A run that fails part of the way writes no frame list, and the success report is left out
    // too.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gANIM.txt"))));
    EXPECT_EQ(failures(), std::vector<QString>{FailureText(FailureNotSaved)});
    EXPECT_TRUE(infos().empty());
    EXPECT_EQ(w->exportSettings.active, (std::array<bool, 4>{}));
}

TEST_F(ExportRunTest, OnlyAnExistingFrameIsQuestionedAndOnlyOnce)
{
    w->exportSettings.animationKind = 2;
    // Frame 5 of 10 exists: the frames before it are new, so the question comes at frame 5.
    for (const int existing : {5, 7}) {
        QFile f(path(QStringLiteral("a0%1.eps").arg(existing)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Ten frames make two-digit numbers, which is why the files prepared above are a05 and a07.
    answer(Cases[1], QStringLiteral("a.eps"), 10);
    // One Yes is queued for two existing files. It has to hold for the rest of the run, so frame 7
    // is replaced without a question of its own.
    seam.answerBox(IdYes);
    FireCommand(*w, Cmd::ExportEPS);
    int questions = 0;
    for (const auto &b : seam.boxes)
        questions += b.text == LoadString(13) ? 1 : 0;
    EXPECT_EQ(questions, 1);
    EXPECT_NE(ReadAll(path(QStringLiteral("a07.eps"))), QByteArray("old"));
    // The question is in infos() as well, so the success report is looked for at the end.
    EXPECT_EQ(infos().back(), QStringLiteral("EPS файл сохранен"));

    // Refused: the run stops there with 12 and the old file stays.
    seam.boxes.clear();
    // The first run has left all ten frames on disk, so this time the question already comes at
    // the first frame.
    answer(Cases[1], QStringLiteral("a.eps"), 10);
    seam.answerBox(IdNo);
    FireCommand(*w, Cmd::ExportEPS);
    EXPECT_EQ(failures(), std::vector<QString>{FailureText(FailureNotSaved)});
}

TEST_F(ExportRunTest, QStopsTheFramesWithTwelve)
{
    w->exportSettings.animationKind = 2;
    // The callback runs while a frame is being drawn, so the key arrives in the middle of frame 1,
    // as if pressed during a long export.
    w->picture = [](TTestPlotWin &win, QPainter &, int frame) {
        if (frame == 1)
            QTest::keyClick(&win, Qt::Key_Q);
    };
    answer(Cases[2], QStringLiteral("q.svg"), 6);
    FireCommand(*w, Cmd::ExportSVG);
    // Frame 1 was already being drawn when the key came, so it is recorded; frame 2 never starts.
    EXPECT_EQ(w->bodies, (std::vector<int>{0, 1}));
    EXPECT_EQ(failures(), std::vector<QString>{FailureText(FailureNotSaved)});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("qANIM.txt"))));
}

TEST_F(ExportRunTest, AnUnwritableFolderGivesTwelve)
{
    for (const ExportCase &c : Cases) {
        seam.boxes.clear();
        // The folder "missing" is never created, so no file can be opened there, whatever the
        // format.
        seam.answerSave(path(QStringLiteral("missing/x.")) + QLatin1String(c.extension));
        if (c.format == TExportSettings::TeX || c.format == TExportSettings::SVG)
            seam.answerDialog({}, IdOk);
        FireCommand(*w, c.command);
        EXPECT_EQ(failures(), std::vector<QString>{FailureText(FailureNotSaved)}) << c.extension;
    }
    EXPECT_EQ(w->exportSettings.active, (std::array<bool, 4>{}));
}

TEST_F(ExportRunTest, AFrameThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    w->view.grid.numberFlags = 3;
    for (const ExportCase &c : Cases) {
        const QString name = QStringLiteral("full.") + QLatin1String(c.extension);
        {
            // The block closes the file, so "old" is on disk before the export meets it.
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        seam.boxes.clear();
        answer(c, name, 1);
        seam.answerBox(IdYes);
        {
            // The cap covers the export alone; the block ends before the results are read. Each
            // format must need more than 512 bytes for the test to mean anything. A 24-bit bitmap
            // of 401 by 301 has rows of 1204 bytes, so it needs over 362000.
            const test::FileSizeCap cap(512);
            FireCommand(*w, c.command);
        }
        EXPECT_EQ(failures(), std::vector<QString>{FailureText(FailureNotSaved)}) << c.extension;
        // The user agreed to the overwrite, yet the old contents must survive a failed write. The
        // new frame may therefore replace the file only once it is completely written.
        EXPECT_EQ(ReadAll(path(name)), QByteArray("old")) << c.extension;
    }
}

// ---------------------------------------------------------------- dialogs

struct DialogCase {
    const char *what;
    int kind;                      // radio 251 + kind (TeX) or -1 for the SVG dialog
    int mode;                      // TSVGDlg mode
    int32_t animationKind;
    // Control id and the text typed into it; controls not named here keep what the dialog put
    // there.
    std::map<int, QString> texts;
    bool animation;
    int failure;                   // 0: accepted
};

TEST(ExportDialogs, RefuseWhatTheyMust)
{
    test::ScriptedInteraction seam;
    TTestPlotWin w;
    // The rows sit on both sides of each limit. A box of 256 is refused for kinds 0 and 1 but
    // accepted for 2 and 3, where a number of 11 digits still fails. A count of 999999 passes and
    // 1000000 is out of range, while 0 is reported as incompatible. With animation kind 1 in the
    // SVG dialog, one frame passes without the parameter and three frames do not.
    const std::vector<DialogCase> cases{
        {"box 256, kind 0", 0, 0, 0, {{212, "256"}}, false, FailureOutOfRange},
        {"box 256, kind 1", 1, 0, 0, {{212, "256"}}, false, FailureOutOfRange},
        {"box 256, kind 2", 2, 0, 0, {{212, "256"}}, false, 0},
        {"box 256, kind 3", 3, 0, 0, {{212, "256"}}, false, 0},
        {"box of 11 digits", 2, 0, 0, {{212, "99999999999"}}, false, FailureOutOfRange},
        {"count 0", 0, 0, 2, {{214, "0"}}, true, FailureIncompatible},
        {"count 1000000", 0, 0, 2, {{214, "1000000"}}, true, FailureOutOfRange},
        {"count of 11 digits", 0, 0, 2, {{214, "99999999999"}}, true, FailureOutOfRange},
        {"count 999999", 0, 0, 2, {{214, "999999"}}, true, 0},
        {"width 0.05", 0, 0, 0, {{211, "0.05"}}, false, FailureIncompatible},
        {"TeX parameter not found", 0, 0, 1, {{214, "1"}}, true, FailureNotFound},
        {"SVG width 9", -1, 2, 0, {{211, "9"}}, false, FailureOutOfRange},
        {"SVG width 9 with animation", -1, 2, 2, {{211, "9"}, {213, "3"}}, true, FailureOutOfRange},
        {"SVG parameter, one frame", -1, 2, 1, {{213, "1"}}, true, 0},
        {"SVG parameter, three frames", -1, 2, 1, {{213, "3"}}, true, FailureNotFound},
        {"EPS count 0", -1, 3, 2, {{213, "0"}}, true, FailureIncompatible},
        {"BMP count too large", -1, 1, 2, {{213, "1000000"}}, true, FailureOutOfRange},
    };
    for (const DialogCase &c : cases) {
        seam.boxes.clear();
        // Set before the dialog is made, since the window is where the dialog can find the
        // animation kind.
        w.exportSettings.animationKind = c.animationKind;
        // Declared anew for each case, so that values accepted in one case can't become the
        // starting values of the next.
        int32_t kind = 0;
        int32_t box = 1;
        int32_t count = 1;
        long double width = 8;
        long double stroke = 0;
        QString parameter;
        std::unique_ptr<TDlg> dialog;
        if (c.kind >= 0) {
            dialog = std::make_unique<TTeXDlg>(&w, kind, box, count, width, stroke, parameter);
            // The radio buttons have consecutive ids, so kind 2 is the button 251 + 2 = 253.
            dialog->setChecked(FirstRadioId + c.kind, true);
        } else {
            dialog = std::make_unique<TSVGDlg>(&w, c.mode, count, parameter);
        }
        for (const auto &[id, text] : c.texts)
            dialog->setControlText(id, text);
        dialog->setChecked(FirstCheckId, c.animation);
        // press tells whether the dialog closed. It must close exactly when the input is accepted;
        // a refusal leaves it open with one failure box.
        const bool closed = dialog->press(IdOk);
        EXPECT_EQ(closed, c.failure == 0) << c.what;
        const std::vector<QString> shown = seam.failureTexts();
        if (c.failure)
            EXPECT_EQ(shown, std::vector<QString>{FailureText(c.failure)}) << c.what;
        else
            EXPECT_TRUE(shown.empty()) << c.what;
    }
    w.Destroy();
}

// ---------------------------------------------------------------- BMP

struct BmpHeader {
    int32_t width = 0;
    int32_t height = 0;
    int bits = 0;
    // No valid file has -1 here, so a header that was not read can't pass for the uncompressed 0
    // the test expects.
    int compression = -1;
};
// Reads fields at their fixed little-endian places: width at 18, height at 22, bits per pixel at
// 28 and compression at 30. The 54 bytes are the 14-byte file header and the 40-byte info header.
// Anything shorter or without the BM mark gives the default values, which fail the checks.
BmpHeader HeaderOf(const QByteArray &b)
{
    if (b.size() < 54 || !b.startsWith("BM"))
        return {};
    return {qFromLittleEndian<int32_t>(b.constData() + 18), qFromLittleEndian<int32_t>(b.constData() + 22),
            qFromLittleEndian<uint16_t>(b.constData() + 28), int(qFromLittleEndian<uint32_t>(b.constData() + 30))};
}

TEST_F(ExportRunTest, ABitmapIsTheWindowAsShown)
{
    w->view.grid.numberFlags = 3;
    w->plotClient()->repaint();
    // Taken before the export, so it is the picture the user saw. Both images are converted to the
    // same format, because QImage compares equal only when the formats match.
    const QImage shown = w->plotClient()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    answer(Cases[3], QStringLiteral("b.bmp"), 1);
    FireCommand(*w, Cmd::ExportBMP);
    const QByteArray bytes = ReadAll(path(QStringLiteral("b.bmp")));
    const BmpHeader h = HeaderOf(bytes);
    EXPECT_EQ(h.width, 401);
    EXPECT_EQ(h.height, 301);
    EXPECT_EQ(h.bits, 24);
    EXPECT_EQ(h.compression, 0);
    QImage read;
    ASSERT_TRUE(read.loadFromData(bytes, "BMP"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), shown);

    // A resized window exports at its new size; three frames get numbers and a list.
    w->plotClient()->setFixedSize(300, 200);
    QApplication::processEvents();
    // The plot's mapping has to follow the new client size before the next export draws with it.
    w->UpdateMapping();
    w->exportSettings.animationKind = 2;
    answer(Cases[3], QStringLiteral("f.bmp"), 3);
    FireCommand(*w, Cmd::ExportBMP);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HeaderOf(ReadAll(path(QStringLiteral("f%1.bmp").arg(i)))).width, 300) << i;
    // The list names the frames in order without their extension, one to a line, with CR LF after
    // the last one too.
    EXPECT_EQ(ReadAll(path(QStringLiteral("fANIM.txt"))), QByteArray("f0\r\nf1\r\nf2\r\n"));
}

} // namespace
} // namespace kest
