#include "core/recipients/VCardReader.h"

#include "core/recipients/ColumnNames.h"

#include "core/common/TextDecoding.h"
#include "core/recipients/ImportControl.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

struct Property
{
    QString name;       // upper case, group removed
    QStringList params; // upper case as written, e.g. "TYPE=INTERNET", "PREF"
    QString value;      // still encoded
};

// Finds what as a bare parameter or as a value of any key, so both QUOTED-PRINTABLE and
// ENCODING=QUOTED-PRINTABLE match. A key is not matched: PREF=1 is no hit for PREF, and
// paramValue() is there for that.
bool hasParam(const Property& p, QStringView what)
{
    for (const QString& param : p.params) {
        if (param.compare(what, Qt::CaseInsensitive) == 0)
            return true;
        const qsizetype eq = param.indexOf(u'=');
        if (eq < 0)
            continue;
        // TYPE=INTERNET,PREF or TYPE="home,pref"
        QString values = param.mid(eq + 1);
        values.remove(u'"');
        for (const QStringView v : QStringView(values).split(u','))
            if (v.compare(what, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

QString paramValue(const Property& p, QStringView key)
{
    for (const QString& param : p.params) {
        const qsizetype eq = param.indexOf(u'=');
        if (eq > 0 && QStringView(param).left(eq).compare(key, Qt::CaseInsensitive) == 0) {
            QString value = param.mid(eq + 1);
            value.remove(u'"');
            return value;
        }
    }
    return QString();
}

bool isQuotedPrintable(const Property& p)
{
    return hasParam(p, u"QUOTED-PRINTABLE");
}

QByteArray decodeQuotedPrintable(QStringView value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // "=C3=A9" gives the two bytes C3 A9, which become one character only when decoded later.
        // An '=' without two hex digits after it, as in "=ZZ", is kept as text.
        if (c == u'=' && i + 2 < value.size()) {
            bool ok = false;
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(byte));
                i += 2;
                continue;
            }
        }
        if (c == u'=' && i + 1 >= value.size())
            break; // a soft line break left at the end
        // Characters outside ASCII stand for themselves in UTF-8.
        if (c.unicode() < 0x80)
            out.append(static_cast<char>(c.unicode()));
        else
            out.append(QStringView(&c, 1).toUtf8());
    }
    return out;
}

QString decodeBytes(const QByteArray& bytes, const QString& charset)
{
    if (charset.isEmpty() || charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return TextDecoding::decode(bytes);
    // Windows-1252 differs from ISO-8859-1 only in 0x80 to 0x9F, where the latter has control
    // characters, so one decoder serves both names.
    if (charset.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0
        || charset.compare(QLatin1String("WINDOWS-1252"), Qt::CaseInsensitive) == 0)
        return TextDecoding::decodeWindows1252(bytes);
    QStringDecoder decoder(charset.toLatin1().constData());
    if (decoder.isValid()) {
        QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    return TextDecoding::decodeWindows1252(bytes);
}

// The value as text, its escapes still in place.
QString rawText(const Property& p)
{
    // Only a quoted-printable value holds bytes in a charset of its own; any other is text
    // already, and its CHARSET plays no part.
    if (isQuotedPrintable(p))
        return decodeBytes(decodeQuotedPrintable(p.value), paramValue(p, u"CHARSET"));
    return p.value;
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "\n" and "\N" become a line break, any other escaped character itself: "\," gives a
        // comma. A lone backslash at the end is kept.
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Components split at semicolons that are not escaped.
QStringList components(QStringView text)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a backslash is stepped over, so "a\;b;c" gives "a;b" and "c".
        // Unescaping before the split would make three parts of it.
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == u';') {
            out << unescape(text.mid(start, i - start));
            start = i + 1;
        }
    }
    out << unescape(text.mid(start));
    return out;
}

Property parseLine(QStringView line)
{
    Property p;
    // The value starts after the first colon outside quotes.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted) {
            colon = i;
            break;
        }
    }
    // Without a colon the name stays empty, and take passes over the line.
    if (colon < 0)
        return p;
    const QStringList head = line.left(colon).toString().split(u';');
    QString name = head.constFirst().trimmed().toUpper();
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name = name.mid(dot + 1); // item1.EMAIL
    p.name = name;
    p.params = head.mid(1);
    p.value = line.mid(colon + 1).toString();
    return p;
}

// Whether a logical line's property is quoted-printable: its head, before
// the first colon, says so. Looked at once, when the line begins.
bool headSaysQuotedPrintable(QStringView line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon >= 0 && line.left(colon).contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

} // namespace

const QStringList& VCardReader::fieldNames()
{
    static const QStringList names{QStringLiteral("Organization"), QStringLiteral("Title")};
    return names;
}

bool VCardReader::looksLikeVCard(QStringView text)
{
    // Only the first 4096 characters are trimmed and looked at, however long the text is.
    const QStringView start = text.left(4096).trimmed();
    return start.startsWith(u"BEGIN:VCARD", Qt::CaseInsensitive);
}

QList<Recipient> VCardReader::read(QStringView text, ImportControl* control, qsizetype maxCards)
{
    QList<Recipient> out;
    bool inCard = false;
    QString email;
    bool emailPreferred = false;
    QStringList n;
    QString fn;
    QString org;
    QString title;
    const auto take = [&](const QString& line) {
        const Property p = parseLine(line);
        if (p.name == QLatin1String("BEGIN") && p.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            inCard = true;
            email.clear();
            emailPreferred = false;
            n.clear();
            fn.clear();
            org.clear();
            title.clear();
        } else if (!inCard) {
            return;
        } else if (p.name == QLatin1String("END")) {
            inCard = false;
            Recipient r;
            r.email = email;
            if (n.size() >= 2 && !(n[0].isEmpty() && n[1].isEmpty())) {
                r.firstName = n[1].trimmed();
                r.lastName = n[0].trimmed();
            } else if (!fn.isEmpty()) {
                const QString whole = fn.simplified();
                const auto [first, last] = ColumnNames::splitFullName(whole);
                r.firstName = first.toString();
                r.lastName = last.toString();
            }
            r.fieldNames = fieldNames();
            r.fieldValues = QStringList{org, title};
            out.append(r);
        } else if (p.name == QLatin1String("EMAIL")) {
            const QString address = unescape(rawText(p)).trimmed();
            const bool preferred = hasParam(p, u"PREF") || paramValue(p, u"PREF") == QLatin1String("1");
            if (!address.isEmpty() && (email.isEmpty() || (preferred && !emailPreferred))) {
                email = address;
                emailPreferred = preferred;
            }
        } else if (p.name == QLatin1String("N")) {
            n = components(rawText(p));
        } else if (p.name == QLatin1String("FN")) {
            fn = unescape(rawText(p)).trimmed();
        } else if (p.name == QLatin1String("ORG")) {
            // The organisation, then its units: "Lee & Sons, Accounts".
            QStringList parts = components(rawText(p));
            for (QString& part : parts)
                part = part.trimmed();
            parts.removeAll(QString());
            org = parts.join(QStringLiteral(", "));
        } else if (p.name == QLatin1String("TITLE")) {
            title = unescape(rawText(p)).trimmed();
        }
    };
    const auto enough = [&] { return maxCards >= 0 && out.size() >= maxCards; };

    // Physical lines joined into logical ones: folding (a line that begins
    // with a blank or tab continues the one before) and quoted-printable
    // soft breaks (a line of such a property that ends with '=').
    QString logical;
    bool started = false;
    bool quotedPrintable = false;
    bool headDone = false; // the property's name and parameters are complete
    bool softBreak = false;
    qsizetype lineStart = 0;
    qsizetype linesRead = 0;
    while (lineStart <= text.size() && !enough()) {
        qsizetype end = text.indexOf(u'\n', lineStart);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(lineStart, end - lineStart);
        lineStart = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (softBreak && started) {
            logical.chop(1); // the '=' of the soft break
            logical += line.trimmed();
        } else if (started && (line.startsWith(u' ') || line.startsWith(u'\t'))) {
            const QStringView piece = line.mid(1);
            logical += piece;
            // Folded inside the name or parameters: only the new piece is
            // looked at for the colon, so a long head stays linear.
            if (!headDone && piece.contains(u':')) {
                headDone = true;
                quotedPrintable = headSaysQuotedPrintable(logical);
            }
        } else {
            if (started)
                take(logical);
            logical = line.toString();
            started = true;
            headDone = logical.contains(u':');
            quotedPrintable = headDone && headSaysQuotedPrintable(logical);
        }
        softBreak = quotedPrintable && logical.endsWith(u'=');
        if (control && ++linesRead % 256 == 0) {
            control->reach(std::min(lineStart, text.size()));
            if (control->stopRequested())
                return out;
        }
    }
    if (started && !enough())
        take(logical);
    if (control)
        control->reach(text.size());
    return out;
}
