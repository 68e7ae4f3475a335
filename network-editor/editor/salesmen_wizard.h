#pragma once
// "Salesman problem (multi) Options": a two-page wizard made for each run. Page 1 asks for the number
// of salesmen (2 to 10, at most the point count), page 2 for each salesman's start point, chosen from
// lists of "name [number]" entries that carry the point number as item data.

#include "model/network.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace zelt {

class TfmSalesmenMultiVizard : public QDialog {
    Q_OBJECT
public:
    TfmSalesmenMultiVizard(const GrafWithPtr &g, QWidget *parent = nullptr);

    // The start points of the salesmen chosen, one per salesman.
    std::vector<int> starts() const;

    void BtnNextClick();
    void BtnBackClick();

    QStackedWidget *pages = nullptr;
    QSpinBox *EditDecimal = nullptr; // with its up-down: the number of salesmen
    std::array<QLabel *, 10> LblStart{};
    std::array<QComboBox *, 10> ComboBox{};
    QCheckBox *ChBoxSort = nullptr;
    QPushButton *BtnBack = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnOK = nullptr;

private:
    void sortLists(bool sorted);
};

// Runs the wizard for `g`; the start points, or nullopt for Cancel.
std::optional<std::vector<int>> AskSalesmenStarts(const GrafWithPtr &g, QWidget *parent);

} // namespace zelt
