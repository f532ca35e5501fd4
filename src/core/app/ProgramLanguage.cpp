/*
 * Maps each language choice to its settings value, locale and shown name, and gives the folders
 * for translation files. Reading a setting goes back through settingValue(), so the stored words
 * are written in one place. The switches leave System to the return after them, which a value
 * outside the enum would reach too.
 */
#include "core/app/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramLanguage::settingValue(Choice choice)
{
    switch (choice) {
    case Choice::English:
        return QStringLiteral("en");
    case Choice::German:
        return QStringLiteral("de");
    case Choice::French:
        return QStringLiteral("fr");
    case Choice::System:
        break;
    }
    return QStringLiteral("System");
}

// Compares the trimmed text with each choice's settingValue(), ignoring case: " DE " gives German,
// while "de_AT" matches none and falls back to System.
ProgramLanguage::Choice ProgramLanguage::fromSetting(const QString& value)
{
    for (const Choice choice : choices())
        if (settingValue(choice).compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return choice;
    return Choice::System;
}

QLocale ProgramLanguage::localeFor(Choice choice, const QLocale& system)
{
    // A chosen language keeps the system's country where it speaks that
    // language (de_AT stays Austrian), else takes the language's home.
    const auto chosen = [&system](QLocale::Language language, QLocale::Territory home) {
        return system.language() == language ? system : QLocale(language, home);
    };
    switch (choice) {
    case Choice::English:
        return chosen(QLocale::English, QLocale::UnitedStates);
    case Choice::German:
        return chosen(QLocale::German, QLocale::Germany);
    case Choice::French:
        return chosen(QLocale::French, QLocale::France);
    case Choice::System:
        break;
    }
    return system;
}

QString ProgramLanguage::displayName(Choice choice)
{
    switch (choice) {
    case Choice::English:
        return QStringLiteral("English");
    case Choice::German:
        return QStringLiteral("Deutsch");
    case Choice::French:
        return QStringLiteral("Français");
    case Choice::System:
        break;
    }
    return QCoreApplication::translate("ProgramLanguage", "System");
}

QStringList ProgramLanguage::translationFolders(const QString& programFolder)
{
    const QDir folder(programFolder);
    // ProgramTranslator::install() tries the folders in this order for each language. With
    // /usr/bin as the program's folder, cleanPath() turns the second into
    // /usr/share/vardelo/translations.
    return {folder.filePath(QStringLiteral("translations")),
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/vardelo/translations")))};
}
