/*
 * Looks up the program's own phrases in a chosen mailing language, independently of the translator
 * installed for the window. Translators are loaded on first use from the folders set beforehand
 * and kept in one shared store, whose mutex guards the folders and the loaded translators alike.
 * Where no translation is found, the source text itself comes back.
 */
#include "core/composing/MailingLanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QTranslator>

#include <memory>

namespace {

struct Translations
{
    QMutex mutex;
    QStringList folders;
    QHash<QString, std::shared_ptr<QTranslator>> loaded; // null: no file for it
};

Translations& translations()
{
    static Translations instance;
    return instance;
}

} // namespace

QStringList MailingLanguage::languages()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")};
}

QString MailingLanguage::programLanguage()
{
    // What the window speaks: the default locale the program was started in,
    // where it is one a mailing can be written in.
    const QString language = QLocale().name().section(u'_', 0, 0);
    return languages().contains(language) ? language : QStringLiteral("en");
}

void MailingLanguage::setTranslationFolders(const QStringList& folders)
{
    Translations& t = translations();
    const QMutexLocker lock(&t.mutex);
    t.folders = folders;
    // What was loaded, or noted as not found, came from the old folders; a language that failed
    // once would otherwise stay untranslated even with the right folder set.
    t.loaded.clear();
}

QString MailingLanguage::translate(const QString& language, const char* context, const char* source)
{
    if (language.isEmpty())
        return QCoreApplication::translate(context, source);
    if (!languages().contains(language) || language == QLatin1String("en"))
        return QString::fromUtf8(source);
    Translations& t = translations();
    const QMutexLocker lock(&t.mutex);
    auto found = t.loaded.find(language);
    if (found == t.loaded.end()) {
        auto translator = std::make_shared<QTranslator>();
        bool ok = false;
        for (const QString& folder : std::as_const(t.folders))
            if ((ok = translator->load(QStringLiteral("vardelo_") + language, folder)))
                break;
        // A failure is stored too, as null, so that later calls do not search the folders again.
        found = t.loaded.insert(language, ok ? translator : nullptr);
    }
    if (!found.value())
        return QString::fromUtf8(source);
    const QString text = found.value()->translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}
