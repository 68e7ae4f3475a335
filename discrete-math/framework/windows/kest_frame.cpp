/*
 * Runs the launcher window: it turns menu commands, dropped files, hand-off names and the
 * command-line file into topic windows and looks after them until the program ends. File paths
 * pass through OpenFileByExtension to one of two openers, which reserve a slot, build the window
 * through its factory and register it with recordWindow. The slot table and windows_ must change
 * together, which recordWindow and releaseEntry see to. Closing first asks the open windows, then
 * stores the settings and stops the hand-off server; the destructor frees the windows that are
 * left.
 */
#include "framework/windows/kest_frame.h"

#include "framework/ks_ini.h"
#include "framework/palette.h"
#include "framework/shared_helpers.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/vertex_names.h"
#include "framework/windows/dialogs.h"
#include "framework/windows/single_instance.h"
#include "framework/windows/tor_win.h"
#include "framework/windows/window_factories.h"
#include "framework/windows/window_metrics.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenuBar>
#include <QMimeData>
#include <QPalette>
#include <QUrl>

namespace kest {

namespace {

// Untitled names are read from the string table with at most this many characters.
constexpr int UntitledNameChars = 50;
const QString ServiceCaption = QStringLiteral("name.ext");
const QString ProgramHelpName = QStringLiteral("PROGHELP");

// The constructor's placement before "ks.ini" is read: y = 20 + r1 mod 40, x = 100 + r2 mod 200.
constexpr int InitialTop = 20;
constexpr int InitialTopRange = 40;
constexpr int InitialLeft = 100;
constexpr int InitialLeftRange = 200;
constexpr int InitialWidth = 200;
constexpr int InitialHeight = 120;

// The topic commands come from TopicKinds(), so a row added there appears in the menu and in
// executeCommand without a change here. An entry added without arguments stands for a separator,
// which buildMenus recognises by id 0.
std::vector<MenuTable> BuildKestMenu()
{
    MenuTable window{QStringLiteral("&Окно"), {}};
    for (const TopicKindInfo &kind : TopicKinds())
        window.entries.emplace_back(kind.command, kind.menuText);
    window.entries.emplace_back();
    window.entries.emplace_back(Cmd::LastFile, QStringLiteral("&Последний файл"), QString(), true);
    window.entries.emplace_back(Cmd::StandardSettings, QStringLiteral("&Стандартная настройка"), QString(), true);
    window.entries.emplace_back();
    window.entries.emplace_back(Cmd::FrameExit, QStringLiteral("В&ыход"));
    MenuTable help{QStringLiteral("&Справка"),
                   {MenuEntry(Cmd::MainHelp, QStringLiteral("&Справка ...")),
                    MenuEntry(Cmd::About, QStringLiteral("&О программе ..."))}};
    return {window, help};
}

// "ABOUTBOX": the program's description in a read-only multi-line edit (211), which can be selected
// and scrolled, under a caption with the window's version.
class TAboutDlg : public TDlg {
public:
    TAboutDlg(QWidget *parent, const QString &caption, const QString &text) : TDlg(parent, QStringLiteral("ABOUTBOX"))
    {
        constexpr int OkTextId = 42;
        constexpr int TextColumns = 60;
        constexpr int TextLines = 16;
        setWindowTitle(caption);
        auto *edit = new QPlainTextEdit(this);
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        const QFontMetrics metrics(edit->font());
        // Room for about 60 average characters by 16 lines in the edit's own font, so the box
        // grows with the font size.
        edit->setMinimumSize(metrics.averageCharWidth() * TextColumns, metrics.lineSpacing() * TextLines);
        // Registered under its id first, because setControlText below addresses the edit by that
        // id.
        registerControl(FirstEditId, edit);
        body()->insertWidget(0, edit);
        setControlText(FirstEditId, text);
        addButton(IdOk, LoadString(OkTextId), IdOk)->setDefault(true);
    }
};

} // namespace

const std::vector<MenuTable> &KestMenu()
{
    static const std::vector<MenuTable> menu = BuildKestMenu();
    return menu;
}

// The flag is static and so shared by all windows: a call that arrives while execute() is still
// running returns at once instead of stacking a second box.
void ShowAbout(TFileMsgWin &window)
{
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    TAboutDlg dialog(&window, AboutCaption(window.versionWord), AboutText());
    dialog.execute();
    showing = false;
}

TBackGrnd::TBackGrnd(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(RedOf(BackGroundColor), GreenOf(BackGroundColor), BlueOf(BackGroundColor)));
    setPalette(look);
}

// The order matters: SetupWindow offers placement_ as the default for the stored settings and
// ticks menu items through actions_, so both must be filled before it runs.
TKestFrame::TKestFrame()
{
    setWindowTitle(ProductName);
    setCentralWidget(new TBackGrnd(this));
    buildMenus();
    placement_.y = InitialTop + RandomMod(InitialTopRange);
    placement_.x = InitialLeft + RandomMod(InitialLeftRange);
    placement_.width = InitialWidth;
    placement_.height = InitialHeight;
    placement_.zoomed = false;
    SetupWindow();
}

TKestFrame::~TKestFrame()
{
    // Ending the program does not close the topic windows one by one: they are freed as they stand.
    for (int i = 0; i < WindowSlotCount; ++i)
        if (windows_[std::size_t(i)])
            FreeWindowSlot(i);
    // This list also reaches windows whose slot was released but whose deleteLater has not run
    // yet; those already deleted show up as null pointers.
    for (const QPointer<TTORWin> &w : created_)
        if (w) {
            // Without this, deleting the window would emit destroyed and call releaseEntry on a
            // frame that is being torn down.
            w->disconnect(this);
            delete w.data();
        }
}

void TKestFrame::SetupWindow()
{
    const TLauncherSettings defaults{placement_, reopenLastFile_, standardSettings_};
    if (const std::optional<TLauncherSettings> stored = ReadLauncherSettings(LauncherSettingsPath(), defaults)) {
        placement_ = stored->placement;
        reopenLastFile_ = stored->reopenLastFile;
        standardSettings_ = stored->standardSettings;
    }
    // Remembered before the screen check, because a random replacement placement overwrites zoomed
    // too. Maximising itself waits for firstShown.
    pendingMaximise_ = placement_.zoomed;
    if (!PlacementOnScreen(placement_))
        placement_ = RandomLauncherPlacement();
    placeAt(placement_);
    UpdateOptionChecks();
    setAcceptDrops(true);

    service_ = std::make_unique<TTORWin>(this, ServiceCaption);
    service_->versionWord = DocumentVersion;
    // The service window has no kind: no settings file is read or written for it.
    service_->settingsFileName.clear();
    service_->loadSettings = false;
    service_->saveSettings = false;
    service_->SetupWindow();
    service_->hide();
}

// The launcher keeps its window rectangle (without the decorations, which a window manager adds as it
// likes), so what is stored comes back exactly.
void TKestFrame::placeAt(const TPlacement &p)
{
    // Placements are relative to the usable screen area. With an area starting at y = 30, a stored
    // y of 25 puts the frame at 55, and normalPlacement subtracts the 30 again.
    const QRect area = ScreenArea();
    setGeometry(area.x() + p.x, area.y() + p.y, p.width, p.height);
}

TPlacement TKestFrame::normalPlacement() const
{
    const QRect area = ScreenArea();
    // While maximised or minimised, geometry() does not describe the normal window, so Qt's
    // remembered normal rectangle is used instead.
    const QRect r = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    return TPlacement{r.x() - area.x(), r.y() - area.y(), r.width(), r.height(), isMaximized()};
}

void TKestFrame::buildMenus()
{
    for (const MenuTable &table : KestMenu()) {
        QMenu *menu = menuBar()->addMenu(table.title);
        for (const MenuEntry &entry : table.entries) {
            if (entry.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction *a = menu->addAction(entry.text);
            a->setData(entry.id);
            a->setCheckable(entry.checkable);
            const int id = entry.id;
            // Connected to triggered, not toggled: setChecked in UpdateOptionChecks emits toggled
            // only, so refreshing the ticks cannot run the commands again.
            connect(a, &QAction::triggered, this, [this, id] { executeCommand(id); });
            actions_.insert(id, a);
        }
    }
}

// True means that the id was known, not that a window opened: a topic command returns true even
// when OpenTopicWindow fails. Exit goes through close(), so closeEvent can still refuse it.
bool TKestFrame::executeCommand(int id)
{
    for (const TopicKindInfo &kind : TopicKinds())
        if (kind.command == id) {
            OpenTopicWindow(kind.kind, QString());
            return true;
        }
    switch (id) {
    case Cmd::LastFile:
        CmLastFile();
        return true;
    case Cmd::StandardSettings:
        CmStandardSettings();
        return true;
    case Cmd::FrameExit:
        close();
        return true;
    case Cmd::MainHelp:
        CmHelp();
        return true;
    case Cmd::About:
        CmAbout();
        return true;
    default:
        return false;
    }
}

// A click has already flipped the item's own tick, so the ticks are set again from the two flags,
// which are the real state.
void TKestFrame::UpdateOptionChecks()
{
    if (QAction *a = action(Cmd::StandardSettings))
        a->setChecked(standardSettings_);
    if (QAction *a = action(Cmd::LastFile))
        a->setChecked(reopenLastFile_);
}

// The two options exclude each other: after either command, the other option is off. From the
// initial state (standard on, last file off) one call gives last file on and standard off; a
// second call leaves both off. Open windows keep the values recordWindow gave them.
void TKestFrame::CmLastFile()
{
    reopenLastFile_ = !reopenLastFile_;
    if (standardSettings_)
        standardSettings_ = false;
    UpdateOptionChecks();
}

void TKestFrame::CmStandardSettings()
{
    standardSettings_ = !standardSettings_;
    if (reopenLastFile_)
        reopenLastFile_ = false;
    UpdateOptionChecks();
}

void TKestFrame::CmHelp()
{
    service_->ShowHelp(ProgramHelpName, QString());
}

void TKestFrame::CmAbout()
{
    ShowAbout(*service_);
}

int TKestFrame::ShowError(int code)
{
    return service_->ShowError(code);
}

// ---------------------------------------------------------------- opening

void TKestFrame::AdoptHandOffServer(std::unique_ptr<InstanceServer> server)
{
    server_ = std::move(server);
    // A null server is accepted and leaves the frame without hand-off. The callback holds this,
    // which is sound as long as the frame owns the server.
    if (server_)
        server_->setReceiver([this](const QString &name) { EvOpenRequest(name); });
}

void TKestFrame::EvOpenRequest(const QString &name)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // A second start without a file still brings the frame forward, but opens nothing.
    if (name.size() > 1)
        OpenFileByExtension(name);
}

void TKestFrame::EvDropFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        OpenFileByExtension(path);
}

void TKestFrame::OpenFileByExtension(const QString &path)
{
    emit openRequested(path);
    // The signal above goes out for any path, but the frame comes forward only if the name has a
    // dot. "notes" stops here, "notes.txt" raises the frame and then finds no route, and
    // "tree.gra" opens a window.
    if (!RoutingExtension(path))
        return;
    raise();
    activateWindow();
    const std::optional<FileRoute> route = RouteByExtension(path);
    if (!route)
        return;
    if (route->graph6)
        OpenGraph6File(path);
    else
        OpenTopicWindow(route->kind, path);
}

int TKestFrame::ReserveWindowSlot(QString &name, const QString &extension, int maxLength)
{
    if (CountFreeWindowSlots() == 0) {
        ShowError(FailureTooManyWindows);
        return -1;
    }
    // The slot is only looked up, so two calls without a recordWindow between them return the same
    // index. A caller that gives up before recording has nothing to undo.
    const int index = FindFreeWindowSlot();
    if (!name.isEmpty())
        return index;
    // A given name returns above without using up a number. With the counter at 2 and ".gra", the
    // next new document gets number 3.
    if (!extension.isEmpty())
        ++untitledCounter_;
    name = LoadString(UntitledTextId, maxLength) + QString::number(untitledCounter_) + extension;
    return index;
}

// Marks the table and windows_ together and passes on the launcher's options. It must run before
// Create(), so that the window has its index and options by then.
void TKestFrame::recordWindow(int index, TTORWin *window, bool loadSettings)
{
    window->versionWord = DocumentVersion;
    WindowSlotTable()[std::size_t(index)] = SlotOpen;
    windows_[std::size_t(index)] = window;
    window->registryIndex = index;
    window->reopenLastFile = reopenLastFile_;
    window->loadSettings = loadSettings;
    // Drops the entries of windows deleted since, so the list does not grow with each window
    // opened.
    std::erase_if(created_, [](const QPointer<TTORWin> &w) { return w.isNull(); });
    created_.emplace_back(window);
    connect(window, &TTORWin::registryEntryFreed, this, [this, window](int freed) {
        releaseEntry(freed, window);
        // The window closed for good; it is deleted once its close has finished.
        window->deleteLater();
    });
    // Covers a window deleted without registryEntryFreed. By now the object is partly destroyed,
    // so the pointer may only be compared, never followed.
    connect(window, &QObject::destroyed, this, [this, window, index] { releaseEntry(index, window); });
}

void TKestFrame::releaseEntry(int index, const TTORWin *window)
{
    // A window can report twice, on closing and again on destruction. By the second time its slot
    // may belong to a newer window, and the pointer check keeps that one registered.
    if (index < 0 || index >= WindowSlotCount || windows_[std::size_t(index)] != window)
        return;
    windows_[std::size_t(index)] = nullptr;
    FreeWindowSlot(index);
}

TTORWin *TKestFrame::window(int index) const
{
    if (index < 0 || index >= WindowSlotCount || WindowSlotTable()[std::size_t(index)] != SlotOpen)
        return nullptr;
    return windows_[std::size_t(index)];
}

TTORWin *TKestFrame::OpenTopicWindow(TopicKind kind, const QString &path)
{
    const TopicFactory *factory = FindTopicFactory(kind);
    if (!factory) {
        ShowError(FailureNotAvailable);
        return nullptr;
    }
    const TopicKindInfo &info = TopicKindOf(kind);
    QString name = path;
    const int index = ReserveWindowSlot(name, info.extension, UntitledNameChars);
    if (index < 0)
        return nullptr;
    const int highestVertex = kind == TopicKind::Graphs ? MaxVertexIndex : 0;
    // A failed construction needs no cleanup, since the slot is not marked until recordWindow.
    std::unique_ptr<TTORWin> made = factory->construct(name, highestVertex);
    if (!made)
        return nullptr;
    TTORWin *window = made.release();
    // Apportionment windows never read their kind's settings file.
    recordWindow(index, window, !standardSettings_ && kind != TopicKind::Apportionment);
    // Takes path, not name: for a new document it stays empty, while name already holds the
    // generated untitled name.
    window->initialFileName = path;
    if (!path.isEmpty())
        window->MakeUntitledName();
    window->Create();
    return window;
}

TTORWin *TKestFrame::OpenGraph6File(const QString &path)
{
    const TopicFactory *factory = FindTopicFactory(TopicKind::Graphs);
    if (!factory || !factory->opensGraph6()) {
        ShowError(FailureNotAvailable);
        return nullptr;
    }
    QString name = path;
    const int index = ReserveWindowSlot(name, TopicKindOf(TopicKind::Graphs).extension, UntitledNameChars);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TTORWin> made = factory->construct(name, MaxVertexIndex);
    if (!made)
        return nullptr;
    // The unique_ptr keeps ownership until the file has been read, so a failed read can still
    // delete the window.
    recordWindow(index, made.get(), !standardSettings_);
    // Overrides the value recordWindow has just copied from the launcher's option.
    made->reopenLastFile = false;
    const int readCode = factory->loadCatalogueFile(*made, path);
    if (readCode > 0) {
        // Nothing was read: the window goes, and its entry with it.
        releaseEntry(index, made.get());
        // Deleting emits destroyed, whose handler calls releaseEntry again; the entry is already
        // empty, so nothing happens.
        made.reset();
        ShowError(readCode);
        return nullptr;
    }
    TTORWin *window = made.release();
    // The untitled text and ".gra" without a number: the non-empty path made ReserveWindowSlot
    // skip the counter.
    const QString untitled = LoadString(UntitledTextId, UntitledNameChars) + TopicKindOf(TopicKind::Graphs).extension;
    window->untitledName = untitled;
    window->setCurrentPath(untitled);
    // Set up, but kept out of sight until graph 0 of the file is in it.
    window->Create();
    window->hide();
    if (factory->setCatalogueCode)
        factory->setCatalogueCode(*window, -1);
    const int showCode = factory->showCatalogueGraph(*window, 0);
    if (showCode == 0 && factory->setGraph6DialogName)
        factory->setGraph6DialogName(*window, path);
    window->show();
    // Unlike a failed read, a failure to show graph 0 leaves the window open and returned; the
    // message comes once the window is visible.
    if (showCode > 0)
        ShowError(showCode);
    return window;
}

// ---------------------------------------------------------------- life cycle

void TKestFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // After the frame is on screen: maximise it when it was left so, then open the command-line file.
    QMetaObject::invokeMethod(this, &TKestFrame::firstShown, Qt::QueuedConnection);
}

void TKestFrame::firstShown()
{
    if (pendingMaximise_) {
        pendingMaximise_ = false;
        showMaximized();
    }
    // Taken and cleared before opening, so the name is used once even if this were to run again.
    const QString name = commandLineFile_;
    commandLineFile_.clear();
    if (!name.isEmpty())
        OpenFileByExtension(name);
}

bool TKestFrame::CanClose()
{
    // Nothing is closed while asking. If entry 0 agrees and entry 1 refuses, entry 2 is not asked
    // and all of them stay open.
    for (int i = 0; i < WindowSlotCount; ++i) {
        TTORWin *w = window(i);
        if (w && !w->QuerySaveChanges())
            return false;
    }
    return true;
}

void TKestFrame::Destroy()
{
    TLauncherSettings settings;
    // Read from the live window, because placement_ still holds the placement from the start.
    settings.placement = normalPlacement();
    settings.reopenLastFile = reopenLastFile_;
    settings.standardSettings = standardSettings_;
    // A file that cannot be written is skipped silently.
    WriteLauncherSettings(LauncherSettingsPath(), settings);
    // Closed, not freed: the frame may be closing from inside a routed name's message box.
    if (server_)
        server_->close();
}

void TKestFrame::closeEvent(QCloseEvent *event)
{
    // A refusal leaves before Destroy(), so the settings file is not written and the hand-off
    // server keeps running.
    if (!CanClose()) {
        event->ignore();
        return;
    }
    Destroy();
    event->accept();
    emit closed();
}

void TKestFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TKestFrame::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // dragEnterEvent accepts any URL, so web links can arrive here; they are skipped, and a drop
    // of nothing else opens nothing.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile());
    event->acceptProposedAction();
    EvDropFiles(paths);
}

} // namespace kest
