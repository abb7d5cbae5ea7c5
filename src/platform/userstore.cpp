/*
 * Reads, writes and deletes string settings in an INI file, addressed by section and key. Each
 * call opens a fresh QSettings, so a new store file from setUserStoreFile applies from the next
 * call. With no file set, the store is the per-user INI named after the application title.
 */
#include "platform/userstore.h"

#include "platform/apptitle.h"

#include <QSettings>
#include <memory>

namespace tv {

namespace {

QString &storeFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    if (!storeFile().isEmpty())
        return std::make_unique<QSettings>(storeFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, appTitle(),
                                       appTitle());
}

// QSettings takes '/' and '\\' as group separators; the old store's names
// could hold them, so they are escaped.
QString pathOf(const QString &section, const QString &key)
{
    auto escape = [](QString s) {
        // '%' is escaped first so the escapes added for '/' and '\' are not escaped again: "a/b"
        // becomes "a%2Fb" and "50%" becomes "50%25".
        s.replace(u'%', QStringLiteral("%25"));
        s.replace(u'/', QStringLiteral("%2F"));
        s.replace(u'\\', QStringLiteral("%5C"));
        return s;
    };
    return escape(section) + u'/' + escape(key);
}

} // namespace

QString getSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const auto store = openStore();
    const QVariant v = store->value(pathOf(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void saveSetting(const QString &section, const QString &key, const QString &value)
{
    const auto store = openStore();
    store->setValue(pathOf(section, key), value);
    // sync writes the change to disk at once rather than waiting for the QSettings to be
    // destroyed.
    store->sync();
}

void deleteSetting(const QString &section, const QString &key)
{
    const auto store = openStore();
    if (key.isEmpty()) {
        // An empty key removes the whole section: the path "Section/" loses its trailing slash,
        // and removing that group removes all of its keys.
        store->remove(pathOf(section, QString()).chopped(1));
    } else {
        store->remove(pathOf(section, key));
    }
    store->sync();
}

void setUserStoreFile(const QString &iniPath)
{
    storeFile() = iniPath;
}

} // namespace tv
