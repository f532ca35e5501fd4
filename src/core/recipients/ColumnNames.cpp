/*
 * Finds which spreadsheet column holds a given role by comparing reduced headings with fixed word
 * lists. The search passes each heading it looks at through the reduction first, so the lists must
 * hold words already in that form: "prenom", not "Prénom". Splitting a full name works on cell
 * values and is independent of the search. Nothing is kept between calls.
 */
#include "core/recipients/ColumnNames.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool among(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// The whole reduced heading has to equal a listed word, so "emailstatus" is not Email here. An
// over-long heading arrives empty and matches no list.
bool names(const QString& n, ColumnNames::Role role)
{
    switch (role) {
    case ColumnNames::Role::Email:
        return among(n, {"email", "emailaddress", "mail", "mailaddress", "emailadresse", "emailadres", "email1",
                         "email1value", "email1address", "primaryemail", "emailprimary", "courriel",
                         "adressecourriel", "adresseemail", "adresseelectronique", "adressemail", "correo",
                         "correoelectronico", "direcciondecorreo", "direcciondecorreoelectronico", "posta",
                         "postaelettronica", "indirizzoemail", "epost", "epostadresse", "sahkoposti",
                         "enderecodeemail", "adresemail"});
    case ColumnNames::Role::FirstName:
        return among(n, {"firstname", "first", "givenname", "given", "forename", "prenom", "vorname", "nombre",
                         "nome", "primeironome", "voornaam", "fornavn", "fornamn", "imie", "jmeno", "etunimi"});
    case ColumnNames::Role::LastName:
        return among(n, {"lastname", "last", "surname", "familyname", "family", "nom", "nomdefamille", "nachname",
                         "familienname", "apellido", "apellidos", "cognome", "sobrenome", "achternaam", "efternavn",
                         "efternamn", "etternavn", "nazwisko", "prijmeni", "sukunimi"});
    case ColumnNames::Role::FullName:
        return among(n, {"name", "fullname", "displayname", "contactname", "nomcomplet", "vollstandigername",
                         "nombrecompleto", "nomecompleto", "volledigenaam", "naam", "navn", "namn"});
    }
    return false;
}

} // namespace

QString ColumnNames::normalized(const QString& heading)
{
    if (heading.size() > LongestHeading)
        return QString();
    // Decomposing must come before the filter: it parts "é" into "e" and a combining accent, which
    // is neither letter nor number and so is dropped.
    const QString decomposed = heading.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber())
            out += c.toLower();
    }
    return out;
}

int ColumnNames::find(const QStringList& headings, Role role)
{
    const qsizetype columns = std::min(headings.size(), MostColumns);
    // Exact names are tried in all the columns first, so with "Email status" before "Email" the
    // answer is 1, not 0.
    for (qsizetype i = 0; i < columns; ++i)
        if (names(normalized(headings[i]), role))
            return static_cast<int>(i);
    // "Home E-mail", "E-mail 2 - Value", "Adresse e-mail professionnelle"
    if (role == Role::Email) {
        // Part of a heading is enough for addresses alone; for names it would mislead, as
        // "lastname" contains "name".
        for (qsizetype i = 0; i < columns; ++i) {
            const QString n = normalized(headings[i]);
            if (n.contains(QLatin1String("email")) || n.contains(QLatin1String("courriel")) || n.contains(QLatin1String("correo")))
                return static_cast<int>(i);
        }
    }
    return -1;
}

std::pair<QStringView, QStringView> ColumnNames::splitFullName(QStringView whole)
{
    // In "Anna Marie Dupont" the last blank is at 10, so the parts are characters 0 to 9 and 11
    // onward. A trailing blank would leave the second part empty, hence the need for simplified
    // input.
    const qsizetype blank = whole.lastIndexOf(u' ');
    if (blank < 0)
        return {whole, QStringView()};
    return {whole.first(blank), whole.sliced(blank + 1)};
}
