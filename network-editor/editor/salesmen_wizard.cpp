/*
 * Asks how many salesmen there are and where each one starts, and returns the chosen point
 * numbers. AskSalesmenStarts builds the dialog from the network, runs it and reads starts() after
 * OK. The constructor makes the start lists for the largest possible number, and BtnNextClick
 * shows as many as the first page asks for. OK is enabled only while the second page is open, so
 * the lists have been seen before they are accepted.
 */
#include "editor/salesmen_wizard.h"

#include "editor/dialog_runner.h"
#include "procedures/multi_salesmen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelt {

TfmSalesmenMultiVizard::TfmSalesmenMultiVizard(const GrafWithPtr &g, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSalesmenMultiVizard"));
    setWindowTitle(QStringLiteral("Salesman problem (multi) Options"));
    auto *layout = new QVBoxLayout(this);
    pages = new QStackedWidget(this);
    layout->addWidget(pages);

    auto *numberPage = new QWidget(pages);
    numberPage->setObjectName(QStringLiteral("PanelSetNumber"));
    auto *numberLayout = new QHBoxLayout(numberPage);
    numberLayout->addWidget(new QLabel(QStringLiteral("Number of Salespersons"), numberPage));
    EditDecimal = new QSpinBox(numberPage);
    EditDecimal->setObjectName(QStringLiteral("EditDecimal"));
    // The upper limit follows from the point count, so a small network offers fewer salesmen.
    EditDecimal->setRange(kMinSalesmen, MaxSalesmen(g.count()));
    EditDecimal->setValue(kMinSalesmen);
    numberLayout->addWidget(EditDecimal);
    pages->addWidget(numberPage);

    auto *startPage = new QWidget(pages);
    startPage->setObjectName(QStringLiteral("PanelSetStartPoints"));
    auto *startLayout = new QGridLayout(startPage);
    startLayout->addWidget(new QLabel(QStringLiteral("Start Points"), startPage), 0, 0, 1, 2);
    // The lists are made once, whatever number is chosen, and are shown or hidden later. LblStart
    // and ComboBox have ten places, so kMaxSalesmen must not go above ten.
    for (int i = 0; i < kMaxSalesmen; ++i) {
        LblStart[size_t(i)] = new QLabel(QString::number(i + 1), startPage);
        LblStart[size_t(i)]->setObjectName(QStringLiteral("LblStart") + QString::number(i));
        QComboBox *box = new QComboBox(startPage);
        box->setObjectName(QStringLiteral("ComboBox") + QString::number(i));
        // Points are numbered from 1. The number is stored as item data and starts() reads that
        // instead of the row, so the order of the rows does not matter.
        for (int v = 1; v <= g.count(); ++v)
            box->addItem(g.points[size_t(v)].name + QStringLiteral(" [") + QString::number(v) + u']', v);
        box->setCurrentIndex(0);
        ComboBox[size_t(i)] = box;
        // Row 0 holds the heading, so the first salesman goes into row 1.
        startLayout->addWidget(LblStart[size_t(i)], i + 1, 0);
        startLayout->addWidget(box, i + 1, 1);
    }
    ChBoxSort = new QCheckBox(QStringLiteral("Sort Lists By Point Names"), startPage);
    ChBoxSort->setObjectName(QStringLiteral("ChBoxSort"));
    ChBoxSort->setEnabled(false);
    startLayout->addWidget(ChBoxSort, kMaxSalesmen + 1, 0, 1, 2);
    pages->addWidget(startPage);

    auto *buttons = new QHBoxLayout;
    BtnBack = new QPushButton(QStringLiteral("<< Back"), this);
    BtnNext = new QPushButton(QStringLiteral("Next >>"), this);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnBack->setObjectName(QStringLiteral("BtnBack"));
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnBack->setEnabled(false);
    BtnOK->setEnabled(false);
    for (QPushButton *b : {BtnBack, BtnNext, BtnCancel, BtnOK})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(BtnNext, &QPushButton::clicked, this, &TfmSalesmenMultiVizard::BtnNextClick);
    connect(BtnBack, &QPushButton::clicked, this, &TfmSalesmenMultiVizard::BtnBackClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ChBoxSort, &QCheckBox::toggled, this, &TfmSalesmenMultiVizard::sortLists);
    pages->setCurrentIndex(0);
}

void TfmSalesmenMultiVizard::BtnNextClick()
{
    const int k = EditDecimal->value();
    // Done on every move to the second page, since the number may have changed after Back. With 3
    // salesmen, lists 0 to 2 are shown and the rest hidden.
    for (int i = 0; i < kMaxSalesmen; ++i) {
        LblStart[size_t(i)]->setVisible(i < k);
        ComboBox[size_t(i)]->setVisible(i < k);
    }
    pages->setCurrentIndex(1);
    BtnNext->setEnabled(false);
    BtnBack->setEnabled(true);
    BtnOK->setEnabled(true);
}

// The selections in the lists are left alone, so going back to change the number does not lose
// them.
void TfmSalesmenMultiVizard::BtnBackClick()
{
    pages->setCurrentIndex(0);
    BtnNext->setEnabled(true);
    BtnBack->setEnabled(false);
    BtnOK->setEnabled(false);
}

void TfmSalesmenMultiVizard::sortLists(bool sorted)
{
    if (!sorted)
        return;
    for (QComboBox *box : ComboBox) {
        // Sorting moves the rows, so the choice is remembered by point number and looked up again
        // afterwards.
        const QVariant chosen = box->currentData();
        box->model()->sort(0);
        box->setCurrentIndex(box->findData(chosen));
    }
}

// Reads the same lists that BtnNextClick shows, in salesman order. Equal starts are returned as
// chosen: three untouched lists give 1, 1, 1.
std::vector<int> TfmSalesmenMultiVizard::starts() const
{
    std::vector<int> chosen;
    for (int i = 0; i < EditDecimal->value(); ++i)
        chosen.push_back(ComboBox[size_t(i)]->currentData().toInt());
    return chosen;
}

std::optional<std::vector<int>> AskSalesmenStarts(const GrafWithPtr &g, QWidget *parent)
{
    TfmSalesmenMultiVizard wizard(g, parent);
    if (RunDialog(wizard) != QDialog::Accepted)
        return std::nullopt;
    return wizard.starts();
}

} // namespace zelt
