/*
 * Keeps the pointer through which messages and questions are routed, with a non-interactive
 * fallback that logs messages and declines questions.
 */
#include "model/ui_services.h"

#include <QDebug>

namespace tavmap {

namespace {
class SilentUi final : public UiServices {
public:
    void ShowError(const QString &text) override { qWarning().noquote() << "error:" << text; }
    void ShowWarning(const QString &text) override { qWarning().noquote() << "warning:" << text; }
    void ShowInformation(const QString &text) override { qInfo().noquote() << text; }
    bool AskYesNo(const QString &) override { return false; }
    QString InputBox(const QString &, const QString &, const QString &defaultValue) override { return defaultValue; }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
};

SilentUi silent;
UiServices *installed = nullptr;
} // namespace

UiServices &Ui()
{
    return installed ? *installed : silent;
}

UiServices *SetUiServices(UiServices *services)
{
    // Handing back the old pointer lets a caller install a seam temporarily and restore it later;
    // null means the fallback was active, and passing null back reinstates it.
    UiServices *previous = installed;
    installed = services;
    return previous;
}

QString JoinMessage(const QString &first, const QString &second)
{
    return first + u'\r' + second;
}

} // namespace tavmap
