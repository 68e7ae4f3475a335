/*
 * Builds the fixed-size About dialog and runs it. The constructor places the children by hand,
 * with no layout: a picture painted at run time, the product word made twice to give a shadow, two
 * text lines and an OK button that accepts the dialog. ShowAboutBox creates the box, hands it to
 * the dialog runner and destroys it when the runner returns, so no dialog state outlives a call.
 */
#include "editor/about_box.h"

#include "editor/dialog_runner.h"
#include "editor/messages.h"
#include "editor/zelt_form.h"
#include "model/network.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <new>
#include <memory>

namespace zelt {

namespace {

// Both sizes also place the OK button, while the labels use fixed coordinates: 20 + 260 + 20 fills
// the width of 300.
constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 200;
constexpr QPoint kWordPosition(120, 20);

// A small network: four points on a square with its diagonals.
QPixmap programPicture()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::array<QPoint, 4> points = {QPoint(12, 12), QPoint(52, 12), QPoint(52, 52), QPoint(12, 52)};
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    // Starting j at i + 1 visits each pair once: 3 + 2 + 1 = 6 lines. They are drawn before the
    // circles, which then cover the line ends.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            painter.drawLine(points[i], points[j]);
    painter.setBrush(QColor(255, 0, 0));
    painter.setPen(QPen(Qt::black, 1));
    for (const QPoint &point : points)
        painter.drawEllipse(point, 7, 7);
    return picture;
}

QLabel *productWord(QWidget *parent, const QColor &colour, QPoint position)
{
    auto *label = new QLabel(kProductWord, parent);
    QFont font = label->font();
    font.setPointSize(28);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    QPalette coloured = label->palette();
    coloured.setColor(QPalette::WindowText, colour);
    label->setPalette(coloured);
    // No layout sizes this label, so it takes its size from the text, and must do so after the
    // larger font is set.
    label->adjustSize();
    label->move(position);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kBoxWidth, kBoxHeight);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(programPicture());
    ProgramIcon->setGeometry(20, 20, 64, 64);

    // The grey word lies one pixel below and right of the silver one: a shadow.
    ProductNameShadow = productWord(this, QColor(128, 128, 128), kWordPosition + QPoint(1, 1));
    ProductNameShadow->setObjectName(QStringLiteral("ProductNameShadow"));
    // Created after the shadow so that it stacks above it: among sibling widgets the later one
    // lies on top.
    ProductName = productWord(this, QColor(192, 192, 192), kWordPosition);
    ProductName->setObjectName(QStringLiteral("ProductName"));

    Version = new QLabel(this);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(20, 100, 260, 20);
    MaxPointCaption = new QLabel(QStringLiteral("Max point:"), this);
    MaxPointCaption->setObjectName(QStringLiteral("MaxPointCaption"));
    MaxPointCaption->setVisible(false);
    MaxPoint = new QLabel(this);
    MaxPoint->setObjectName(QStringLiteral("MaxPoint"));
    MaxPoint->setGeometry(20, 124, 260, 20);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setGeometry(kBoxWidth / 2 - 40, kBoxHeight - 40, 80, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // FormCreate
    Version->setText(kVersionText);
    MaxPoint->setText(MaxPointCaption->text() + QStringLiteral(" ") + QString::number(kMaxPoints));
}

void ShowAboutBox()
{
    // The box also has the main form as parent when there is one. Destroying it here removes it
    // from that parent, so it is not deleted a second time.
    std::unique_ptr<TAboutBox> box;
    try {
        box = std::make_unique<TAboutBox>(TZeltForm::instance());
    } catch (const std::bad_alloc &) {
        ShowError(kWindowNotCreatedText);
        return;
    }
    RunDialog(*box);
}

} // namespace zelt
