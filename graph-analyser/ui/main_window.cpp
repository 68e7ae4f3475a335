/*
 * Builds the main window and connects the graph document with the screen and the user. The
 * constructor creates the layout, then menus and actions without texts, then the dialogs, and
 * fills in the captions last. The document gets this window as its host and asks it for the canvas
 * geometry and the background; the message, input, file, colour and font requests of the program
 * run here as modal dialogs. Scrolling, dragging the splitter and activation lead to Repaint, but
 * only while a document exists, since the window is shown before there is one.
 */
#include "ui/main_window.h"

#include "model/encoding.h"
#include "model/settings_document.h"
#include "model/translation.h"
#include "ui/create_graph_dialog.h"
#include "ui/drawing_area.h"
#include "ui/map_scale_dialog.h"
#include "ui/program_settings.h"
#include "ui/report_browser.h"
#include "ui/select_vertex_dialog.h"
#include "ui/window_stacking.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace tavmap {

namespace {

constexpr int kResultFontPixels = 13;
constexpr int kTitleBarControls = 130;
constexpr int kScrollBarThickness = 17;
constexpr int kSplitterWidth = 8;
constexpr int kPanelHeight = 142;
constexpr int kToolBarHeight = 23;

// Messages join their parts with carriage returns; a dialog shows them as line breaks.
QString displayText(QString text)
{
    return text.replace(u'\r', u'\n');
}

// A message box in front of the program's windows; the button pressed.
QMessageBox::StandardButton showBox(QWidget *mainWindow, QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, mainWindow->windowTitle(), displayText(text), buttons, FrontOwner(mainWindow));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(ExecInFront(box));
}

// Applies the entry rule while the user types or pastes, so the line shows what will be stored.
class EnteredTextValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // The text is rewritten in place instead of being refused, so the answer can stay Acceptable.
    // The cursor is pulled back because the rule may have shortened the text: at position 10 with
    // 7 characters left it moves to 7.
    State validate(QString &input, int &pos) const override
    {
        input = EnteredText(input);
        pos = std::min(pos, int(input.size()));
        return Acceptable;
    }
};

// A one-line input under the entry rule; nothing on Cancel.
std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt, const QString &value)
{
    QInputDialog dialog(FrontOwner(parent));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The line edit is a child the dialog makes for text input, so it is looked up after the input
    // mode is set.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        // The dialog's layout sets its width: the line is as wide as the whole title (window managers
        // draw it bold) beside the icon and buttons needs.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        // A title 200 pixels wide with dialog margins of 11 on each side gives 200 + 130 - 22 =
        // 308 pixels for the line; the layout adds the margins back around it.
        edit->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarControls - margins.left()
                              - margins.right());
        edit->setMaxLength(int(kMaxEnteredText));
        edit->setValidator(new EnteredTextValidator(edit));
    }
    dialog.setTextValue(value);
    if (ExecInFront(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The rule is applied again on the way out, so the result keeps to it even if no line edit was
    // found above to carry the validator.
    return EnteredText(dialog.textValue());
}

} // namespace

// The order matters: CreateMenus puts its actions on the tool bar made by CreateLayout, and
// Translate sets texts through the widget pointers, which are null until the Create functions have
// run.
TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setMinimumSize(300, 300);
    resize(677, 758);
    QFont font(QString::fromLatin1(kMainWindowFontFace));
    font.setPixelSize(kMainWindowFontPixels);
    setFont(font);

    deferredCopy_.setSingleShot(true);
    connect(&deferredCopy_, &QTimer::timeout, this, &TForm1::DeferredCopy);
    // Runs in the middle of a drawing, so it just notes the fact and changes the cursor. The flag
    // records that an override cursor is up, which EndSlowDrawing has to take down again.
    canvas_.SetSlowDrawingHook([this] {
        slowDrawing_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });

    CreateLayout();
    CreateMenus();
    CreateFileItems();
    CreateGraphItems();
    CreateMatrixWindows();
    CreateAlgorithmItems();
    CreateHelpItems();

    // The dialog gets a function instead of a pointer: doc_ is read at each call, so a document
    // created or replaced later is the one it sees.
    CreateForm2 = new TCreateForm2([this] { return static_cast<const TAllGraf *>(doc_.get()); }, this);
    Form5 = new TForm5(this);
    Form2 = new TForm2(this);

    mainWindowReady_ = true;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && doc_)
            Repaint();
    });

    // The callback holds `this`, so the id is kept for the destructor to unregister before the
    // window is gone.
    translateId_ = Translator().RegisterForm(TranslatedForm::MainWindow, [this] { Translate(); });
    Translate();
}

// The UI services are reset only if they still point at this window; another object installed in
// the meantime stays in place.
TForm1::~TForm1()
{
    mainWindowReady_ = false;
    Translator().UnregisterForm(translateId_);
    if (&Ui() == this)
        SetUiServices(nullptr);
}

void TForm1::CreateLayout()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    // The icons come out at 23 - 7 = 16 pixels, which leaves room for the button frames in the
    // bar.
    ToolBar1->setIconSize(QSize(kToolBarHeight - 7, kToolBarHeight - 7));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    auto *view = new QWidget;
    drawing_ = new DrawingArea(*this, view);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, view);
    ScrollBar2 = new QScrollBar(Qt::Vertical, view);
    ScrollBar1->setFixedHeight(kScrollBarThickness);
    ScrollBar2->setFixedWidth(kScrollBarThickness);
    // With the range 0..0 there is nowhere to scroll, so both bars start disabled. This happens
    // before their signals are connected.
    for (QScrollBar *bar : {ScrollBar1, ScrollBar2}) {
        bar->setRange(0, 0);
        bar->setEnabled(false);
    }
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) {
        if (!doc_)
            return;
        // The document takes the new offset before the repaint, so the picture is rendered at the
        // new position. valueChanged also fires when code moves the bar, not just the user.
        doc_->SetScrollX(value);
        Repaint();
    });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this](int value) {
        if (!doc_)
            return;
        doc_->SetScrollY(value);
        Repaint();
    });
    auto *grid = new QGridLayout(view);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(drawing_, 0, 0);
    grid->addWidget(ScrollBar2, 0, 1);
    grid->addWidget(ScrollBar1, 1, 0);

    Panel2 = new QWidget;
    Label1 = new QLabel(Panel2);
    PageControl1 = new QTabWidget(Panel2);
    WebBrowser1 = new ReportBrowser;
    outp = new QPlainTextEdit;
    outp->setReadOnly(true);
    outp->setLineWrapMode(QPlainTextEdit::NoWrap);
    outp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Result tables line up in columns only in a fixed-pitch face.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(kResultFontPixels);
    outp->setFont(fixed);
    DetailMemo = new QPlainTextEdit;
    DetailMemo->setReadOnly(true);
    // Translate names these tabs by index 0, 1 and 2, so a change of order here has to be made
    // there too.
    PageControl1->addTab(WebBrowser1, QString());
    PageControl1->addTab(outp, QString());
    PageControl1->addTab(DetailMemo, QString());
    auto *panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->addWidget(Label1);
    panel->addWidget(PageControl1, 1);

    Splitter2 = new QSplitter(Qt::Vertical);
    Splitter2->setHandleWidth(kSplitterWidth);
    Splitter2->setChildrenCollapsible(false);
    Splitter2->addWidget(view);
    Splitter2->addWidget(Panel2);
    // When the window grows or shrinks, the drawing view takes the difference and the results pane
    // keeps its height as far as possible.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    // With the starting height of 758 this asks for 616 pixels of drawing and 142 of results; the
    // splitter fits the two to the space it really gets.
    Splitter2->setSizes({height() - kPanelHeight, kPanelHeight});
    // Dragging the handle changes the canvas height, so the picture has to be rendered at the new
    // size.
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] {
        if (doc_)
            Repaint();
    });
    setCentralWidget(Splitter2);

    QPalette sky = palette();
    // QColor takes red first here, unlike the document's colour integers, which hold red in the
    // low byte.
    sky.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    sky.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    setPalette(sky);

    StatusNotice = new QLabel(QStringLiteral("Tavmap · kordemarilustov — графы на карте"));
    statusBar()->addWidget(StatusNotice, 1);

    PopupMenu1 = new QMenu(this);
    PopupFreeSpace = new QMenu(this);
}

void TForm1::CreateMenus()
{
    auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    // Two menu items of which exactly one is checked.
    auto radioPair = [this](QAction *first, QAction *second, QAction *checked) {
        auto *group = new QActionGroup(this);
        for (QAction *item : {first, second}) {
            item->setCheckable(true);
            group->addAction(item);
        }
        // Checking comes after both items have joined the exclusive group, so the other one is
        // unchecked with it. setChecked does not emit triggered, so the items' click handlers do
        // not run during construction.
        checked->setChecked(true);
    };
    QMenuBar *bar = menuBar();

    N56 = bar->addMenu(QString());
    N28 = N56->addAction(QString(), this, &TForm1::N28Click);

    N1 = bar->addMenu(QString());
    N2 = N1->addAction(icon(QStyle::SP_FileIcon), QString(), this, &TForm1::N2Click);
    N32 = N1->addAction(icon(QStyle::SP_TrashIcon), QString(), this, &TForm1::N32Click);
    N32->setShortcut(QKeySequence(Qt::Key_Delete));

    N99 = bar->addMenu(QString());
    // Add-text mode is left before the history is stepped, so the mode does not carry over into
    // the restored state.
    N100 = N99->addAction(icon(QStyle::SP_ArrowBack), QString(), this, [this] {
        EndAddText();
        Undo();
    });
    N100->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    N102 = N99->addAction(icon(QStyle::SP_ArrowForward), QString(), this, [this] {
        EndAddText();
        Redo();
    });
    N102->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    N100->setEnabled(false);
    N102->setEnabled(false);

    N76 = bar->addMenu(QString());
    N77 = N76->addMenu(QString());
    N78 = N77->addAction(QString(), this, &TForm1::N78Click);
    N79 = N77->addAction(QString(), this, &TForm1::N79Click);
    radioPair(N78, N79, N79);
    N77->addSeparator();
    N101 = N77->addAction(QString(), this, &TForm1::N101Click);
    N37 = N76->addMenu(QString());
    N38 = N37->addAction(QString(), this, &TForm1::N38Click);
    N39 = N37->addAction(QString(), this, &TForm1::N39Click);
    radioPair(N38, N39, N39);

    N10 = bar->addMenu(QString());
    N10->setEnabled(false);

    // Enabling is brought up to date just before a menu opens.
    for (QMenu *menu : {N56, N1, N99, N76})
        connect(menu, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::UpdateMenus);

    ToolBar1->addAction(N2);
    ToolBar1->addSeparator();
    ToolBar1->addAction(N32);
    ToolBar1->addSeparator();
    ToolBar1->addAction(N100);
    ToolBar1->addAction(N102);
}

// Can run again at any time after construction: it replaces texts and creates nothing.
void TForm1::Translate()
{
    setWindowTitle(TranslateKey("ProgramTitle"));
    Label1->setText(TranslateKey("ResultOfAlgoritm"));
    PageControl1->setTabText(0, TranslateKey("HTMLReport"));
    PageControl1->setTabText(1, TranslateKey("TXTReport"));
    PageControl1->setTabText(2, TranslateKey("DetailInfo"));
    N56->setTitle(TranslateKey("File"));
    N28->setText(TranslateKey("Exit"));
    TranslateFileItems();
    TranslateGraphItems();
    TranslateHelpItems();
    N1->setTitle(TranslateKey("GrafMenu"));
    N2->setText(TranslateKey("Create__"));
    N32->setText(TranslateKey("DeleteObject"));
    N99->setTitle(TranslateKey("Edit"));
    N100->setText(TranslateKey("Undo"));
    N102->setText(TranslateKey("Redo"));
    N76->setTitle(TranslateKey("WorkMode"));
    N77->setTitle(TranslateKey("MapMode"));
    N78->setText(TranslateKey("On"));
    N79->setText(TranslateKey("Off"));
    N37->setTitle(TranslateKey("ModeWorkMouse"));
    N38->setText(TranslateKey("Construct"));
    N39->setText(TranslateKey("FindPath"));
    N10->setTitle(TranslateKey("Algoritm"));
    TranslateAlgorithmItems();
    // Tool buttons show their item's text as the hint.
    for (QAction *item : {N2, N32, N100, N102})
        item->setToolTip(item->text());
    // With a document the item shows the caption built by SetScaleCaption; without one there is no
    // scale to show, so it gets a general text.
    if (doc_)
        SetScaleCaption();
    else
        N101->setText(TranslateKey("ScaleSettings"));
}

// The document receives plain pointers to the window and its label measurer, so it must not
// outlive the window. Three of the services are left null.
std::unique_ptr<TAllGraf> TForm1::MakeDocument()
{
    return std::make_unique<TAllGraf>(DocumentServices{this, nullptr, nullptr, &measurer_, nullptr});
}

WindowPlacement TForm1::Placement() const
{
    const QRect g = geometry();
    return WindowPlacement{g.x(), g.y(), g.width(), g.height()};
}

// Does nothing without a document, since the settings are collected from it.
void TForm1::SaveProgramSettings()
{
    if (doc_)
        SaveSettings(CollectSettings(*doc_, Placement(), Translator().GetLanguageFile()));
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A show event comes again each time a hidden window is shown, so the flag keeps FormShow from
    // being queued twice.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The create-graph dialog runs its own loop: start it once the window is on screen.
    QMetaObject::invokeMethod(this, &TForm1::FormShow, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing is refused while an algorithm runs, because the search still works on the document
    // and the window.
    if (IsBusy()) {
        event->ignore();
        return;
    }
    if (doc_) {
        // Both values go into the document before SaveProgramSettings, which collects the settings
        // from it.
        doc_->MatrixShown = IsMatrixVisible() ? 1 : 0;
        ++doc_->CountRun;
        SaveProgramSettings();
    }
    QMainWindow::closeEvent(event);
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Losing activation raises the same event, hence the isActiveWindow test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && doc_)
        Repaint();
}

// ---- DocumentHost

QRect TForm1::GetDrawArea() const
{
    // The drawing area lies inside nested widgets, so its own position would leave out the menu
    // and tool bars. Mapping its corner to the window gives the window coordinates that mouse
    // routing uses.
    return QRect(drawing_->mapTo(this, QPoint(0, 0)), drawing_->size());
}

int TForm1::GetDrawLeft() const
{
    return GetDrawArea().left();
}

int TForm1::GetDrawTop() const
{
    return GetDrawArea().top();
}

int TForm1::GetDrawWidth() const
{
    return drawing_->width();
}

int TForm1::GetDrawHeight() const
{
    return drawing_->height();
}

void TForm1::MatrixRefresh()
{
    RefreshMatrix();
    SetMatrixCaption(TranslateKey("Matrix_smg"));
}

// A file that cannot be read also drops the background held so far, after the user has seen the
// reason.
bool TForm1::LoadBackgroundPicture(const QString &file)
{
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull()) {
        Ui().ShowError(JoinMessage(file, reader.errorString()));
        background_ = QImage();
        return false;
    }
    background_ = std::move(image);
    return true;
}

void TForm1::ClearBackgroundPicture()
{
    background_ = QImage();
}

// The picture is sized first so the white covers the whole current canvas, and the copy is forced
// so the 25 ms throttle cannot delay it.
void TForm1::ClearDrawing()
{
    ResizePicture();
    picture_.fill(Qt::white);
    PaintBitmap(picture_, true);
}

// ---- UiServices

void TForm1::ShowError(const QString &text)
{
    showBox(this, QMessageBox::Critical, text);
}

void TForm1::ShowWarning(const QString &text)
{
    showBox(this, QMessageBox::Warning, text);
}

void TForm1::ShowInformation(const QString &text)
{
    showBox(this, QMessageBox::Information, text);
}

// No is the default button, and closing the box without an answer counts as No as well.
bool TForm1::AskYesNo(const QString &text)
{
    return showBox(this, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Cancel returns the default value, so a caller that must tell Cancel from an unchanged entry
// needs InputQuery.
QString TForm1::InputBox(const QString &caption, const QString &prompt, const QString &defaultValue)
{
    return askText(this, caption, prompt, defaultValue).value_or(defaultValue);
}

// On Cancel `value` keeps what the caller put in.
bool TForm1::InputQuery(const QString &caption, const QString &prompt, QString &value)
{
    const std::optional<QString> text = askText(this, caption, prompt, value);
    if (text)
        value = *text;
    return text.has_value();
}

// An empty string means Cancel.
QString TForm1::GetOpenFileName(const QString &filter)
{
    QFileDialog dialog(FrontOwner(this), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ExecInFront(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TForm1::GetSaveFileName(const QString &filter)
{
    QFileDialog dialog(FrontOwner(this), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog does not ask before an existing file is chosen, so that question is left to the
    // caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return ExecInFront(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<int> TForm1::PickColor(int bgr)
{
    QColorDialog dialog(ToColor(bgr), FrontOwner(this));
    if (ExecInFront(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    // Packs the colour back as 0x00BBGGRR: red 0xED, green 0xBD and blue 0x2F give 0x2FBDED.
    return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
}

std::optional<TTitle> TForm1::PickFont(const TTitle &font)
{
    QFontDialog dialog(ToFont(font), FrontOwner(this));
    if (ExecInFront(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    // Starting from a copy keeps the fields of the style that the font dialog does not offer.
    TTitle result = font;
    result.FontName = chosen.family();
    // pointSize is -1 for a font sized in pixels; the old size is kept then.
    result.Size = chosen.pointSize() > 0 ? chosen.pointSize() : font.Size;
    result.Style = std::uint8_t((chosen.bold() ? kFontBold : 0) | (chosen.italic() ? kFontItalic : 0)
                                | (chosen.underline() ? kFontUnderline : 0) | (chosen.strikeOut() ? kFontStrikeOut : 0));
    return result;
}

} // namespace tavmap
