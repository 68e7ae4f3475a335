/*
 * Resolves text keys to display strings and reruns the forms' caption routines when the language
 * changes. The constructor fills two parallel lists from the compiled-in dictionary and a hash of
 * first positions; Translate asks the optional language file first and then falls back to that
 * hash. LoadLanguage and ResetLanguage settle the file state before they call TranslateForms, so
 * the routines already see the new language. The TranslateKey overloads go through the one shared
 * manager that Translator() returns.
 */
#include "model/translation.h"

#include "model/app_paths.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <utility>

// The dictionary lives in a static library: pull its resource object into every program that asks.
static void initTavmapResources()
{
    // The macro declares an external function, so this wrapper has to stay outside every namespace
    // to link.
    Q_INIT_RESOURCE(tavmap);
}

namespace tavmap {

namespace {
constexpr const char *kDictionaryResource = ":/tavmap/dictionary_ru.txt";
constexpr const char *kTranslateSection = "Translate";

void readBuiltIn(QStringList &keys, QStringList &texts)
{
    initTavmapResources();
    QFile file(QString::fromLatin1(kDictionaryResource));
    // On failure both lists stay empty and each built-in lookup then gives an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString all = QString::fromUtf8(file.readAll());
    for (const QString &line : all.split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A line is a key, a tab and a quoted text. The closing quote is sought from the right, so
        // Key, tab, "Say "hi"" yields the text Say "hi" with its inner quotes, and whatever
        // follows the last quote is dropped.
        const qsizetype tab = line.indexOf(u'\t');
        const qsizetype open = line.indexOf(u'"', tab + 1);
        const qsizetype close = line.lastIndexOf(u'"');
        // Skips lines with no tab, an empty key or fewer than two quotes after the tab. An empty
        // pair of quotes passes and is stored as an empty text.
        if (tab <= 0 || open < 0 || close <= open)
            continue;
        keys.append(line.left(tab));
        texts.append(line.mid(open + 1, close - open - 1));
    }
}

struct TerritoryCode {
    QLocale::Territory territory;
    int code;
};

// Telephone country codes of the territories whose users are likely to run the program.
constexpr std::array kCountryCodes{
    TerritoryCode{QLocale::Russia, 7},          TerritoryCode{QLocale::Kazakhstan, 7},
    TerritoryCode{QLocale::Belarus, 375},       TerritoryCode{QLocale::Ukraine, 380},
    TerritoryCode{QLocale::Moldova, 373},       TerritoryCode{QLocale::Armenia, 374},
    TerritoryCode{QLocale::Georgia, 995},       TerritoryCode{QLocale::Azerbaijan, 994},
    TerritoryCode{QLocale::Uzbekistan, 998},    TerritoryCode{QLocale::Kyrgyzstan, 996},
    TerritoryCode{QLocale::Tajikistan, 992},    TerritoryCode{QLocale::Turkmenistan, 993},
    TerritoryCode{QLocale::Latvia, 371},        TerritoryCode{QLocale::Lithuania, 370},
    TerritoryCode{QLocale::Estonia, 372},       TerritoryCode{QLocale::Poland, 48},
    TerritoryCode{QLocale::Germany, 49},        TerritoryCode{QLocale::Austria, 43},
    TerritoryCode{QLocale::Switzerland, 41},    TerritoryCode{QLocale::France, 33},
    TerritoryCode{QLocale::Italy, 39},          TerritoryCode{QLocale::Spain, 34},
    TerritoryCode{QLocale::Netherlands, 31},    TerritoryCode{QLocale::Belgium, 32},
    TerritoryCode{QLocale::Sweden, 46},         TerritoryCode{QLocale::Norway, 47},
    TerritoryCode{QLocale::Denmark, 45},        TerritoryCode{QLocale::Finland, 358},
    TerritoryCode{QLocale::UnitedKingdom, 44},  TerritoryCode{QLocale::UnitedStates, 1},
    TerritoryCode{QLocale::Canada, 1},          TerritoryCode{QLocale::China, 86},
    TerritoryCode{QLocale::Japan, 81},          TerritoryCode{QLocale::India, 91},
    TerritoryCode{QLocale::Brazil, 55},         TerritoryCode{QLocale::Israel, 972},
};
} // namespace

CTranslateManager::CTranslateManager(QString localFolder) : localFolder_(std::move(localFolder))
{
    if (localFolder_.isEmpty())
        localFolder_ = CurrentAppPaths().localDir();
    readBuiltIn(keys_, texts_);
    // Runs backwards because insert replaces an existing value: with a key at positions 3 and 8, 8
    // goes in first and 3 overwrites it, so the earliest entry wins.
    for (int i = int(keys_.size()) - 1; i >= 0; --i)
        firstIndex_.insert(keys_[i], i);
}

QString CTranslateManager::LookupBuiltIn(const QString &key) const
{
    const auto it = firstIndex_.constFind(key);
    return it == firstIndex_.cend() ? QString() : texts_[*it];
}

QString CTranslateManager::Translate(const QString &key) const
{
    if (language_) {
        const QString text = language_->readString(QLatin1String(kTranslateSection), key);
        // An empty answer counts as untranslated, so a partly filled language file still shows
        // built-in text for the remaining keys.
        if (!text.isEmpty())
            return text;
    }
    return LookupBuiltIn(key);
}

void CTranslateManager::LoadLanguage(const QString &file)
{
    language_.reset();
    // The name is kept even if loading fails below, so GetLanguageFile can be non-empty while
    // HasLanguageFile is false.
    languageFile_ = file;
    if (!file.isEmpty()) {
        IniFile ini;
        // A missing or unreadable file simply answers no key.
        if (ini.load(localFolder_ + u'/' + file) == IniLoad::Read)
            language_ = std::move(ini);
    }
    TranslateForms();
}

void CTranslateManager::ResetLanguage()
{
    language_.reset();
    languageFile_.clear();
    TranslateForms();
}

int CTranslateManager::CountryCodeOf(QLocale::Territory territory)
{
    // A locale without a country is treated as 7 and so gets the built-in Russian, whereas a
    // territory absent from the table gives 0, which DefaultLanguageFileFor maps to the English
    // file.
    if (territory == QLocale::AnyTerritory)
        return 7;
    const auto it = std::find_if(kCountryCodes.begin(), kCountryCodes.end(),
                                 [territory](const TerritoryCode &t) { return t.territory == territory; });
    return it == kCountryCodes.end() ? 0 : it->code;
}

int CTranslateManager::GetCountryCode()
{
    return CountryCodeOf(QLocale::system().territory());
}

QString CTranslateManager::DefaultLanguageFileFor(int countryCode)
{
    if (countryCode == 7 || countryCode == 375 || countryCode == 380)
        return {};
    return QString::fromLatin1(kEnglishLanguageFile);
}

int CTranslateManager::RegisterForm(TranslatedForm form, std::function<void()> translate)
{
    const int id = nextFormId_++;
    forms_.push_back(FormEntry{id, form, std::move(translate)});
    // Sorting at registration lets TranslateForms simply walk the vector. The sort is stable, so
    // entries of the same kind keep their registration order.
    std::stable_sort(forms_.begin(), forms_.end(),
                     [](const FormEntry &a, const FormEntry &b) { return a.form < b.form; });
    return id;
}

void CTranslateManager::UnregisterForm(int id)
{
    std::erase_if(forms_, [id](const FormEntry &f) { return f.id == id; });
}

void CTranslateManager::TranslateForms() const
{
    // A form's routine may register or unregister forms: call by id, skipping those gone meanwhile.
    std::vector<int> ids;
    for (const FormEntry &f : forms_)
        ids.push_back(f.id);
    for (const int id : ids) {
        const auto it = std::find_if(forms_.begin(), forms_.end(), [id](const FormEntry &f) { return f.id == id; });
        if (it != forms_.end() && it->translate) {
            // Runs a copy, because the routine may unregister itself or register others, which
            // would destroy or move the stored function while it is executing.
            const std::function<void()> translate = it->translate;
            translate();
        }
    }
}

CTranslateManager &Translator()
{
    static CTranslateManager manager;
    return manager;
}

QString TranslateKey(const QString &key)
{
    return Translator().Translate(key);
}

QString TranslateKey(const char *key)
{
    return TranslateKey(QString::fromLatin1(key));
}

} // namespace tavmap
