// The printed page of every kestvru window, printed to a 1200 dpi PDF through the window's own Print
// command and read back through Ghostscript: every text is at least as high as the window's smallest
// screen font, nothing but black and white comes out without the colour-printer flag, and the frame lies
// around the printed picture.

#include "framework/windows/commands.h"
#include "graph/windows/gra_win.h"
#include "graph_windows/graph_window_fixture.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "support/window_test_helpers.h"
#include "topics/apportionment/app_model.h"
#include "topics/windows/app_win.h"
#include "topics/windows/ban_win.h"
#include "topics/windows/div_win.h"
#include "topics/windows/grs_win.h"
#include "topics/windows/pack_win.h"
#include "topics/windows/pwr_win.h"
#include "topics/windows/vot_win.h"
#include "windows/topic_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace kest {
namespace {

// Resolution of the page image the checks look at.
constexpr int ImageDpi = 100;

struct PrintedPage {
    // The size in points of every run of text on the page.
    std::vector<double> textPoints;
    // The page at ImageDpi, without smoothing: a black line stays black.
    QImage image;
};

QByteArray RunGhostscript(const QStringList &arguments)
{
    QProcess gs;
    gs.start(QStringLiteral("gs"), QStringList{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"),
                                               QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER")} +
                                       arguments);
    if (!gs.waitForFinished(-1) || gs.exitCode() != 0)
        return {};
    return gs.readAllStandardOutput();
}

PrintedPage ReadPrintedPage(const QString &pdf, const QString &image)
{
    PrintedPage page;
    const QString spans = QString::fromUtf8(RunGhostscript({QStringLiteral("-sDEVICE=txtwrite"),
                                                            QStringLiteral("-dTextFormat=0"),
                                                            QStringLiteral("-sOutputFile=-"), pdf}));
    static const QRegularExpression size(QStringLiteral("<span [^>]*size=\"([0-9.]+)\""));
    for (auto m = size.globalMatch(spans); m.hasNext();)
        page.textPoints.push_back(m.next().captured(1).toDouble());
    RunGhostscript({QStringLiteral("-sDEVICE=ppmraw"), QStringLiteral("-r%1").arg(ImageDpi),
                    QStringLiteral("-dTextAlphaBits=1"), QStringLiteral("-dGraphicsAlphaBits=1"),
                    QStringLiteral("-sOutputFile=") + image, pdf});
    page.image = QImage(image);
    return page;
}

bool IsDark(QRgb c)
{
    return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
}

// Pixels neither black nor white, and of those the greys.
struct PixelCounts {
    int coloured = 0;
    int grey = 0;
};

PixelCounts CountPixels(const QImage &image)
{
    PixelCounts counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if ((c & 0xFFFFFFu) == 0 || (c & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            ++counts.coloured;
            counts.grey += qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) ? 1 : 0;
        }
    return counts;
}

QRect DarkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsDark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The share of the rectangle's border pixels that are dark (a line one pixel either side counts).
double DarkBorderShare(const QImage &image, const QRect &r)
{
    const auto darkNear = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d) {
            const QPoint p = vertical ? QPoint(x + d, y) : QPoint(x, y + d);
            if (image.rect().contains(p) && IsDark(image.pixel(p)))
                return true;
        }
        return false;
    };
    int dark = 0;
    int all = 0;
    for (int x = r.left(); x <= r.right(); ++x) {
        dark += darkNear(x, r.top(), false) + darkNear(x, r.bottom(), false);
        all += 2;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        dark += darkNear(r.left(), y, true) + darkNear(r.right(), y, true);
        all += 2;
    }
    return all > 0 ? double(dark) / all : 0;
}

class PrintoutTest;

// One window to print: opens it (and whatever owns it) in the fixture and gives the window printed.
// Filled areas (bins, chart cells) keep their palette colours on every page.
struct PrintCase {
    const char *name;
    std::function<TTORWin *(PrintoutTest &)> open;
    bool fills = false;
};

void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintoutTest : public OwnConfigTest, public ::testing::WithParamInterface<PrintCase> {
public:
    PrintoutTest() : OwnConfigTest(3) {}

    // Tables print every cell they show at the printer's font heights: a window of 560 x 400 pixels
    // shows what fits on the paper.
    template <typename W>
    W &keep(std::unique_ptr<W> w, QSize size = {800, 520})
    {
        W &shown = *w;
        w->Create();
        w->resize(size);
        Pump();
        windows.push_back(std::move(w));
        return shown;
    }

protected:
    void SetUp() override
    {
        OwnConfigTest::SetUp();
        InitMathConstants();
    }
    void TearDown() override
    {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            (*it)->ClearModified();
            (*it)->Destroy();
        }
        Pump();
        windows.clear();
        OwnConfigTest::TearDown();
    }

    test::ScriptedInteraction seam;
    test::TestPrintService printService;
    std::vector<std::unique_ptr<TTORWin>> windows;
};

TAppWin &Apportionment(PrintoutTest &t)
{
    auto w = std::make_unique<TAppWin>(QStringLiteral("Безымянный1.hor"));
    w->versionWord = DocumentVersion;
    w->loadSettings = false;
    TAppWin &shown = t.keep(std::move(w), {560, 400});
    test::FireCommand(shown, AppCmd::FirstCensus);
    test::FireCommand(shown, AppCmd::FirstMethod + app::HuntingtonHill);
    return shown;
}

TBanWin &Voting(PrintoutTest &t)
{
    auto w = std::make_unique<TBanWin>(QStringLiteral("Безымянный1.bnz"));
    w->versionWord = DocumentVersion;
    w->loadSettings = false;
    return t.keep(std::move(w), {560, 400});
}

const PrintCase Cases[] = {
    {"Graph",
     [](PrintoutTest &t) -> TTORWin * {
         auto w = std::make_unique<TGraWin>(QStringLiteral("Безымянный1.gra"));
         w->versionWord = DocumentVersion;
         TGraWin &shown = t.keep(std::move(w));
         test::MakeTriangle(shown);
         return &shown;
     }},
    {"SquaredRectangle",
     [](PrintoutTest &t) -> TTORWin * {
         auto w = std::make_unique<TGraWin>(QStringLiteral("Безымянный1.gra"));
         w->versionWord = DocumentVersion;
         TGraWin &shown = t.keep(std::move(w));
         QGuiApplication::clipboard()->setText(QStringLiteral("(18,15)(7,8)(14,4)(10,1)(9)"));
         test::FireCommand(shown, 833);
         return shown.squaredRectangleMode ? &shown : nullptr;
     }},
    {"Elections",
     [](PrintoutTest &t) -> TTORWin * {
         TVotWin &w = t.keep(std::make_unique<TVotWin>(QStringLiteral("Безымянный1.vot")));
         test::FireCommand(w, VotCmd::Graph);
         return &w;
     }},
    {"Scheduling",
     [](PrintoutTest &t) -> TTORWin * {
         auto w = std::make_unique<TGrSWin>(QStringLiteral("Безымянный1.grs"));
         w->versionWord = 6;
         TGrSWin &shown = t.keep(std::move(w));
         shown.listDialog()->CmCriticalPathList();
         shown.listDialog()->CmApply();
         return shown.schedule.Exists() ? &shown : nullptr;
     },
     true},
    {"BinPacking",
     [](PrintoutTest &t) -> TTORWin * {
         auto w = std::make_unique<TPackWin>(QStringLiteral("Безымянный1.bpa"));
         w->versionWord = DocumentVersion;
         TPackWin &shown = t.keep(std::move(w));
         TPackDlg *d = shown.packDialog();
         d->setControlText(FirstEditId, QStringLiteral("10"));
         static_cast<QPushButton *>(d->control(PackCmd::Apply))->click();
         return &shown;
     },
     true},
    {"DivisorPlot",
     [](PrintoutTest &t) -> TTORWin * {
         TAppWin &w = Apportionment(t);
         test::FireCommand(w, AppCmd::Observation);
         return w.divisorPlot();
     }},
    {"ApportionmentTable", [](PrintoutTest &t) -> TTORWin * { return &Apportionment(t); }},
    {"VotingPowerTable", [](PrintoutTest &t) -> TTORWin * { return &Voting(t); }},
    {"CoalitionSheet",
     [](PrintoutTest &t) -> TTORWin * {
         TBanWin &w = Voting(t);
         // A low quota: the first rows of the sheet win and show in their colour.
         w.model.quota = 40;
         test::FireCommand(w, VotingCmd::Sheet);
         w.sheet()->resize(560, 400);
         Pump();
         w.sheet()->LayoutSheet();
         return w.sheet();
     }},
};

// Printed without the colour-printer flag, with it, and with the frame: the texts keep at least the
// window's smallest screen point size; without the flag the page holds black and white only; the
// frame surrounds everything printed, at the page position of the print format.
TEST_P(PrintoutTest, TextsHaveTheirPointSizeColoursFollowTheFlagAndTheFrameSurroundsThePicture)
{
    TTORWin *w = GetParam().open(*this);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(seam.failureTexts().empty()) << seam.failureTexts().front().toStdString();
    int smallest = 1000;
    for (const int16_t points : w->fonts.pointSize)
        smallest = std::min(smallest, std::abs(int(points)));
    ASSERT_GT(smallest, 0);

    struct Mode {
        const char *name;
        bool colour;
        bool frame;
    };
    for (const Mode mode : {Mode{"black", false, false}, Mode{"colour", true, false}, Mode{"framed", false, true}}) {
        SCOPED_TRACE(mode.name);
        w->printSpecs.colourPrinter = mode.colour;
        w->printSpecs.frame = mode.frame;
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(mode.name)));
        printService.printToPdf(pdf);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::Print));
        const QString image = dir.filePath(QStringLiteral("%1.ppm").arg(QLatin1String(mode.name)));
        const PrintedPage page = ReadPrintedPage(pdf, image);
        ASSERT_FALSE(page.image.isNull());
        ASSERT_FALSE(page.textPoints.empty());
        EXPECT_GE(*std::min_element(page.textPoints.begin(), page.textPoints.end()), smallest - 0.25)
            << "screen fonts of " << smallest << " pt";
        const PixelCounts pixels = CountPixels(page.image);
        if (mode.colour) {
            EXPECT_GT(pixels.coloured, 0);
        } else {
            EXPECT_EQ(pixels.grey, 0);
            if (!GetParam().fills) {
                EXPECT_EQ(pixels.coloured, 0) << "pixels neither black nor white";
            }
        }
        const QRect printed = DarkBounds(page.image);
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_GE(printed.left(), int(w->printSpecs.left * ImageDpi) - 2);
        EXPECT_GE(printed.top(), int(w->printSpecs.top * ImageDpi) - 2);
        EXPECT_LT(printed.right(), page.image.width() - 1) << "the picture runs off the paper";
        EXPECT_LT(printed.bottom(), page.image.height() - 1) << "the picture runs off the paper";
        if (mode.frame) {
            EXPECT_LE(printed.left(), int(w->printSpecs.left * ImageDpi) + 1);
            EXPECT_LE(printed.top(), int(w->printSpecs.top * ImageDpi) + 1);
            EXPECT_GT(DarkBorderShare(page.image, printed), 0.97) << "no frame around what is printed";
        }
    }
    EXPECT_FALSE(w->printing);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, PrintoutTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PrintCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace kest
