/*
 * Asks for the kind of a new graph and the naming of its vertices, and shows a small preview that
 * follows each choice. The naming choice goes through ApplyNamingChoice, which refills the list of
 * start values and then redraws; the other controls call DrawPreview directly. FillTitles turns
 * the controls into a naming rule, for the preview and, on Create, for SharedTitleGraf. The dialog
 * makes no graph for the caller: it is accepted, and the two flags can be read from it. Until the
 * first Create it refuses to be cancelled or closed.
 */
#include "ui/create_graph_dialog.h"

#include "model/hit_tests.h"
#include "model/number_text.h"
#include "model/settings_document.h"
#include "model/translation.h"
#include "ui/graph_painter.h"
#include "ui/program_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tavmap {

namespace {
// These are only suggestions, 1 to 10; the box is editable, so other start numbers can be typed.
constexpr int kNumberChoices = 10;
constexpr int kLetterCount = 26;
constexpr int kPreviewMargin = 30;

// The values are the row numbers of TypeGrafTitle, so they must stay in step with the order in
// which Translate adds the items.
enum NamingChoice { kNumbers = 0, kLetters = 1, kTyped = 2 };
} // namespace

// The window flags give a title bar without the system's close button.
TCreateForm2::TCreateForm2(std::function<const TAllGraf *()> currentDocument, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      currentDocument_(std::move(currentDocument))
{
    setObjectName(QStringLiteral("CreateForm2"));
    CheckBox1 = new QCheckBox(this);
    CheckBox2 = new QCheckBox(this);
    GroupBox1 = new QGroupBox(this);
    auto *kindBox = new QVBoxLayout(GroupBox1);
    kindBox->addWidget(CheckBox1);
    kindBox->addWidget(CheckBox2);

    GroupBox2 = new QGroupBox(this);
    TypeGrafTitle = new QComboBox(GroupBox2);
    Label1 = new QLabel(GroupBox2);
    cmbBeginFrom = new QComboBox(GroupBox2);
    auto *namingBox = new QVBoxLayout(GroupBox2);
    namingBox->addWidget(TypeGrafTitle);
    auto *beginRow = new QHBoxLayout;
    beginRow->addWidget(Label1);
    beginRow->addWidget(cmbBeginFrom, 1);
    namingBox->addLayout(beginRow);

    imgPreview = new QLabel(this);
    imgPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    imgPreview->setFrameShape(QFrame::NoFrame);

    BitBtn1 = new QPushButton(this);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setDefault(true);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(imgPreview, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    Label1->hide();
    cmbBeginFrom->hide();
    // Stands in as the source of styles while there is no current document. It must exist before
    // Translate runs below, because that call already ends in DrawPreview.
    PreviewGraf = std::make_unique<TAllGraf>();
    PreviewGraf->NewGraph(false, false);
    LoadSettings(*PreviewGraf, ReadProgramSettings(), nullptr);

    connect(CheckBox1, &QCheckBox::toggled, this, &TCreateForm2::DrawPreview);
    connect(CheckBox2, &QCheckBox::toggled, this, &TCreateForm2::DrawPreview);
    connect(TypeGrafTitle, &QComboBox::currentIndexChanged, this, &TCreateForm2::ApplyNamingChoice);
    connect(cmbBeginFrom, &QComboBox::currentTextChanged, this, &TCreateForm2::DrawPreview);
    connect(BitBtn2, &QPushButton::clicked, this, &TCreateForm2::Create);
    connect(BitBtn1, &QPushButton::clicked, this, &TCreateForm2::reject);

    translateId_ = Translator().RegisterForm(TranslatedForm::CreateGraph, [this] { Translate(); });
    Translate();
    // The size hint depends on the captions, so the size is fixed only after they are set.
    setFixedSize(sizeHint());
}

TCreateForm2::~TCreateForm2()
{
    // The registered callback holds this pointer and must not outlive the dialog.
    Translator().UnregisterForm(translateId_);
}

// Besides the captions this rebuilds the naming list, so a change of language puts the choice back
// to numbers starting from 1.
void TCreateForm2::Translate()
{
    setWindowTitle(TranslateKey(QStringLiteral("CreatingGraf")));
    GroupBox1->setTitle(TranslateKey(QStringLiteral("Graph_type")));
    CheckBox1->setText(TranslateKey(QStringLiteral("Orintgraph")));
    CheckBox2->setText(TranslateKey(QStringLiteral("weighted_graph")));
    GroupBox2->setTitle(TranslateKey(QStringLiteral("Point_marks")));
    Label1->setText(TranslateKey(QStringLiteral("Begin_from")));
    BitBtn1->setText(TranslateKey(QStringLiteral("Cancel")));
    BitBtn2->setText(TranslateKey(QStringLiteral("Create")));
    {
        // Clearing and filling the list moves its current row, which would call ApplyNamingChoice
        // on a half-filled list. It is called once by hand afterwards.
        const QSignalBlocker block(TypeGrafTitle);
        TypeGrafTitle->clear();
        for (const char *key : {"Numbers", "Roman_alphabet", "Manual_setup"})
            TypeGrafTitle->addItem(TranslateKey(key));
        TypeGrafTitle->setCurrentIndex(kNumbers);
    }
    ApplyNamingChoice();
}

bool TCreateForm2::IsOriented() const
{
    return CheckBox1->isChecked();
}

bool TCreateForm2::IsWeighted() const
{
    return CheckBox2->isChecked();
}

// Sets the controls from an existing graph's kind and naming. The check boxes may redraw the
// preview on the way, with the old naming; the call at the end draws the final state.
void TCreateForm2::PresetFrom(bool oriented, bool weighted, const CTitleGraf &titles)
{
    CheckBox1->setChecked(oriented);
    CheckBox2->setChecked(weighted);
    const TitleKind kind = titles.GetTitleType();
    // Kinds other than letters and manual fall back to numbers.
    const int choice = kind == TitleKind::Letters ? kLetters : kind == TitleKind::Manual ? kTyped : kNumbers;
    {
        const QSignalBlocker block(TypeGrafTitle);
        TypeGrafTitle->setCurrentIndex(choice);
    }
    // Must come before the start value is set, because it empties and refills cmbBeginFrom.
    ApplyNamingChoice();
    const QSignalBlocker block(cmbBeginFrom);
    if (choice == kNumbers) {
        // Written as text, not picked as a row, so a start such as 25 outside the suggestions
        // works too.
        cmbBeginFrom->setEditText(QString::number(titles.GetBeginNumber()));
    } else if (choice == kLetters) {
        const int base = titles.GetIsBig() ? u'A' : u'a';
        // The row is the distance from the first letter of the same case: for a small c, 99 - 97 =
        // 2, the row of C. The clamp keeps a letter outside the alphabet within rows 0 to 25.
        cmbBeginFrom->setCurrentIndex(std::clamp(titles.GetBeginLetter() - base, 0, kLetterCount - 1));
    }
    // Needed because the blocker above holds back the signal that would normally redraw.
    DrawPreview();
}

// Joins row and start text into one string that can be compared to notice a change; a freshly
// built dialog gives "0|1".
QString TCreateForm2::NamingState() const
{
    return QString::number(TypeGrafTitle->currentIndex()) + u'|' + cmbBeginFrom->currentText();
}

void TCreateForm2::SetCancelVisible(bool visible)
{
    BitBtn1->setVisible(visible);
}

void TCreateForm2::SetCreateCaption(const QString &caption)
{
    BitBtn2->setText(caption);
}

void TCreateForm2::ApplyNamingChoice()
{
    const int choice = TypeGrafTitle->currentIndex();
    // Without this, clearing and filling the list would redraw the preview again and again with
    // passing values; one redraw at the end is enough.
    const QSignalBlocker block(cmbBeginFrom);
    cmbBeginFrom->clear();
    if (choice == kNumbers) {
        cmbBeginFrom->setEditable(true);
        for (int k = 1; k <= kNumberChoices; ++k)
            cmbBeginFrom->addItem(QString::number(k));
        cmbBeginFrom->setEditText(QStringLiteral("1"));
    } else if (choice == kLetters) {
        // Only the 26 listed letters are valid starts, so typing is switched off here.
        cmbBeginFrom->setEditable(false);
        for (int k = 0; k < kLetterCount; ++k)
            cmbBeginFrom->addItem(QString(QChar(u'A' + k)));
        cmbBeginFrom->setCurrentIndex(0);
    }
    // Typed names have no start value, so the row disappears.
    Label1->setVisible(choice != kTyped);
    cmbBeginFrom->setVisible(choice != kTyped);
    DrawPreview();
}

void TCreateForm2::FillTitles(CTitleGraf &titles) const
{
    switch (TypeGrafTitle->currentIndex()) {
    case kLetters:
        titles.SetTitleType(TitleKind::Letters);
        // The row is -1 when nothing is selected, which max turns into A. Row 3 gives D; the flag
        // asks for capitals.
        titles.SetLetters(u'A' + std::max(0, cmbBeginFrom->currentIndex()), true);
        break;
    case kTyped:
        titles.SetTitleType(TitleKind::Manual);
        break;
    default:
        titles.SetTitleType(TitleKind::Numbers);
        // The box may hold half-typed text, since the preview is redrawn at each change of it.
        // Whatever doesn't parse as an integer counts as 1.
        titles.SetNumbers(ParseInteger(cmbBeginFrom->currentText()).value_or(1));
        break;
    }
}

void TCreateForm2::DrawPreview()
{
    // The document is asked for at each drawing, so the preview uses the styles in force now, or
    // those of PreviewGraf if there is none.
    const TAllGraf *current = currentDocument_ ? currentDocument_() : nullptr;
    const TAllGraf &styles = current ? *current : *PreviewGraf;
    const int w = kPreviewWidth;
    const int h = kPreviewHeight;
    const int s = styles.GetPointSize();

    // Typed names follow no rule that could supply examples, so two translated sample texts are
    // shown.
    if (TypeGrafTitle->currentIndex() == kTyped) {
        previewNames_[0] = TranslateKey(QStringLiteral("Fisrt_create_garf"));
        previewNames_[1] = TranslateKey(QStringLiteral("Second_create_garf"));
    } else {
        CTitleGraf names;
        FillTitles(names);
        previewNames_[0] = names.GetTitle(1);
        previewNames_[1] = names.GetTitle(2);
    }

    // Two vertices and their arc in a scratch document with the styles in use, drawn as any graph.
    TAllGraf scratch;
    scratch.NewGraph(IsOriented(), IsWeighted());
    scratch.NormalPointStyle = styles.NormalPointStyle;
    scratch.NormalArcStyle = styles.NormalArcStyle;
    scratch.NormalLabelStyle = styles.NormalLabelStyle;
    scratch.SizeGraf = s;
    scratch.Titles().SetTitleType(TitleKind::Manual);
    // The vertices sit 30 pixels in from the lower left and upper right corners, so the arc runs
    // across the picture with its label in the middle.
    scratch.AddVertex(kPreviewMargin, h - kPreviewMargin, previewNames_[0], 1, s);
    scratch.AddVertex(w - kPreviewMargin, kPreviewMargin, previewNames_[1], 2, s);
    scratch.AddArc(1, 2, false, kPreviewWeight);
    scratch.Arc(1, 2).LabelX = w / 2;
    scratch.Arc(1, 2).LabelY = h / 2;
    // If the scratch graph also holds the arc back, it gets the same data, label position
    // included, so both directions agree.
    if (scratch.HasArc(2, 1))
        scratch.Arc(2, 1) = scratch.Arc(1, 2);
    // Placed only after the label position is set, and kept as a member so that it stays available
    // after the scratch graph is gone.
    previewArc_ = PlaceArc(scratch, 1, 2, scratch.NormalArcStyle);

    preview_ = QImage(w, h, QImage::Format_RGB32);
    const QImage noBackground;
    GraphPainter(scratch, noBackground).Render(preview_);
    imgPreview->setPixmap(QPixmap::fromImage(preview_));
}

// The naming is stored before accept, so it is ready when the caller continues. mayClose_ is not
// cleared again in this code, so later uses of the dialog can be cancelled.
void TCreateForm2::Create()
{
    mayClose_ = true;
    FillTitles(SharedTitleGraf);
    accept();
}

void TCreateForm2::reject()
{
    // Until the first Create of the run there is no graph to go back to.
    if (mayClose_)
        QDialog::reject();
}

void TCreateForm2::closeEvent(QCloseEvent *event)
{
    // Covers close requests from the window system, which may come even without a close button.
    if (!mayClose_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TCreateForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Subtracting the dialog's own centre gives its top left corner: on a free area of 1920 by
    // 1040 at the origin, a 400 by 300 dialog goes to (959 - 199, 519 - 149) = (760, 370).
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    // The document or its styles may have changed since the last drawing, and no control signals
    // that.
    DrawPreview();
}

} // namespace tavmap
