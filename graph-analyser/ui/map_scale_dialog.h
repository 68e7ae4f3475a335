#pragma once
// The map-scale dialog: units per 10 pixels of the drawing, as a whole number.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavmap {

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    void Translate();
    // Shows the scale, runs the dialog and returns the scale to keep: the typed integer after
    // Apply, `scale` itself after Cancel or a text that is no integer.
    int AskScale(int scale);
    // What Apply makes of the entry: the integer typed (any sign), nothing for other text.
    std::optional<int> AppliedScale() const { return applied_; }

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button2 = nullptr; // Apply
    QPushButton *Button1 = nullptr; // Cancel
    QLabel *Image1 = nullptr;

private:
    std::optional<int> applied_;
    int translateId_ = 0;
};

} // namespace tavmap
