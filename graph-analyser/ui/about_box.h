#pragma once
// The about box: the logo, three panels (program, feedback, acknowledgements) chosen by four
// navigation labels, links opened through the shell seam.

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include <functional>

class QPushButton;
class QStackedWidget;

namespace tavmap {

// A label that runs an action when clicked; optionally its background changes while the mouse is
// over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(QWidget *parent, std::function<void()> clicked);
    void SetHoverColors(const QColor &normal, const QColor &hover);
    bool IsHovered() const { return hovered_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void ShowBackground(const QColor &colour);

    std::function<void()> clicked_;
    QColor normal_, hover_;
    bool hovered_ = false;
};

class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    static constexpr char kVersion[] = "1.3";
    enum Panel { ProgramPanel = 0, FeedbackPanel = 1, ThanksPanel = 2 };

    // `showOpinion` opens the opinion form (the feedback panel's button).
    TAboutFrm(QWidget *parent, std::function<void()> showOpinion);
    ~TAboutFrm() override;

    void Translate();
    void ShowPanel(Panel panel);
    // Shows the box modally on the panel.
    void Execute(Panel panel);
    int CurrentPanel() const;
    // The logo as decoded (null when it could not be).
    const QImage &Logo() const { return logo_; }

    ClickLabel *Image1 = nullptr;
    ClickLabel *Label1 = nullptr;  // program panel
    ClickLabel *Label2 = nullptr;  // feedback panel
    ClickLabel *Label24 = nullptr; // acknowledgements panel
    ClickLabel *Label3 = nullptr;  // close
    ClickLabel *Label15 = nullptr; // product site
    ClickLabel *Label17 = nullptr; // support mail
    ClickLabel *Label19 = nullptr; // maker's support page
    QPushButton *Button1 = nullptr; // write to the author: the opinion form
    QStackedWidget *Panels = nullptr;

private:
    QImage logo_;
    std::vector<std::pair<QWidget *, const char *>> captions_;
    int translateId_ = 0;
};

} // namespace tavmap
