/*
 * Drives the program's windows from test code that would otherwise block in a modal dialog.
 * Answers are queued as zero-delay timers before the dialog is opened; the dialog's own event loop
 * then fires them, and each answer works the controls and closes the dialog. WindowTest builds on
 * this: it redirects the program's folders, writes settings, and then shows the main window with
 * the answer to its first dialog already waiting.
 */
#include "support/widget_harness.h"

#include "model/graph_document.h"
#include "ui/create_graph_dialog.h"
#include "ui/select_vertex_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tavmap::testing {

// `paper` must be a point inside the widget that shows bare background, since every pixel of
// another colour is counted as ink.
int InkedPixels(QWidget &widget, QPoint paper)
{
    const QImage shot = widget.grab().toImage();
    const QColor paperColour = shot.pixelColor(paper);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ink += shot.pixelColor(x, y) != paperColour ? 1 : 0;
    return ink;
}

namespace {

// Polls until a modal dialog runs; gives up (with a failure) after many event-loop turns, so a
// dialog that never opened cannot leave an action behind for a later test.
constexpr int kPollLimit = 2000;

// Each turn is a fresh timer rather than a loop, so control returns to the event loop and the
// dialog gets a chance to open. The shared pointer keeps the answers alive between turns. The list
// must not be empty, because entry `next` is called without a check.
void poll(std::shared_ptr<std::vector<std::function<void(QWidget *)>>> actions, size_t next, int turns)
{
    QTimer::singleShot(0, [actions, next, turns] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (turns >= kPollLimit) {
                ADD_FAILURE() << "no modal dialog opened for answer " << next;
                return;
            }
            poll(actions, next, turns + 1);
            return;
        }
        (*actions)[next](modal);
        if (next + 1 < actions->size()) {
            // Wait for the answered dialog to close before looking for the next one.
            QTimer::singleShot(0, [actions, next] { poll(actions, next + 1, 0); });
        }
    });
}

} // namespace

void AnswerModal(std::function<void(QWidget *)> action)
{
    AnswerModals({std::move(action)});
}

void AnswerModals(std::vector<std::function<void(QWidget *)>> actions)
{
    poll(std::make_shared<std::vector<std::function<void(QWidget *)>>>(std::move(actions)), 0, 0);
}

std::function<void(QWidget *)> ChooseVertex(int index, QStringList *captions)
{
    return [index, captions](QWidget *dialog) {
        auto *form = ExpectDialog<TForm2>(dialog, "select-vertex dialog");
        if (!form)
            return;
        // The caption is read before the click that closes the dialog; `captions` must outlive the
        // queued answer.
        if (captions)
            captions->append(form->windowTitle());
        form->ComboBox1->setCurrentIndex(index);
        form->BitBtn1->click();
    };
}

void AnswerCreateGraph(QWidget *dialog, const NewGraph &answer)
{
    auto *form = ExpectDialog<TCreateForm2>(dialog, "create-graph dialog");
    if (!form)
        return;
    form->CheckBox1->setChecked(answer.oriented);
    form->CheckBox2->setChecked(answer.weighted);
    form->TypeGrafTitle->setCurrentIndex(answer.naming);
    if (!answer.beginFrom.isEmpty()) {
        if (answer.naming == 0)
            form->cmbBeginFrom->setEditText(answer.beginFrom);
        else
            form->cmbBeginFrom->setCurrentText(answer.beginFrom);
    }
    form->BitBtn2->click();
}

WindowTest::WindowTest()
{
    // The folders are redirected first, because SettingsFile asks the current paths where to save.
    paths_ = std::make_unique<ScopedAppPaths>(AppPaths::under(dir_.path()));
    // Russian texts and a window large enough for every point the tests click.
    Settings settings;
    settings.lang.clear();
    settings.window = WindowPlacement{0, 0, 900, 800};
    WriteSettings(settings);
}

void WindowTest::WriteSettings(const Settings &settings)
{
    ASSERT_TRUE(SaveSettingsFile(SettingsFile(), settings));
}

QString WindowTest::SettingsFile() const
{
    return CurrentAppPaths().settingsFile();
}

void WindowTest::StartWindow(const NewGraph &answer)
{
    form_ = std::make_unique<TForm1>();
    form_->SetClock(&clock_);
    // Queued before the window is shown: the start-up dialog runs inside processEvents below,
    // which could not return without an answer.
    AnswerModal([answer](QWidget *dialog) { AnswerCreateGraph(dialog, answer); });
    form_->show();
    // The window starts its create-graph dialog from the event loop, once shown.
    QCoreApplication::processEvents();
    doc_ = form_->Document();
    ASSERT_NE(doc_, nullptr);
}

void WindowTest::AddVertexAt(int x, int y)
{
    ASSERT_TRUE(doc_->AddVertex(x, y, QString(), doc_->FindFreeTitleSlot(), doc_->GetPointSize()));
    form_->RenderPicture();
}

void WindowTest::TearDown()
{
    // The window goes while the clock it points to and the redirected folders still exist.
    form_.reset();
}

} // namespace tavmap::testing
