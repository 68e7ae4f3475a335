#include "editor/krackplot_dialog.h"

#include "support/widget_harness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zelt {
namespace {

bool ExtendedControlsEnabled(const TfmGetKrackPlotSaveOptions &d)
{
    return d.CBoxSeparator->isEnabled() && d.CBoxDecPlaces->isEnabled() && d.LblNumSep->isEnabled() &&
           d.LblDecPlaces->isEnabled();
}

bool ExtendedControlsDisabled(const TfmGetKrackPlotSaveOptions &d)
{
    return !d.CBoxSeparator->isEnabled() && !d.CBoxDecPlaces->isEnabled() && !d.LblNumSep->isEnabled() &&
           !d.LblDecPlaces->isEnabled();
}

TEST(KrackPlotDialog, StartState)
{
    TfmGetKrackPlotSaveOptions d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select File Format"));
    EXPECT_TRUE(d.RBtnPureKP->isChecked());
    EXPECT_EQ(d.RBtnPureKP->text(), QStringLiteral("Native KrackPlot File Format"));
    EXPECT_EQ(d.RBtnExtendedKP->text(), QStringLiteral("Extended KrackPlot File Format"));
    EXPECT_EQ(d.LblNumSep->text(), QStringLiteral("Select Number separator"));
    EXPECT_EQ(d.LblDecPlaces->text(), QStringLiteral("Decimal Places"));
    EXPECT_EQ(d.CBoxSeparator->currentText(), QStringLiteral("/"));
    ASSERT_EQ(d.CBoxSeparator->count(), 4);
    EXPECT_EQ(d.CBoxSeparator->itemText(1), QStringLiteral("\\"));
    EXPECT_EQ(d.CBoxSeparator->lineEdit()->maxLength(), 1);
    ASSERT_EQ(d.CBoxDecPlaces->count(), 9);
    EXPECT_EQ(d.CBoxDecPlaces->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(d.CBoxDecPlaces->isEditable());
    EXPECT_TRUE(ExtendedControlsDisabled(d));
    const KrackPlotSaveOptions o = d.options();
    EXPECT_EQ(o.form, KrackPlotForm::Native);
}

TEST(KrackPlotDialog, RadioButtonsEnableTheExtendedControls)
{
    TfmGetKrackPlotSaveOptions d;
    d.show();
    d.RBtnExtendedKP->click();
    EXPECT_TRUE(ExtendedControlsEnabled(d));
    d.RBtnPureKP->click();
    EXPECT_TRUE(ExtendedControlsDisabled(d));
    d.hide();
}

TEST(KrackPlotDialog, OkRefusesAnUnreadableSeparator)
{
    test::ScriptedMessages messages;
    TfmGetKrackPlotSaveOptions d;
    d.RBtnExtendedKP->click();
    for (const char *bad : {"5", ".", "-", "+", " "}) {
        messages.clear();
        d.setResult(QDialog::Rejected);
        d.CBoxSeparator->setEditText(QString::fromLatin1(bad));
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Rejected) << bad;
        EXPECT_EQ(messages.texts(), QStringList{kBadKrackPlotSeparatorText}) << bad;
    }
    messages.clear();
    d.CBoxSeparator->setEditText(QStringLiteral("|"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts().isEmpty());

    // The native form needs no separator.
    d.RBtnPureKP->click();
    d.CBoxSeparator->setEditText(QStringLiteral("5"));
    d.setResult(QDialog::Rejected);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(KrackPlotDialog, OneDialogKeepsItsChoices)
{
    auto owner = std::make_unique<QWidget>();
    TfmGetKrackPlotSaveOptions *d = KrackPlotSaveOptionsForm(owner.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(KrackPlotSaveOptionsForm(owner.get()), d);
    d->RBtnExtendedKP->click();
    d->CBoxSeparator->setEditText(QStringLiteral("_"));
    d->CBoxDecPlaces->setCurrentText(QStringLiteral("4"));
    d->accept();

    TfmGetKrackPlotSaveOptions *again = KrackPlotSaveOptionsForm(owner.get());
    ASSERT_EQ(again, d);
    const KrackPlotSaveOptions o = again->options();
    EXPECT_EQ(o.form, KrackPlotForm::Extended);
    EXPECT_EQ(o.separator, QChar(u'_'));
    EXPECT_EQ(o.decimals, 4);
    EXPECT_TRUE(ExtendedControlsEnabled(*again));

    // Gone with its owner; a prompt over a dialog that is gone answers Cancel.
    const KrackPlotOptionsPrompt prompt = KrackPlotDialogPrompt(d);
    owner.reset();
    EXPECT_FALSE(prompt().has_value());
    auto newOwner = std::make_unique<QWidget>();
    EXPECT_NE(KrackPlotSaveOptionsForm(newOwner.get()), nullptr);
}

} // namespace
} // namespace zelt
