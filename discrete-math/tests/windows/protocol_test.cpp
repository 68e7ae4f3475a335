// The Open / Save protocol of the document window, answered through the scripted seam, on a small test
// window whose document is one line of text.

#include "framework/string_table.h"
#include "framework/windows/file_msg_win.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

// A nonzero LoadFile result means failure, and its message is string 400 plus the code, here 421.
constexpr int DamagedFile = 21;

// An unreadable file gives "<missing>" rather than empty bytes, so a comparison can tell a lost
// file from an empty one.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper. The file
// is closed when f goes out of scope, so the bytes can be read back after the call.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A document of one text; files starting with "BAD" fail half-way through loading.
class TextDocWin : public TFileMsgWin {
public:
    explicit TextDocWin(const QString &path) : TFileMsgWin(nullptr, path) {}

    // Reads whatever currentPath() names, so the path must be switched before the load. The result
    // is 0 for success, 11 when the file can't be opened and DamagedFile for the "BAD" prefix.
    int LoadFile() override
    {
        ++loads;
        QFile f(currentPath());
        if (!f.open(QIODevice::ReadOnly))
            return 11;
        const QByteArray bytes = f.readAll();
        // The first three bytes go into the document before the check, so a failed load leaves
        // "BAD" behind. The tests use this to see whether the caller cleans up after a failure.
        document = QString::fromUtf8(bytes.left(3));
        if (bytes.startsWith("BAD"))
            return DamagedFile;
        document = QString::fromUtf8(bytes);
        return 0;
    }
    // The bytes are written even when failWriting is set and the failure is reported afterwards. A
    // caller that wrote straight into the target would therefore have lost the old contents by
    // then.
    bool SaveFile(QIODevice &out) override
    {
        // Taken here because the title changes again once the save is over.
        captionWhileSaving = windowTitle();
        out.write(document.toUtf8());
        return !failWriting;
    }
    void ClearDocument() override { document.clear(); }
    bool CanSave() override { return canSave; }

    QString document;
    QString captionWhileSaving;
    bool failWriting = false;
    bool canSave = true;
    int loads = 0;
};

// Each test has its own temporary folder, removed with the fixture, holding one loadable and one
// damaged file. Windows are locals of the tests, so they are gone before the seam is destroyed.
class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        good = dir.filePath(QStringLiteral("a/good.gra"));
        // Opening a QFile for writing doesn't create folders, so "a" has to exist before good.gra
        // is written.
        QDir().mkpath(dir.filePath(QStringLiteral("a")));
        WriteAll(good, "good data");
        bad = dir.filePath(QStringLiteral("bad.gra"));
        WriteAll(bad, "BAD data");
    }
    // A window with good.gra open.
    std::unique_ptr<TextDocWin> openGood()
    {
        auto w = std::make_unique<TextDocWin>(good);
        w->initialFileName = good;
        // This has to be an EXPECT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(w->OpenInitialDocument(), 0);
        return w;
    }

    QTemporaryDir dir;
    QString good;
    QString bad;
    test::ScriptedInteraction seam;
};

// The question about unsaved changes comes before the file dialog, and Cancel ends the command
// there with the document still modified. The question names the file without folder or extension.
TEST_F(ProtocolTest, ModifiedAndCancelShowsNoFileDialog)
{
    auto w = openGood();
    w->setModified(true);
    // Answers are scripted before the command is fired, because the boxes come up while
    // FireCommand is running.
    seam.answerBox(IdCancel);
    test::FireCommand(*w, Cmd::Open);
    EXPECT_EQ(seam.openDialogs, 0);
    EXPECT_TRUE(w->isModified());
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].kind, BoxKind::YesNoCancel);
    EXPECT_EQ(seam.boxes[0].caption, QStringLiteral("осторожно!"));
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("сохранить изменения в:  good?"));
}

// No drops the changes before a file is chosen: the modified mark is gone although the dialog
// yields no path, and the file on disk keeps its old bytes.
TEST_F(ProtocolTest, ModifiedAndNoOpensTheDialogAndDropsChanges)
{
    auto w = openGood();
    w->setModified(true);
    seam.answerBox(IdNo);
    seam.answerOpen(std::nullopt);
    test::FireCommand(*w, Cmd::Open);
    EXPECT_EQ(seam.openDialogs, 1);
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(ReadAll(good), "good data");
}

// Loading bad.gra puts "BAD" into the document and returns 21. After the message, path, text, name
// and caption must all be those of good.gra again; a path left at bad.gra would send the next save
// there.
TEST_F(ProtocolTest, FailedLoadBringsThePreviousDocumentBack)
{
    auto w = openGood();
    seam.answerOpen(bad);
    test::FireCommand(*w, Cmd::Open);
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{LoadString(400 + DamagedFile)});
    EXPECT_EQ(w->currentPath(), good);
    EXPECT_EQ(w->document, QStringLiteral("good data"));
    EXPECT_TRUE(w->isNamed());
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("good"));
    // Saving now writes the good document back, not the half-read one.
    test::FireCommand(*w, Cmd::Save);
    EXPECT_EQ(ReadAll(good), "good data");
}

// This window never opened a file, so there is nothing to reload and even "typed" is not brought
// back. The path must not stay at bad.gra, or a later save could overwrite it. No question comes
// first, as the document isn't marked modified.
TEST_F(ProtocolTest, FailedLoadWithNothingToGoBackToLeavesAnEmptyUntitledDocument)
{
    TextDocWin w(dir.filePath(QStringLiteral("Безымянный1.gra")));
    w.document = QStringLiteral("typed");
    seam.answerOpen(bad);
    test::FireCommand(w, Cmd::Open);
    EXPECT_TRUE(w.document.isEmpty());
    EXPECT_FALSE(w.isNamed());
    EXPECT_FALSE(w.isModified());
    EXPECT_NE(w.currentPath(), bad);
    EXPECT_EQ(ReadAll(bad), "BAD data");
}

// SaveFile writes "new data" and then reports failure, yet good.gra must still hold "good data".
// The document stays modified, so the user can try again.
TEST_F(ProtocolTest, FailedWriteKeepsTheOldFileAndTheState)
{
    auto w = openGood();
    w->document = QStringLiteral("new data");
    w->setModified(true);
    w->failWriting = true;
    test::FireCommand(*w, Cmd::Save);
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{QStringLiteral("нельзя сохранить файл")});
    EXPECT_EQ(ReadAll(good), "good data");
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(w->currentPath(), good);

    // Save As to a new name that fails: no file appears, the name stays.
    const QString other = dir.filePath(QStringLiteral("other.gra"));
    seam.answerSave(other);
    test::FireCommand(*w, Cmd::SaveAs);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(w->currentPath(), good);
    EXPECT_TRUE(w->isNamed());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("good"));
}

// A path given to the constructor doesn't make the document named, so Save asks for a name even
// though the answer is that same path. The target doesn't exist yet, so no overwrite question
// appears.
TEST_F(ProtocolTest, SaveWritesThenNamesAndClears)
{
    TextDocWin w(dir.filePath(QStringLiteral("a/b.gra")));
    w.document = QStringLiteral("fresh");
    w.setModified(true);
    const QString target = dir.filePath(QStringLiteral("a/b.gra"));
    seam.answerSave(target);
    test::FireCommand(w, Cmd::Save);
    EXPECT_EQ(seam.saveDialogs, 1) << "an unnamed document asks for a name first";
    EXPECT_EQ(ReadAll(target), "fresh");
    EXPECT_TRUE(w.isNamed());
    EXPECT_FALSE(w.isModified());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("b"));
    // The prompt with the chosen name is already in the title while SaveFile runs; plain "b"
    // follows once the file is written.
    EXPECT_EQ(w.captionWhileSaving, QStringLiteral("сохранить изменения в:   b"));
    EXPECT_TRUE(seam.boxes.empty());
}

// The chosen file exists, so a question comes before any writing. After No the document stays
// modified and unnamed.
TEST_F(ProtocolTest, OverwriteAnsweredNoWritesNothing)
{
    TextDocWin w(dir.filePath(QStringLiteral("new.gra")));
    w.document = QStringLiteral("other");
    w.setModified(true);
    seam.answerSave(good);
    seam.answerBox(IdNo);
    test::FireCommand(w, Cmd::Save);
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("переписать текущий файл?"));
    EXPECT_EQ(ReadAll(good), "good data");
    EXPECT_TRUE(w.isModified());
    EXPECT_FALSE(w.isNamed());
}

// The settings carry over from call to call: first "b", then "b.gra" once the extension is kept,
// and at the end the full path. Passing true puts the save prompt in front of the name.
TEST_F(ProtocolTest, CaptionForms)
{
    TextDocWin w(QStringLiteral("/tmp/dir/a/b.gra"));
    w.UpdateCaption(false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("b"));
    w.UpdateCaption(false, QStringLiteral(" [2]"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("b [2]"));
    w.captionWithoutExtension = false;
    w.UpdateCaption(false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("b.gra"));
    w.captionWithoutFolder = false;
    w.UpdateCaption(true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("сохранить изменения в:   /tmp/dir/a/b.gra"));
}

// Exit hides the window instead of destroying it, so the document survives. It is unmodified, so
// no question is asked.
TEST_F(ProtocolTest, ExitHidesAndKeepsTheDocument)
{
    auto w = openGood();
    w->show();
    EXPECT_TRUE(w->CmExit());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->wasHidden());
    EXPECT_EQ(w->document, QStringLiteral("good data"));
    EXPECT_TRUE(seam.boxes.empty());
}

// The action was enabled by the last refresh and canSave is switched off afterwards. Triggering it
// must ask CanSave again rather than rely on the enabled mark, so "changed" doesn't reach the
// file.
TEST_F(ProtocolTest, ShortcutOnAStaleStateDoesNothing)
{
    auto w = openGood();
    w->buildMenus({{QStringLiteral("&Файл"), {{Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")}}}});
    w->refreshCommandStates();
    ASSERT_TRUE(w->action(Cmd::Save)->isEnabled());
    w->canSave = false;
    w->document = QStringLiteral("changed");
    w->action(Cmd::Save)->trigger();
    EXPECT_EQ(ReadAll(good), "good data");
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(Cmd::Save)->isEnabled());
}

// The damaged initial file is followed by the last file in texts[0], and the result is that of the
// second load, 0. The window without a last file returns 11, not the 21 of its LoadFile, and gets
// its starting path back.
TEST_F(ProtocolTest, InitialDocumentFallsBackToTheLastFile)
{
    TextDocWin w(QStringLiteral("Безымянный.gra"));
    w.initialFileName = bad;
    w.reopenLastFile = true;
    w.texts[0] = good;
    EXPECT_EQ(w.OpenInitialDocument(), 0);
    EXPECT_EQ(w.currentPath(), good);
    TextDocWin none(QStringLiteral("Безымянный.gra"));
    none.initialFileName = bad;
    EXPECT_EQ(none.OpenInitialDocument(), 11);
    EXPECT_EQ(none.currentPath(), QStringLiteral("Безымянный.gra"));
    EXPECT_TRUE(seam.boxes.empty()) << "the initial open shows no failure";
}

// Just the base name is replaced: "k5" gives way, while "/data/graphs/" and ".gra" stay.
TEST_F(ProtocolTest, UntitledNameKeepsFolderAndExtension)
{
    TextDocWin w(QStringLiteral("/data/graphs/k5.gra"));
    w.MakeUntitledName();
    EXPECT_EQ(w.untitledName, QStringLiteral("/data/graphs/Безымянный.gra"));
}

TEST_F(ProtocolTest, PrintFormatRefusesTooNarrowAWidth)
{
    TextDocWin w(good);
    int refusedOnce = 0;
    // The handler plays the user while the dialog is open. A refused OK returns false and leaves
    // the dialog usable, so a second width can be entered in the same run.
    seam.answerDialog([&](TDlg &dialog) {
        EXPECT_EQ(dialog.templateName(), QStringLiteral("PRNSPX2"));
        EXPECT_EQ(dialog.controlText(FirstEditId), QStringLiteral("7.62"));
        EXPECT_FALSE(dialog.isControlShown(FirstRadioId)) << "mode 1 shows no width / x-interval choice";
        dialog.setControlText(FirstEditId, QStringLiteral("0.5"));
        if (!dialog.press(IdOk))
            ++refusedOnce;
        dialog.setControlText(FirstEditId, QStringLiteral("0.7"));
        dialog.setChecked(FirstCheckId, true);
        EXPECT_TRUE(dialog.press(IdOk));
    });
    test::FireCommand(w, Cmd::PrintFormat);
    EXPECT_EQ(refusedOnce, 1);
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{QStringLiteral("за пределами")});
    // The field shows centimetres and the stored width is in inches: 0.7 is kept as 0.7 / 2.54,
    // about 0.2756, and by the same factor the 7.62 seen at the start stands for 3.
    EXPECT_NEAR(double(w.printSpecs.width), 0.7 / 2.54, 1e-9);
    EXPECT_LT(w.printSpecs.xInterval, 0) << "width stays in force";
    EXPECT_TRUE(w.printSpecs.frame);
    EXPECT_TRUE(w.isModified());

    const TPrintSpecs before = w.printSpecs;
    // Cleared first, so that a mark found after the cancelled dialog could come from nowhere else.
    w.setModified(false);
    seam.answerDialog({{FirstEditId, QStringLiteral("5")}}, IdCancel);
    test::FireCommand(w, Cmd::PrintFormat);
    EXPECT_EQ(w.printSpecs, before);
    EXPECT_FALSE(w.isModified());
}

// 16 decimals are refused and 4 are taken. Both other values follow from the 4: the width is 4 + 2
// = 6 and the rounding step is 10^-4.
TEST_F(ProtocolTest, DecimalsSetStepAndWidth)
{
    TextDocWin w(good);
    int refused = 0;
    seam.answerDialog([&](TDlg &dialog) {
        EXPECT_EQ(dialog.templateName(), QStringLiteral("DP"));
        dialog.setControlText(FirstEditId, QStringLiteral("16"));
        refused += dialog.press(IdOk) ? 0 : 1;
        dialog.setControlText(FirstEditId, QStringLiteral("4"));
        dialog.press(IdOk);
    });
    test::FireCommand(w, Cmd::Decimals);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{QStringLiteral("за пределами")});
    EXPECT_EQ(w.numberFormat.decimals, 4);
    EXPECT_EQ(w.numberFormat.width, 6);
    EXPECT_NEAR(double(w.numberFormat.roundingStep), 1e-4, 1e-15);
}

// With dialogFlags 3 the dialog has both fields, decimals first and width next. The minimum is
// checked before the fit: width 2 breaks both rules but is reported as out of range, 5 passes the
// minimum of 3 but not 4 + 2 = 6, and 8 passes both.
TEST(FormatDialogTest, WidthChecksWithBothFields)
{
    test::ScriptedInteraction seam;
    TNumberFormat format;
    format.dialogFlags = 3;
    TFWDlg dialog(nullptr, format);
    EXPECT_EQ(dialog.templateName(), QStringLiteral("FWDP"));
    struct Case {
        const char *decimals, *width;
        bool closes;
        const char *failure;
    };
    const Case cases[] = {
        {"4", "2", false, "за пределами"},          // below the minimum width 3
        {"4", "5", false, "несовместимые данные"},  // below decimals + 2
        {"4", "8", true, nullptr},
    };
    for (const Case &c : cases) {
        // Without this the message of the previous row would still be in failureTexts().
        seam.boxes.clear();
        dialog.setControlText(FirstEditId, QString::fromLatin1(c.decimals));
        dialog.setControlText(FirstEditId + 1, QString::fromLatin1(c.width));
        EXPECT_EQ(dialog.press(IdOk), c.closes) << c.width;
        if (c.failure) {
            EXPECT_EQ(seam.failureTexts(), std::vector<QString>{QString::fromUtf8(c.failure)});
        }
    }
    EXPECT_EQ(format.width, 8);
    EXPECT_EQ(format.decimals, 4);
}

TEST(HelpTextTest, CutAtTheEndMarker)
{
    QString text;
    ASSERT_EQ(LoadHelpText(QStringLiteral("PROGHELP"), text), 0);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("???")));
    EXPECT_EQ(LoadHelpText(QStringLiteral("NOSUCHHELP"), text), 11);
    EXPECT_EQ(LoadHelpText(QStringLiteral("../strings/strings.txt"), text), 11);
    EXPECT_EQ(CutHelpText(QStringLiteral("abc???def")), QStringLiteral("abc"));
    EXPECT_EQ(CutHelpText(QString(70000, QLatin1Char('x'))).size(), MaxHelpChars);
}

} // namespace
} // namespace kest

namespace kest {
namespace {

// A window class with one command of its own, disabled while its flag is off.
class DispatchWin : public TFileMsgWin {
public:
    DispatchWin() : TFileMsgWin(nullptr, QStringLiteral("d.gra")) {}
    static constexpr int Own = 500;
    // Its own id is tested first and other ids go to the base, whose result is passed on. True
    // means the command was handled.
    bool executeCommand(int id) override
    {
        if (id == Own) {
            ++runs;
            return true;
        }
        return TFileMsgWin::executeCommand(id);
    }
    // Both parts of the state follow the one flag, so the action is enabled and checked together,
    // and disabled when the flag is off.
    CommandState commandState(int id) override
    {
        if (id == Own)
            return {allowed, allowed};
        return TFileMsgWin::commandState(id);
    }
    bool allowed = true;
    int runs = 0;
};

TEST(DispatchTest, OwnIdsThenTheBase)
{
    test::ScriptedInteraction seam;
    DispatchWin w;
    const std::vector<MenuTable> menus = {
        {QStringLiteral("&Файл"), {{DispatchWin::Own, QStringLiteral("&Своё"), QStringLiteral("F5"), true},
                                   MenuEntry{},
                                   {Cmd::Exit, QStringLiteral("В&ыход")}}}};
    w.buildMenus(menus);
    w.buildMenus(menus); // rebuilt menus leave one line per command
    // The added shortcut must not displace the one from the menu: shortcut() returns the primary
    // one, which has to remain F5.
    w.addAccelerators({{DispatchWin::Own, QStringLiteral("Ctrl+F5")}});
    ASSERT_NE(w.action(DispatchWin::Own), nullptr);
    EXPECT_EQ(w.action(DispatchWin::Own)->shortcut(), QKeySequence(QStringLiteral("F5")));
    EXPECT_TRUE(test::FireCommand(w, DispatchWin::Own));
    EXPECT_EQ(w.runs, 1);
    EXPECT_TRUE(w.action(DispatchWin::Own)->isChecked());
    // No refresh follows, so both ways of running the command have to look at the current state
    // themselves. The counter staying at 1 proves that neither reached executeCommand.
    w.allowed = false;
    EXPECT_FALSE(test::FireCommand(w, DispatchWin::Own));
    EXPECT_FALSE(w.triggerCommand(DispatchWin::Own));
    EXPECT_EQ(w.runs, 1);
    EXPECT_FALSE(w.action(DispatchWin::Own)->isEnabled());
    w.show();
    EXPECT_TRUE(test::FireCommand(w, Cmd::Exit));
    EXPECT_FALSE(w.isVisible());
    // An id known neither here nor in the base comes back as false instead of being taken as
    // handled.
    EXPECT_FALSE(w.executeCommand(9999));
}

} // namespace
} // namespace kest
