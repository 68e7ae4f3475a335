#pragma once
// Picks one vertex from a list of names; the main window asks twice in a row for the start and the
// finish of a path or a new arc.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace tavmap {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void Translate();
    // True when the dialog was closed with OK (the title-bar close is Cancel).
    bool IsOk() const { return ok_; }
    // Shows the dialog modally with `prompt` as caption; true for OK.
    bool Ask(const QString &prompt);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr; // vertex names
    QComboBox *ComboBox2 = nullptr; // hidden: the matching 1-based vertex numbers
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // Cancel

private:
    bool ok_ = false;
    int translateId_ = 0;
};

} // namespace tavmap
