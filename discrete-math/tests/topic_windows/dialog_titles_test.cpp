// Every dialog of the program, shown at its default size, is wide enough for its whole title beside the
// frame's buttons, and no label or button in it is squeezed below its own text.

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/col_win.h"
#include "framework/windows/export_dialogs.h"
#include "framework/windows/format_dialogs.h"
#include "framework/windows/grid_dialogs.h"
#include "framework/windows/interaction.h"
#include "framework/windows/text_dialogs.h"
#include "graph/windows/gra_win.h"
#include "support/scripted_interaction.h"
#include "topics/windows/ban_win.h"
#include "topics/windows/grs_win.h"
#include "topics/windows/pack_win.h"
#include "topics/windows/vot_win.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/window_test_helpers.h"

namespace kest {
namespace {

// What a window frame needs beside its title: buttons and margins.
constexpr int FrameRoom = 100;

// Measures dialogs as they really open: expectWhole shows one, lets its layout settle and compares
// its widths with its texts. The tests feed it modal dialogs built directly, message boxes built
// from the string table, and the companion dialogs that topic windows keep.
class DialogTitleTest : public OwnConfigTest {
protected:
    DialogTitleTest() : OwnConfigTest(3) {}

    // Shows the dialog as it opens and checks its title and its texts.
    static void expectWhole(QWidget &dialog, const std::string &what)
    {
        dialog.show();
        // Sizes are only final after the pending show and layout events have run.
        Pump();
        const QString title = dialog.windowTitle();
        // An empty title would pass the width check without proving anything. A failed assertion
        // leaves only this helper, so the calling loop goes on with the next dialog.
        ASSERT_FALSE(title.isEmpty()) << what;
        // The frame may draw the title in the system's title font or in one like the dialog's own,
        // so the wider measure counts. A title of 180 pixels then asks for a dialog of at least
        // 280.
        const int titleWidth =
            std::max(QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title),
                     dialog.fontMetrics().horizontalAdvance(title));
        EXPECT_GE(dialog.width(), titleWidth + FrameRoom) << what << ": " << title.toStdString();
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            // Hidden or empty labels have no text that could be cut off, so they are skipped; the
            // same goes for buttons.
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << what << ": " << label->text().toStdString();
            }
        }
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            if (button->isVisible() && !button->text().isEmpty()) {
                EXPECT_GE(button->width(), button->minimumSizeHint().width())
                    << what << ": " << button->text().toStdString();
            }
        }
        // Hidden again, because companion dialogs live on in their window after the check.
        dialog.hide();
    }

    test::ScriptedInteraction seam;
};

TEST_F(DialogTitleTest, ModalDialogsShowTheirWholeTitleAndTexts)
{
    TGraWin w(U("Безымянный1.gra"));
    w.versionWord = DocumentVersion;
    w.Create();
    Pump();
    // The dialogs below receive these variables by reference or pointer, so they are declared
    // outside the factories and outlive every dialog built from them.
    int32_t count = 1;
    int32_t kind = 0;
    int32_t box = 0;
    long double width = 10;
    long double stroke = 0;
    QString parameter;
    QString first = QStringLiteral("1");
    QString second = QStringLiteral("2");
    TNumberFormat format;
    TPrintSpecs specs;
    TTextItem item;
    item.text = QStringLiteral("abc");
    TRealBox extent{0, 1, 0, 1};
    bool transparent = false;
    int32_t link = 0;
    int action = 0;
    DialogPosition position;

    using Make = std::function<std::unique_ptr<QWidget>()>;
    // The table holds functions instead of finished dialogs, so a dialog exists only during its
    // own turn and cannot disturb the measuring of another.
    const std::pair<const char *, Make> dialogs[] = {
        {"EMF", [&] { return std::make_unique<TSVGDlg>(&w, 0, count, parameter); }},
        {"BMP", [&] { return std::make_unique<TSVGDlg>(&w, 1, count, parameter); }},
        {"SVG", [&] { return std::make_unique<TSVGDlg>(&w, 2, count, parameter); }},
        {"EPS", [&] { return std::make_unique<TSVGDlg>(&w, 3, count, parameter); }},
        {"PiCTeX", [&] { return std::make_unique<TPreTeXDlg>(&w, QStringLiteral("PICTEX"), kind, width, 0); }},
        {"PSTricks", [&] { return std::make_unique<TPreTeXDlg>(&w, QStringLiteral("PICTEX"), kind, width, 1); }},
        {"TeX", [&] { return std::make_unique<TTeXDlg>(&w, kind, box, count, width, stroke, parameter); }},
        {"decimals", [&] { return std::make_unique<TFWDlg>(&w, format); }},
        {"print format 1", [&] { return std::make_unique<TPrnSpecsDlg>(&w, specs, 1); }},
        {"print format 2", [&] { return std::make_unique<TPrnSpecsDlg>(&w, specs, 2); }},
        {"view 0", [&] { return std::make_unique<TViewDlg>(w, 0); }},
        {"view 1", [&] { return std::make_unique<TViewDlg>(w, 1); }},
        {"text", [&] { return std::make_unique<TTextDlg>(w, item, false); }},
        {"metafile", [&] { return std::make_unique<TMetaDlg>(w, extent, transparent, link, action, 96); }},
        {"question", [&] {
             return std::make_unique<TMsgDlg>(&w, QStringLiteral("YNCMBOX"), U("осторожно!"),
                                              U("сохранить изменения в:  Безымянный1?"));
         }},
        {"input", [&] { return std::make_unique<TInpDlg>(&w, U("ввод"), U("кол-во вершин"), &first, 20); }},
        {"two inputs", [&] {
             return std::make_unique<TInp2Dlg>(&w, U("размер изображения"), QStringLiteral("TWOINPUT"), U("ширина"),
                                               U("высота"), &first, &second, 20);
         }},
        {"rows", [&] {
             // The labels and the string pointers are given in the same order, one pointer for
             // each input line.
             return std::make_unique<TGenDlg>(
                 &w, GenDlgLayout{QStringLiteral("DELROW"), U("удаление"), {U("от строки"), U("вплоть до строки")}}, 29,
                 std::vector<QString *>{&first, &second});
         }},
        {"pair", [&] {
             return std::make_unique<TFeudDlg>(&w, QStringList{U("первый"), U("второй"), U("третий")}, BlockPair{},
                                               &position);
         }},
    };
    for (const auto &[what, make] : dialogs) {
        // Held as a plain QWidget, since the helper needs nothing more; the virtual destructor
        // still destroys the real dialog type at the end of the turn.
        std::unique_ptr<QWidget> dialog = make();
        expectWhole(*dialog, what);
    }
    // The grid dialog is kept by the window, so it is opened through the window and not built from
    // the table.
    w.ShowGridDialog();
    ASSERT_NE(w.gridDialog(), nullptr);
    expectWhole(*w.gridDialog(), "grid");
    w.Destroy();
}

// The boxes the program shows: every failure code under the default caption "хмм ...", the OK boxes of
// the writers and the two questions, built as the seam shows them.
TEST_F(DialogTitleTest, BoxesShowTheirWholeCaptionAndText)
{
    TGraWin w(U("Безымянный1.gra"));
    w.Create();
    Pump();
    struct Box {
        BoxKind kind;
        QString caption;
        QString text;
    };
    std::vector<Box> boxes;
    // Failure codes have gaps, so only codes with an entry in the string table become boxes.
    for (int code = 1; code < 200; ++code)
        if (HasString(FailureTextBase + code))
            boxes.push_back({BoxKind::Failure, LoadString(FailureCaptionId, 255), FailureText(code)});
    // Guards against an empty run: if the string table were not loaded, the loop would collect
    // nothing and the test would pass unnoticed.
    ASSERT_GE(boxes.size(), 40U);
    for (int id = 89; id <= 92; ++id)
        boxes.push_back({BoxKind::Ok, LoadString(88), LoadString(id)});
    boxes.push_back({BoxKind::YesNo, LoadString(2), LoadString(13)});
    // The file name is appended to the question, so this box is measured with a realistic length
    // and not just with its fixed part.
    boxes.push_back({BoxKind::YesNoCancel, LoadString(2), LoadString(1) + U("Безымянный1")});
    for (const Box &b : boxes) {
        // The box is built but not run modally, so no answer is needed and it can be measured like
        // any other dialog.
        const std::unique_ptr<TMsgDlg> box = MakeMessageBox(&w, b.kind, b.caption, b.text);
        expectWhole(*box, b.text.toStdString());
    }
    w.Destroy();
}

// A topic window set up and shown, handed to check, then torn down.
template <class Window>
void WithWindow(const char *caption, const std::function<void(Window &)> &check)
{
    // The window is a local, so check may use it only during the call. A failed assertion inside
    // check returns from check alone, and Destroy below still runs.
    Window w(U(caption));
    w.Create();
    Pump();
    check(w);
    w.Destroy();
}

TEST_F(DialogTitleTest, CompanionDialogsOfTheTopicWindowsShowTheirWholeTitleAndTexts)
{
    WithWindow<TVotWin>("Безымянный1.vot", [](TVotWin &w) {
        // The pointer is asserted first because the next line dereferences it; the other windows
        // follow the same order.
        ASSERT_NE(w.ballotDialog(), nullptr);
        expectWhole(*w.ballotDialog(), "ballots");
        // The points dialog is built here on the stack, unlike the ballot dialog, which the window
        // already has after Create.
        TPtsDlg points(w);
        expectWhole(points, "points");
    });
    WithWindow<TPackWin>("Безымянный1.bpa", [](TPackWin &w) {
        ASSERT_NE(w.packDialog(), nullptr);
        expectWhole(*w.packDialog(), "bin packing");
    });
    WithWindow<TGrSWin>("Безымянный1.grs", [](TGrSWin &w) {
        ASSERT_NE(w.listDialog(), nullptr);
        expectWhole(*w.listDialog(), "scheduling");
    });
    WithWindow<TGraWin>("Безымянный1.gra", [](TGraWin &w) {
        // The palette has to be opened explicitly before it is asked for, while the colour window
        // and its RGB dialog are reached without such a call.
        w.ShowToolPalette();
        ASSERT_NE(w.toolPalette(), nullptr);
        expectWhole(*w.toolPalette(), "tools");
        ASSERT_NE(w.colourWindow(), nullptr);
        ASSERT_NE(w.colourWindow()->rgbDialog(), nullptr);
        expectWhole(*w.colourWindow()->rgbDialog(), "RGB");
    });
}

}  // namespace
}  // namespace kest
