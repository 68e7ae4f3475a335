#pragma once
// A drawing window for the tests: the last class of the plot chain with the plot menus, a picture menu
// (113, 311, 370) and the tool menu (120-127), no settings file, fixed screen measures, the EMF flag on,
// and a picture with shapes, a Cyrillic text and a bitmap drawn after the plot core's layers.

#include "framework/windows/bas_win.h"

#include <QApplication>
#include <QPainter>

#include <functional>
#include <map>
#include <set>

namespace kest::test {

inline constexpr int32_t TestBasKind = 4344;

class TTestBasWin : public TBasWin {
public:
    explicit TTestBasWin(int clientWidth = 400, int clientHeight = 300) : TBasWin(nullptr, QStringLiteral("bas.tst"))
    {
        kindId = TestBasKind;
        loadSettings = false;
        saveSettings = false;
        PlotMenuResource menu = PlotMenuDefault();
        menu.menus.push_back({QStringLiteral("&Рисунок"),
                              {PlotMenuItem(Cmd::CopyToClipboard, QStringLiteral("&Копировать в буфер обмена")),
                               PlotMenuItem(Cmd::ExportEMF, QStringLiteral("&метафайл ...")),
                               PlotMenuItem(Cmd::DeleteTexts, QStringLiteral("Удаление те&кста"))}});
        menu.menus.push_back({QStringLiteral("&Кнопки"),
                              {PlotMenuItem(Cmd::ToolBuild, QStringLiteral("&Построение"), QStringLiteral("Ctrl+D"), true),
                               PlotMenuItem(Cmd::ToolMoveVertices, QStringLiteral("&Перемещение вершин"),
                                            QStringLiteral("Ctrl+M"), true),
                               PlotMenuItem(Cmd::ToolText, QStringLiteral("&Текст"), {}, true),
                               PlotMenuItem(Cmd::ToolPictures, QStringLiteral("&Графики"), {}, true),
                               PlotMenuItem(Cmd::ToolCoordinates, QStringLiteral("&Координаты"), {}, true),
                               PlotMenuItem(Cmd::ToolRotate, QStringLiteral("&Поворот"), {}, true),
                               PlotMenuItem(Cmd::ToolArrows, QStringLiteral("&Стрелки"), {}, true)}});
        SetPlotMenu(menu);
        plotClient()->setFixedSize(clientWidth, clientHeight);
        deviceMetrics.dpi = 96;
        deviceMetrics.screen = TScreenMeasures{1280, 960, 320, 240};
        emfEnabled = true;
        applicationName = QStringLiteral("kesgraph");
    }

    TRealPoint LinkAnchor(int32_t n) override { return anchors.count(n) ? anchors.at(n) : TBasWin::LinkAnchor(n); }
    bool IsLinkVisible(int32_t n) override { return !hiddenObjects.count(n); }
    void PaintBackgroundLayer(QPainter &painter) override { DrawAxesAndGrid(painter); }
    void PaintForegroundLayer(QPainter &painter, int16_t) override
    {
        DrawAxisNumbers(painter);
        PaintPicture(painter);
    }
    void PaintWhole(QPainter &painter) override { PaintPlot(painter); }
    void PaintPicture(QPainter &painter) override
    {
        if (shapes)
            DrawShapes(painter);
        DrawPictures(painter);
        DrawTextItems(painter);
    }
    bool WriteTeXBody(QPainter &dc, int) override
    {
        DrawTextItems(dc);
        return true;
    }
    bool WriteSVGBody(QPainter &dc, int) override
    {
        DrawTextItems(dc);
        if (body)
            body(*this, dc);
        return true;
    }
    bool WriteEPSBody(QPainter &dc, int) override
    {
        if (body)
            body(*this, dc);
        return true;
    }

    // Shapes, a Cyrillic text and a bitmap at fixed client positions.
    void DrawShapes(QPainter &painter)
    {
        painter.save();
        painter.setPen(QPen(Qt::darkBlue, 2));
        painter.setBrush(QColor(200, 30, 30));
        painter.drawRect(QRect(20, 20, 60, 40));
        painter.setBrush(QColor(30, 160, 30));
        painter.drawEllipse(QRect(120, 30, 80, 50));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygon({QPoint(20, 120), QPoint(80, 180), QPoint(140, 130)}));
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(18);
        painter.setFont(font);
        painter.drawText(QPoint(200, 200), QString::fromUtf8("Привет, граф"));
        QImage bitmap(24, 16, QImage::Format_RGB32);
        bitmap.fill(QColor(250, 200, 0));
        painter.drawImage(QPoint(300, 40), bitmap);
        painter.restore();
    }

    bool shapes = false;
    // What the SVG and EPS bodies draw besides the texts.
    std::function<void(TTestBasWin &, QPainter &)> body;
    // Objects the texts and pictures may be tied to: their anchors, and the ones not shown.
    std::map<int32_t, TRealPoint> anchors;
    std::set<int32_t> hiddenObjects;
};

inline void ShowActive(TTestBasWin &w)
{
    w.Create();
    QApplication::setActiveWindow(&w);
    w.UpdateMapping();
}

} // namespace kest::test
