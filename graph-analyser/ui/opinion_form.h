#pragma once
// The opinion form: the user's text and optional e-mail address sent to the product's web service
// in one request.

#include "net/web_service.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavmap {

class TmindProgram : public QDialog {
    Q_OBJECT
public:
    // `exchange` sends a path with its query to the web service and returns the first reply line
    // (empty: no answer).
    TmindProgram(QWidget *parent, std::function<QByteArray(const QByteArray &)> exchange);
    ~TmindProgram() override;

    void Translate();
    // The Send button: nothing to send closes the form; otherwise the request, then the message.
    void Send();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr; // characters typed
    QLineEdit *userEmail = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr; // Send

private:
    void ShowCount();
    // Taller than designed when the texts need more lines than the designed height leaves them.
    void FitTexts();

    std::function<QByteArray(const QByteArray &)> exchange_;
    int translateId_ = 0;
};

} // namespace tavmap
