#include "core/app/ProgramTranslator.h"

#include <QCoreApplication>

ProgramTranslator::~ProgramTranslator()
{
    remove();
}

void ProgramTranslator::remove()
{
    for (const auto* translator : {m_program.get(), m_qt.get()})
        if (translator)
            QCoreApplication::removeTranslator(const_cast<QTranslator*>(translator));
    m_program.reset();
    m_qt.reset();
}

bool ProgramTranslator::install(const QLocale& locale, const QStringList& folders, const QString& qtFolder)
{
    remove();
    QLocale::setDefault(locale);
    // The locale's languages in order (LANGUAGE's list for the system's):
    // the first the program has a translation for wins. English is the
    // program's own; its file holds only the plural forms ("1 message",
    // "2 messages").
    for (const QString& language : locale.uiLanguages()) {
        const bool english = language.startsWith(QLatin1String("en"), Qt::CaseInsensitive);
        for (const QString& folder : folders) {
            auto program = std::make_unique<QTranslator>();
            if (!program->load(QLocale(language), QStringLiteral("vardelo"), QStringLiteral("_"), folder))
                continue;
            QCoreApplication::installTranslator(program.get());
            m_program = std::move(program);
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), qtFolder)) {
                QCoreApplication::installTranslator(qt.get());
                m_qt = std::move(qt);
            }
            return true;
        }
        if (english)
            return true;
    }
    // A language without a translation reads English, with its plural forms.
    for (const QString& folder : folders) {
        auto program = std::make_unique<QTranslator>();
        if (program->load(QStringLiteral("vardelo_en"), folder)) {
            QCoreApplication::installTranslator(program.get());
            m_program = std::move(program);
            break;
        }
    }
    return false;
}
