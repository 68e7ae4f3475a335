/*
 * Runs a small modal dialog that offers one combo box and reports whether it was confirmed.
 * Nothing here fills either combo box, so their items must be in place before Ask is called, and
 * the choice is read from them afterwards.
 */
#include "ui/select_vertex_dialog.h"

#include "model/translation.h"
#include "ui/window_stacking.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavmap {

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    Label1 = new QLabel(this);
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->hide();
    BitBtn1 = new QPushButton(this);
    BitBtn2 = new QPushButton(this);
    BitBtn1->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(ComboBox1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        ok_ = true;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    translateId_ = Translator().RegisterForm(TranslatedForm::SelectVertex, [this] { Translate(); });
    Translate();
    resize(326, 90);
}

TForm2::~TForm2()
{
    // The registered callback captures this, so it must not outlive the dialog.
    Translator().UnregisterForm(translateId_);
}

void TForm2::Translate()
{
    setWindowTitle(TranslateKey(QStringLiteral("Select_form_caption")));
    Label1->setText(TranslateKey(QStringLiteral("Select_form_caption")));
    BitBtn1->setText(TranslateKey(QStringLiteral("OK")));
    BitBtn2->setText(TranslateKey(QStringLiteral("Cancel")));
}

bool TForm2::Ask(const QString &prompt)
{
    setWindowTitle(prompt);
    // Cancel, Escape and the title-bar close leave ok_ untouched, so without this reset a second
    // Ask could still return the true of an earlier one.
    ok_ = false;
    ExecInFront(*this);
    return ok_;
}

} // namespace tavmap
