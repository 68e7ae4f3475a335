/*
 * Edits six styles through colour swatches, two sliders and font buttons while a sample graph
 * shows the result. LoadStyles fills the controls and the working copies and belongs before the
 * dialog is shown, because showing it draws the sample. Each later change runs DrawPreview, which
 * first has ReadControls move the control values into the copies and then renders a scratch graph
 * from them. Fonts have no control that holds them and live only in the label copies. StoreStyles
 * reads the controls once more and hands the copies out.
 */
#include "ui/view_settings_dialog.h"

#include "model/graph_document.h"
#include "model/rounding.h"
#include "model/translation.h"
#include "model/ui_services.h"
#include "ui/graph_painter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace tavmap {

namespace {

constexpr int kSwatchSize = 33;
constexpr int kTrackMinimumWidth = 100;

// QSlider clamps to its range, here and in later setValue calls: on the 5 to 30 track a value of
// 40 becomes 30.
QSlider *track(int low, int high, int value, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(low, high);
    slider->setTickInterval(5);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(value);
    return slider;
}

} // namespace

// ---- ColorSwatch

ColorSwatch::ColorSwatch(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSwatchSize, kSwatchSize);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColor(int bgr)
{
    color_ = bgr;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(ToColor(color_));
    // The 33 by 33 widget gives a 30 by 30 ellipse starting at (1, 1), which leaves room for the
    // outline and its antialiased edge.
    painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget that took the press also gets the release, even outside its area, so dragging off
    // the swatch before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit picked();
}

// ---- TViewSettings

TViewSettings::TViewSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewSettings"));
    setFixedSize(707, 423);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    setPalette(sky);
    setAutoFillBackground(true);

    // Only the key's pointer is stored, so keys must be string literals or live as long as the
    // dialog. The text itself comes from Translate.
    auto label = [this](const char *key, QWidget *parent) {
        auto *l = new QLabel(parent);
        captions_.emplace_back(l, key);
        return l;
    };
    auto box = [this](const char *key) {
        auto *b = new QGroupBox(this);
        captions_.emplace_back(b, key);
        return b;
    };
    // The swatches must exist before the grids below place them. Index 0 stays null, hence the
    // start at 1, and k is captured by value so each swatch keeps its own number.
    for (int k = 1; k < int(Shape.size()); ++k) {
        Shape[size_t(k)] = new ColorSwatch(this);
        Shape[size_t(k)]->setObjectName(QStringLiteral("Shape%1").arg(k));
        connect(Shape[size_t(k)], &ColorSwatch::picked, this, [this, k] { PickColor(Shape[size_t(k)]); });
    }
    // A grid of swatch rows: the normal swatch, the row's caption and the active swatch, under the
    // column captions "normal" and "active"; the track bar of the box takes the column to the right.
    auto swatchGrid = [&](QGroupBox *group, std::initializer_list<std::tuple<const char *, int, int>> rows,
                          const char *trackKey, QSlider *trackBar) {
        auto *grid = new QGridLayout(group);
        grid->setVerticalSpacing(2);
        grid->addWidget(label("Common", group), 0, 0, Qt::AlignCenter);
        grid->addWidget(label("Active", group), 0, 2, Qt::AlignCenter);
        int r = 1;
        for (const auto &[key, normal, active] : rows) {
            // Adding a swatch to the grid also moves it from the dialog to the group box as its
            // parent.
            grid->addWidget(Shape[size_t(normal)], r, 0, Qt::AlignCenter);
            grid->addWidget(label(key, group), r, 1, Qt::AlignCenter);
            grid->addWidget(Shape[size_t(active)], r, 2, Qt::AlignCenter);
            ++r;
        }
        grid->addWidget(label(trackKey, group), 0, 3, Qt::AlignCenter);
        grid->addWidget(trackBar, 1, 3, 2, 1);
        grid->setColumnStretch(3, 1);
        grid->setColumnMinimumWidth(3, kTrackMinimumWidth);
    };

    QGroupBox *GroupBox1 = box("Point_view");
    GrafSizeTrack = track(5, 30, 15, GroupBox1);
    // The numbers follow no regular order: the line row has normal 1 and active 2, the fill row
    // normal 4 and active 3. LoadStyles and ReadControls repeat this mapping, so all three must
    // change together.
    swatchGrid(GroupBox1, {{"_color_line_", 1, 2}, {"_color_fill_", 4, 3}, {"_color_text_", 5, 6}}, "point_size",
               GrafSizeTrack);

    QGroupBox *GroupBox2 = box("Arc_view");
    TrackBar1 = track(1, 10, 5, GroupBox2);
    swatchGrid(GroupBox2, {{"_color_line_", 10, 9}, {"_color_text_", 7, 8}}, "thickness_arc", TrackBar1);

    // This box is turned round: its rows are the normal and active states and its columns the text
    // and background colours. The active row again runs backwards, with 14 for text and 13 for
    // background.
    QGroupBox *GroupBox3 = box("text_view");
    auto *texts = new QGridLayout(GroupBox3);
    texts->setVerticalSpacing(2);
    texts->addWidget(label("_color_text_", GroupBox3), 0, 1, Qt::AlignCenter);
    texts->addWidget(label("_color_bg_", GroupBox3), 0, 2, Qt::AlignCenter);
    BitBtn3 = new QPushButton(GroupBox3);
    BitBtn4 = new QPushButton(GroupBox3);
    captions_.emplace_back(BitBtn3, "Font");
    captions_.emplace_back(BitBtn4, "Font");
    texts->addWidget(label("Common", GroupBox3), 1, 0);
    texts->addWidget(Shape[11], 1, 1, Qt::AlignCenter);
    texts->addWidget(Shape[12], 1, 2, Qt::AlignCenter);
    texts->addWidget(BitBtn3, 1, 3);
    texts->addWidget(label("Active", GroupBox3), 2, 0);
    texts->addWidget(Shape[14], 2, 1, Qt::AlignCenter);
    texts->addWidget(Shape[13], 2, 2, Qt::AlignCenter);
    texts->addWidget(BitBtn4, 2, 3);
    texts->setColumnStretch(4, 1);

    Image1 = new QLabel(this);
    Image1->setFixedSize(kSampleWidth, kSampleHeight);
    BitBtn1 = new QPushButton(this);
    BitBtn2 = new QPushButton(this);
    captions_.emplace_back(BitBtn1, "Save");
    captions_.emplace_back(BitBtn2, "Cancel");

    // The three boxes one above the other; the sample with Save and Cancel under it on the right,
    // so every caption has its room within the fixed client area.
    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addWidget(GroupBox3);
    left->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(label("Current_setting", this));
    right->addWidget(Image1);
    right->addStretch();
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(GrafSizeTrack, &QSlider::valueChanged, this, &TViewSettings::DrawPreview);
    connect(TrackBar1, &QSlider::valueChanged, this, &TViewSettings::DrawPreview);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Saved = 1;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Saved = 0;
        reject();
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { PickFont(WorkLabelStyle); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { PickFont(WorkActiveLabelStyle); });

    translateId_ = Translator().RegisterForm(TranslatedForm::ViewSettings, [this] { Translate(); });
    // Runs after the last caption has been collected, since this call gives the labels, buttons
    // and boxes their first text.
    Translate();
}

TViewSettings::~TViewSettings()
{
    Translator().UnregisterForm(translateId_);
}

void TViewSettings::Translate()
{
    setWindowTitle(TranslateKey("View_graph"));
    // A widget that is none of these three types is skipped silently, so a new kind of caption
    // needs its own branch.
    for (const auto &[widget, key] : captions_) {
        if (auto *l = qobject_cast<QLabel *>(widget))
            l->setText(TranslateKey(key));
        else if (auto *b = qobject_cast<QPushButton *>(widget))
            b->setText(TranslateKey(key));
        else if (auto *g = qobject_cast<QGroupBox *>(widget))
            g->setTitle(TranslateKey(key));
    }
}

void TViewSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clears the result of an earlier showing, so that closing by the title bar does not count as
    // Save.
    Saved = 0;
    // LoadStyles blocks the slider signals and draws nothing itself, so the first sample is made
    // here.
    DrawPreview();
}

// The points come normal first, but the labels and arcs come active first. Both of a pair share a
// type, so the compiler does not notice swapped arguments.
void TViewSettings::LoadStyles(const TGrafPoint &normalPoint, const TGrafPoint &activePoint,
                               const TTitle &activeLabel, const TTitle &normalLabel, const TDuga &activeArc,
                               const TDuga &normalArc)
{
    const std::pair<int, int> colours[] = {
        {1, normalPoint.PenColor},  {2, activePoint.PenColor},   {4, normalPoint.BrushColor},
        {3, activePoint.BrushColor}, {5, normalPoint.FontColor}, {6, activePoint.FontColor},
        {10, normalArc.PenColor},   {9, activeArc.PenColor},     {7, normalArc.FontColor},
        {8, activeArc.FontColor},   {11, normalLabel.Color},     {12, normalLabel.BackColor},
        {14, activeLabel.Color},    {13, activeLabel.BackColor},
    };
    for (const auto &[shape, colour] : colours)
        Shape[size_t(shape)]->SetColor(colour);
    {
        // Without the blockers, each changed slider value would redraw the sample while the
        // working copies still hold the previous styles.
        const QSignalBlocker sizes(GrafSizeTrack);
        const QSignalBlocker widths(TrackBar1);
        GrafSizeTrack->setValue(normalPoint.Radius);
        // One slider serves both states and the active value wins: radii of 10 and 15 leave it at
        // 15, which ReadControls then writes to both styles. The arc width works the same way.
        GrafSizeTrack->setValue(activePoint.Radius);
        TrackBar1->setValue(normalArc.PenWidth);
        TrackBar1->setValue(activeArc.PenWidth);
    }
    // Whole styles are copied, so fields without a control, such as the label font, pass through
    // to StoreStyles unchanged.
    WorkPointStyle = normalPoint;
    WorkActivePointStyle = activePoint;
    WorkArcStyle = normalArc;
    WorkActiveArcStyle = activeArc;
    WorkLabelStyle = normalLabel;
    WorkActiveLabelStyle = activeLabel;
}

void TViewSettings::ReadControls()
{
    auto colour = [this](int shape) { return Shape[size_t(shape)]->Color(); };
    const int radius = GrafSizeTrack->value();
    const int width = TrackBar1->value();
    auto point = [&](TGrafPoint &style, int fill, int line, int text) {
        style.BrushColor = colour(fill);
        style.PenColor = colour(line);
        style.FontColor = colour(text);
        // The outline width of vertices has no control and becomes 1 whatever was loaded.
        style.PenWidth = 1;
        style.Radius = radius;
    };
    point(WorkPointStyle, 4, 1, 5);
    point(WorkActivePointStyle, 3, 2, 6);
    auto arc = [&](TDuga &style, int line, int text) {
        style.PenColor = colour(line);
        style.FontColor = colour(text);
        style.PenWidth = width;
        // The arcs take their EndRadius from the vertex size slider, so moving it changes the arc
        // styles as well.
        style.EndRadius = radius;
    };
    arc(WorkArcStyle, 10, 7);
    arc(WorkActiveArcStyle, 9, 8);
    WorkActiveLabelStyle.Color = colour(14);
    WorkActiveLabelStyle.BackColor = colour(13);
    WorkLabelStyle.Color = colour(11);
    WorkLabelStyle.BackColor = colour(12);
}

// Does not look at Saved: the caller has to check IsSaved first. The order of the arguments is
// that of LoadStyles.
void TViewSettings::StoreStyles(TGrafPoint &normalPoint, TGrafPoint &activePoint, TTitle &activeLabel,
                                TTitle &normalLabel, TDuga &activeArc, TDuga &normalArc)
{
    ReadControls();
    normalPoint = WorkPointStyle;
    activePoint = WorkActivePointStyle;
    activeLabel = WorkActiveLabelStyle;
    normalLabel = WorkLabelStyle;
    activeArc = WorkActiveArcStyle;
    normalArc = WorkArcStyle;
}

void TViewSettings::PickColor(ColorSwatch *swatch)
{
    // An empty result leaves the swatch as it was. The new colour goes only to the swatch, and
    // DrawPreview carries it into the working copy.
    if (const std::optional<int> chosen = Ui().PickColor(swatch->Color())) {
        swatch->SetColor(*chosen);
        DrawPreview();
    }
}

void TViewSettings::PickFont(TTitle &style)
{
    const std::optional<TTitle> chosen = Ui().PickFont(style);
    if (!chosen)
        return;
    // Only the font fields are taken over. The colours stay with the swatches, from which
    // ReadControls would overwrite them anyway.
    style.FontName = chosen->FontName;
    // A chosen size of 6 becomes 8 and one of 72 becomes 48.
    style.Size = std::clamp(chosen->Size, kMinFontSize, kMaxFontSize);
    style.Style = chosen->Style;
    DrawPreview();
}

void TViewSettings::DrawPreview()
{
    ReadControls();
    const int w = kSampleWidth;
    const int h = kSampleHeight;
    // The sample is an oriented weighted graph of five vertices in a scratch document: vertices 3 to
    // 5, the arcs 3 -> 4 and 4 -> 5 and the middle text are selected, so they take the active styles.
    TAllGraf scratch;
    scratch.NewGraph(true, true);
    scratch.NormalPointStyle = WorkPointStyle;
    scratch.ActivePointStyle = WorkActivePointStyle;
    scratch.NormalArcStyle = WorkArcStyle;
    scratch.ActiveArcStyle = WorkActiveArcStyle;
    scratch.NormalLabelStyle = WorkLabelStyle;
    scratch.ActiveLabelStyle = WorkActiveLabelStyle;
    // ReadControls has just given both point styles the same radius, so the active one can stand
    // for all five vertices.
    const int r = WorkActivePointStyle.Radius;
    scratch.SizeGraf = r;
    scratch.Titles().SetTitleType(TitleKind::Manual);
    // Four vertices sit 40 pixels in from the corners and vertex 4 in the centre; with a width of
    // 258 the right-hand ones are at x = 218.
    const QPoint points[] = {{40, 40}, {w - 40, h - 40}, {w - 40, 40}, {RoundPixel(w / 2.0), RoundPixel(h / 2.0)}, {40, h - 40}};
    for (int k = 1; k <= 5; ++k) {
        scratch.AddVertex(points[k - 1].x(), points[k - 1].y(), QString::number(k), k, r);
        scratch.Vertices[k].Selected = k >= 3 ? 1 : 0;
    }
    const std::tuple<int, int, bool> arcs[] = {{1, 4, false}, {4, 2, false}, {3, 4, true}, {4, 5, true}};
    for (const auto &[from, to, active] : arcs) {
        scratch.AddArc(from, to, false, 1);
        scratch.Arc(from, to).Selected = active ? 1 : 0;
    }
    scratch.AddLabel(TranslateKey("Start"), w - 100, 20);
    scratch.AddLabel(TranslateKey("Finish"), 80, h - 40);
    // The offsets are integer quarters of the sample: x is 129 - 64 = 65.
    scratch.AddLabel(TranslateKey("Selected_text"), RoundPixel(w / 2.0) - w / 4, RoundPixel(h / 2.0) - h / 4);
    // Labels counts from 1, so this is the text added last.
    scratch.Labels[3].Selected = 1;

    sample_ = QImage(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is painted on it.
    sample_.fill(Qt::white);
    const QImage noBackground;
    GraphPainter(scratch, noBackground).Render(sample_);
    Image1->setPixmap(QPixmap::fromImage(sample_));
}

} // namespace tavmap
