/*
 * Runs a small modal dialog that asks for one whole number. AskScale fills the field and empties
 * the stored result before it starts the dialog; the Apply button parses the field into that
 * result and closes, and AskScale falls back to the number it was given when the result is still
 * empty. The captions come from the translator, with which the dialog stays registered for its
 * whole life.
 */
#include "ui/map_scale_dialog.h"

#include "model/number_text.h"
#include "model/translation.h"
#include "ui/window_stacking.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace tavmap {

namespace {

// A map ruler: ten pixels marked off along a line, the unit the scale counts in.
QPixmap rulerPicture()
{
    QPixmap picture(72, 40);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkBlue, 1));
    painter.drawLine(6, 26, 66, 26);
    // Ticks stand at x = 6, 16, ... 66. The remainder is 6 at 6, 26, 46 and 66, which get the
    // 8-pixel tick; 16, 36 and 56 get the 4-pixel one.
    for (int x = 6; x <= 66; x += 10)
        painter.drawLine(x, x % 20 == 6 ? 18 : 22, x, 26);
    painter.setPen(Qt::darkGreen);
    painter.drawText(QRect(0, 28, 72, 12), Qt::AlignCenter, QStringLiteral("10 px"));
    painter.setBrush(QColor(0xED, 0xBD, 0x2F));
    painter.drawEllipse(QPoint(16, 10), 4, 4);
    painter.drawEllipse(QPoint(56, 10), 4, 4);
    return picture;
}

} // namespace

TForm5::TForm5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Button2 = new QPushButton(this);
    Button1 = new QPushButton(this);
    Image1 = new QLabel(this);
    Image1->setPixmap(rulerPicture());
    Button2->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1, 1, 2);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Edit1, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    grid->addLayout(buttons, 3, 0, 1, 3);

    connect(Button2, &QPushButton::clicked, this, [this] {
        // Stored before accept() closes the dialog, because AskScale reads it once the dialog has
        // ended.
        applied_ = ParseInteger(Edit1->text());
        accept();
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    translateId_ = Translator().RegisterForm(TranslatedForm::MapScale, [this] { Translate(); });
    Translate();
    // The size hint depends on the captions, so the first Translate() has to come before the size
    // is fixed.
    setFixedSize(sizeHint());
}

TForm5::~TForm5()
{
    // The registered callback captures `this`, so it must not outlive the dialog.
    Translator().UnregisterForm(translateId_);
}

void TForm5::Translate()
{
    setWindowTitle(TranslateKey(QStringLiteral("ScaleMapMode")));
    Label1->setText(TranslateKey(QStringLiteral("Setup_scale")));
    Label2->setText(TranslateKey(QStringLiteral("_10pixels_")));
    Label3->setText(TranslateKey(QStringLiteral("_int_")));
    Edit1->setToolTip(TranslateKey(QStringLiteral("10pixes")));
    Button2->setText(TranslateKey(QStringLiteral("Apply")));
    Button1->setText(TranslateKey(QStringLiteral("Cancel")));
}

int TForm5::AskScale(int scale)
{
    Edit1->setText(QString::number(scale));
    // Drops the result of an earlier run: with 12 applied last time and 5 passed in now, Cancel
    // must give 5.
    applied_.reset();
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    ExecInFront(*this);
    return applied_.value_or(scale);
}

} // namespace tavmap
