#pragma once
// The program's string table: texts by numeric id, compiled in from resources/strings.txt.

#include <QString>

namespace kest {

// Failure code n (n > 0) is shown with the text of entry FailureTextBase + n.
inline constexpr int FailureTextBase = 400;

// The text of entry id, cut at maxChars characters when maxChars >= 0; empty for an unknown or empty entry.
QString LoadString(int id, int maxChars = -1);
// True when the table has an entry with that id (it may be empty).
bool HasString(int id);
// The text shown for failure code n (entry 400 + n).
inline QString FailureText(int code) { return LoadString(FailureTextBase + code); }

}  // namespace kest
