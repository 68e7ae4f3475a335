/*
 * Shows an adjacency matrix in two ways: as an editable grid in a tool window and as plain text in
 * a dialog. In the grid, the delegate reports each keystroke, the window turns the view's index
 * into grid coordinates and calls the owner, and the editor then takes over whatever the grid
 * holds. No code here writes a cell itself: the owner does so from its callbacks or through
 * Grid(), and the view learns of it through Refill or GridChanged. The text dialog only hands its
 * lines to a callback.
 */
#include "ui/matrix_window.h"

#include "model/translation.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavmap {

namespace {

constexpr int kCellSize = 20;
// Has no alpha byte; QColor ignores the alpha of a QRgb and makes the colour opaque.
constexpr QRgb kSilver = 0xC0C0C0;

// Cell editors take digits only and report every keystroke.
class DigitsDelegate final : public QStyledItemDelegate {
public:
    DigitsDelegate(std::function<void(QLineEdit *, const QModelIndex &, const QString &)> edited, QObject *parent)
        : QStyledItemDelegate(parent), edited_(std::move(edited))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The pattern also matches an empty text, so a cell can be cleared while typing.
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
        // A persistent index becomes invalid when the model is reset, so a late keystroke is not
        // reported for a cell that is gone.
        const QPersistentModelIndex at(index);
        // textEdited fires for the user's typing but not for setText, so putting the grid's text
        // back into the editor does not start another round.
        QObject::connect(editor, &QLineEdit::textEdited, editor, [this, editor, at](const QString &text) {
            if (at.isValid())
                edited_(editor, at, text);
        });
        return editor;
    }
    // The grid holds the text as typed; the editor commits nothing of its own.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

private:
    std::function<void(QLineEdit *, const QModelIndex &, const QString &)> edited_;
};

} // namespace

// ---- MatrixGridModel

int MatrixGridModel::rowCount(const QModelIndex &parent) const
{
    // Grid row 0 holds the names, so 5 grid rows show as 4; the max keeps an empty grid from
    // giving -1. A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : std::max(0, grid_.rows - 1);
}

int MatrixGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, grid_.columns - 1);
}

QVariant MatrixGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return grid_.cell(column, row);
    if (role == Qt::BackgroundRole && column == row)
        return QColor(kSilver);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant MatrixGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Checked against the grid's size below, so a section past the end gives an empty value
    // instead of reading outside the grid.
    const int k = section + 1;
    if (orientation == Qt::Horizontal)
        return k < grid_.columns ? grid_.cell(k, 0) : QVariant();
    return k < grid_.rows ? grid_.cell(0, k) : QVariant();
}

Qt::ItemFlags MatrixGridModel::flags(const QModelIndex &index) const
{
    // Diagonal cells lose only the selectable and editable flags; they stay enabled and so are not
    // drawn greyed out.
    if (!index.isValid() || index.row() == index.column())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void MatrixGridModel::Reset(const std::function<void()> &change)
{
    // The change must run between these two calls: the view then drops its old indexes and reads
    // the new row and column counts.
    beginResetModel();
    change();
    endResetModel();
}

void MatrixGridModel::CellsChanged()
{
    // An empty grid has no corner cells to name, so nothing is sent. The signal covers cells only;
    // changed names or a changed size need Reset.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- TMatrixForm

TMatrixForm::TMatrixForm(QWidget *mainWindow, std::function<void(int, int, const QString &)> edited,
                         std::function<void(bool)> shown)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), mainWindow_(mainWindow), shown_(std::move(shown))
{
    setObjectName(QStringLiteral("MatrixForm"));
    resize(306, 283);
    Label1 = new QLabel(this);
    currentMatrixGrid = new QTableView(this);
    currentMatrixGrid->setObjectName(QStringLiteral("currentMatrixGrid"));
    currentMatrixGrid->setFocusPolicy(Qt::ClickFocus);
    currentMatrixGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    currentMatrixGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    currentMatrixGrid->horizontalHeader()->setDefaultSectionSize(kCellSize);
    currentMatrixGrid->verticalHeader()->setDefaultSectionSize(kCellSize);
    currentMatrixGrid->horizontalHeader()->setMinimumSectionSize(kCellSize);
    currentMatrixGrid->verticalHeader()->setMinimumSectionSize(kCellSize);
    model_ = new MatrixGridModel(grid_, this);
    currentMatrixGrid->setModel(model_);
    currentMatrixGrid->setItemDelegate(new DigitsDelegate(
        [this, edited = std::move(edited)](QLineEdit *editor, const QModelIndex &index, const QString &text) {
            // From the view's zero-based cell to the grid, where index 0 is the names: view row 2,
            // column 0 becomes grid column 1, row 3.
            const int column = index.column() + 1;
            const int row = index.row() + 1;
            // The owner runs first, so the comparison below sees the grid as the owner left it;
            // the bounds are tested because the owner may also have resized it.
            edited(column, row, text);
            // The grid may have changed the text (a diagonal, an unweighted graph's 1).
            if (column < grid_.columns && row < grid_.rows && editor->text() != grid_.cell(column, row))
                editor->setText(grid_.cell(column, row));
        },
        this));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Label1);
    layout->addWidget(currentMatrixGrid, 1);

    translateId_ = Translator().RegisterForm(TranslatedForm::MatrixWindow, [this] { Translate(); });
    Translate();
    // Has to follow Translate(), which writes another text into the same label.
    Label1->setText(TranslateKey("Matrix_smg"));
}

TMatrixForm::~TMatrixForm()
{
    Translator().UnregisterForm(translateId_);
    // The view and its model read grid_, which is gone by the time the base class closes the window
    // (the header then measures its sections again).
    delete currentMatrixGrid;
    delete model_;
}

void TMatrixForm::Translate()
{
    setWindowTitle(TranslateKey("Adjacency_matrix"));
    Label1->setText(TranslateKey("Start_point"));
}

void TMatrixForm::Refill(const std::function<void(MatrixGrid &)> &fill)
{
    model_->Reset([&] { fill(grid_); });
}

void TMatrixForm::GridChanged()
{
    model_->CellsChanged();
}

QPoint MatrixWindowPlace(const QRect &mainFrame, const QSize &ownFrame, const QRect &available)
{
    // With a main frame at 100, 800 wide, and an own frame 300 wide, left is 100 + 800 - 150 =
    // 750: the window straddles the main window's right edge.
    int left = mainFrame.left() + mainFrame.width() - ownFrame.width() / 2;
    int top = mainFrame.top() + ownFrame.height() / 2;
    // An invalid rectangle, as passed when there is no screen, skips the clamping. QRect::right()
    // is left + width - 1, hence the + 1: in an area from 0 to 1000, a left of 750 becomes 1000 -
    // 300 = 700. The max is applied last, so a window larger than the area keeps its top-left
    // corner visible.
    if (available.isValid()) {
        left = std::max(std::min(left, available.right() + 1 - ownFrame.width()), available.left());
        top = std::max(std::min(top, available.bottom() + 1 - ownFrame.height()), available.top());
    }
    return {left, top};
}

void TMatrixForm::PlaceBesideMainWindow()
{
    if (!mainWindow_)
        return;
    const QScreen *screen = mainWindow_->screen();
    move(MatrixWindowPlace(mainWindow_->frameGeometry(), frameGeometry().size(),
                           screen ? screen->availableGeometry() : QRect()));
}

void TMatrixForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing places the window; later ones leave it where the user has moved it.
    if (!placed_) {
        placed_ = true;
        // Frame sizes are known once the window is on screen.
        QTimer::singleShot(0, this, &TMatrixForm::PlaceBesideMainWindow);
    }
    if (shown_)
        shown_(true);
}

void TMatrixForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Spontaneous hide events come from the window system, for example on minimising. The window
    // still counts as open then, so the owner hears only of hides made within the program, closing
    // included.
    if (shown_ && !event->spontaneous())
        shown_(false);
}

// ---- TFormTextMatrix

TFormTextMatrix::TFormTextMatrix(QWidget *parent, std::function<void(const QStringList &)> apply)
    : QDialog(parent), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("FormTextMatrix"));
    resize(426, 216);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignHCenter);
    MemoMatrix = new QPlainTextEdit(this);
    MemoMatrix->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoMatrix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoMatrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    // Buttons in a dialog are auto-default; with that off, Enter does not press either of them.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(MemoMatrix, 1);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    // The split keeps empty parts, so a text ending in a line break gives a last empty line:
    // "0,1", "1,0" and "" for two rows.
    connect(Button1, &QPushButton::clicked, this, [this] { apply_(MemoMatrix->toPlainText().split(u'\n')); });
    // Closing does not call apply_, so text changed since the last Apply is not handed over.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    translateId_ = Translator().RegisterForm(TranslatedForm::TextMatrix, [this] { Translate(); });
    Translate();
}

TFormTextMatrix::~TFormTextMatrix()
{
    Translator().UnregisterForm(translateId_);
}

void TFormTextMatrix::Translate()
{
    setWindowTitle(TranslateKey("Adjacency_matrix"));
    Label1->setText(TranslateKey("Adjacency_matrix"));
    Button1->setText(TranslateKey("Apply"));
    Button2->setText(TranslateKey("Close"));
}

} // namespace tavmap
