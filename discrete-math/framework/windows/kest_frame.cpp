#include "framework/windows/kest_frame.h"

#include "framework/palette.h"

#include <QPalette>

namespace kest {

namespace {
constexpr int FrameWidth = 200;
constexpr int FrameHeight = 120;
} // namespace

TKestFrame::TKestFrame()
{
    setWindowTitle(ProductName);
    auto *background = new QWidget(this);
    background->setAutoFillBackground(true);
    QPalette look = background->palette();
    look.setColor(QPalette::Window, QColor(RedOf(BackGroundColor), GreenOf(BackGroundColor), BlueOf(BackGroundColor)));
    background->setPalette(look);
    setCentralWidget(background);
    resize(FrameWidth, FrameHeight);
}

void TKestFrame::EvOpenRequest(const QString &name)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (name.size() > 1)
        OpenFileByExtension(name);
}

void TKestFrame::OpenFileByExtension(const QString &path)
{
    emit openRequested(path);
}

} // namespace kest
