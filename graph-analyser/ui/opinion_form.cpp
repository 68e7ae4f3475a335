/*
 * Collects a text and an e-mail address, passes them to the injected exchange function as one
 * request path and tells the user how it went. Each change of the text updates a character count.
 * Send waits for the exchange to return, sorts the reply line into a kind of answer and closes the
 * form, except when no answer came.
 */
#include "ui/opinion_form.h"

#include "model/translation.h"
#include "model/ui_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavmap {

TmindProgram::TmindProgram(QWidget *parent, std::function<QByteArray(const QByteArray &)> exchange)
    : QDialog(parent), exchange_(std::move(exchange))
{
    setObjectName(QStringLiteral("mindProgram"));
    resize(306, 284);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label3 = new QLabel(this);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    userEmail = new QLineEdit(this);
    userEmail->setMaxLength(kMaxEmailLength);
    Label4 = new QLabel(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label5 = new QLabel(this);
    Button1 = new QPushButton(this);
    auto *layout = new QVBoxLayout(this);
    // The order of this list is the order on the form from top to bottom, which differs from the
    // labels' numbers.
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label3, Label2, userEmail, Label4})
        layout->addWidget(w);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Label5);
    layout->addWidget(Button1);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TmindProgram::ShowCount);
    connect(Button1, &QPushButton::clicked, this, &TmindProgram::Send);

    translateId_ = Translator().RegisterForm(TranslatedForm::Opinion, [this] { Translate(); });
    Translate();
}

TmindProgram::~TmindProgram()
{
    Translator().UnregisterForm(translateId_);
}

void TmindProgram::Translate()
{
    setWindowTitle(TranslateKey("MindProgram"));
    Label1->setText(TranslateKey("Please_send"));
    Label3->setText(TranslateKey("rInternet"));
    Label2->setText(TranslateKey("Youremail"));
    Label4->setText(TranslateKey("64Chars"));
    Label5->setText(TranslateKey("1000Chars"));
    Button1->setText(TranslateKey("Send"));
    // New captions can wrap onto more lines, so the height is checked again after each language
    // change.
    FitTexts();
}

void TmindProgram::FitTexts()
{
    // The wrapped labels make the needed height depend on the width. The width is kept and the
    // form only grows: at a height of 284, a need of 320 enlarges it and a need of 250 changes
    // nothing.
    const int needed = layout()->minimumHeightForWidth(width());
    if (height() < needed)
        resize(width(), needed);
}

void TmindProgram::ShowCount()
{
    // The opening bracket is added here and the translated text follows the number, so 12
    // characters give "(12" and then that text.
    Label5->setText(u'(' + QString::number(Memo1->toPlainText().size()) + TranslateKey("chars_from"));
}

void TmindProgram::Send()
{
    const QString email = userEmail->text();
    const QString text = Memo1->toPlainText();
    if (email.isEmpty() && text.isEmpty()) {
        accept();
        return;
    }
    // A text over the limit brings a warning but does not stop the request, which is built right
    // after it.
    if (text.size() > kMaxOpinionLength)
        Ui().ShowWarning(TranslateKey("Smg_have_more_5000_chars"));
    switch (classifyStatusLine(exchange_(buildOpinionPath(email, text)))) {
    case WebAnswer::NoAnswer:
        Ui().ShowError(JoinMessage(JoinMessage(TranslateKey("Message_not_sent"), TranslateKey("Internet_connect")),
                                   TranslateKey("Repeat")));
        // Leaves without accept(), so the form stays open with its entries and Send can be pressed
        // again; the other answers reach the accept() at the end.
        return;
    case WebAnswer::Ok200:
        Ui().ShowInformation(JoinMessage(TranslateKey("Message_sended"), TranslateKey("Senks_help")));
        break;
    case WebAnswer::NotFound404:
    case WebAnswer::Other:
        Ui().ShowError(JoinMessage(TranslateKey("Message_not_sent"), TranslateKey("Server_anv") + TranslateKey("Repeat")));
        break;
    }
    accept();
}

} // namespace tavmap
