#pragma once
// Where the program keeps its files: settings in the user's config folder, the report page in the
// cache folder, language files in "local/" beside the executable (or in the installed share folder).

#include <QString>

namespace tavmap {

class AppPaths {
public:
    // ~/.config/tavmap, ~/.cache/tavmap (through QStandardPaths), and the first existing of
    // <executable folder>/local and <executable folder>/../share/tavmap/local (the first when neither).
    static AppPaths standard();
    // Everything under one root, for tests: root/config, root/cache, root/local.
    static AppPaths under(const QString &root);
    AppPaths(QString configDir, QString cacheDir, QString localDir);

    QString configDir() const { return configDir_; }
    QString cacheDir() const { return cacheDir_; }
    QString localDir() const { return localDir_; }

    QString settingsFile() const;   // configDir/setting.ini
    QString reportFile() const;     // cacheDir/reportTemp.html
    // help.pdf in the program folder (the folder holding localDir), else in the installed data
    // folder <executable folder>/../share/tavmap; the first when neither has one.
    QString helpFile() const;
    // Creates the folder of a file about to be written; false when it cannot be made.
    static bool makeFolderFor(const QString &filePath);

    // The folder of the running executable (also without a QCoreApplication object).
    static QString executableDir();

private:
    QString configDir_;
    QString cacheDir_;
    QString localDir_;
};

// The paths the program uses; standard() until a test or the start-up code sets others.
const AppPaths &CurrentAppPaths();
void SetCurrentAppPaths(const AppPaths &paths);

} // namespace tavmap
