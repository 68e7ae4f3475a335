#pragma once
// The dialog base TDlg and the generic dialogs built on it. Dialogs are built in code; every control is
// registered under its numeric id, so callers and tests reach controls the way the templates name them.
// Modal dialogs run through the interaction seam (interaction.h).

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QString>

#include <vector>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kest {

// Control ids shared by the templates.
inline constexpr int FirstEditId = 211;    // edits 211..218
inline constexpr int FirstStaticId = 231;  // statics 231..233
inline constexpr int FirstRadioId = 251;   // radio buttons 251..256
inline constexpr int FirstCheckId = 271;   // check boxes 271..286
inline constexpr int YesButtonId = 88;
inline constexpr int NoButtonId = 89;
inline constexpr int CloseCommandId = 357; // "close" of modeless dialogs: hides them

// Where a dialog was last left, owned by the caller (usually a member of the owning window); both
// coordinates below 0 mean no stored place yet.
struct DialogPosition {
    int x = -1;
    int y = -1;
};

// Room a window frame takes beside its title: the frame's buttons and margins, in pixels.
inline constexpr int TitleFrameRoom = 100;
// The narrowest width at which a framed window shows its whole title (0 for a frameless one or an empty
// title): the title in the larger of the title-bar and the window font, plus the frame's room.
int TitleFitWidth(const QWidget &window);

// Shows failure code n (string-table entry 400 + n) in a failure box owned by the widget; the caption is
// the given one or "хмм ...". Returns the box result.
int ShowFailure(QWidget *owner, int code, const QString &caption = {});

class TDlg : public QDialog {
    Q_OBJECT
public:
    TDlg(QWidget *parent, const QString &templateName, DialogPosition *position = nullptr);

    const QString &templateName() const { return templateName_; }

    // Controls by id (nullptr for an id this dialog does not have).
    QWidget *control(int id) const { return controls_.value(id); }
    // Texts of edits, labels and buttons; a multi-line edit's lines end with CR LF.
    QString controlText(int id) const;
    void setControlText(int id, const QString &text);
    bool isChecked(int id) const;
    void setChecked(int id, bool on);
    void showControl(int id, bool visible);
    bool isControlShown(int id) const;

    // Presses a button as the user would: OK (1) closes with IdOk only when CanClose agrees, 357 hides,
    // other buttons close with their result. Returns whether the dialog closed or hid.
    bool press(int id);

    // Runs the dialog modally through the interaction seam; returns its result.
    int execute();

    // Places the dialog: at the stored position when there is one, else at 480..529 x 300..349.
    void SetupWindow();
    // Command 357 of modeless dialogs: hides instead of closing and remembers that it did.
    virtual void Hide();
    // A spare hook for topic dialogs; the base does nothing.
    virtual void Refresh() {}
    // Runs when OK is pressed: copies the controls back to the caller; false keeps the dialog open.
    virtual bool CanClose() { return true; }

    bool wasHidden() const { return hidden_; }

    // Closing stores the dialog's place in the position pair; Esc closes with IdCancel.
    void done(int result) override;
    void reject() override;

protected:
    void registerControl(int id, QWidget *widget);
    QLabel *addStatic(QGridLayout *grid, int row, int id, const QString &text);
    QLineEdit *addEdit(QGridLayout *grid, int row, int id, const QString &text, int maxLength);
    QCheckBox *addCheck(int id, const QString &text);
    QRadioButton *addRadio(int id, const QString &text);
    QPushButton *addButton(int id, const QString &text, int result);
    // Standard OK / cancel row with the string-table captions 42 and 43.
    void addOkCancel();

    QBoxLayout *body() const { return body_; }

    void showEvent(QShowEvent *event) override;
    // A dialog opens at least as wide as its whole title, and widens when a new title needs it.
    bool event(QEvent *event) override;

private:
    void fitTitle();
    QString templateName_;
    DialogPosition *position_;
    QHash<int, QWidget *> controls_;
    QHash<int, int> buttonResults_;
    QBoxLayout *body_;
    QHBoxLayout *buttons_;
    bool placed_ = false;
    bool hidden_ = false;
};

// The program's OK, Yes/No and Yes/No/Cancel dialogs ("OKMBOX", "YNMBOX", "YNCMBOX"); the text is static 231.
class TMsgDlg : public TDlg {
    Q_OBJECT
public:
    TMsgDlg(QWidget *parent, const QString &templateName, const QString &caption, const QString &text);
};

// Labels and caption of a dialog laid out with edits 211.. beside statics 231...
struct GenDlgLayout {
    QString templateName;
    QString caption;
    std::vector<QString> labels;
};

// One to seven caller texts in edits 211-217, all limited to one maximum length.
class TGenDlg : public TDlg {
    Q_OBJECT
public:
    TGenDlg(QWidget *parent, const GenDlgLayout &layout, int maxLength, std::vector<QString *> buffers);
    bool CanClose() override;

private:
    int maxLength_;
    std::vector<QString *> buffers_;
};

// One edit (211) filling the dialog; the template "EDIT<w>X<h>" (w 60..120, h 12..22) gives its size.
class TEditDlg : public TDlg {
    Q_OBJECT
public:
    TEditDlg(QWidget *parent, QString *text, int lengthLimit, DialogPosition *position, const QFont *font,
             const QString &templateName);
    bool CanClose() override;

private:
    QString *text_;
    int limit_;
};

// "ONEINPUT": prompt (231) and one edit (211) on the caller's text, limited to bufferSize - 1.
class TInpDlg : public TDlg {
    Q_OBJECT
public:
    TInpDlg(QWidget *parent, const QString &caption, const QString &prompt, QString *text, int bufferSize,
            const QFont *font = nullptr);
    bool CanClose() override;

private:
    QString *text_;
    int limit_;
};

// "TWOINPUT": two or three labelled edits (231-233 / 211-213) on caller texts.
class TInp2Dlg : public TDlg {
    Q_OBJECT
public:
    TInp2Dlg(QWidget *parent, const QString &caption, const QString &templateName, const QString &label1,
             const QString &label2, QString *text1, QString *text2, int bufferSize, const QString &label3 = {},
             QString *text3 = nullptr);
    bool CanClose() override;

private:
    std::vector<QString *> texts_;
    int limit_;
};

} // namespace kest
