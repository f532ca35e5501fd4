#include "core/recipients/AddressSyntax.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>

namespace {

bool isAtext(char16_t c)
{
    if (c >= 0x80)
        return true; // international local parts
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c) {
    case u'!': case u'#': case u'$': case u'%': case u'&': case u'\'': case u'*': case u'+': case u'-':
    case u'/': case u'=': case u'?': case u'^': case u'_': case u'`': case u'{': case u'|': case u'}':
    case u'~':
        return true;
    default:
        return false;
    }
}

bool dotString(QStringView text)
{
    if (text.isEmpty() || text.front() == u'.' || text.back() == u'.')
        return false;
    char16_t previous = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'.') {
            if (previous == u'.')
                return false;
        } else if (!isAtext(c) || ch.isSpace() || c == 0x7f) {
            return false;
        }
        previous = c;
    }
    return true;
}

bool quotedString(QStringView text)
{
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return false;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\') {
            ++i;
            if (i + 1 >= text.size() || text[i].unicode() < 32 || text[i].unicode() == 127)
                return false;
        } else if (c == u'"' || c < 32 || c == 127) {
            return false;
        }
    }
    return true;
}

bool ldhLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar ch : label) {
        const char16_t c = ch.unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'))
            return false;
    }
    return true;
}

bool asciiOnly(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

qsizetype utf8Length(QStringView text)
{
    return asciiOnly(text) ? text.size() : text.toUtf8().size();
}

bool domainName(QStringView domain)
{
    if (domain.isEmpty())
        return false;
    QString international;
    QStringView ace = domain;
    if (!asciiOnly(domain)) {
        // An international name must have a valid ASCII form.
        international = QString::fromLatin1(QUrl::toAce(domain.toString()));
        if (international.isEmpty())
            return false;
        ace = international;
    }
    if (ace.size() > 255)
        return false;
    for (const QStringView label : ace.split(u'.')) {
        if (!ldhLabel(label))
            return false;
    }
    return true;
}

bool addressLiteral(QStringView text)
{
    if (text.size() < 3 || text.front() != u'[' || text.back() != u']')
        return false;
    const QStringView inner = text.mid(1, text.size() - 2);
    QHostAddress host;
    if (inner.startsWith(u"IPv6:", Qt::CaseInsensitive))
        return host.setAddress(inner.mid(5).toString()) && host.protocol() == QAbstractSocket::IPv6Protocol;
    return host.setAddress(inner.toString()) && host.protocol() == QAbstractSocket::IPv4Protocol
           && inner.count(u'.') == 3;
}

} // namespace

QString AddressSyntax::problem(QStringView address)
{
    const QStringView text = address.trimmed();
    if (text.isEmpty())
        return QCoreApplication::translate("AddressSyntax", "The e-mail address is empty.");
    // Characters nobody sees can make one address look like another; they
    // are looked at whole, a surrogate pair as the one letter it stands for.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // Half of a pair (a damaged file): UTF-8 cannot carry it, so the
            // address would go out as another.
            return QCoreApplication::translate("AddressSyntax", "The e-mail address holds a damaged character, "
                                                                "which cannot be sent as written.");
        }
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return QCoreApplication::translate("AddressSyntax",
                                               "The e-mail address holds an invisible or control character (U+%1), "
                                               "which can make it look like another address.")
                .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0)
        return QCoreApplication::translate("AddressSyntax", "The e-mail address has no @.");
    const QStringView local = text.left(at);
    const QStringView domain = text.mid(at + 1);
    if (local.isEmpty())
        return QCoreApplication::translate("AddressSyntax", "The e-mail address has nothing before the @.");
    if (domain.isEmpty())
        return QCoreApplication::translate("AddressSyntax", "The e-mail address has no domain after the @.");
    // RFC 5321 allows a quoted local part, but hardly any server or program
    // does, and the sender takes the address as it is, unquoted.
    if (quotedString(local))
        return QCoreApplication::translate("AddressSyntax", "The part before the @ is in quotes; "
                                                            "this program sends only to addresses without them.");
    if (!dotString(local)) {
        return local.contains(u'@') ? QCoreApplication::translate("AddressSyntax", "The e-mail address has more than one @.")
                                    : QCoreApplication::translate("AddressSyntax", "The part before the @ holds a blank or a character that "
                                                                                   "is not allowed there, or dots in the wrong places.");
    }
    if (utf8Length(local) > 64)
        return QCoreApplication::translate("AddressSyntax", "The part before the @ is longer than 64 characters.");
    if (!domainName(domain) && !addressLiteral(domain))
        return QCoreApplication::translate("AddressSyntax", "The domain after the @ is not a valid domain name.");
    if (utf8Length(text) > 254)
        return QCoreApplication::translate("AddressSyntax", "The e-mail address is longer than 254 characters.");
    return QString();
}
