#pragma once
// TKestFrame: the launcher "Kestrov", the program's main window. It creates every topic window (menu
// commands, files routed by extension from the command line, drops and second starts), keeps them in
// the 28-entry registry, stores its placement and two options in "ks.ini", and asks every open topic
// window before the program ends. Errors, the About box and the program help go through a hidden
// service window.

#include "framework/document_codec.h"
#include "framework/windows/commands.h"
#include "framework/windows/launcher_registry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QAction;

namespace kest {

class InstanceServer;
class TFileMsgWin;
class TTORWin;

inline const QString ProductName = QStringLiteral("Kestrov");

namespace Cmd {
inline constexpr int LastFile = 48;
inline constexpr int StandardSettings = 49;
inline constexpr int About = 355;
inline constexpr int FrameExit = 24310;
} // namespace Cmd

// "KESTMENU": "&Окно" with the six topics, the two options and "В&ыход"; "&Справка" with help and About.
const std::vector<MenuTable> &KestMenu();

// Shows the About box of a window (caption with its version word); one at a time.
void ShowAbout(TFileMsgWin &window);

// The launcher's client area: a plain child filling it, in the background colour.
class TBackGrnd : public QWidget {
    Q_OBJECT
public:
    explicit TBackGrnd(QWidget *parent);
};

class TKestFrame : public QMainWindow {
    Q_OBJECT
public:
    TKestFrame();
    ~TKestFrame() override;

    // --- commands ---
    // Runs a command of "KESTMENU"; false for an id the launcher does not know.
    bool executeCommand(int id);
    QAction *action(int id) const { return actions_.value(id); }
    void UpdateOptionChecks();
    void CmLastFile();
    void CmStandardSettings();
    void CmHelp();
    void CmAbout();

    // --- opening ---
    // Name from the command line, opened once after the frame is first shown.
    void SetCommandLineFile(const QString &name) { commandLineFile_ = name; }
    // The hand-off server of the running copy: its names go to EvOpenRequest; closing the frame stops it.
    void AdoptHandOffServer(std::unique_ptr<InstanceServer> server);
    InstanceServer *handOffServer() const { return server_.get(); }
    // A name from a second start: restores and raises the frame; a name longer than one character is
    // routed by extension.
    void EvOpenRequest(const QString &name);
    // Dropped local files, in drop order.
    void EvDropFiles(const QStringList &paths);
    // Routes a path by the extension of its file name; other names open nothing and show nothing.
    void OpenFileByExtension(const QString &path);

    // The openers: a new window of the kind on path (empty: a new document). The window, or nullptr
    // when nothing opened (no factory: failure 30; no free entry: failure 27).
    TTORWin *OpenTopicWindow(TopicKind kind, const QString &path);
    TTORWin *OpenGraphWindow(const QString &path) { return OpenTopicWindow(TopicKind::Graphs, path); }
    TTORWin *OpenApportionmentWindow(const QString &path) { return OpenTopicWindow(TopicKind::Apportionment, path); }
    TTORWin *OpenPowerIndexWindow(const QString &path) { return OpenTopicWindow(TopicKind::VotingPower, path); }
    TTORWin *OpenVotingWindow(const QString &path) { return OpenTopicWindow(TopicKind::Elections, path); }
    TTORWin *OpenSchedulingWindow(const QString &path) { return OpenTopicWindow(TopicKind::Scheduling, path); }
    TTORWin *OpenBinPackingWindow(const QString &path) { return OpenTopicWindow(TopicKind::BinPacking, path); }
    // A graph6, digraph6 or sparse6 file in a new untitled graph window.
    TTORWin *OpenGraph6File(const QString &path);

    // An entry for a new window, or -1 (failure 27 shown). An empty name becomes "Безымянный<n><ext>"
    // (the counter is shared by all kinds); the entry is not marked here.
    int ReserveWindowSlot(QString &name, const QString &extension, int maxLength);

    // Failure code n through the service window.
    int ShowError(int code);
    // Asks every open topic window in entry order; stops at the first that refuses.
    bool CanClose();
    // Writes "ks.ini" and stops the hand-off server.
    void Destroy();

    // --- state ---
    TTORWin *window(int index) const;
    TTORWin *serviceWindow() const { return service_.get(); }
    bool reopenLastFile() const { return reopenLastFile_; }
    bool standardSettings() const { return standardSettings_; }
    const TPlacement &placement() const { return placement_; }
    int untitledCounter() const { return untitledCounter_; }

signals:
    // The launcher closed: the program ends.
    void closed();
    // A path about to be routed by extension.
    void openRequested(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void SetupWindow();
    void buildMenus();
    void placeAt(const TPlacement &p);
    // The last normal (not minimised, not maximised) rectangle; zoomed when maximised now.
    TPlacement normalPlacement() const;
    void firstShown();
    // Marks entry index open with the window and hands it the launcher's settings.
    void recordWindow(int index, TTORWin *window, bool loadSettings);
    // Entry index is free again; only when it still holds this window.
    void releaseEntry(int index, const TTORWin *window);

    TPlacement placement_;
    bool pendingMaximise_ = false;
    bool reopenLastFile_ = false;
    bool standardSettings_ = true;
    int untitledCounter_ = 0;
    bool shownOnce_ = false;
    QString commandLineFile_;
    std::unique_ptr<TTORWin> service_;
    std::array<TTORWin *, WindowSlotCount> windows_{};
    // Every topic window made here, so those still alive at the end are freed with the frame.
    std::vector<QPointer<TTORWin>> created_;
    std::unique_ptr<InstanceServer> server_;
    QHash<int, QAction *> actions_;
};

} // namespace kest
