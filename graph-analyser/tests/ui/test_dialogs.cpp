// The create-graph dialog's preview and naming, the start/finish selection, and texts that show
// whole in every dialog.

#include "support/widget_harness.h"

#include "model/arc_geometry.h"
#include "model/translation.h"
#include "ui/about_box.h"
#include "ui/create_graph_dialog.h"
#include "ui/graph_painter.h"
#include "ui/map_scale_dialog.h"
#include "ui/matrix_window.h"
#include "ui/opinion_form.h"
#include "ui/select_vertex_dialog.h"
#include "ui/view_settings_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace tavmap::testing {
namespace {

using DialogTest = WindowTest;

struct PreviewCase {
    int naming;
    QString beginFrom;
    QString first, second;
};

TEST_F(DialogTest, PreviewNamesFollowTheNaming)
{
    const PreviewCase cases[] = {
        {0, QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6")},
        {0, QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("2")},
        {1, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("D")},
        {2, QString(), QStringLiteral("Москва"), QStringLiteral("Кассиопея")},
    };
    TCreateForm2 dialog([] { return nullptr; });
    for (const PreviewCase &c : cases) {
        dialog.TypeGrafTitle->setCurrentIndex(c.naming);
        if (c.naming == 0)
            dialog.cmbBeginFrom->setEditText(c.beginFrom);
        else if (c.naming == 1)
            dialog.cmbBeginFrom->setCurrentText(c.beginFrom);
        EXPECT_EQ(dialog.PreviewName(1), c.first) << c.naming << " " << c.beginFrom.toStdString();
        EXPECT_EQ(dialog.PreviewName(2), c.second);
        EXPECT_EQ(dialog.cmbBeginFrom->isHidden(), c.naming == 2);
    }
}

TEST_F(DialogTest, CreateFillsTheSharedNamingAndBadStartNumbersCountFromOne)
{
    TCreateForm2 dialog([] { return nullptr; });
    dialog.cmbBeginFrom->setEditText(QStringLiteral("abc"));
    dialog.BitBtn2->click();
    EXPECT_TRUE(dialog.MayClose());
    EXPECT_EQ(dialog.GetCurrentTitle()->GetTitleType(), TitleKind::Numbers);
    EXPECT_EQ(dialog.GetCurrentTitle()->GetTitle(1), QStringLiteral("1"));

    dialog.TypeGrafTitle->setCurrentIndex(1);
    dialog.cmbBeginFrom->setCurrentText(QStringLiteral("C"));
    dialog.BitBtn2->click();
    EXPECT_EQ(dialog.GetCurrentTitle()->GetTitleType(), TitleKind::Letters);
    EXPECT_EQ(dialog.GetCurrentTitle()->GetTitle(2), QStringLiteral("D"));
}

TEST_F(DialogTest, NewGraphNamesStartAtTheChosenNumber)
{
    StartWindow(NewGraph{false, false, 0, QStringLiteral("5")});
    AddVertexAt(40, 40);
    EXPECT_EQ(doc_->VertexName(1), QStringLiteral("5"));
}

TEST_F(DialogTest, OrientedAddsTheArrowheadAndWeightedShowsTen)
{
    TCreateForm2 dialog([] { return nullptr; });
    const QColor arcColor = ToColor(dialog.PreviewArc().PenColor);
    auto ink = [&] {
        const QImage &picture = dialog.PreviewPicture();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixelColor(x, y) == arcColor;
        return count;
    };
    EXPECT_EQ(dialog.PreviewArc().Arrowhead, 0);
    const int plain = ink();
    dialog.CheckBox1->setChecked(true);
    EXPECT_EQ(dialog.PreviewArc().Arrowhead, kOriented);
    EXPECT_GT(ink(), plain);
    // Filled: the middle of the triangle is in the pen colour.
    const auto corners = ArrowHeadCorners(dialog.PreviewArc());
    const QPoint middle((corners[0] + corners[1] + corners[2]) / 3);
    EXPECT_EQ(dialog.PreviewPicture().pixelColor(middle), arcColor);
    EXPECT_LT(std::hypot(corners[0].x() - 78, corners[0].y() - 30), 11.5) << "tip on the head circle";

    EXPECT_EQ(dialog.PreviewArc().ShowWeight, 0);
    dialog.CheckBox2->setChecked(true);
    EXPECT_EQ(dialog.PreviewArc().ShowWeight, 1);
    EXPECT_EQ(dialog.PreviewArc().Weight, 10);
    EXPECT_EQ(dialog.PreviewArc().LabelX, 54);
    EXPECT_EQ(dialog.PreviewArc().LabelY, 72);
}

TEST_F(DialogTest, TheCreateDialogClosesNormallyAfterItsFirstCreate)
{
    TCreateForm2 dialog([] { return nullptr; });
    dialog.BitBtn2->click();
    dialog.show();
    dialog.BitBtn1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

class SelectStartFinishTest : public WindowTest {
protected:
    void SetUp() override
    {
        StartWindow(NewGraph{false, false, 1});
        AddVertexAt(40, 40);
        AddVertexAt(90, 40);
        AddVertexAt(140, 40);
    }
    // Picks the vertex at `index` and presses OK.
    static std::function<void(QWidget *)> pick(int index)
    {
        return [index](QWidget *dialog) {
            auto *form = qobject_cast<TForm2 *>(dialog);
            ASSERT_NE(form, nullptr);
            form->ComboBox1->setCurrentIndex(index);
            form->BitBtn1->click();
        };
    }
};

TEST_F(SelectStartFinishTest, TwoDifferentVertices)
{
    QStringList captions;
    AnswerModals({[&](QWidget *d) {
                      captions << d->windowTitle();
                      pick(2)(d);
                  },
                  [&](QWidget *d) {
                      captions << d->windowTitle();
                      pick(0)(d);
                  }});
    int start = 0, finish = 0;
    EXPECT_TRUE(form_->SelectStartFinish(start, finish));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(finish, 1);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Выберите начальную вершину"),
                                     QStringLiteral("Выберите конечную вершину")}));
    EXPECT_EQ(form_->Form2->ComboBox1->itemText(0), QStringLiteral("A"));
}

TEST_F(SelectStartFinishTest, TheSameVertexTwiceIsRefused)
{
    AnswerModals({pick(1), pick(1)});
    int start = 0, finish = 0;
    EXPECT_FALSE(form_->SelectStartFinish(start, finish));
    EXPECT_EQ(ui_.errors, QStringList{QStringLiteral("Начальная и конечная вершины должны быть различны")});
}

TEST_F(SelectStartFinishTest, TitleBarCloseIsCancel)
{
    AnswerModal([](QWidget *dialog) { dialog->close(); });
    int start = 0, finish = 0;
    EXPECT_FALSE(form_->SelectStartFinish(start, finish));
    EXPECT_TRUE(ui_.errors.isEmpty());
}

TEST_F(DialogTest, AGraphWithoutVerticesGivesNoSelection)
{
    StartWindow();
    AnswerModal([](QWidget *dialog) { qobject_cast<TForm2 *>(dialog)->BitBtn1->click(); });
    int start = 0, finish = 0;
    EXPECT_FALSE(form_->SelectStartFinish(start, finish));
}

// The texts of a shown window that do not fit their place: labels, buttons and group titles
// narrower or lower than their text needs, and a title wider than the frame leaves for it.
QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    auto check = [&cut](const QWidget *w, const QString &text, QSize needed) {
        if (!w->isVisibleTo(w->window()) || text.trimmed().isEmpty())
            return;
        if (needed.width() > w->width() || needed.height() > w->height())
            cut << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                       .arg(w->objectName(), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(w->width())
                       .arg(w->height());
    };
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const QSize hint = label->sizeHint();
        const int height = label->wordWrap() ? label->heightForWidth(label->width()) : hint.height();
        check(label, label->text(), {label->wordWrap() ? 0 : hint.width(), height});
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        check(button, button->text(), button->sizeHint());
    for (const QGroupBox *group : window->findChildren<QGroupBox *>()) {
        // The title runs from a small indent to the box's right edge.
        const int title = group->fontMetrics().horizontalAdvance(group->title()) + 12;
        check(group, group->title(), {title, 0});
    }
    // The title bar keeps room for the icon and three buttons.
    constexpr int kTitleBarButtons = 130;
    const int title = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle()) + kTitleBarButtons;
    if (title > window->width())
        cut << QStringLiteral("title \"%1\" needs %2, has %3").arg(window->windowTitle()).arg(title).arg(window->width());
    return cut;
}

TEST_F(DialogTest, EveryTextShowsWholeInBothLanguages)
{
    StartWindow();
    struct Restore {
        ~Restore() { Translator().ResetLanguage(); }
    } restore;
    for (const QString &language : {QString(), QString::fromLatin1(kEnglishLanguageFile)}) {
        if (language.isEmpty())
            Translator().ResetLanguage();
        else
            Translator().LoadLanguage(language);
        // The select-vertex dialog shows each of its prompts as its title.
        std::vector<std::pair<QWidget *, const char *>> windows;
        for (const char *prompt : {"Select_form_caption", "Select_first_point", "Select_finish_point"})
            windows.emplace_back(form_->Form2, prompt);
        for (QWidget *window : std::initializer_list<QWidget *>{form_->ViewSettings, form_->CreateForm2, form_->Form5,
                                                                 form_->AboutFrm, form_->mindProgram,
                                                                 form_->FormTextMatrix, form_->MatrixForm})
            windows.emplace_back(window, nullptr);
        for (const auto &[window, prompt] : windows) {
            if (prompt)
                window->setWindowTitle(TranslateKey(prompt));
            window->show();
            QApplication::processEvents();
            const QStringList cut = CutTexts(window);
            EXPECT_TRUE(cut.isEmpty()) << window->objectName().toStdString() << " in "
                                       << (language.isEmpty() ? "Russian" : "English") << ":\n"
                                       << cut.join(u'\n').toStdString();
            window->hide();
        }
    }
}

// The input boxes of the program (vertex name, arc weight, free text) show their titles and prompts
// whole in both languages.
TEST_F(DialogTest, EveryInputBoxShowsItsTextsWholeInBothLanguages)
{
    StartWindow();
    struct Restore {
        ~Restore() { Translator().ResetLanguage(); }
    } restore;
    const std::pair<const char *, const char *> boxes[] = {
        {"Name_graf", "Enter_name_graf"}, {"Name_graf", "Enter_new_name"}, {"Enter_int", "Enter_load"},
        {"Enter_load", "Weight_line"},    {"Enter_text", "Text_tip"},
    };
    for (const QString &language : {QString(), QString::fromLatin1(kEnglishLanguageFile)}) {
        if (language.isEmpty())
            Translator().ResetLanguage();
        else
            Translator().LoadLanguage(language);
        for (const auto &[caption, prompt] : boxes) {
            QStringList cut{QStringLiteral("no box")};
            AnswerModal([&cut](QWidget *box) {
                cut = CutTexts(box);
                qobject_cast<QDialog *>(box)->reject();
            });
            form_->InputBox(TranslateKey(caption), TranslateKey(prompt), QStringLiteral("A"));
            EXPECT_TRUE(cut.isEmpty()) << caption << " in " << (language.isEmpty() ? "Russian" : "English") << ":\n"
                                       << cut.join(u'\n').toStdString();
        }
    }
}

} // namespace
} // namespace tavmap::testing
