#include "model/settings_document.h"

#include "model/document_host.h"
#include "model/graph_document.h"
#include "model/translation.h"

namespace tavmap {

namespace {
void toTitle(TTitle &title, const LabelFontSettings &font)
{
    title.Size = font.size;
    title.Color = font.color;
    title.BackColor = font.background;
    title.Style = static_cast<std::uint8_t>(font.style);
    title.FontName = font.face;
}

LabelFontSettings fromTitle(const TTitle &title)
{
    return LabelFontSettings{title.Size, title.Color, title.BackColor, title.Style, title.FontName};
}
} // namespace

void LoadSettings(TAllGraf &doc, const Settings &s, CTranslateManager *translator)
{
    doc.ActiveArcStyle.PenColor = s.actDugePenColor;
    doc.ActiveArcStyle.FontColor = s.actDugeTextColor;
    doc.ActiveArcStyle.PenWidth = s.actDugePenSize;
    doc.ActivePointStyle.PenColor = s.actGrafPenColor;
    doc.ActivePointStyle.FontColor = s.actGrafTextColor;
    doc.ActivePointStyle.BrushColor = s.actGrafBrushColor;
    doc.NormalArcStyle.PenColor = s.normalDugePenColor;
    doc.NormalArcStyle.FontColor = s.normalDugeTextColor;
    doc.NormalArcStyle.PenWidth = s.normalDugePenSize;
    doc.NormalPointStyle.PenColor = s.normalGrafPenColor;
    doc.NormalPointStyle.FontColor = s.normalGrafTextColor;
    doc.NormalPointStyle.BrushColor = s.normalGrafBrushColor;
    doc.LoadBackground(s.backgroundImage);
    doc.SizeGraf = s.sizeGraf;
    doc.ZoomMap = s.zoomMap;
    doc.MapMode = 0;
    DocumentHost *host = doc.Services().host;
    if (host)
        host->SetMapMode(false);
    if (const auto visible = MatrixVisibilityOnCreate(s, doc.FirstGraph != 0)) {
        doc.MatrixShown = *visible ? 1 : 0;
        if (host)
            host->SetMatrixVisible(*visible);
    }
    doc.CountRun = s.countRun;
    toTitle(doc.NormalLabelStyle, s.normalLabel);
    toTitle(doc.ActiveLabelStyle, s.activeLabel);
    if (translator)
        translator->LoadLanguage(s.lang);
    for (const QString &name : s.recentFiles.Names())
        doc.RecentFiles.Append(name);
}

Settings CollectSettings(const TAllGraf &doc, const WindowPlacement &window, const QString &language)
{
    Settings s;
    s.actDugePenColor = doc.ActiveArcStyle.PenColor;
    s.actDugeTextColor = doc.ActiveArcStyle.FontColor;
    s.actDugePenSize = doc.ActiveArcStyle.PenWidth;
    s.actGrafPenColor = doc.ActivePointStyle.PenColor;
    s.actGrafTextColor = doc.ActivePointStyle.FontColor;
    s.actGrafBrushColor = doc.ActivePointStyle.BrushColor;
    s.normalDugePenColor = doc.NormalArcStyle.PenColor;
    s.normalDugeTextColor = doc.NormalArcStyle.FontColor;
    s.normalDugePenSize = doc.NormalArcStyle.PenWidth;
    s.normalGrafPenColor = doc.NormalPointStyle.PenColor;
    s.normalGrafTextColor = doc.NormalPointStyle.FontColor;
    s.normalGrafBrushColor = doc.NormalPointStyle.BrushColor;
    s.backgroundImage = doc.BackgroundFile;
    s.sizeGraf = doc.SizeGraf;
    s.zoomMap = doc.ZoomMap;
    s.showMatrixWindow = doc.MatrixShown ? 1 : 0;
    s.countRun = doc.CountRun;
    s.normalLabel = fromTitle(doc.NormalLabelStyle);
    s.activeLabel = fromTitle(doc.ActiveLabelStyle);
    s.window = window;
    s.lang = language;
    s.recentFiles = doc.RecentFiles;
    return s;
}

} // namespace tavmap
