#pragma once

#include "base/Result.h"
#include "smtp/HeaderList.h"
#include "smtp/SmtpMessage.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Turns the component's header collection and body text into an SMTP
// message, or says why it cannot go out:
// - The envelope sender is the one address of "From", the one recipient the
//   one address of "To"; a "To" that is not exactly one address fails.
// - Header lines are the collection's entries in their order, "Name: value".
//   A value holding CR, LF or NUL fails the message; only then is the text
//   encoded and folded (HeaderLine). An empty value is written as it is
//   where RFC 5322 allows an empty field (unstructured ones such as
//   Subject); an empty address list, message identifier, date or MIME field
//   is left out, since it would make the message invalid.
// - "Content-Length", when present, is written with the exact number of
//   octets of the body as it goes on the wire (SmtpMessage::dataFor).
// - "Date" is added after the collection's headers when it has none, and
//   "MIME-Version: 1.0" when it has a Content-Type but no MIME-Version.
// - Every line end of the body (CR LF, LF, CR) becomes CR LF, and the body
//   always ends with a line end.
class SmtpMessageBuilder
{
public:
    // The body as UTF-8 with every line end (CR LF, LF, CR) as CR LF and a
    // final one.
    static QByteArray wireBody(const QString& body);
    // Its size in octets, without building it.
    static qsizetype wireBodySize(const QString& body);
    // build fails only with Invalid: a header name that is not one, a value
    // holding CR, LF or NUL, a "To" or "From" that is not exactly one
    // address, a header too long to be folded.
    static Result<SmtpMessage> build(const HeaderList& headers, const QString& body, const QDateTime& now);
    // With an HTML alternative and attachment parts (either may be empty):
    // the collection's Content-Type then describes the plain-text part, and
    // the message becomes multipart/alternative and/or multipart/mixed. The
    // related parts (pictures the HTML shows) go with the HTML in a
    // multipart/related part; without HTML they are left out.
    static Result<SmtpMessage> build(const HeaderList& headers, const QString& body, const QDateTime& now, const QString& html,
                                     const QList<QByteArray>& attachmentParts, const QList<QByteArray>& relatedParts = {});

    // The address of a header value holding exactly one mailbox ("a@x.org",
    // "<a@x.org>" or "Name <a@x.org>"), or nothing.
    static std::optional<QString> singleAddress(const QString& value);
    // RFC 5322 date-time: "Wed, 16 Dec 2026 16:30:00 +0100".
    static QByteArray dateField(const QDateTime& when);
};
