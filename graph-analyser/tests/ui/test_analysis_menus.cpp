// The analysis items of Algorithms and Special algorithms, their shortcuts and tool buttons driven
// as a user would: where they sit, their enabling by graph kind, what each runs, the pictures of
// their own, and stopping a long search.

#include "support/widget_harness.h"

#include "ui/drawing_area.h"
#include "ui/select_vertex_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace tavmap::testing {
namespace {

struct Item {
    QAction *TForm1::*action;
    AlgorithmId id;
    const char *caption;
    const char *shortcut;
};

const Item kItems[] = {
    {&TForm1::N19, AlgorithmId::FindElersLoop, "Поиск цикла", "Ctrl+E"},
    {&TForm1::N20, AlgorithmId::FindElersCep, "Поиск пути", "Ctrl+Alt+E"},
    {&TForm1::N17, AlgorithmId::FindGameltosLoop, "Поиск цикла", "Ctrl+G"},
    {&TForm1::N18, AlgorithmId::FindGameltosCep, "Поиск пути", "Ctrl+Alt+G"},
    {&TForm1::N21, AlgorithmId::FindColors, "Определение хроматического числа", "Ctrl+Alt+C"},
    {&TForm1::N22, AlgorithmId::FindMinBasic, "Поиск минимального оставного дерева", "Ctrl+Alt+M"},
    {&TForm1::N23, AlgorithmId::FindStreamMax, "Определение максимального потока", "Ctrl+M"},
    {&TForm1::N41, AlgorithmId::MonolitIs, "Проверка на связанность", ""},
    {&TForm1::N42, AlgorithmId::FindExcentrisetet, "Эксцентриситет вершины", ""},
    {&TForm1::N43, AlgorithmId::FindRadiusAndDiametr, "Нахождение радиуса и диаметра графа", ""},
    {&TForm1::N73, AlgorithmId::IsThree, "Проверка является ли граф деревом", ""},
    {&TForm1::N98, AlgorithmId::FindCriticalPath, "Поиск критического пути", ""},
    {&TForm1::N25, AlgorithmId::FindMaxClickBronKerbosch, "Поиск максимального клика", ""},
    {&TForm1::N64, AlgorithmId::FindStreamMaxSuper, "Максимальный поток", ""},
    {&TForm1::N97, AlgorithmId::IsGrafAloop, "Проверка на ацикличность", ""},
    {&TForm1::N9, AlgorithmId::FindColorsAlternativ, "Определение хроматического числа альтернативный алгоритм", ""},
    {&TForm1::N67, AlgorithmId::IsPlanar, "Проверка на планарность", ""},
    {&TForm1::VeryLongTrace, AlgorithmId::FindMaxTraceDekctri, "Самый длинный путь без зацикливаний", ""},
};

// Picks the vertex at `index` of the select-vertex dialog and presses OK.
std::function<void(QWidget *)> ChooseVertex(int index)
{
    return [index](QWidget *dialog) {
        if (auto *form = ExpectDialog<TForm2>(dialog, "select-vertex dialog")) {
            form->ComboBox1->setCurrentIndex(index);
            form->BitBtn1->click();
        }
    };
}

class AnalysisMenuTest : public WindowTest {
protected:
    QAction *Action(const Item &item) const { return (*form_).*item.action; }
    QString FirstLine() const { return form_->outp->toPlainText().section(u'\n', 0, 0); }

    // A non-oriented triangle of unit edges and, apart, nothing else.
    void Triangle()
    {
        AddVertexAt(60, 60);
        AddVertexAt(200, 60);
        AddVertexAt(130, 180);
        doc_->AddArc(1, 2, false, 1);
        doc_->AddArc(2, 3, false, 1);
        doc_->AddArc(1, 3, false, 1);
        form_->RenderPicture();
    }
    // 1 -> 2 of 5, 2 -> 3 of 4.
    void Chain()
    {
        AddVertexAt(60, 60);
        AddVertexAt(200, 60);
        AddVertexAt(130, 180);
        doc_->AddArc(1, 2, false, 5);
        doc_->AddArc(2, 3, false, 4);
        form_->RenderPicture();
    }
    bool AnythingSelected() const
    {
        for (int v = 1; v <= doc_->VertexCount; ++v)
            if (doc_->Vertices[v].Selected)
                return true;
        for (int i = 1; i <= doc_->VertexCount; ++i)
            for (int j : doc_->AdjList.row(i))
                if (doc_->Arc(i, j).Selected)
                    return true;
        return false;
    }
};

TEST_F(AnalysisMenuTest, ItemsShortcutsAndButtonsSitWhereTheyBelong)
{
    StartWindow();
    EXPECT_EQ(form_->N10->actions().mid(0, 3),
              (QList<QAction *>{form_->N50->menuAction(), form_->N30->menuAction(), form_->N29->menuAction()}));
    EXPECT_EQ(form_->N30->title(), QStringLiteral("Эйлеровы маршруты"));
    EXPECT_EQ(form_->N29->title(), QStringLiteral("Гамильтоновы маршруты"));
    EXPECT_EQ(form_->N63->title(), QStringLiteral("Особые алгоритмы"));
    EXPECT_TRUE(form_->menuBar()->actions().contains(form_->N63->menuAction()));
    EXPECT_EQ(form_->N30->actions(), (QList<QAction *>{form_->N19, form_->N20}));
    EXPECT_EQ(form_->N29->actions(), (QList<QAction *>{form_->N17, form_->N18}));
    EXPECT_EQ(form_->N10->actions().mid(3), (QList<QAction *>{form_->N21, form_->N22, form_->N23, form_->N41, form_->N42,
                                                              form_->N43, form_->N73, form_->N98, form_->N25}));
    EXPECT_EQ(form_->N63->actions(),
              (QList<QAction *>{form_->N64, form_->N97, form_->N9, form_->N67, form_->VeryLongTrace}));
    for (const Item &item : kItems) {
        SCOPED_TRACE(item.caption);
        EXPECT_EQ(Action(item)->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(Action(item)->shortcut().toString(QKeySequence::PortableText), QLatin1String(item.shortcut));
    }
    const QList<QAction *> bar = form_->ToolBar1->actions();
    QList<QAction *> buttons;
    for (QAction *a : bar.mid(bar.indexOf(form_->N21)))
        if (!a->isSeparator())
            buttons.append(a);
    // The seven algorithm buttons sit together; the Help button follows them.
    EXPECT_EQ(buttons.mid(0, 7), (QList<QAction *>{form_->N21, form_->N22, form_->N64, form_->N43, form_->N73, form_->N98,
                                         form_->N97}));
    EXPECT_EQ(form_->N22->toolTip(), QStringLiteral("Поиск минимального оставного дерева"));
    EXPECT_EQ(form_->N97->toolTip(), QStringLiteral("Проверка на ацикличность"));
}

TEST_F(AnalysisMenuTest, EnablingEqualsTheApplicabilityTable)
{
    for (bool oriented : {false, true})
        for (bool weighted : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "oriented " << oriented << " weighted " << weighted);
            StartWindow(NewGraph{oriented, weighted});
            form_->UpdateMenus();
            for (const Item &item : kItems)
                EXPECT_EQ(Action(item)->isEnabled(), IsAlgorithmApplicable(item.id, GraphKind{oriented, weighted}))
                    << item.caption;
            form_.reset();
        }
}

TEST_F(AnalysisMenuTest, EveryItemRunsItsAlgorithm)
{
    struct Run {
        QAction *TForm1::*action;
        const char *firstLine;
    };
    const Run plain[] = {
        {&TForm1::N19, "Граф имеет эйлеров цикл"},
        {&TForm1::N20, "Граф имеет эйлерову цепь"},
        {&TForm1::N17, "Граф имеет гамильтонов цикл"},
        {&TForm1::N18, "Граф  имеет гамильтонову цепь"},
        {&TForm1::N21, "Хроматическое число графа 3."},
        {&TForm1::N22, "Граф имеет минимальное остовное дерево 2"},
        {&TForm1::N41, "Граф является связанным"},
        {&TForm1::N42, "Эксцентриситет вершины  2 = 1"},
        {&TForm1::N43, "Радиус графа равен 1. Диаметр равен 1"},
        {&TForm1::N73, "Граф не является деревом"},
        {&TForm1::N25, "Максимальный клик графа равен 3"},
        {&TForm1::N97, "Граф содержит циклы. Один из них представлен ниже:"},
        {&TForm1::N9, "Хроматическое число графа 3."},
        {&TForm1::N67, "Граф планарный"},
    };
    StartWindow(NewGraph{false, false});
    Triangle();
    for (const Run &run : plain) {
        form_->outp->clear();
        doc_->SelectedVertex = 2;
        ((*form_).*run.action)->trigger();
        EXPECT_EQ(FirstLine(), QString::fromUtf8(run.firstLine));
    }
    EXPECT_TRUE(ui_.errors.isEmpty());
    form_.reset();

    const Run weightedOriented[] = {
        {&TForm1::N23, "Максимальный поток равен 4"},
        {&TForm1::N64, "Максимальный поток равен 4"},
        {&TForm1::N98, "Критический путь равен 9"},
    };
    StartWindow(NewGraph{true, true});
    Chain();
    for (const Run &run : weightedOriented) {
        form_->outp->clear();
        ((*form_).*run.action)->trigger();
        EXPECT_EQ(FirstLine(), QString::fromUtf8(run.firstLine));
    }
    AnswerModals({ChooseVertex(0), ChooseVertex(2)});
    form_->VeryLongTrace->trigger();
    EXPECT_EQ(form_->outp->toPlainText().section(u'\n', 0, 1),
              QStringLiteral("Самый длинный путь без зацикливаний\nВершины 3 достижима из вершины 1 за 9"));
    EXPECT_TRUE(doc_->Vertices[3].Selected);
    EXPECT_TRUE(ui_.errors.isEmpty());
}

TEST_F(AnalysisMenuTest, ShortcutsAndToolButtonsRunTheirItems)
{
    StartWindow(NewGraph{false, false});
    Triangle();
    QApplication::setActiveWindow(form_.get());
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *firstLine;
    };
    const Key keys[] = {
        {Qt::Key_E, Qt::ControlModifier, "Граф имеет эйлеров цикл"},
        {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "Граф имеет эйлерову цепь"},
        {Qt::Key_G, Qt::ControlModifier, "Граф имеет гамильтонов цикл"},
        {Qt::Key_G, Qt::ControlModifier | Qt::AltModifier, "Граф  имеет гамильтонову цепь"},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "Хроматическое число графа 3."},
        {Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, "Граф имеет минимальное остовное дерево 2"},
    };
    for (const Key &k : keys) {
        form_->outp->clear();
        QTest::keyClick(form_.get(), k.key, k.modifiers);
        EXPECT_EQ(FirstLine(), QString::fromUtf8(k.firstLine));
    }
    struct Button {
        QAction *TForm1::*action;
        const char *firstLine;
    };
    const Button buttons[] = {
        {&TForm1::N21, "Хроматическое число графа 3."},
        {&TForm1::N22, "Граф имеет минимальное остовное дерево 2"},
        {&TForm1::N43, "Радиус графа равен 1. Диаметр равен 1"},
        {&TForm1::N73, "Граф не является деревом"},
        {&TForm1::N97, "Граф содержит циклы. Один из них представлен ниже:"},
    };
    for (const Button &b : buttons) {
        form_->outp->clear();
        auto *button = qobject_cast<QToolButton *>(form_->ToolBar1->widgetForAction((*form_).*b.action));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(FirstLine(), QString::fromUtf8(b.firstLine));
    }
    form_.reset();

    StartWindow(NewGraph{true, true});
    Chain();
    QApplication::setActiveWindow(form_.get());
    QTest::keyClick(form_.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(FirstLine(), QStringLiteral("Максимальный поток равен 4"));
    for (QAction *TForm1::*action : {&TForm1::N64, &TForm1::N98}) {
        form_->outp->clear();
        QTest::mouseClick(form_->ToolBar1->widgetForAction((*form_).*action), Qt::LeftButton);
        EXPECT_FALSE(form_->outp->toPlainText().isEmpty());
    }
    EXPECT_EQ(FirstLine(), QStringLiteral("Критический путь равен 9"));
}

TEST_F(AnalysisMenuTest, ColouringFillsTheVerticesUntilTheNextRender)
{
    StartWindow(NewGraph{false, false});
    AddVertexAt(60, 60);
    AddVertexAt(200, 60);
    AddVertexAt(340, 60);
    doc_->AddArc(1, 2, false, 1);
    doc_->AddArc(2, 3, false, 1);
    form_->RenderPicture();
    // A point inside each circle beside its name.
    auto fill = [&](int v) {
        return form_->Picture().pixelColor(doc_->Vertices[v].X - doc_->GetScrollX() + 7,
                                           doc_->Vertices[v].Y - doc_->GetScrollY());
    };
    const QColor plain = fill(2);
    form_->N21->trigger();
    EXPECT_EQ(fill(2), QColor(Qt::red));
    EXPECT_EQ(fill(1), QColor(0, 128, 0));
    EXPECT_EQ(fill(3), QColor(0, 128, 0));
    form_->RenderPicture();
    EXPECT_EQ(fill(2), plain);
}

// K6,8 with an arc inside the larger side has no Hamilton cycle, and the search takes long to see it.
TEST_F(AnalysisMenuTest, StopDuringAHamiltonSearchOnK6_8WithAnInnerArc)
{
    StartWindow(NewGraph{false, false});
    for (int v = 0; v < 14; ++v)
        AddVertexAt(40 + 50 * (v % 5), 40 + 50 * (v / 5));
    for (int a = 1; a <= 6; ++a)
        for (int b = 7; b <= 14; ++b)
            doc_->AddArc(a, b, false, 1);
    doc_->AddArc(7, 8, false, 1);
    bool stopShown = false;
    std::function<void(int)> whenRunning = [&](int turns) {
        QTimer::singleShot(0, form_.get(), [&, turns] {
            if (!IsAlgorithmRunning()) {
                if (turns < 20000)
                    whenRunning(turns + 1);
                return;
            }
            stopShown = form_->StopButton->isVisible();
            QTest::mouseClick(form_->StopButton, Qt::LeftButton);
        });
    };
    whenRunning(0);
    form_->N17->trigger();
    EXPECT_TRUE(stopShown);
    EXPECT_EQ(form_->outp->toPlainText(), QStringLiteral("Гамильтоновы маршруты\nПоиск прерван"));
    EXPECT_FALSE(AnythingSelected());
    EXPECT_FALSE(IsAlgorithmRunning());
    EXPECT_FALSE(form_->StopButton->isVisible());
    const int vertices = doc_->VertexCount;
    clock_.now += 100;
    QTest::mouseDClick(form_->DrawingWidget(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(doc_->VertexCount, vertices + 1);
}

} // namespace
} // namespace tavmap::testing
