/*
 * Checks the choice of KrackPlot format from the dialog's controls down to the bytes of the saved
 * file. The dialog tests work on the widgets and read the outcome through options(), including how
 * one dialog keeps its choices for as long as its owner lives. The save test leaves the dialog out
 * and hands SaveKrackPlotFile small prompt functions, so that it can count the questions and fix
 * the answers. Scripted message boxes stand in for the user in both parts and must exist before a
 * check that may show a message.
 */
#include "editor/krackplot_dialog.h"

#include "editor/program_settings.h"
#include "model/binary_network_file.h"
#include "model/network_ops.h"
#include "support/widget_harness.h"

#include <QFile>
#include <QTemporaryDir>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zelt {
namespace {

// Together with the next function this covers all four controls. The two are not opposites: if
// only some controls are enabled both return false, so a half-done switch fails either check.
bool ExtendedControlsEnabled(const TfmGetKrackPlotSaveOptions &d)
{
    return d.CBoxSeparator->isEnabled() && d.CBoxDecPlaces->isEnabled() && d.LblNumSep->isEnabled() &&
           d.LblDecPlaces->isEnabled();
}

bool ExtendedControlsDisabled(const TfmGetKrackPlotSaveOptions &d)
{
    return !d.CBoxSeparator->isEnabled() && !d.CBoxDecPlaces->isEnabled() && !d.LblNumSep->isEnabled() &&
           !d.LblDecPlaces->isEnabled();
}

TEST(KrackPlotDialog, StartState)
{
    TfmGetKrackPlotSaveOptions d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select File Format"));
    EXPECT_TRUE(d.RBtnPureKP->isChecked());
    EXPECT_EQ(d.RBtnPureKP->text(), QStringLiteral("Native KrackPlot File Format"));
    EXPECT_EQ(d.RBtnExtendedKP->text(), QStringLiteral("Extended KrackPlot File Format"));
    EXPECT_EQ(d.LblNumSep->text(), QStringLiteral("Select Number separator"));
    EXPECT_EQ(d.LblDecPlaces->text(), QStringLiteral("Decimal Places"));
    EXPECT_EQ(d.CBoxSeparator->currentText(), QStringLiteral("/"));
    // Asserted before an entry is read by index. The backslash at index 1 is a single character,
    // escaped only in the source.
    ASSERT_EQ(d.CBoxSeparator->count(), 4);
    EXPECT_EQ(d.CBoxSeparator->itemText(1), QStringLiteral("\\"));
    // The separator can be typed freely but only as one character, while the decimal places can
    // only be picked from the list.
    EXPECT_EQ(d.CBoxSeparator->lineEdit()->maxLength(), 1);
    ASSERT_EQ(d.CBoxDecPlaces->count(), 9);
    EXPECT_EQ(d.CBoxDecPlaces->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(d.CBoxDecPlaces->isEditable());
    EXPECT_TRUE(ExtendedControlsDisabled(d));
    const KrackPlotSaveOptions o = d.options();
    EXPECT_EQ(o.form, KrackPlotForm::Native);
}

TEST(KrackPlotDialog, RadioButtonsEnableTheExtendedControls)
{
    TfmGetKrackPlotSaveOptions d;
    d.show();
    d.RBtnExtendedKP->click();
    EXPECT_TRUE(ExtendedControlsEnabled(d));
    // Going back to the native form has to disable the controls again, not just leave them as the
    // first click set them.
    d.RBtnPureKP->click();
    EXPECT_TRUE(ExtendedControlsDisabled(d));
    d.hide();
}

TEST(KrackPlotDialog, OkRefusesAnUnreadableSeparator)
{
    test::ScriptedMessages messages;
    TfmGetKrackPlotSaveOptions d;
    d.RBtnExtendedKP->click();
    // A digit, point or sign can also be part of a number, and a blank is no visible mark, so none
    // of them can divide two numbers reliably.
    for (const char *bad : {"5", ".", "-", "+", " "}) {
        messages.clear();
        // Set before each round so that a result of Rejected afterwards means accept() refused to
        // close the dialog, whatever the round before left behind.
        d.setResult(QDialog::Rejected);
        d.CBoxSeparator->setEditText(QString::fromLatin1(bad));
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Rejected) << bad;
        EXPECT_EQ(messages.texts(), QStringList{kBadKrackPlotSeparatorText}) << bad;
    }
    messages.clear();
    d.CBoxSeparator->setEditText(QStringLiteral("|"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts().isEmpty());

    // The native form needs no separator.
    d.RBtnPureKP->click();
    // The same "5" that was refused above passes now, because the separator is checked only for
    // the extended form.
    d.CBoxSeparator->setEditText(QStringLiteral("5"));
    d.setResult(QDialog::Rejected);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(KrackPlotDialog, OneDialogKeepsItsChoices)
{
    // Held by pointer so that the test can destroy the owner midway and see what becomes of the
    // dialog.
    auto owner = std::make_unique<QWidget>();
    TfmGetKrackPlotSaveOptions *d = KrackPlotSaveOptionsForm(owner.get());
    ASSERT_NE(d, nullptr);
    // A second request for the same owner returns the dialog that is already there, which is how
    // the choices last from one save to the next.
    EXPECT_EQ(KrackPlotSaveOptionsForm(owner.get()), d);
    d->RBtnExtendedKP->click();
    d->CBoxSeparator->setEditText(QStringLiteral("_"));
    d->CBoxDecPlaces->setCurrentText(QStringLiteral("4"));
    d->accept();

    TfmGetKrackPlotSaveOptions *again = KrackPlotSaveOptionsForm(owner.get());
    ASSERT_EQ(again, d);
    const KrackPlotSaveOptions o = again->options();
    EXPECT_EQ(o.form, KrackPlotForm::Extended);
    EXPECT_EQ(o.separator, QChar(u'_'));
    EXPECT_EQ(o.decimals, 4);
    // The controls must match the remembered radio button as well, not go back to their disabled
    // start state.
    EXPECT_TRUE(ExtendedControlsEnabled(*again));

    // Gone with its owner; a prompt over a dialog that is gone answers Cancel.
    const KrackPlotOptionsPrompt prompt = KrackPlotDialogPrompt(d);
    // The dialog goes with its owner, so d and again are dangling from here on. Only the prompt
    // may still be used: it notices the loss and returns no options.
    owner.reset();
    EXPECT_FALSE(prompt().has_value());
    // After the old dialog is gone, a new owner must get a new one and not the stale pointer.
    auto newOwner = std::make_unique<QWidget>();
    EXPECT_NE(KrackPlotSaveOptionsForm(newOwner.get()), nullptr);
}

// Save as KrackPlot asks in this order: the trivial-network message, the dialog, the overwrite question;
// it writes only when agreed and shows the writer's messages.
TEST(KrackPlotSave, AsksInOrderAndWritesOnlyWhenAgreed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScriptedMessages boxes;
    const QString file = dir.filePath(QStringLiteral("n.kp"));
    // Returns empty bytes when the file cannot be opened, so a missing file fails the comparisons
    // below and does not stop the test.
    const auto readFile = [](const QString &name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    int prompts = 0;
    // Builds a prompt with a fixed answer, where nullopt stands for Cancel. The answer is copied
    // into each prompt, while the counter is shared by reference and so adds up the runs of all of
    // them.
    const auto prompt = [&prompts](std::optional<KrackPlotSaveOptions> answer) -> KrackPlotOptionsPrompt {
        return [&prompts, answer] {
            ++prompts;
            return answer;
        };
    };
    const KrackPlotSaveOptions native;
    const KrackPlotSaveOptions extended{KrackPlotForm::Extended, u'/', 2};
    GrafWithPtr empty;
    InitGraph(empty);
    GrafWithPtr g;
    InitGraph(g);
    AddPoint(g, 100, 50, GlobalOptions());
    AddPoint(g, 200, 150, GlobalOptions());
    AddEdge(g, 1, 2, GlobalOptions());

    // A network without points: the message, no dialog.
    EXPECT_EQ(SaveKrackPlotFile(empty, file, prompt(native)), SaveResult::Cancelled);
    // No prompt has run, which proves that the check for an empty network comes before the dialog.
    EXPECT_EQ(prompts, 0);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Тривиальная сеть.")});
    EXPECT_EQ(boxes.messages()[0].kind, MessageKind::Warning);
    EXPECT_FALSE(QFile::exists(file));

    // Cancel in the dialog.
    boxes.clear();
    EXPECT_EQ(SaveKrackPlotFile(g, file, prompt(std::nullopt)), SaveResult::Cancelled);
    EXPECT_EQ(prompts, 1);
    // Cancel ends the save silently: no message, no overwrite question and no file.
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_FALSE(QFile::exists(file));

    // A separator that would make the file unreadable.
    EXPECT_EQ(SaveKrackPlotFile(g, file, prompt(KrackPlotSaveOptions{KrackPlotForm::Extended, u'5', 2})),
              SaveResult::Cancelled);
    // The save checks the separator itself. The prompt here bypasses the dialog and its own check,
    // so this one is all that stops the 5.
    EXPECT_EQ(boxes.texts(), QStringList{kBadKrackPlotSeparatorText});
    EXPECT_FALSE(QFile::exists(file));

    // A new file: no question.
    boxes.clear();
    EXPECT_EQ(SaveKrackPlotFile(g, file, prompt(native)), SaveResult::Written);
    EXPECT_TRUE(boxes.messages().empty());
    // Kept as the reference for the later steps, which tell by these bytes whether the file was
    // left alone or written again.
    const QByteArray nativeBytes = readFile(file);
    EXPECT_EQ(nativeBytes, KrackPlotFileBytes(g, native));

    // An existing file: the question after the dialog; No keeps the file.
    boxes.answerNext(kAnswerNo);
    EXPECT_EQ(SaveKrackPlotFile(g, file, prompt(extended)), SaveResult::Cancelled);
    ASSERT_EQ(boxes.messages().size(), 1u);
    // The only message is the question, so a refused overwrite is not reported as an error.
    EXPECT_EQ(boxes.messages()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("Хотите перезаписать файл \r\n") + file + u'?');
    // Comparing the contents shows that the file was not even opened for writing before the answer
    // came.
    EXPECT_EQ(readFile(file), nativeBytes);

    boxes.clear();
    boxes.answerNext(kAnswerYes);
    EXPECT_EQ(SaveKrackPlotFile(g, file, prompt(extended)), SaveResult::Written);
    EXPECT_EQ(readFile(file), KrackPlotFileBytes(g, extended));

    // The caller's own file dialog already asked.
    boxes.clear();
    // The last argument turns the overwrite question off. The file held the extended form until
    // now, so finding the native bytes again proves that it was really replaced.
    EXPECT_EQ(SaveKrackPlotFile(g, file, prompt(native), false), SaveResult::Written);
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(readFile(file), nativeBytes);

    // A folder that does not exist.
    const QString bad = dir.filePath(QStringLiteral("none/n.kp"));
    // The target does not exist, so there is no overwrite question and the failure message is the
    // only one. Failed, unlike Cancelled, means that the write was tried.
    EXPECT_EQ(SaveKrackPlotFile(g, bad, prompt(native)), SaveResult::Failed);
    EXPECT_EQ(boxes.texts(), QStringList{NetSaveFailedMessage(bad)});
}

} // namespace
} // namespace zelt
