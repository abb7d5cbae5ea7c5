#include "platform/qtchinese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

namespace tv {

// Makes zh_CN the default locale and installs Qt's Chinese catalogue once per process, owned by
// the application object.
bool installQtChineseTexts()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // The locale is set on every call, even when the catalogue is already installed or will fail
    // to load.
    QLocale::setDefault(chinese);
    // Stays null after a failed load, so a later call tries again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        qWarning("Qt's Chinese translations (qtbase_zh_CN.qm) are not installed in %s",
                 qPrintable(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace tv
