/*
 * Keeps Qt's own texts in step with the program's language by installing or removing one
 * QTranslator. FollowLanguageWithQtTexts registers applyLanguage for language changes and also
 * runs it at once; the `installed` flag carries over between runs, so the translator is not
 * installed or removed twice in a row.
 */
#include "ui/qt_texts.h"

#include "model/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace tavmap {

namespace {
// Owned by the application; loaded once, installed while the language is Russian.
QPointer<QTranslator> russian;
bool installed = false;

void applyLanguage(const CTranslateManager &translator)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The QPointer turns null when the application object deletes the translator, so a later
    // application loads a new one and starts with the flag cleared.
    if (!russian) {
        russian = new QTranslator(app);
        installed = false;
        // A missing catalogue leaves Qt's English texts.
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!russian->load(QString::fromLatin1(kQtRussianCatalogue), folder))
            qWarning("Qt's Russian texts (%s) were not found", kQtRussianCatalogue);
    }
    // A failed load leaves the translator empty, and an empty one is not installed.
    const bool wanted = !translator.HasLanguageFile() && !russian->isEmpty();
    if (wanted && !installed)
        installed = QCoreApplication::installTranslator(russian);
    else if (!wanted && installed)
        installed = !QCoreApplication::removeTranslator(russian);
}
} // namespace

void FollowLanguageWithQtTexts(CTranslateManager &translator)
{
    static CTranslateManager *followed = nullptr;
    if (followed == &translator)
        return;
    followed = &translator;
    translator.RegisterForm(TranslatedForm::QtTexts, [&translator] { applyLanguage(translator); });
    applyLanguage(translator);
}

bool QtTextsAreRussian()
{
    return russian && installed;
}

} // namespace tavmap
