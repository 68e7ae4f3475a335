// The frame's document area: the active child, the menu merge, the Window menu, the 300 ms tick and
// closing the children.

#include "editor/zelt_form.h"

#include "editor/window_arrangement.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <set>

namespace zelt {

namespace {

// The frame of a child window in the document area. Its window menu leaves Ctrl+W, which the
// platform gives its Close, to the network windows' Show Edge Weight (Ctrl+F4 still closes). A window
// opened by a network window's command belongs to that network window, and closing it as the active
// window gives the activation back to it.
class ChildSubWindow final : public QMdiSubWindow {
public:
    ChildSubWindow(QWidget *child, QWidget *network) : network_(network)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWidget(child);
        if (QMenu *menu = systemMenu())
            for (QAction *item : menu->actions()) {
                QList<QKeySequence> keys = item->shortcuts();
                if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                    item->setShortcuts(keys);
            }
    }

    // The network window this window belongs to (nullptr: none, or it has closed).
    QWidget *network() const { return network_; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QMdiArea *area = mdiArea();
        const bool wasActive = area && area->currentSubWindow() == this;
        QMdiSubWindow::closeEvent(event);
        if (!event->isAccepted() || !wasActive || !network_)
            return;
        if (auto *window = qobject_cast<QMdiSubWindow *>(network_->parentWidget()); window && window->isVisible())
            area->setActiveSubWindow(window);
    }

private:
    QPointer<QWidget> network_;
};

} // namespace

FrameChild *AsFrameChild(QWidget *widget) { return dynamic_cast<FrameChild *>(widget); }

QWidget *TZeltForm::activeChild() const
{
    // The current window stays current while the frame itself is inactive (a box is open, say).
    QMdiSubWindow *window = mdiArea_->currentSubWindow();
    return window ? window->widget() : nullptr;
}

FrameChild *TZeltForm::activeNetworkChild() const
{
    FrameChild *child = AsFrameChild(activeChild());
    return child && child->kind() == ChildKind::Network ? child : nullptr;
}

QList<QWidget *> TZeltForm::childWindows() const
{
    QList<QWidget *> children;
    for (QMdiSubWindow *window : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (window && window->widget())
            children.append(window->widget());
    return children;
}

QMdiSubWindow *TZeltForm::placeChild(QWidget *child, QWidget *network)
{
    auto *window = new ChildSubWindow(child, network);
    mdiArea_->addSubWindow(window);
    connect(window, &QObject::destroyed, this, &TZeltForm::onChildDestroyed);
    return window;
}

QMdiSubWindow *TZeltForm::addChildWindow(QWidget *child)
{
    // A window opened by a command of the active network window, or of a window it opened, is its.
    QWidget *network = nullptr;
    if (QMdiSubWindow *current = mdiArea_->currentSubWindow()) {
        const FrameChild *active = AsFrameChild(current->widget());
        if (active && active->kind() == ChildKind::Network)
            network = current->widget();
        else if (const auto *opened = dynamic_cast<const ChildSubWindow *>(current))
            network = opened->network();
    }
    QMdiSubWindow *window = placeChild(child, network);
    window->show();
    mdiArea_->setActiveSubWindow(window);
    EnableWindowMenu();
    return window;
}

void TZeltForm::onChildDestroyed()
{
    // A destroyed window is already out of the area's list.
    if (mdiArea_->subWindowList().isEmpty()) {
        DisableDocumentCommands();
        rebuildMenuBar();
    }
}

void TZeltForm::onSubWindowActivated(QMdiSubWindow *window)
{
    if (!window && mdiArea_->currentSubWindow())
        return;
    rebuildMenuBar();
    FrameChild *child = AsFrameChild(activeChild());
    if (!child)
        return;
    if (child->kind() != ChildKind::Network)
        DisableToolButtons();
    child->FormActivate();
}

void TZeltForm::rebuildMenuBar()
{
    std::vector<ChildMenu> frameMenus{
        {fileMenu_, MenuGroup::File}, {windowMenu_, MenuGroup::Window}, {helpMenu_, MenuGroup::Help}};
    std::vector<ChildMenu> childMenus;
    if (FrameChild *child = AsFrameChild(activeChild()))
        childMenus = child->menus();

    std::set<int> groups;
    for (const ChildMenu &entry : frameMenus)
        groups.insert(entry.group);
    for (const ChildMenu &entry : childMenus)
        groups.insert(entry.group);

    menuBar()->clear();
    for (const int group : groups) {
        const bool childHasGroup = std::any_of(childMenus.begin(), childMenus.end(),
                                               [group](const ChildMenu &entry) { return entry.group == group; });
        for (const ChildMenu &entry : childHasGroup ? childMenus : frameMenus)
            if (entry.group == group && entry.menu)
                menuBar()->addMenu(entry.menu);
    }
}

void TZeltForm::fillWindowList()
{
    windowMenu_->clear();
    windowMenu_->addAction(QStringLiteral("&Cascade"), this, &TZeltForm::Cascade);
    windowMenu_->addAction(QStringLiteral("&Tile Horizontally"), this, &TZeltForm::TileHorizontally);
    windowMenu_->addAction(QStringLiteral("Tile Vertically"), this, &TZeltForm::TileVertically);
    windowMenu_->addAction(QStringLiteral("&Arrange Icons"), this, &TZeltForm::ArrangeIcons);

    const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowMenu_->addSeparator();
    auto *group = new QActionGroup(windowMenu_);
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        QAction *item = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == mdiArea_->currentSubWindow());
        group->addAction(item);
        QPointer<QMdiSubWindow> target(window);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                mdiArea_->setActiveSubWindow(target);
            }
        });
    }
}

void TZeltForm::Cascade() { mdiArea_->cascadeSubWindows(); }

namespace {

void tile(QMdiArea *area, Qt::Orientation strips)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    const std::vector<QRect> rects = TileRects(area->viewport()->size(), int(windows.size()), strips);
    for (qsizetype i = 0; i < windows.size() && i < qsizetype(rects.size()); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[size_t(i)]);
    }
}

} // namespace

void TZeltForm::TileHorizontally() { tile(mdiArea_, Qt::Horizontal); }

void TZeltForm::TileVertically() { tile(mdiArea_, Qt::Vertical); }

void TZeltForm::ArrangeIcons()
{
    QList<QMdiSubWindow *> icons;
    QSize iconSize(1, 1);
    for (QMdiSubWindow *window : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && window->isMinimized()) {
            icons.append(window);
            iconSize = iconSize.expandedTo(window->size());
        }
    const std::vector<QPoint> positions = IconPositions(mdiArea_->viewport()->size(), iconSize, int(icons.size()));
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons[i]->move(positions[size_t(i)]);
}

void TZeltForm::Timer1Timer()
{
    QList<QWidget *> children = childWindows();
    std::reverse(children.begin(), children.end());
    for (QWidget *widget : children) {
        FrameChild *child = AsFrameChild(widget);
        if (child && child->kind() == ChildKind::Network && child->ManualSimulationRunning())
            child->OnGeneralTimer();
    }
}

bool TZeltForm::closeChildren()
{
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *window : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        windows.append(window);
    std::reverse(windows.begin(), windows.end());
    // The first window that stays open (its save was cancelled or failed) keeps the frame open.
    for (const QPointer<QMdiSubWindow> &window : windows)
        if (window && !window->close())
            return false;
    return true;
}

} // namespace zelt
