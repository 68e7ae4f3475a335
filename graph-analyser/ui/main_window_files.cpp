// File > Load graph, Save graph, Recent files and Save image; View > Load and Clear background.
#include "ui/main_window.h"

#include "model/file_commands.h"
#include "model/history.h"
#include "model/settings_document.h"
#include "model/translation.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

namespace tavmap {

namespace {

// Object names for the recent-file actions, matched by position: entry k names recentItems_[k].
// More names than kRecentMenuItems will not compile, while fewer would leave null pointers at the
// end of the array.
constexpr const char *kRecentItemNames[kRecentMenuItems] = {"N111", "N210", "N33", "N410", "N510"};

// The text is looked up on each call rather than kept, so a dialog opened after a language switch
// asks for the filter again.
QString graphFilter()
{
    return ToQtFilter(TranslateKey("DialogFilters"));
}

QString pictureFilter()
{
    return ToQtFilter(TranslateKey("Bitmaps"));
}

// True when `file` may be written: it does not exist yet or the user agrees to replace it.
bool mayWrite(const QString &file)
{
    return !QFileInfo::exists(file) || Ui().AskYesNo(JoinMessage(file, TranslateKey("File_exists")));
}

// Builds one message from the general text, the file name and the reason. The reason may be empty,
// as when N24Click fails to encode the picture and has no text to pass on.
void showWriteError(const QString &file, const QString &reason)
{
    Ui().ShowError(JoinMessage(JoinMessage(TranslateKey("File_not_accessible"), file), reason));
}

} // namespace

// Everything is inserted before N28, so the order in N56 becomes N4, N5, the N110 submenu, N24 and
// a separator, then N28. The captions stay empty until TranslateFileItems runs. CreateGraphItems
// puts N4, N5, N27 and N31 into other menus and bars, so this method has to run before it.
void TForm1::CreateFileItems()
{
    N4 = new QAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString(), this);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    N5 = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    N24 = new QAction(QString(), this);
    connect(N24, &QAction::triggered, this, &TForm1::N24Click);
    N56->insertActions(N28, {N4, N5});
    N110 = new QMenu(this);
    N56->insertMenu(N28, N110);
    for (int k = 0; k < kRecentMenuItems; ++k) {
        // k is captured by value, so each action keeps its own index after the loop has ended.
        recentItems_[size_t(k)] = N110->addAction(QString(), this, [this, k] { OpenRecentFile(k); });
        recentItems_[size_t(k)]->setObjectName(QLatin1String(kRecentItemNames[k]));
    }
    N56->insertAction(N28, N24);
    N56->insertSeparator(N28);
    // The submenu stays hidden until UpdateRecentMenu finds at least one name to show.
    N110->menuAction()->setVisible(false);

    // N27 and N31 are only created here; CreateGraphItems places them in the N7 menu.
    N27 = new QAction(QString(), this);
    connect(N27, &QAction::triggered, this, &TForm1::N27Click);
    N31 = new QAction(QString(), this);
    connect(N31, &QAction::triggered, this, &TForm1::N31Click);
}

void TForm1::TranslateFileItems()
{
    N4->setText(TranslateKey("LoadGraf"));
    N5->setText(TranslateKey("SaveGraf"));
    N110->setTitle(TranslateKey("LastFiles"));
    N24->setText(TranslateKey("SaveImage"));
    N27->setText(TranslateKey("LoadFon"));
    N31->setText(TranslateKey("ClearFon"));
}

void TForm1::UpdateRecentMenu()
{
    if (!doc_)
        return;
    // Entry k fills action k with no bounds check, so RecentMenuEntries must not return more
    // entries than there are recent actions.
    const auto entries = RecentMenuEntries(doc_->RecentFiles);
    for (size_t k = 0; k < entries.size(); ++k) {
        recentItems_[k]->setVisible(entries[k].visible);
        recentItems_[k]->setText(entries[k].caption);
        recentItems_[k]->setToolTip(entries[k].hint);
        recentItems_[k]->setStatusTip(entries[k].hint);
    }
    N110->menuAction()->setVisible(!doc_->RecentFiles.Names().empty());
}

// Common end of N4Click and OpenRecentFile, which differ in the naming they pass for older files.
// A refused file returns before any refresh, so the matrix, menus and picture are left alone. doc_
// is used unchecked, so the caller must have passed ReadyToEdit.
void TForm1::OpenGraph(const QString &file, OlderFileNaming naming)
{
    const GraphOpen result = OpenGraphFile(*doc_, history_, file, naming);
    if (result == GraphOpen::Refused)
        return;
    doc_->CenterAllArcLabels();
    MatrixRefresh();
    UpdateRecentMenu();
    UpdateScrollBars();
    Repaint();
    UpdateMenus();
}

void TForm1::N4Click()
{
    if (!ReadyToEdit())
        return;
    const QString file = Ui().GetOpenFileName(graphFilter());
    if (file.isEmpty())
        return;
    OpenGraph(file, OlderFileNaming::NumbersFromOne);
}

void TForm1::OpenRecentFile(int index)
{
    if (!ReadyToEdit())
        return;
    const auto &names = doc_->RecentFiles.Names();
    if (index < 0 || index >= int(names.size()))
        return;
    // A copy rather than a reference into the list, because OpenGraph works on the same document
    // and its recent files may change during the call.
    const QString file = names[size_t(index)];
    OpenGraph(file, OlderFileNaming::Keep);
}

void TForm1::N5Click()
{
    if (!ReadyToEdit())
        return;
    const QString chosen = Ui().GetSaveFileName(graphFilter());
    if (chosen.isEmpty())
        return;
    // GraphSaveName may alter the chosen name, so the overwrite question, the save and the recent
    // list all have to use its result.
    const QString file = GraphSaveName(chosen);
    if (!mayWrite(file))
        return;
    QString reason;
    if (!doc_->SaveToFile(file, &reason)) {
        showWriteError(file, reason);
        return;
    }
    // Reached only after a successful save, so a file that could not be written does not enter the
    // recent list.
    doc_->RecentFiles.Add(file);
    UpdateRecentMenu();
}

// Gives N24Click the picture to save. Any waiting copy is shown first, so the window and the saved
// image agree; newest_ is then reused if it still has the canvas size, otherwise the graph is
// drawn afresh.
QImage TForm1::HeldPicture()
{
    const QSize canvas(doc_->GetCanvasWidth(), doc_->GetCanvasHeight());
    FlushDeferredCopy();
    if (!newest_.isNull() && newest_.size() == canvas)
        return newest_;
    // The window was resized since the last copy: the picture at today's canvas size.
    ResizePicture();
    RenderPicture();
    return picture_;
}

void TForm1::N24Click()
{
    if (!ReadyToEdit())
        return;
    const QString chosen = Ui().GetSaveFileName(pictureFilter());
    if (chosen.isEmpty())
        return;
    const QString file = ImageSaveName(chosen);
    if (!mayWrite(file))
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    // The image is encoded into memory before the file is touched, so a failed encoding leaves an
    // existing file as it was.
    if (!HeldPicture().save(&buffer, "BMP")) {
        showWriteError(file, QString());
        return;
    }
    if (!SaveBytes(file, bytes, &reason))
        showWriteError(file, reason);
}

void TForm1::N27Click()
{
    if (!doc_ || IsBusy())
        return;
    const QString file = Ui().GetOpenFileName(pictureFilter());
    // An empty name means no file was chosen: the background and the stored settings both stay
    // unchanged.
    if (file.isEmpty())
        return;
    doc_->LoadBackground(file);
    SaveProgramSettings();
    Repaint();
}

void TForm1::N31Click()
{
    if (!doc_ || IsBusy())
        return;
    doc_->ClearBackground();
    SaveProgramSettings();
    Repaint();
}

} // namespace tavmap
