#pragma once

#include <QtWidgets/QWidget>

class QLabel;

// The start-up window that shows the program's version.
class TfSplash : public QWidget {
public:
    explicit TfSplash(QWidget* parent = nullptr);
    ~TfSplash() override;

    QLabel* imLogo = nullptr;
    QLabel* lbVer = nullptr;
};

inline TfSplash* fSplash = nullptr;

inline constexpr int SplashDurationMs = 1000;

// Creates fSplash, shows and paints it and returns at once; the splash closes and frees itself
// after durationMs, while the caller goes on into the event loop.
TfSplash* MuestraSplash(int durationMs = SplashDurationMs);
