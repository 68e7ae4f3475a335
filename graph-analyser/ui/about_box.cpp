/*
 * Builds the about box in code: a clickable logo, a stack of three panels and a grid of four
 * labels that switch the panel or close the box. Translated widgets are created without text and
 * noted in captions_ with their dictionary key; Translate later walks that list and fills them in.
 * The constructor registers Translate with the translator once everything exists, and the
 * destructor takes it off again. Links and the logo hand their address to the shell opener, while
 * the opinion button calls the function given by the owner.
 */
#include "ui/about_box.h"

#include "model/shell_opener.h"
#include "model/translation.h"
#include "net/web_service.h"
#include "ui/jpeg_image.h"
#include "ui/window_stacking.h"

#include <QFile>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavmap {

namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
constexpr char kLogoResource[] = ":/tavmap/logo/logo.jpg";

// Texts of the panels that are no dictionary entries.
constexpr char kLastUpdate[] = "2026";
// The Cyrillic texts are UTF-8 and must be read with fromUtf8; QLatin1String, used for the plain
// ASCII constants, would garble them.
constexpr char kLicence[] = "лицензия проекта (см. README)";
constexpr char kThanksFirst[] = "Авторам задачника по теории графов";
constexpr char kThanksSecond[] = "Первым пользователям программы";

QUrl mailUrl()
{
    return QUrl(QStringLiteral("mailto:") + QLatin1String(kSupportMail));
}

} // namespace

// ---- ClickLabel

ClickLabel::ClickLabel(QWidget *parent, std::function<void()> clicked) : QLabel(parent), clicked_(std::move(clicked))
{
    setCursor(Qt::PointingHandCursor);
}

// Labels that never get this call keep invalid colours, so hovering leaves their background alone.
void ClickLabel::SetHoverColors(const QColor &normal, const QColor &hover)
{
    normal_ = normal;
    hover_ = hover;
    // A QLabel doesn't paint its palette's window colour unless it fills its own background.
    setAutoFillBackground(true);
    ShowBackground(normal_);
}

void ClickLabel::ShowBackground(const QColor &colour)
{
    // A default-constructed QColor is invalid; this is the case of the logo and the links.
    if (!colour.isValid())
        return;
    // palette() gives a read-only reference, so a copy is changed and set back; the other roles,
    // such as the yellow text, survive.
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The action runs on release, and only inside the label, so the user can drag off it to change
    // their mind. An empty std::function would throw when called, hence the last test.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked_)
        clicked_();
}

void ClickLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    // The flag follows the mouse even for labels without hover colours.
    hovered_ = true;
    ShowBackground(hover_);
}

void ClickLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    hovered_ = false;
    ShowBackground(normal_);
}

// ---- TAboutFrm

TAboutFrm::TAboutFrm(QWidget *parent, std::function<void()> showOpinion) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutFrm"));
    setFixedSize(275, 382);

    // Each closure keeps its own copy of the address and asks for Shell() at the click, not while
    // the box is being built.
    auto open = [](const QUrl &url) { return [url] { Shell().Open(url); }; };
    Image1 = new ClickLabel(this, open(QUrl(QLatin1String(kMakerSite))));
    Image1->setAlignment(Qt::AlignCenter);
    // If the resource can't be opened or decoded, logo_ stays null and the label has no picture,
    // but it still opens its link.
    if (QFile file(QString::fromLatin1(kLogoResource)); file.open(QIODevice::ReadOnly))
        logo_ = DecodeJpeg(file.readAll());
    if (!logo_.isNull())
        Image1->setPixmap(QPixmap::fromImage(logo_));

    Panels = new QStackedWidget(this);
    // Only the key's pointer is stored, so a key must outlive the box, as string literals do. The
    // label stays empty until Translate runs.
    auto caption = [this](const char *key, QWidget *parent) {
        auto *l = new QLabel(parent);
        l->setWordWrap(true);
        captions_.emplace_back(l, key);
        return l;
    };
    // These texts are not in captions_, so a change of language leaves them as they are.
    auto fixed = [](const QString &text, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        l->setWordWrap(true);
        return l;
    };
    // Shown text and target are separate: Label17 shows the bare mail address but opens it with
    // the mailto: prefix.
    auto link = [&](const QString &text, const QUrl &url, QWidget *parent) {
        auto *l = new ClickLabel(parent, open(url));
        l->setText(text);
        QFont underlined = l->font();
        underlined.setUnderline(true);
        l->setFont(underlined);
        l->setStyleSheet(QStringLiteral("color: blue"));
        return l;
    };

    // The panels start without a parent; Panels takes ownership when they are added below.
    auto *Panel1 = new QWidget;
    auto *info = new QGridLayout(Panel1);
    info->addWidget(caption("Program_", Panel1), 0, 0);
    info->addWidget(caption("kordemaril", Panel1), 0, 1);
    info->addWidget(caption("ver", Panel1), 1, 0);
    info->addWidget(fixed(QLatin1String(kVersion), Panel1), 1, 1);
    info->addWidget(caption("mainDev", Panel1), 2, 0);
    info->addWidget(caption("me", Panel1), 2, 1);
    info->addWidget(caption("Date_create", Panel1), 3, 0);
    info->addWidget(caption("yar", Panel1), 3, 1);
    info->addWidget(caption("last_update", Panel1), 4, 0);
    info->addWidget(fixed(QLatin1String(kLastUpdate), Panel1), 4, 1);
    info->addWidget(caption("licenseText", Panel1), 5, 0);
    info->addWidget(fixed(QString::fromUtf8(kLicence), Panel1), 5, 1);
    // Row 6 is empty and takes the spare height, which keeps rows 0 to 5 together at the top.
    info->setRowStretch(6, 1);

    auto *Panel2 = new QWidget;
    auto *feedback = new QVBoxLayout(Panel2);
    feedback->addWidget(caption("SiteProgram:", Panel2));
    Label15 = link(QLatin1String(kProductSite), QUrl(QLatin1String(kProductSite)), Panel2);
    feedback->addWidget(Label15);
    feedback->addWidget(caption("WriteToAutor", Panel2));
    Label17 = link(QLatin1String(kSupportMail), mailUrl(), Panel2);
    feedback->addWidget(Label17);
    Button1 = new QPushButton(Panel2);
    captions_.emplace_back(Button1, "SendToAuthor");
    // The constructor's parameter is moved into the slot and must not be used after this line. An
    // empty function is allowed and makes the button do nothing.
    connect(Button1, &QPushButton::clicked, this, [showOpinion = std::move(showOpinion)] {
        if (showOpinion)
            showOpinion();
    });
    feedback->addWidget(Button1);
    feedback->addWidget(caption("LokeProgram", Panel2));
    feedback->addWidget(caption("IfwantSupport", Panel2));
    Label19 = link(QLatin1String(kMakerSupportPage), QUrl(QLatin1String(kMakerSupportPage)), Panel2);
    feedback->addWidget(Label19);
    feedback->addStretch();

    auto *Panel3 = new QWidget;
    auto *thanks = new QVBoxLayout(Panel3);
    thanks->addWidget(fixed(QString::fromUtf8(kThanksFirst), Panel3));
    thanks->addWidget(caption("algor_from_book", Panel3));
    thanks->addWidget(fixed(QString::fromUtf8(kThanksSecond), Panel3));
    thanks->addWidget(caption("help_create", Panel3));
    thanks->addStretch();

    // The order must match the Panel enum, because ShowPanel passes its value as the stack index:
    // the program panel is 0, feedback 1, thanks 2.
    for (QWidget *panel : {Panel1, Panel2, Panel3})
        Panels->addWidget(panel);

    auto nav = [&](const char *key, std::function<void()> action, const QColor &hover) {
        auto *l = new ClickLabel(this, std::move(action));
        captions_.emplace_back(l, key);
        l->setAlignment(Qt::AlignCenter);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::yellow);
        l->setPalette(p);
        // This sets the resting background at once, without waiting for the mouse to enter and
        // leave.
        l->SetHoverColors(kNavy, hover);
        return l;
    };
    Label1 = nav("about", [this] { ShowPanel(ProgramPanel); }, kPurple);
    Label2 = nav("FeedBack", [this] { ShowPanel(FeedbackPanel); }, kPurple);
    Label24 = nav("gratitude", [this] { ShowPanel(ThanksPanel); }, kPurple);
    Label3 = nav("Close", [this] { accept(); }, kRed);

    // Two labels a row, so each caption has half the box's width.
    auto *navigation = new QGridLayout;
    navigation->setSpacing(0);
    navigation->addWidget(Label1, 0, 0);
    navigation->addWidget(Label2, 0, 1);
    navigation->addWidget(Label24, 1, 0);
    navigation->addWidget(Label3, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    layout->addWidget(Panels, 1);
    layout->addLayout(navigation);

    // Registration comes last because Translate uses captions_ and Button1, which must be complete
    // by then. The direct call after it gives the first texts.
    translateId_ = Translator().RegisterForm(TranslatedForm::AboutBox, [this] { Translate(); });
    Translate();
}

TAboutFrm::~TAboutFrm()
{
    // The registered callback holds this pointer, so it must go before the box does.
    Translator().UnregisterForm(translateId_);
}

// Can run again at each change of language, since it only sets texts. Labels and buttons have no
// common base with setText, so each entry is cast to find out which it is.
void TAboutFrm::Translate()
{
    setWindowTitle(TranslateKey("inform"));
    for (const auto &[widget, key] : captions_) {
        if (auto *l = qobject_cast<QLabel *>(widget))
            l->setText(TranslateKey(key));
        else if (auto *b = qobject_cast<QPushButton *>(widget))
            b->setText(TranslateKey(key));
    }
    // The button has a caption and a tooltip under different keys; captions_ holds one key per
    // entry, so the tooltip is set here.
    Button1->setToolTip(TranslateKey("SendMindTo"));
}

void TAboutFrm::ShowPanel(Panel panel)
{
    Panels->setCurrentIndex(panel);
}

int TAboutFrm::CurrentPanel() const
{
    return Panels->currentIndex();
}

// The panel is chosen first, because the modal run returns only after the box has been closed.
void TAboutFrm::Execute(Panel panel)
{
    ShowPanel(panel);
    ExecInFront(*this);
}

} // namespace tavmap
