#pragma once
// TAboutBox ("About"): the product word with its shadow, the version, the point limit and a picture.

#include <QDialog>

class QLabel;

namespace zelt {

inline const QString kProductWord = QStringLiteral("Zelt");
inline const QString kVersionText = QStringLiteral("Release 4.6 Build 31 Dec 2005");

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *productShadow() const { return ProductNameShadow; }
    QLabel *product() const { return ProductName; }
    QLabel *versionLabel() const { return Version; }
    QLabel *maxPointCaption() const { return MaxPointCaption; }
    QLabel *maxPointLabel() const { return MaxPoint; }
    QLabel *picture() const { return ProgramIcon; }

private:
    QLabel *ProductNameShadow = nullptr; // grey, one pixel right of and below the silver word
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *MaxPointCaption = nullptr; // hidden; its text starts the point-limit label
    QLabel *MaxPoint = nullptr;
    QLabel *ProgramIcon = nullptr;
};

// Help > About...: makes the box, shows it modally through the dialog runner and frees it.
void ShowAboutBox();

} // namespace zelt
