#pragma once
// Helpers of the window tests: answering modal dialogs from a timer, a hand-stepped clock, and a
// main window started in a scratch settings folder with its first graph created.

#include "model/app_paths.h"
#include "model/settings.h"
#include "ui/main_window.h"
#include "ui/paint_clock.h"

#include "model/fake_ui_services.h"
#include "model/infra_test_support.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

class QWidget;

// Readable QString values in test failures.
void PrintTo(const QString &text, std::ostream *os);

namespace tavmap::testing {

// How many pixels of the widget's picture differ from the paper colour taken at `paper`.
int InkedPixels(QWidget &widget, QPoint paper);

// Runs `action` on the next modal dialog as soon as it is running (a single-shot timer that waits
// for QApplication::activeModalWidget()). The action must close the dialog. The caller then starts
// whatever opens it; nothing waits on the modal loop itself.
void AnswerModal(std::function<void(QWidget *)> action);
// Answers the next modal dialog and then, in turn, the ones after it.
void AnswerModals(std::vector<std::function<void(QWidget *)>> actions);

// The active dialog as the expected kind, or null: then a failure naming `what`, and the dialog is
// closed all the same, so the test goes on instead of hanging in its loop.
template <class Dialog>
Dialog *ExpectDialog(QWidget *dialog, const char *what)
{
    auto *form = qobject_cast<Dialog *>(dialog);
    if (!form) {
        ADD_FAILURE() << "the active dialog is not the " << what;
        if (auto *other = qobject_cast<QDialog *>(dialog))
            other->done(QDialog::Rejected);
    }
    return form;
}

// Picks the vertex at `index` of the select-vertex dialog and presses OK; records the caption.
std::function<void(QWidget *)> ChooseVertex(int index, QStringList *captions = nullptr);

// A clock the test steps by hand.
class ManualClock final : public PaintClock {
public:
    qint64 NowMs() const override { return now; }
    qint64 now = 100000;
};

// How the create-graph dialog is answered.
struct NewGraph {
    NewGraph(bool oriented_ = false, bool weighted_ = false, int naming_ = 0, QString beginFrom_ = {})
        : oriented(oriented_), weighted(weighted_), naming(naming_), beginFrom(std::move(beginFrom_))
    {
    }
    bool oriented;
    bool weighted;
    int naming;        // 0 numbers, 1 letters, 2 typed names
    QString beginFrom; // numbers: the start text; letters: the letter ("" keeps the default)
};
// Sets the dialog's controls and presses Create.
void AnswerCreateGraph(QWidget *dialog, const NewGraph &answer);

// A main window in a scratch settings folder (Russian texts), scripted messages, a manual clock.
class WindowTest : public ::testing::Test {
protected:
    // The settings file written before the window starts (CountRun, Lang and such).
    void WriteSettings(const Settings &settings);
    // Creates the window, shows it and answers the start-up dialog.
    void StartWindow(const NewGraph &answer = {});
    // Adds a vertex through the document and renders.
    void AddVertexAt(int x, int y);
    QString SettingsFile() const;

    void TearDown() override;

    QTemporaryDir dir_;
    std::unique_ptr<ScopedAppPaths> paths_;
    FakeUiServices ui_;
    ManualClock clock_;
    std::unique_ptr<TForm1> form_;
    TAllGraf *doc_ = nullptr;

public:
    WindowTest();
};

} // namespace tavmap::testing
