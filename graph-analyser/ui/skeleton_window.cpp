/*
 * Places an empty main window at a given rectangle and keeps its title in the current language
 * through a callback registered on construction and removed on destruction.
 */
#include "ui/skeleton_window.h"

#include "model/translation.h"

namespace tavmap {

SkeletonWindow::SkeletonWindow(const WindowPlacement &place, QWidget *parent) : QMainWindow(parent)
{
    setGeometry(place.x, place.y, place.width, place.height);
    translateId_ = Translator().RegisterForm(TranslatedForm::MainWindow, [this] { Translate(); });
    Translate();
}

SkeletonWindow::~SkeletonWindow()
{
    Translator().UnregisterForm(translateId_);
}

void SkeletonWindow::Translate()
{
    setWindowTitle(TranslateKey(QStringLiteral("ProgramTitle")));
}

} // namespace tavmap
