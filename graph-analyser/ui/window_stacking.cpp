#include "ui/window_stacking.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace tavmap {

QWidget *FrontOwner(QWidget *mainWindow)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : mainWindow;
}

void KeepAboveStayOnTopWindows(QWidget *dialog)
{
    bool stayOnTopShown = false;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            stayOnTopShown = true;
    // Changing the flags of a shown window hides it; a dialog about to open is still hidden.
    if (!dialog->isVisible() && dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != stayOnTopShown)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTopShown);
}

int ExecInFront(QDialog &dialog)
{
    KeepAboveStayOnTopWindows(&dialog);
    return dialog.exec();
}

} // namespace tavmap
