#pragma once
// Every visible text is looked up by key: first in the loaded language file (section "Translate"),
// then in the built-in Russian dictionary (compiled in from resources/dictionary_ru.txt).

#include "model/ini_file.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavmap {

// What follows the language, in the order it is retranslated: Qt's own texts first (the buttons of
// standard dialogs), then the forms' captions.
enum class TranslatedForm {
    QtTexts,
    MainWindow,
    AboutBox,
    MapScale,
    MatrixWindow,
    Opinion,
    CreateGraph,
    TextMatrix,
    ViewSettings,
    SelectVertex,
};

class CTranslateManager {
public:
    // Built-in dictionary only. Language files are looked up in localFolder
    // (empty: CurrentAppPaths().localDir()).
    explicit CTranslateManager(QString localFolder = {});

    // The language file's non-empty text for the key (ASCII case-insensitive, as INI files go),
    // else LookupBuiltIn(key).
    QString Translate(const QString &key) const;
    // The text of the first built-in entry with exactly this key; empty when there is none.
    QString LookupBuiltIn(const QString &key) const;

    // Opens localFolder/file as the language file (missing or empty name: nothing answered by a
    // file), remembers the name and retranslates the forms.
    void LoadLanguage(const QString &file);
    // Back to the built-in Russian only; retranslates the forms.
    void ResetLanguage();
    QString GetLanguageFile() const { return languageFile_; }
    // True while a language file answers; false while only the built-in Russian does.
    bool HasLanguageFile() const { return language_.has_value(); }

    // The telephone country code of the user's locale (7 when the locale names no country).
    static int GetCountryCode();
    static int CountryCodeOf(QLocale::Territory territory);
    // "" (built-in Russian) for the codes 7, 375 and 380, else "grafEnglish.lang".
    static QString DefaultLanguageFileFor(int countryCode);
    static QString GetDefaultLanguageFile() { return DefaultLanguageFileFor(GetCountryCode()); }

    // Registers a form's captions routine, called by TranslateForms in TranslatedForm order.
    // Returns an id for UnregisterForm (a form unregisters before it dies).
    int RegisterForm(TranslatedForm form, std::function<void()> translate);
    void UnregisterForm(int id);
    void TranslateForms() const;

    const QStringList &Keys() const { return keys_; }
    const QStringList &Texts() const { return texts_; }
    QString LocalFolder() const { return localFolder_; }

private:
    struct FormEntry {
        int id;
        TranslatedForm form;
        std::function<void()> translate;
    };

    QString localFolder_;
    QStringList keys_;
    QStringList texts_;
    QHash<QString, int> firstIndex_;
    std::optional<IniFile> language_;
    QString languageFile_;
    std::vector<FormEntry> forms_;
    int nextFormId_ = 1;
};

inline constexpr const char *kEnglishLanguageFile = "grafEnglish.lang";

// The program's one manager, created on first use.
CTranslateManager &Translator();
// Translator().Translate(key).
QString TranslateKey(const QString &key);
// The same for a key written in the code (Latin-1).
QString TranslateKey(const char *key);

} // namespace tavmap
