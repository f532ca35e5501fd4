#pragma once

#include <QString>
#include <QStringList>

// The words the program itself puts into messages (the unsubscribe footer's
// sentence, "[picture: ...]") in the mailing's language, which need not be
// the language of the window: a German club's secretary may write to French
// members from a German program.
class MailingLanguage
{
public:
    // The languages a mailing can be written in ("en", "de", "fr").
    static QStringList languages();
    // The language a new mailing gets: the program's own.
    static QString programLanguage();
    // Where the translation files are; set once at start.
    static void setTranslationFolders(const QStringList& folders);
    // source (marked for translation in context) in language; an empty
    // language means the program's, an unknown one or a missing file English.
    static QString translate(const QString& language, const char* context, const char* source);
};
