/*
 * Builds fonts from the layouts' family-and-height form, and reads or writes a control's text and
 * background colours through its palette. DesignFont installs the family substitutions before it
 * makes any font, so the families the layouts name resolve to the installed substitutes.
 * DefaultWindowFont goes through the same path.
 */
#include "platform/ui/graphics.h"

#include <QPalette>

QFont DesignFont(const QString& family, int height, bool bold, bool italic)
{
    InstallFontSubstitutes();
    QFont font(family);
    // Layouts store heights negative, but either sign gives the same pixel size: -11 and 11 both
    // give 11 pixels.
    font.setPixelSize(height < 0 ? -height : height);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont DefaultWindowFont()
{
    return DesignFont(QStringLiteral("MS Sans Serif"), -11);
}

void InstallFontSubstitutes()
{
    // A function-local static runs the lambda only on the first call, however many fonts are made
    // later.
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        return true;
    }();
    (void)installed;
}

QColor FontColor(const QWidget* control)
{
    return control->palette().color(QPalette::WindowText);
}

void SetFontColor(QWidget* control, const QColor& color)
{
    // Disabled text keeps the platform's grayed colour.
    QPalette palette = control->palette();
    // All three text roles are set because labels read WindowText, buttons read ButtonText and
    // edits read Text.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, color);
    control->setPalette(palette);
}

QColor BackgroundColor(const QWidget* control)
{
    return control->palette().color(QPalette::Window);
}

void SetBackgroundColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    control->setPalette(palette);
    // Without auto-fill the widget does not paint its Window colour, so the new colour would not
    // show behind its children.
    control->setAutoFillBackground(true);
}
