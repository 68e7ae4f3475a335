#pragma once
// The program's string table: texts by numeric id, compiled in from resources/strings.txt.

#include <QString>

namespace kest {

// Failure code n (n > 0) is shown with the text of entry FailureTextBase + n.
inline constexpr int FailureTextBase = 400;

// The failure codes the framework raises itself.
inline constexpr int FailureNotUnderstood = 1;    // "не понятно"
inline constexpr int FailureNotFound = 2;         // "нельзя найти"
inline constexpr int FailureNoMemory = 3;         // "маленькая память ... проблема!"
inline constexpr int FailureIncompatible = 6;     // "несовместимые данные"
inline constexpr int FailureNoData = 9;           // "нет данных, чтобы сделать"
inline constexpr int FailureCannotOpen = 11;      // "нельзя открыть файл"
inline constexpr int FailureNotSaved = 12;        // "нельзя сохранить файл"
inline constexpr int FailureNotPositive = 14;     // "положительная величина?"
inline constexpr int FailureOutOfRange = 17;      // "за пределами"
inline constexpr int FailureTooLarge = 20;        // "слишком большой"
inline constexpr int FailureTooManyWindows = 27;  // "слишком много открытых окон"
inline constexpr int FailureNotAvailable = 30;    // "пока не доступно"

// Entries more than one window shows.
inline constexpr int MinusCaptionId = 3;
inline constexpr int MinusPromptId = 4;
inline constexpr int InputCaptionId = 5;
inline constexpr int HelpCaptionId = 25;
inline constexpr int UntitledTextId = 29;
inline constexpr int OkTextId = 42;
inline constexpr int FailureCaptionId = 62;   // "хмм ..."
inline constexpr int NotesCaptionId = 93;

// The text of entry id, cut at maxChars characters when maxChars >= 0; empty for an unknown or empty entry.
QString LoadString(int id, int maxChars = -1);
// True when the table has an entry with that id (it may be empty).
bool HasString(int id);
// The text shown for failure code n (entry 400 + n).
inline QString FailureText(int code) { return LoadString(FailureTextBase + code); }

}  // namespace kest
