#pragma once
// Qt's own texts (standard buttons, input, message and file dialogs) in the program's language:
// Qt's Russian catalogue while the built-in Russian answers, Qt's English while a language file does.

class QTranslator;

namespace tavmap {

class CTranslateManager;

// Qt's Russian catalogue "qtbase_ru" from Qt's translations folder.
inline constexpr const char *kQtRussianCatalogue = "qtbase_ru";

// Sets Qt's texts for the translator's language now and after every language change. Call once the
// application object exists; calling it again changes nothing.
void FollowLanguageWithQtTexts(CTranslateManager &translator);

// Whether Qt's Russian catalogue is installed now.
bool QtTextsAreRussian();

} // namespace tavmap
