#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <memory>

// Puts the program's texts and Qt's own (the standard buttons) in a
// language: the translation files for the locale's languages are loaded
// from the first folder that has them, and the locale becomes the default
// for numbers and dates. English needs only its plural forms.
class ProgramTranslator
{
public:
    ProgramTranslator() = default;
    ~ProgramTranslator();
    ProgramTranslator(const ProgramTranslator&) = delete;
    ProgramTranslator& operator=(const ProgramTranslator&) = delete;

    // True when the program's texts are in the locale's language (English
    // always is); the default locale is set either way.
    bool install(const QLocale& locale, const QStringList& folders, const QString& qtFolder);
    // The program's translation file in use; empty when none was found.
    QString programFile() const { return m_program ? m_program->filePath() : QString(); }

private:
    void remove();

    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
};
