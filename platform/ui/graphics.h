#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// The system colours the windows were designed with (classic desktop scheme).
inline const QColor clBlack(0, 0, 0);
inline const QColor clWhite(255, 255, 255);
inline const QColor clGray(128, 128, 128);
inline const QColor clNavy(0, 0, 128);
inline const QColor clBtnFace(212, 208, 200);
inline const QColor clBtnShadow(128, 128, 128);
inline const QColor clBtnHighlight(255, 255, 255);
inline const QColor clGrayText(128, 128, 128);
inline const QColor clWindow(255, 255, 255);
inline const QColor clWindowText(0, 0, 0);

// A font given as the layouts give it: a family and a height in pixels
// (the layouts store it negative, as a character height).
QFont DesignFont(const QString& family, int height, bool bold = false, bool italic = false);
// "MS Sans Serif" 8 pt, the default of every window.
QFont DefaultWindowFont();

// The families the layouts name, mapped once onto installed metric-compatible fonts.
void InstallFontSubstitutes();

// A control's font colour and background colour live in its palette.
QColor FontColor(const QWidget* control);
void SetFontColor(QWidget* control, const QColor& color);
QColor BackgroundColor(const QWidget* control);
void SetBackgroundColor(QWidget* control, const QColor& color);
