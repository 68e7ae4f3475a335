/*
 * Dialogs here are tables of widgets under numeric ids: the add functions create a control, lay it
 * out and register it, and the text, check and visibility calls find it again by id. Button clicks
 * and callers both go through press(), which hides the dialog, asks CanClose() before an OK, or
 * closes with the button's stored result. The derived dialogs show caller strings in edits, and
 * their CanClose() writes the edits back, so a cancelled dialog leaves those strings as they were.
 * Strings and the DialogPosition are held by pointer and must outlive the dialog.
 */
#include "framework/windows/dialogs.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/interaction.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kest {

namespace {

constexpr int CancelTextId = 43;
// Random first placement of a dialog without a stored one.
constexpr int RandomPlaceX = 480;
constexpr int RandomPlaceY = 300;
constexpr int RandomPlaceSpread = 50;

} // namespace

int ShowFailure(QWidget *owner, int code, const QString &caption)
{
    const QString title = caption.isEmpty() ? LoadString(FailureCaptionId, 255) : caption;
    return CurrentInteraction().messageBox(owner, BoxKind::Failure, title, LoadString(FailureTextBase + code, 255));
}

int TitleFitWidth(const QWidget &window)
{
    const QString title = window.windowTitle();
    if (title.isEmpty() || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return 0;
    // The wider of the two measurements wins: 180 pixels in the title-bar font and 210 in the
    // window font give 210 + 100 = 310.
    const int inTitleFont = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title);
    const int inWindowFont = window.fontMetrics().horizontalAdvance(title);
    return std::max(inTitleFont, inWindowFont) + TitleFrameRoom;
}

TDlg::TDlg(QWidget *parent, const QString &templateName, DialogPosition *position)
    : QDialog(parent), templateName_(templateName), position_(position), body_(new QVBoxLayout(this)),
      buttons_(new QHBoxLayout)
{
    // The button row enters the body first and has to stay its last item: grids are inserted at
    // index 0 and check boxes and radio buttons just before the end.
    body_->addLayout(buttons_);
}

void TDlg::registerControl(int id, QWidget *widget)
{
    // A second widget under the same id replaces the first in the table; the first stays in the
    // layout but can no longer be reached by id.
    controls_.insert(id, widget);
}

QString TDlg::controlText(int id) const
{
    // An unknown id gives a null widget, every cast of null fails, and the call ends with the
    // empty string.
    QWidget *w = control(id);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *lines = qobject_cast<QPlainTextEdit *>(w))
        return FileForm(lines->toPlainText());
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return {};
}

void TDlg::setControlText(int id, const QString &text)
{
    QWidget *w = control(id);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(w))
        lines->setPlainText(EditorForm(text));
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
}

bool TDlg::isChecked(int id) const
{
    auto *button = qobject_cast<QAbstractButton *>(control(id));
    return button && button->isChecked();
}

void TDlg::setChecked(int id, bool on)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control(id)))
        button->setChecked(on);
}

void TDlg::showControl(int id, bool visible)
{
    if (QWidget *w = control(id))
        w->setVisible(visible);
}

bool TDlg::isControlShown(int id) const
{
    QWidget *w = control(id);
    // This asks for the control's own hidden flag, not for isVisible(), which would be false for
    // each control while the dialog itself is not on screen.
    return w && !w->isHidden();
}

bool TDlg::press(int id)
{
    // Hiding is handled before the result table and does not pass through done(), so the base
    // Hide() stores no position and leaves placed_ set.
    if (id == CloseCommandId) {
        Hide();
        return true;
    }
    if (id == IdOk) {
        // A refusal keeps the dialog open with its controls untouched; CanClose() has to show any
        // message itself.
        if (!CanClose())
            return false;
        done(IdOk);
        return true;
    }
    // An id without an entry closes with the id itself, while a registered one is translated: 88
    // on a yes/no box ends with IdYes.
    done(buttonResults_.value(id, id));
    return true;
}

int TDlg::execute()
{
    // Asked while a stays-on-top window is shown: in front of it, not underneath.
    PlaceBox(*this, parentWidget());
    return CurrentInteraction().runDialog(*this);
}

void TDlg::SetupWindow()
{
    // One placement per opening. Show events also arrive after a Hide() or when a minimised window
    // comes back, and without the flag each would move the dialog from where the user left it.
    // Only done() clears the flag.
    if (placed_)
        return;
    placed_ = true;
    // One coordinate below 0 is enough to send the dialog to the random place.
    if (position_ && position_->x >= 0 && position_->y >= 0) {
        move(position_->x, position_->y);
        return;
    }
    const int x = RandomPlaceX + RandomMod(RandomPlaceSpread);
    const int y = RandomPlaceY + RandomMod(RandomPlaceSpread);
    move(x, y);
}

void TDlg::Hide()
{
    hide();
    hidden_ = true;
}

QLabel *TDlg::addStatic(QGridLayout *grid, int row, int id, const QString &text)
{
    auto *label = new QLabel(text, this);
    registerControl(id, label);
    grid->addWidget(label, row, 0);
    return label;
}

QLineEdit *TDlg::addEdit(QGridLayout *grid, int row, int id, const QString &text, int maxLength)
{
    auto *edit = new QLineEdit(this);
    // The limit is set before the text so that a longer text is cut at once; 0 or less leaves Qt's
    // own limit in force.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setText(text);
    registerControl(id, edit);
    grid->addWidget(edit, row, 1);
    return edit;
}

QCheckBox *TDlg::addCheck(int id, const QString &text)
{
    auto *check = new QCheckBox(text, this);
    registerControl(id, check);
    // The index count() - 1 is that of the button row, so the new box lands above it: with a grid
    // and the row, count is 2 and the box goes in at 1.
    body_->insertWidget(body_->count() - 1, check);
    return check;
}

QRadioButton *TDlg::addRadio(int id, const QString &text)
{
    auto *radio = new QRadioButton(text, this);
    registerControl(id, radio);
    body_->insertWidget(body_->count() - 1, radio);
    return radio;
}

QPushButton *TDlg::addButton(int id, const QString &text, int result)
{
    auto *button = new QPushButton(text, this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // the focused one. With this off, Enter goes to the button marked by setDefault().
    button->setAutoDefault(false);
    registerControl(id, button);
    buttonResults_.insert(id, result);
    buttons_->addWidget(button);
    // The lambda looks the result up when clicked, so a click and a call of press(id) take the
    // same path.
    connect(button, &QPushButton::clicked, this, [this, id] { press(id); });
    return button;
}

void TDlg::addOkCancel()
{
    addButton(IdOk, LoadString(OkTextId), IdOk)->setDefault(true);
    addButton(IdCancel, LoadString(CancelTextId), IdCancel);
}

void TDlg::fitTitle()
{
    const int fit = TitleFitWidth(*this);
    // Only ever widens; a shorter title later does not shrink the dialog.
    if (width() < fit)
        resize(fit, height());
}

bool TDlg::event(QEvent *event)
{
    // A title set before the dialog is shown needs no work here, since showEvent() fits it.
    if (event->type() == QEvent::WindowTitleChange && isVisible())
        fitTitle();
    return QDialog::event(event);
}

void TDlg::showEvent(QShowEvent *event)
{
    // The width is settled before the dialog is placed, and hidden_ is cleared so that wasHidden()
    // speaks of the latest showing.
    fitTitle();
    SetupWindow();
    hidden_ = false;
    QDialog::showEvent(event);
}

void TDlg::done(int result)
{
    // The place is read before QDialog::done() hides the window. Clearing placed_ lets the next
    // opening start from the stored position again.
    if (position_) {
        position_->x = x();
        position_->y = y();
    }
    placed_ = false;
    QDialog::done(result);
}

void TDlg::reject()
{
    // QDialog's own reject() would close with 0; callers get IdCancel instead, also when the
    // window is closed by its frame.
    done(IdCancel);
}

// The template name picks the buttons: "OKMBOX" gets OK alone, any other name yes and no, and
// "YNCMBOX" cancel as well. Esc still returns IdCancel on a box without a cancel button.
TMsgDlg::TMsgDlg(QWidget *parent, const QString &templateName, const QString &caption, const QString &text)
    : TDlg(parent, templateName)
{
    setWindowTitle(caption);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    addStatic(grid, 0, FirstStaticId, text)->setWordWrap(true);
    if (templateName == QLatin1String("OKMBOX")) {
        addButton(IdOk, LoadString(OkTextId), IdOk)->setDefault(true);
        return;
    }
    addButton(YesButtonId, QStringLiteral("&да"), IdYes)->setDefault(true);
    addButton(NoButtonId, QStringLiteral("&нет"), IdNo);
    if (templateName == QLatin1String("YNCMBOX"))
        addButton(IdCancel, QStringLiteral("&отмена"), IdCancel);
}

TGenDlg::TGenDlg(QWidget *parent, const GenDlgLayout &layout, int maxLength, std::vector<QString *> buffers)
    : TDlg(parent, layout.templateName), maxLength_(maxLength), buffers_(std::move(buffers))
{
    constexpr std::size_t MaxEdits = 7;
    // Buffers past the seventh are dropped, which keeps the edit ids within 211..217. Labels may
    // be fewer than buffers; the remaining edits have none.
    if (buffers_.size() > MaxEdits)
        buffers_.resize(MaxEdits);
    setWindowTitle(layout.caption);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        const int row = int(i);
        if (i < layout.labels.size())
            addStatic(grid, row, FirstStaticId + row, layout.labels[i]);
        addEdit(grid, row, FirstEditId + row, buffers_[i] ? *buffers_[i] : QString(), maxLength_);
    }
    addOkCancel();
}

bool TGenDlg::CanClose()
{
    // A null buffer keeps its edit on the screen, but what is typed there goes nowhere.
    for (std::size_t i = 0; i < buffers_.size(); ++i)
        if (buffers_[i])
            *buffers_[i] = controlText(FirstEditId + int(i)).left(maxLength_);
    return true;
}

TEditDlg::TEditDlg(QWidget *parent, QString *text, int lengthLimit, DialogPosition *position, const QFont *font,
                   const QString &templateName)
    : TDlg(parent, templateName, position), text_(text), limit_(lengthLimit)
{
    // Without a frame TitleFitWidth() returns 0, so showEvent() does not widen the dialog beyond
    // the size set below.
    setWindowFlag(Qt::FramelessWindowHint);
    body()->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    body()->insertLayout(0, grid);
    QLineEdit *edit = addEdit(grid, 0, FirstEditId, text_ ? *text_ : QString(), limit_);
    edit->setFrame(false);
    if (font)
        edit->setFont(*font);
    // There are no buttons in this dialog, so Enter in the edit stands in for OK.
    connect(edit, &QLineEdit::returnPressed, this, [this] { press(IdOk); });
    // "EDIT<w>X<h>": width and height in dialog units (a quarter and an eighth of the font's cell).
    static const QRegularExpression sizePattern(QStringLiteral("^EDIT(\\d+)X(\\d+)$"));
    const auto match = sizePattern.match(templateName);
    if (match.hasMatch()) {
        // Measured after the font is set, as the size depends on it: "EDIT80X16" with an average
        // width of 8 and a height of 16 pixels gives 160 by 32. A name of another form leaves the
        // size to the layout.
        const QFontMetrics metrics = edit->fontMetrics();
        setFixedSize(match.captured(1).toInt() * metrics.averageCharWidth() / 4,
                     match.captured(2).toInt() * metrics.height() / 8);
    }
}

bool TEditDlg::CanClose()
{
    if (text_)
        *text_ = controlText(FirstEditId).left(limit_);
    return true;
}

// bufferSize counts one place more than the text may fill: 256 allows 255 characters, and 0 gives
// a limit of 0, not -1.
TInpDlg::TInpDlg(QWidget *parent, const QString &caption, const QString &prompt, QString *text, int bufferSize,
                 const QFont *font)
    : TDlg(parent, QStringLiteral("ONEINPUT")), text_(text), limit_(qMax(bufferSize - 1, 0))
{
    setWindowTitle(caption);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    QLabel *label = addStatic(grid, 0, FirstStaticId, prompt);
    QLineEdit *edit = addEdit(grid, 0, FirstEditId, text_ ? text_->left(limit_) : QString(), limit_);
    if (font) {
        label->setFont(*font);
        edit->setFont(*font);
    }
    addOkCancel();
}

bool TInpDlg::CanClose()
{
    if (text_)
        *text_ = controlText(FirstEditId).left(limit_);
    return true;
}

TInp2Dlg::TInp2Dlg(QWidget *parent, const QString &caption, const QString &templateName, const QString &label1,
                   const QString &label2, QString *text1, QString *text2, int bufferSize, const QString &label3,
                   QString *text3)
    : TDlg(parent, templateName.isEmpty() ? QStringLiteral("TWOINPUT") : templateName), texts_{text1, text2},
      limit_(qMax(bufferSize - 1, 0))
{
    setWindowTitle(caption);
    // labels and texts_ grow together, so labels[i] exists for each text; label3 is ignored when
    // text3 is null.
    std::vector<QString> labels{label1, label2};
    if (text3) {
        texts_.push_back(text3);
        labels.push_back(label3);
    }
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const int row = int(i);
        addStatic(grid, row, FirstStaticId + row, labels[i]);
        addEdit(grid, row, FirstEditId + row, texts_[i] ? texts_[i]->left(limit_) : QString(), limit_);
    }
    addOkCancel();
}

bool TInp2Dlg::CanClose()
{
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i])
            *texts_[i] = controlText(FirstEditId + int(i)).left(limit_);
    return true;
}

} // namespace kest
