/*
 * Puts the program's messages on screen as modal Qt boxes, behind the interface that the message
 * functions call once InstallMessageBoxSeam has run.
 */
#include "editor/message_box_seam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zelt {

int MessageBoxSeam::show(MessageKind kind, const QString &caption, const QString &text)
{
    // Indexed by the numeric value of MessageKind, so this order must follow that enum's.
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                  QMessageBox::Critical, QMessageBox::Question};
    QMessageBox box(kIcons[static_cast<int>(kind)], caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (kind != MessageKind::Confirmation) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return kAnswerOk;
    }
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Closing the box by any way other than the Yes button counts as No.
    return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
}

void MessageBoxSeam::beep() { QApplication::beep(); }

void InstallMessageBoxSeam()
{
    // SetMessageSeam keeps a bare pointer, so the object has to be static to outlive this call.
    static MessageBoxSeam seam;
    SetMessageSeam(&seam);
}

} // namespace zelt
