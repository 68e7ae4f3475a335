#pragma once
// Text put into TeX output: characters TeX treats as commands or markup are written so that they print as
// themselves.

#include <QString>

namespace kest {

// \ { } $ & # ^ _ % ~ escaped for plain TeX and LaTeX alike.
QString EscapeTeX(const QString &text);

}  // namespace kest
