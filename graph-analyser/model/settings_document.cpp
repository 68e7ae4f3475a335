/*
 * Carries settings into a graph document and collects them back from it. The colours and pen
 * widths go through one shared list of pairs, with the direction set by the function passed in,
 * while label fonts have a pair of converters. Loading also tells the host window about map mode
 * and matrix visibility, if there is a host.
 */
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
    // The narrowing loses nothing for a style taken by ReadSettings, which keeps it within 0 to
    // 15.
    title.Style = static_cast<std::uint8_t>(font.style);
    title.FontName = font.face;
}

LabelFontSettings fromTitle(const TTitle &title)
{
    return LabelFontSettings{title.Size, title.Color, title.BackColor, title.Style, title.FontName};
}

// Calls link(settings value, document value) for each colour and pen width of the vertex and arc
// styles ("Duge" keys are arcs, "Graf" keys vertices). One list serves reading and writing.
template <class SettingsT, class Document, class Link>
void linkStyleValues(SettingsT &s, Document &doc, Link link)
{
    // The side being read is deduced as const in both uses, so a link function that assigned in
    // the wrong direction would not compile.
    link(s.actDugePenColor, doc.ActiveArcStyle.PenColor);
    link(s.actDugeTextColor, doc.ActiveArcStyle.FontColor);
    link(s.actDugePenSize, doc.ActiveArcStyle.PenWidth);
    link(s.actGrafPenColor, doc.ActivePointStyle.PenColor);
    link(s.actGrafTextColor, doc.ActivePointStyle.FontColor);
    link(s.actGrafBrushColor, doc.ActivePointStyle.BrushColor);
    link(s.normalDugePenColor, doc.NormalArcStyle.PenColor);
    link(s.normalDugeTextColor, doc.NormalArcStyle.FontColor);
    link(s.normalDugePenSize, doc.NormalArcStyle.PenWidth);
    link(s.normalGrafPenColor, doc.NormalPointStyle.PenColor);
    link(s.normalGrafTextColor, doc.NormalPointStyle.FontColor);
    link(s.normalGrafBrushColor, doc.NormalPointStyle.BrushColor);
}
} // namespace

void LoadSettings(TAllGraf &doc, const Settings &s, CTranslateManager *translator)
{
    linkStyleValues(s, doc, [](const int &setting, int &style) { style = setting; });
    doc.LoadBackground(s.backgroundImage);
    doc.SizeGraf = s.sizeGraf;
    doc.ZoomMap = s.zoomMap;
    doc.MapMode = 0;
    // The host may be null; the document's own fields are set all the same.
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
    // Append keeps the newest-first order; Add would put each name on top and turn A, B into B, A.
    for (const QString &name : s.recentFiles.Names())
        doc.RecentFiles.Append(name);
}

Settings CollectSettings(const TAllGraf &doc, const WindowPlacement &window, const QString &language)
{
    Settings s;
    linkStyleValues(s, doc, [](int &setting, const int &style) { setting = style; });
    s.backgroundImage = doc.BackgroundFile;
    s.sizeGraf = doc.SizeGraf;
    s.zoomMap = doc.ZoomMap;
    // Any non-zero state is stored as 1, the one value MatrixVisibilityOnCreate takes as shown.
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
