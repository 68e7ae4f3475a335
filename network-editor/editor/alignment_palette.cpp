/*
 * Provides one small tool window whose buttons send alignment codes to a network window. A click
 * passes its button's code to sendToActiveNetwork, which runs it as a command on the active
 * network child or drops it. The free functions share one guarded pointer to the window:
 * AlignPalette creates the window on demand, while hiding it or asking for its visibility does
 * not.
 */
#include "editor/alignment_palette.h"

#include "editor/network_window.h"
#include "editor/new_element_palette.h"
#include "editor/zelt_form.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

namespace zelt {

namespace {

struct AlignButton {
    const char *name;
    const char *glyph;
    const char *hint; // "tool tip|status line text"
};
// In the order of kAlignCodes.
constexpr std::array<AlignButton, 8> kAlignButtons{{
    {"SBtnAlignLeft", "|\u2190", "Align Left Edges (Ctrl+Alt+L)|"},
    {"SBtnAlignRight", "\u2192|", "Align Right Edges (Ctrl+Alt+R)|"},
    {"SBtnAlignTop", "\u2191", "Align Tops (Ctrl+Alt+T)|"},
    {"SBtnAlignBottom", "\u2193", "Align Bottoms (Ctrl+Alt+B)|"},
    {"SBtnAlignSpaceVert", "\u2194", "Space equally, horizontally (Ctrl+Alt+H)|"},
    {"SBtnAlignSpaceHor", "\u2195", "Space equally, vertically (Ctrl+Alt+V)|"},
    {"SBtnAlignSpaceRect", "\u25A1", "Fill to rectangle|"},
    {"SBtnAlignSpaceCircle", "\u25CB", "Fill to Ellipse|"},
}};
constexpr int kFillRectangleCode = 27;

// Returned by reference so that AlignPalette can fill it. The QPointer goes null when the frame
// deletes the palette with its other children, and the next AlignPalette call then makes a new
// one.
QPointer<TAlignForm> &paletteInstance()
{
    static QPointer<TAlignForm> palette;
    return palette;
}

} // namespace

TAlignForm::TAlignForm(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AlignForm"));
    setWindowTitle(QStringLiteral("Align"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (size_t i = 0; i < kAlignButtons.size(); ++i) {
        const AlignButton &item = kAlignButtons[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(item.name));
        button->setText(QString::fromUtf8(item.glyph));
        const QString hint = QString::fromLatin1(item.hint);
        // For "Align Tops (Ctrl+Alt+T)|" the part before the bar becomes the tool tip, and the
        // status tip is empty because the bar is the last character.
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        button->setToolTip(hint.left(bar));
        button->setStatusTip(hint.mid(bar + 1));
        button->setAutoRaise(true);
        const int code = kAlignCodes[i];
        button->setProperty("tag", code);
        button->setEnabled(code != kFillRectangleCode);
        connect(button, &QToolButton::clicked, this, [this, code] { sendToActiveNetwork(code); });
        layout->addWidget(button);
        buttons_[i] = button;
    }
}

QToolButton *TAlignForm::button(int code) const
{
    for (size_t i = 0; i < kAlignCodes.size(); ++i)
        if (kAlignCodes[i] == code)
            return buttons_[i];
    return nullptr;
}

void TAlignForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!firstActivation_)
        return;
    // Cleared on the first show, so later shows leave the palette where the user moved it. The
    // move changes only y, towards the lower edge of the screen, and keeps x.
    firstActivation_ = false;
    if (const QScreen *where = screen())
        move(x(), where->availableGeometry().height() - height() - kPaletteBottomGap);
}

void TAlignForm::sendToActiveNetwork(int code)
{
    TMDIChild *network = ActiveNetWindow();
    const TZeltForm *frame = TZeltForm::instance();
    // The network window must also be the frame's active child; otherwise, or when either is null,
    // the click does nothing.
    if (network && frame && frame->activeChild() == network)
        network->ExecuteCommand(code);
}

TAlignForm &AlignPalette()
{
    QPointer<TAlignForm> &palette = paletteInstance();
    if (!palette)
        palette = new TAlignForm(TZeltForm::instance());
    return *palette;
}

void ShowAlignPalette(bool visible)
{
    if (visible)
        AlignPalette().show();
    else if (paletteInstance())
        paletteInstance()->hide();
}

bool IsAlignPaletteVisible() { return paletteInstance() && paletteInstance()->isVisible(); }

} // namespace zelt
