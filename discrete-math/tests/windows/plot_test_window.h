#pragma once
// A plot window for the tests: a grid window with the plot menus, no settings file, a fixed screen width
// for the mark sizes, a client of a chosen size and counters for the view hooks and the picture pass.

#include "framework/windows/grid_win.h"

#include <QApplication>
#include <QTest>

namespace kest::test {

inline constexpr int32_t TestPlotKind = 4343;

class TTestPlotWin : public TGridWin {
public:
    explicit TTestPlotWin(int clientWidth = 401, int clientHeight = 301)
        : TGridWin(nullptr, QStringLiteral("plot.tst"))
    {
        kindId = TestPlotKind;
        loadSettings = false;
        saveSettings = false;
        SetPlotMenu(PlotMenuDefault());
        AddBmpMenuItem();
        plotClient()->setFixedSize(clientWidth, clientHeight);
    }

    int32_t ScreenWidthPixels() const override { return screenWidth; }
    void PaintPicture(QPainter &) override { ++pictures; }
    void ViewCentreChanged() override { ++centreChanges; }
    void ViewBoxChanged() override { ++boxChanges; }

    int32_t screenWidth = 1280;
    int pictures = 0;
    int centreChanges = 0;
    int boxChanges = 0;
};

// Shows the window, makes it the active one (window shortcuts need that) and maps its client.
inline void ShowActive(TTestPlotWin &w)
{
    w.Create();
    QApplication::setActiveWindow(&w);
    w.UpdateMapping();
}

inline void PressKey(TTestPlotWin &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    w.refreshCommandStates();
    QTest::keyClick(&w, key, modifiers);
}

} // namespace kest::test
