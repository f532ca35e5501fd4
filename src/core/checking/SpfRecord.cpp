/*
 * Turns the text of an SPF record into a list of mechanisms and an optional redirect, or into the
 * reason it cannot be read. parse() checks the start with isSpf(), splits the rest at spaces and
 * reads each term by itself; the first bad term ends the work, so a caller gets a whole record or
 * none. For kinds that take a network length, readPrefixes() cuts it off the value before the
 * address or domain is read, so that order must stay.
 */
#include "core/checking/SpfRecord.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SpfRecord", text);
}

struct KindName
{
    const char* name;
    SpfRecord::Kind kind;
};
// Names are compared with the lowercased term, so entries must be lower case; a name not listed
// here makes the whole record unreadable.
constexpr KindName Kinds[] = {
    {"all", SpfRecord::Kind::All}, {"include", SpfRecord::Kind::Include}, {"a", SpfRecord::Kind::A},
    {"mx", SpfRecord::Kind::Mx},   {"ptr", SpfRecord::Kind::Ptr},         {"ip4", SpfRecord::Kind::Ip4},
    {"ip6", SpfRecord::Kind::Ip6}, {"exists", SpfRecord::Kind::Exists},
};

// "/24" or "/24//64" after a domain or address; false when malformed.
bool readPrefixes(QString& value, SpfRecord::Mechanism& m, bool dual)
{
    const auto number = [](const QString& text, int limit, int& out) {
        bool ok = false;
        const int n = text.toInt(&ok);
        // toInt() would also accept a sign, as in "+24", hence the test of the first character;
        // the empty test must stand before front().
        if (!ok || n < 0 || n > limit || text.isEmpty() || !text.front().isDigit())
            return false;
        out = n;
        return true;
    };
    // The "//" part goes first, or the search for the last '/' would find it.
    // ":example.org/24//64" gives prefix6 64 and leaves ":example.org/24", then prefix4 24 and
    // ":example.org".
    if (dual) {
        const qsizetype six = value.indexOf(QLatin1String("//"));
        if (six >= 0) {
            if (!number(value.mid(six + 2), 128, m.prefix6))
                return false;
            value.truncate(six);
        }
    }
    const qsizetype slash = value.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return true;
    // After a single '/', only ip6 may go up to 128: "a/64" is refused. Without a slash the
    // defaults of 32 and 128 stay.
    const bool ok = number(value.mid(slash + 1), m.kind == SpfRecord::Kind::Ip6 ? 128 : 32,
                           m.kind == SpfRecord::Kind::Ip6 ? m.prefix6 : m.prefix4);
    value.truncate(slash);
    return ok;
}

} // namespace

bool SpfRecord::isSpf(const QString& text)
{
    const QString t = text.trimmed();
    // The space in the second test keeps out longer tags such as "v=spf10".
    return t.compare(QLatin1String("v=spf1"), Qt::CaseInsensitive) == 0
        || t.startsWith(QLatin1String("v=spf1 "), Qt::CaseInsensitive);
}

bool SpfRecord::looksUp(Kind kind)
{
    // The redirect modifier costs a look-up too under the RFC, but has no Kind, so a caller must
    // count it separately.
    return kind == Kind::Include || kind == Kind::A || kind == Kind::Mx || kind == Kind::Ptr || kind == Kind::Exists;
}

Result<SpfRecord> SpfRecord::parse(const QString& text)
{
    const auto refuse = [](const QString& why) -> Result<SpfRecord> {
        return Failure{Failure::Kind::Invalid, why};
    };
    if (!isSpf(text))
        return refuse(tr("it does not begin with \"v=spf1\""));
    SpfRecord record;
    // Trimming first makes mid(6) drop exactly "v=spf1". Skipping empty parts means no term is
    // empty, which front() below relies on.
    const QStringList terms = text.trimmed().mid(6).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& term : terms) {
        const qsizetype equals = term.indexOf(QLatin1Char('='));
        const qsizetype colon = term.indexOf(QLatin1Char(':'));
        const qsizetype slash = term.indexOf(QLatin1Char('/'));
        // A modifier: name=value, the name before any ':' or '/'.
        if (equals > 0 && (colon < 0 || equals < colon) && (slash < 0 || equals < slash)) {
            const QString name = term.left(equals).toLower();
            if (name == QLatin1String("redirect")) {
                // An empty redirect stands for "none yet", which holds because an empty value is
                // refused just below.
                if (!record.redirect.isEmpty())
                    return refuse(tr("it has redirect= twice"));
                record.redirect = term.mid(equals + 1);
                if (record.redirect.isEmpty())
                    return refuse(tr("its redirect= names no domain"));
            }
            continue;
        }
        Mechanism m;
        QString rest = term;
        // Without a qualifier the default Pass stays. A lone "-" leaves an empty name, which is
        // refused below as unknown.
        switch (rest.front().toLatin1()) {
        case '+': m.qualifier = Qualifier::Pass; rest.remove(0, 1); break;
        case '-': m.qualifier = Qualifier::Fail; rest.remove(0, 1); break;
        case '~': m.qualifier = Qualifier::SoftFail; rest.remove(0, 1); break;
        case '?': m.qualifier = Qualifier::Neutral; rest.remove(0, 1); break;
        default: break;
        }
        qsizetype end = 0;
        while (end < rest.size() && rest.at(end).isLetterOrNumber())
            ++end;
        const QString name = rest.left(end).toLower();
        QString value = rest.mid(end);
        bool known = false;
        for (const KindName& k : Kinds) {
            if (name == QLatin1String(k.name)) {
                m.kind = k.kind;
                known = true;
            }
        }
        if (!known)
            return refuse(tr("it has a term it does not define: \"%1\"").arg(term));
        const bool takesDomain = m.kind != Kind::All && m.kind != Kind::Ip4 && m.kind != Kind::Ip6;
        const bool takesPrefix = m.kind == Kind::A || m.kind == Kind::Mx || m.kind == Kind::Ip4 || m.kind == Kind::Ip6;
        if (takesPrefix && !readPrefixes(value, m, m.kind == Kind::A || m.kind == Kind::Mx))
            return refuse(tr("\"%1\" has a network length that is not one").arg(term));
        if (m.kind == Kind::All) {
            if (!value.isEmpty())
                return refuse(tr("\"%1\" is not a term").arg(term));
        } else if (m.kind == Kind::Ip4 || m.kind == Kind::Ip6) {
            if (!value.startsWith(QLatin1Char(':')))
                return refuse(tr("\"%1\" names no address").arg(term));
            const QHostAddress address(value.mid(1));
            const auto wanted = m.kind == Kind::Ip4 ? QAbstractSocket::IPv4Protocol : QAbstractSocket::IPv6Protocol;
            // The protocol test catches an address of the other family, as in "ip4:2001:db8::1".
            if (address.isNull() || address.protocol() != wanted)
                return refuse(tr("\"%1\" does not name an address").arg(term));
            m.address = address;
        } else if (takesDomain) {
            if (value.startsWith(QLatin1Char(':'))) {
                m.domain = value.mid(1);
                if (m.domain.isEmpty())
                    return refuse(tr("\"%1\" names no domain").arg(term));
            } else if (!value.isEmpty()) {
                return refuse(tr("\"%1\" is not a term").arg(term));
            }
            // a, mx and ptr may stand alone and keep an empty domain; include and exists may not.
            if ((m.kind == Kind::Include || m.kind == Kind::Exists) && m.domain.isEmpty())
                return refuse(tr("\"%1\" names no domain").arg(term));
        }
        record.mechanisms << m;
    }
    return record;
}
