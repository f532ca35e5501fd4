#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

// Which column of a spreadsheet or address-book export holds what, from
// its heading, in English and the common other languages: "E-mail",
// "Courriel", "E-Mail-Adresse", "Correo"; "First Name", "Prénom",
// "Vorname"; "Surname", "Nom", "Nachname"; "Name", "Full name".
class ColumnNames
{
public:
    enum class Role { Email, FirstName, LastName, FullName };
    // Longer headings are not column names (a first line of data, say), and
    // columns past this many are not looked at: what a file's first line
    // costs stays bounded.
    static constexpr qsizetype LongestHeading = 200;
    static constexpr qsizetype MostColumns = 1000;
    // The heading reduced to letters and digits, lower case, accents gone;
    // empty for one longer than LongestHeading.
    static QString normalized(const QString& heading);
    // The first column whose heading names the role, or -1.
    static int find(const QStringList& headings, Role role);
    // A full name (blanks already simplified) split at its last blank:
    // "Anna Marie Dupont" is "Anna Marie" and "Dupont"; one word is a
    // first name alone.
    static std::pair<QStringView, QStringView> splitFullName(QStringView whole);
};
