#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The languages the program speaks and how one is chosen: the user's choice
// in the settings, or the system's when that is "System". A system language
// the program has no translation for gives English texts, with numbers and
// dates still in the system's form.
class ProgramLanguage
{
public:
    enum class Choice { System, English, German, French };

    static QList<Choice> choices() { return {Choice::System, Choice::English, Choice::German, Choice::French}; }
    // How a choice is kept in the settings: "System", "en", "de", "fr"; an
    // unknown value reads as System.
    static QString settingValue(Choice choice);
    static Choice fromSetting(const QString& value);
    // The locale the program runs in: the system's own for System.
    static QLocale localeFor(Choice choice, const QLocale& system = QLocale::system());
    // A language's name as its speakers write it ("Deutsch"); System's in the
    // language the program speaks now.
    static QString displayName(Choice choice);
    // Where the translation files are looked for: translations/ beside the
    // program in a build tree, ../share/vardelo/translations once installed.
    static QStringList translationFolders(const QString& programFolder);
};
