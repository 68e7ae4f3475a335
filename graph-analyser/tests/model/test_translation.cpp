/*
 * Checks how a key becomes a text in the chosen language and how that language is chosen.
 * CTranslateManager asks the loaded language file first and falls back to its built-in Russian
 * dictionary when the file has no text for the key. Loading or resetting a language also calls the
 * registered forms so they can refresh their texts. The language name comes from the "Lang"
 * setting if that key is present, otherwise from the country. The last test compares the English
 * file with the built-in list key by key.
 */
#include "model/app_paths.h"
#include "model/settings.h"
#include "model/translation.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavmap;

namespace {
// A manager over a temporary local/ folder holding one language file.
struct LanguageFixture {
    // Must be declared before manager, which is built from its path; members are initialised in
    // the order of their declaration.
    QTemporaryDir dir;
    CTranslateManager manager{dir.path()};

    // A failed ASSERT leaves this helper but not the calling test, which would go on with the
    // language file absent.
    void writeLanguage(const QString &name, const QByteArray &content)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
};
} // namespace

TEST(Translation, BuiltInDictionary)
{
    // The folder does not exist, so the answers can come from the built-in dictionary alone.
    const CTranslateManager manager(QStringLiteral("/nonexistent"));
    const QStringList &keys = manager.Keys();
    // The 265 keys of the base dictionary, then the ones the file readers, the algorithms and the
    // file commands added.
    ASSERT_EQ(keys.size(), 265 + 9);
    // A set drops duplicates, so equal sizes prove that no key is listed twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(manager.Texts().size(), keys.size());
    // Added keys stand behind the base ones, which keeps the indices 0 to 264 stable for the
    // samples below.
    EXPECT_EQ(keys.mid(265), (QStringList{"File_read_error", "File_write_error", "Coordinates_out_of_range", "Search_stopped", "Orgraf_must_have_istok",
                                         "Newer_file_version", "File_not_accessible", "File_exists", "Help_file_missing"}));
    struct Case {
        int index;
        const char *key;
        const char *text;
    };
    // Samples the first and the last base key and some between; a key inserted or removed on the
    // way shifts the later ones and shows here.
    const Case cases[] = {
        {0, "Not_load_graph", "Этот алгоритм для нагруженого графа"},
        {23, "Matrix_smg", "Матрица смежности:"},
        {25, "Find_mode", "Режим поиска пути"},
        {88, "Happend_error", "Произошла ошибка"},
        {105, "ProgramTitle", "Программа \"Кордемарилустов\" 1.3"},
        {115, "-", "-"},
        {264, "licenseText", "Лицензия"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keys[c.index], QString::fromLatin1(c.key));
        EXPECT_EQ(manager.Translate(QString::fromLatin1(c.key)), QString::fromUtf8(c.text));
    }
    // Blanks at the ends are part of the texts that sentences are built from.
    EXPECT_EQ(manager.LookupBuiltIn(QStringLiteral("Start_point")), QStringLiteral("      Из какой вершины"));
    EXPECT_EQ(manager.LookupBuiltIn(QStringLiteral("concentricity")), QStringLiteral("Эксцентриситет вершины "));
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_FALSE(manager.Texts()[i].isEmpty()) << keys[i].toStdString();
    // An unknown key gives an empty text, not an error and not the key itself.
    EXPECT_EQ(manager.Translate(QStringLiteral("no_such_key")), QString());
    EXPECT_EQ(manager.Translate(QStringLiteral("matrix_smg")), QString()); // keys are case-sensitive
    EXPECT_EQ(TranslateKey(QStringLiteral("Matrix_smg")), QStringLiteral("Матрица смежности:"));
}

TEST(Translation, LanguageFileFirstThenBuiltIn)
{
    LanguageFixture f;
    // Matrix_smg and matrix_SMG are the same key to the file reader, and the first, empty one is
    // used, so "lower" must not appear. The quotes around Vertex keep its outer blanks, which the
    // reader removes together with the quotes alone.
    f.writeLanguage(QStringLiteral("test.lang"), "[Translate]\r\n"
                                                 "Matrix_smg=\r\n"
                                                 "matrix_SMG=lower\r\n"
                                                 "Contin=Go on?\r\n"
                                                 "Graf__=\" Vertex \"\r\n");
    f.manager.LoadLanguage(QStringLiteral("test.lang"));
    EXPECT_EQ(f.manager.GetLanguageFile(), QStringLiteral("test.lang"));
    EXPECT_EQ(f.manager.Translate(QStringLiteral("Contin")), QStringLiteral("Go on?"));
    EXPECT_EQ(f.manager.Translate(QStringLiteral("Graf__")), QStringLiteral(" Vertex "));
    // An empty value falls back to the built-in text; the first of duplicate keys wins.
    EXPECT_EQ(f.manager.Translate(QStringLiteral("Matrix_smg")), QStringLiteral("Матрица смежности:"));
    // Create is not in the file at all, the second way to reach the built-in text.
    EXPECT_EQ(f.manager.Translate(QStringLiteral("Create")), QStringLiteral("Создать"));
    // A key in another letter case: not in the built-in list, but the file may answer it.
    f.writeLanguage(QStringLiteral("case.lang"), "[translate]\r\nCONTIN=Again?\r\n");
    f.manager.LoadLanguage(QStringLiteral("case.lang"));
    EXPECT_EQ(f.manager.LookupBuiltIn(QStringLiteral("contin")), QString());
    EXPECT_EQ(f.manager.Translate(QStringLiteral("contin")), QStringLiteral("Again?"));

    // A file that can't be found is no failure: its name is remembered, the texts of the previous
    // language are gone and the built-in ones answer.
    f.manager.LoadLanguage(QStringLiteral("missing.lang"));
    EXPECT_EQ(f.manager.GetLanguageFile(), QStringLiteral("missing.lang"));
    EXPECT_EQ(f.manager.Translate(QStringLiteral("Contin")), QStringLiteral("Продолжить?"));

    f.manager.LoadLanguage(QStringLiteral("test.lang"));
    // Reset clears the stored name as well as the texts; a file was loaded just before so that
    // there is something to clear.
    f.manager.ResetLanguage();
    EXPECT_EQ(f.manager.GetLanguageFile(), QString());
    EXPECT_EQ(f.manager.Translate(QStringLiteral("Contin")), QStringLiteral("Продолжить?"));
}

// The territory is mapped to a telephone code and the code to a file name. An empty file name
// stands for the built-in Russian texts, as for 7, 375 and 380; 49 and 1 lead to a language file.
// An unspecified territory counts as 7, while one outside the table gives 0.
TEST(Translation, DefaultLanguageByCountry)
{
    struct Case {
        QLocale::Territory territory;
        int code;
        bool russian;
    };
    const Case cases[] = {
        {QLocale::Russia, 7, true},      {QLocale::Kazakhstan, 7, true},  {QLocale::Belarus, 375, true},
        {QLocale::Ukraine, 380, true},   {QLocale::AnyTerritory, 7, true}, {QLocale::Germany, 49, false},
        {QLocale::UnitedStates, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const int code = CTranslateManager::CountryCodeOf(c.territory);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(CTranslateManager::DefaultLanguageFileFor(code).isEmpty(), c.russian);
    }
    EXPECT_EQ(CTranslateManager::DefaultLanguageFileFor(49), QStringLiteral("grafEnglish.lang"));
    EXPECT_EQ(CTranslateManager::CountryCodeOf(QLocale::Antarctica), 0); // English
}

TEST(Translation, LangSettingWinsOverTheCountry)
{
    // The two sets differ in the country alone: 49 leads to the English file, 375 to an empty
    // name.
    const SettingsDefaults english{QStringLiteral("Sans"), CTranslateManager::DefaultLanguageFileFor(49), 1024, 768};
    const SettingsDefaults russian{QStringLiteral("Sans"), CTranslateManager::DefaultLanguageFileFor(375), 1024, 768};
    EXPECT_EQ(ReadSettings(IniFile(), english).lang, QStringLiteral("grafEnglish.lang"));
    EXPECT_EQ(ReadSettings(IniFile(), russian).lang, QString());
    // An absent "Lang" takes the country's default, but a present and empty one is a choice of its
    // own and must win even where the default is English.
    EXPECT_EQ(ReadSettings(IniFile::fromBytes("[MainSetting]\r\nLang=\r\n"), english).lang, QString());

    // After a reset the settings store an empty "Lang".
    CTranslateManager manager(QStringLiteral("/nonexistent"));
    manager.LoadLanguage(QStringLiteral("grafEnglish.lang"));
    manager.ResetLanguage();
    Settings s = DefaultSettings(english);
    s.lang = manager.GetLanguageFile();
    IniFile ini;
    WriteSettings(ini, s);
    // The key has to be written although its value is empty. If it were left out, the next start
    // would bring back English and undo the reset.
    EXPECT_TRUE(ini.hasKey(QStringLiteral("MainSetting"), QStringLiteral("Lang")));
    EXPECT_EQ(ReadSettings(ini, english).lang, QString());
}

TEST(Translation, FormsRetranslatedInTheirOrder)
{
    LanguageFixture f;
    std::vector<TranslatedForm> calls;
    // Registered in an order unlike the expected one, so that the check below can tell the forms'
    // fixed order from the order of registration.
    for (const TranslatedForm form : {TranslatedForm::SelectVertex, TranslatedForm::MainWindow, TranslatedForm::TextMatrix,
                                      TranslatedForm::AboutBox})
        f.manager.RegisterForm(form, [&calls, form] { calls.push_back(form); });
    // RegisterForm returns the number by which a form is taken off the list again; a form that is
    // gone must not be called.
    const int gone = f.manager.RegisterForm(TranslatedForm::MapScale, [&calls] { calls.push_back(TranslatedForm::MapScale); });
    f.manager.UnregisterForm(gone);

    // No x.lang was written; the forms are called all the same, since the texts may have changed
    // back to the built-in ones.
    f.manager.LoadLanguage(QStringLiteral("x.lang"));
    EXPECT_EQ(calls, (std::vector<TranslatedForm>{TranslatedForm::MainWindow, TranslatedForm::AboutBox,
                                                  TranslatedForm::TextMatrix, TranslatedForm::SelectVertex}));
    // Emptied so that the count below covers the reset alone: one call for each of the four
    // remaining forms.
    calls.clear();
    f.manager.ResetLanguage();
    EXPECT_EQ(calls.size(), 4u);
}

TEST(Translation, EnglishFileCoversEveryKey)
{
    // The build copies the file into local/ beside the test program.
    const QString folder = AppPaths::executableDir() + QStringLiteral("/local");
    IniFile english;
    ASSERT_EQ(english.load(folder + QStringLiteral("/grafEnglish.lang")), IniLoad::Read) << folder.toStdString();
    CTranslateManager manager(folder);
    manager.LoadLanguage(QStringLiteral("grafEnglish.lang"));
    const QString section = QStringLiteral("Translate");
    // Together with the loop, which finds a text for each built-in key, equal counts rule out
    // stray or misspelt keys in the file.
    EXPECT_EQ(english.keys(section).size(), manager.Keys().size());
    for (qsizetype i = 0; i < manager.Keys().size(); ++i) {
        const QString &key = manager.Keys()[i];
        SCOPED_TRACE(key.toStdString());
        // Read straight from the file, because Translate would hide an empty or absent entry
        // behind the Russian text.
        const QString text = english.readString(section, key);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(manager.Translate(key), text);
        // Sentences are glued from these texts: blanks at the ends must match the built-in ones.
        const QString builtIn = manager.Texts()[i];
        // Compares whether a blank is there, not how many: a text with six leading blanks is
        // matched by one with a single blank.
        EXPECT_EQ(text.startsWith(u' '), builtIn.startsWith(u' '));
        EXPECT_EQ(text.endsWith(u' '), builtIn.endsWith(u' '));
    }
    EXPECT_EQ(manager.Translate(QStringLiteral("Matrix_smg")), QStringLiteral("Adjacency matrix:"));
    EXPECT_EQ(manager.Translate(QStringLiteral("kordemaril")), QStringLiteral("\"Kordemarilustov\""));
}
