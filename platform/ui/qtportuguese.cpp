/*
 * Installs Qt's own Brazilian Portuguese translations for the application once and returns whether
 * they are in use.
 */
#include "platform/ui/qtportuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
const QString kTranslatorName = QStringLiteral("zepra_qt_portuguese");
}

bool UseQtPortuguese()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The named child marks an earlier install, so repeated calls return true without loading
    // again.
    if (application->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load is discarded, so a later call tries again.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
