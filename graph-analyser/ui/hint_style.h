#pragma once
// The program's hints: a yellow-orange background (0x2FBDED as the settings store colours) shown
// after 300 ms.

#include <QProxyStyle>

class QApplication;

namespace tavmap {

inline constexpr int kHintColor = 0x2FBDED; // red 0xED, green 0xBD, blue 0x2F
inline constexpr int kHintPauseMs = 300;

class HintStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
};

// Installs the hint colour and pause on the application.
void ApplyHintSettings(QApplication &app);

} // namespace tavmap
