/*
 * Builds the text dialog and the picture dialog control by control and carries their entries back
 * to the caller's data. Both hold references to that data: the constructors fill the controls from
 * it, and CanClose() checks the entries before writing the accepted ones back. The font choice and
 * the fill button write directly, without passing through CanClose(). Links are chosen as lines of
 * a list, whose row number indexes the window's linkTable, so list and table must keep the same
 * order. Picture sizes are shown in centimetres and converted through the window's view mapping
 * and the screen resolution.
 */
#include "framework/windows/text_dialogs.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/tor_wint.h"
#include "framework/windows/window_metrics.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace kest {

namespace {

constexpr int LinkLabelId = 35;
constexpr int FrameRadio = 251;
constexpr int FigureRadio = 252;
constexpr int OtherRadio = 253;
constexpr int LinkListId = 299;
constexpr int OpaqueCheck = 271;
constexpr int HyphenCheck = 272;
constexpr int TextEdit = 211;
constexpr int CodeEdit = 213;
constexpr int AngleEdit = 214;
constexpr int FontButton = 60;

// The picture dialog's own ids. Numbers such as 211, 271 and 272 stand for other controls in the
// text dialog, so the two sets must not be mixed.
constexpr int SizeCheck = 271;
constexpr int LinkCheck = 272;
constexpr int TransparentCheck = 273;
constexpr int WidthEdit = 211;
constexpr int HeightEdit = 212;
constexpr int FillButton = 86;

QListWidget *AddLinkList(TDlg &dialog, QBoxLayout *body)
{
    auto *list = new QListWidget(&dialog);
    list->setMaximumHeight(90);
    // Inserting at count() - 1 keeps the layout's last item last; controls added this way appear
    // above it in the order of the calls.
    body->insertWidget(body->count() - 1, list);
    return list;
}

} // namespace

int ChosenLinkLine(const QListWidget &list)
{
    // A single line counts as chosen even when the user has not selected it.
    if (list.count() == 1)
        return 0;
    return list.currentRow();
}

// ---------------------------------------------------------------- TTextDlg

TTextDlg::TTextDlg(TTORWint &window, TTextItem &item, bool readOnly)
    : TDlg(&window, QStringLiteral("NEWTEXT"), &place_), window_(window), item_(item),
      place_{DefaultWindowHeight(), CaptionAndMenuHeight(window) + 10 * RandomMod(6)}
{
    setWindowTitle(QStringLiteral("редактировать текст"));
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    QLineEdit *text = addEdit(grid, 0, TextEdit, item.text, TextItemChars);
    if (readOnly) {
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
    }
    auto *linkLabel = new QLabel(QStringLiteral("связать"), this);
    registerControl(LinkLabelId, linkLabel);
    body()->insertWidget(body()->count() - 1, linkLabel);
    QRadioButton *frame = addRadio(FrameRadio, QStringLiteral("рамка"));
    QRadioButton *figure = addRadio(FigureRadio, QStringLiteral("фигура"));
    QRadioButton *other = addRadio(OtherRadio, QStringLiteral("другое"));
    list_ = AddLinkList(*this, body());
    registerControl(LinkListId, list_);
    // The box asks for an opaque background, the opposite of the stored flag; CanClose() inverts
    // it back.
    addCheck(OpaqueCheck, QStringLiteral("непрозрачный фон"))->setChecked(!item.transparent);
    addCheck(HyphenCheck, QStringLiteral("дефис --> тире    ASCII"));
    auto *more = new QGridLayout;
    body()->insertLayout(body()->count() - 1, more);
    addEdit(more, 0, CodeEdit, QStringLiteral("150"), 8);
    addStatic(more, 1, FirstStaticId, QStringLiteral("текст под углом"));
    // Escapement is kept in tenths of a degree and shown in whole degrees: 450 appears as 45.
    addEdit(more, 1, AngleEdit, QString::number(std::lround(item.font.escapement * 0.1)), 78);
    addStatic(more, 2, FirstStaticId + 1, QStringLiteral("(градусы)"));
    auto *font = new QPushButton(QStringLiteral("шрифт"), this);
    // Without this, Enter in an edit field could press the font button instead of OK.
    font->setAutoDefault(false);
    registerControl(FontButton, font);
    body()->insertWidget(body()->count() - 1, font);
    connect(font, &QPushButton::clicked, this, [this] { CmFont(); });
    addOkCancel();

    (item.link == LinkFrame ? frame : item.link >= 0 ? other : figure)->setChecked(true);
    if (window.linkListAvailable) {
        window.FillLinkList(*list_, item.link);
    } else {
        // Without a list there is no line to take, which leaves frame and figure as the selectable
        // links.
        list_->setEnabled(false);
        other->setEnabled(false);
    }
}

// The choice goes into item_ at once, not on OK, so cancelling this dialog afterwards does not
// restore the old font or colour in item_.
void TTextDlg::CmFont()
{
    QFont font = FontFromLogFont(item_.font, TextPointSize(item_));
    QColor colour = ToQColor(item_.colour);
    if (!CurrentInteraction().chooseFont(this, QString(), font, colour, true))
        return;
    item_.font = LogFontFromFont(font, item_.font, window_.logicalDpiY());
    // The size is passed in tenths of a point, 12 points as 120. pointSize() is -1 for a font
    // sized in pixels, which becomes 0 here.
    SetTextPointSize(item_, 10 * std::max(font.pointSize(), 0));
    item_.colour = FromQColor(colour);
    window_.setModified(window_.fontChangeMarksModified);
}

// All checks come before the first write to item_, so a refused OK leaves the item as it was.
bool TTextDlg::CanClose()
{
    QString text = controlText(TextEdit).left(TextItemChars);
    if (isChecked(HyphenCheck))
        text = ReplaceHyphens(text, controlText(CodeEdit));
    int16_t link;
    if (isChecked(FigureRadio)) {
        link = LinkFigure;
    } else if (isChecked(FrameRadio)) {
        link = LinkFrame;
    } else {
        const int line = ChosenLinkLine(*list_);
        // With no line chosen the dialog just stays open, without a message.
        if (line < 0 || line >= int(window_.linkTable.size()))
            return false;
        // The table holds wider numbers than the item's link field: 40000 is stored as 32767, and
        // a negative entry as 0.
        link = int16_t(std::clamp<int32_t>(window_.linkTable[std::size_t(line)], 0, INT16_MAX));
    }
    int32_t escapement = 0;
    // A non-zero result is an error code to show; zero means escapement has been filled in.
    if (const int code = EscapementFromDegrees(controlText(AngleEdit), escapement)) {
        window_.ShowError(code);
        return false;
    }
    item_.text = text;
    item_.transparent = !isChecked(OpaqueCheck);
    item_.link = link;
    item_.visible = true;
    item_.font.escapement = escapement;
    return true;
}

// ---------------------------------------------------------------- TMetaDlg

TMetaDlg::TMetaDlg(TTORWint &window, TRealBox &extent, bool &transparent, int32_t &link, int &action, int dpi)
    : TDlg(&window, QStringLiteral("METADLG")), window_(window), extent_(extent), transparent_(transparent),
      link_(link), action_(action), dpi_(dpi > 0 ? dpi : 96)
{
    setWindowTitle(QStringLiteral("редактирование графика"));
    addCheck(SizeCheck, QStringLiteral("размеры рисунка"));
    auto *grid = new QGridLayout;
    body()->insertLayout(body()->count() - 1, grid);
    const ViewMapping &v = window.view;
    // Pixels to centimetres: 192 pixels at 96 dpi are 2 inches, or 5.08 cm.
    const long double width = (v.WorldXToPixel(extent.b) - v.WorldXToPixel(extent.a)) * 2.54L / dpi_;
    // Pixel rows grow downwards while world y grows upwards, so the lower edge c minus the upper
    // edge d gives a positive height.
    const long double height = (v.WorldYToPixel(extent.c) - v.WorldYToPixel(extent.d)) * 2.54L / dpi_;
    addStatic(grid, 0, FirstStaticId, QStringLiteral("ширина (см)"));
    addEdit(grid, 0, WidthEdit, FormatFixed(width, 5, 2), 20);
    addStatic(grid, 1, FirstStaticId + 1, QStringLiteral("высота (см)"));
    addEdit(grid, 1, HeightEdit, FormatFixed(height, 5, 2), 20);
    QCheckBox *linked = addCheck(LinkCheck, QStringLiteral("связать с"));
    list_ = AddLinkList(*this, body());
    registerControl(LinkListId, list_);
    addCheck(TransparentCheck, QStringLiteral("прозрачный"))->setChecked(transparent);
    // Cut, copy and clear close with their own ids as the result: the caller's action.
    addButton(96, QStringLiteral("вырезать"), 96);
    addButton(95, QStringLiteral("копировать"), 95);
    addButton(52, QStringLiteral("очистить"), 52);
    auto *fill = new QPushButton(QStringLiteral("наполнить"), this);
    fill->setAutoDefault(false);
    registerControl(FillButton, fill);
    body()->insertWidget(body()->count() - 1, fill);
    connect(fill, &QPushButton::clicked, this, [this] { CmFill(); });
    addOkCancel();
    if (window.linkListAvailable) {
        linked->setChecked(link >= 0);
        window.FillLinkList(*list_, link);
    } else {
        list_->setEnabled(false);
        linked->setEnabled(false);
    }
}

// Reports bad input through valid and records in changed_ whether there is something to apply. The
// caller's values are written only when both are true, so invalid input alters none of them.
void TMetaDlg::Apply(bool &valid)
{
    changed_ = false;
    valid = true;
    const bool transparent = isChecked(TransparentCheck);
    if (transparent != transparent_)
        changed_ = true;
    // Only the right and lower edges can move; the upper left corner (a, d) stays in place.
    long double xmax = extent_.b;
    long double ymin = extent_.c;
    const ViewMapping &v = window_.view;
    // The size texts are read only when the box is ticked. Otherwise the extent keeps its exact
    // values instead of ones converted to text and back.
    if (isChecked(SizeCheck)) {
        long double w = 0, h = 0;
        if (ParseReal(controlText(WidthEdit), w) != 0 || ParseReal(controlText(HeightEdit), h) != 0 || w < 0.1L ||
            h < 0.1L)
            valid = false;
        // Reverses the constructor's conversion: 5.08 cm at 96 dpi is 192 pixels, and at 0.01
        // world units per pixel the picture becomes 1.92 units wide.
        xmax = extent_.a + v.worldPerPixel.x * w / 2.54L * dpi_;
        ymin = extent_.d - v.worldPerPixel.y * h / 2.54L * dpi_;
        // The resized picture may not reach past the right or lower edge of the world window.
        if (xmax > v.worldWindow.b || ymin < v.worldWindow.c)
            valid = false;
        changed_ = true;
    }
    // -1 means no link. It stays so when the box is ticked but no line is chosen.
    int32_t link = -1;
    if (window_.linkListAvailable && isChecked(LinkCheck)) {
        const int line = ChosenLinkLine(*list_);
        if (line >= 0 && line < int(window_.linkTable.size()))
            link = window_.linkTable[std::size_t(line)];
        changed_ = true;
    }
    if (changed_ && valid) {
        transparent_ = transparent;
        if (isChecked(SizeCheck)) {
            extent_.b = xmax;
            extent_.c = ymin;
        }
        link_ = link;
    }
}

bool TMetaDlg::CanClose()
{
    bool valid = true;
    Apply(valid);
    if (!valid) {
        ShowFailure(this, FailureIncompatible);
        return false;
    }
    // OK without a change ends as a cancel. The dialog is closed here, and false keeps the usual
    // OK handling from following.
    if (!changed_) {
        done(IdCancel);
        return false;
    }
    action_ = 1;
    return true;
}

// Reads the transparency box only; size and link entries are ignored, and the picture loses its
// link.
void TMetaDlg::CmFill()
{
    const TRealBox &w = window_.view.worldWindow;
    constexpr long double Tolerance = 1e-13L;
    // The tolerance absorbs rounding in the edges. A picture larger than the window also counts as
    // covering it, and is then left alone unless the transparency differs.
    const bool covers = extent_.a <= w.a + Tolerance && extent_.b >= w.b - Tolerance && extent_.c <= w.c + Tolerance &&
                        extent_.d >= w.d - Tolerance;
    const bool transparent = isChecked(TransparentCheck);
    if (covers && transparent == transparent_) {
        done(IdCancel);
        return;
    }
    transparent_ = transparent;
    extent_ = w;
    link_ = -1;
    // The same action value that CanClose() reports after applying entries.
    action_ = 1;
    done(IdOk);
}

} // namespace kest
