#pragma once

#include "core/composing/MessagePictures.h"
#include "smtp/HeaderList.h"

#include <QDateTime>
#include <QString>

// A message as its recipient's mail program shows it: the headers decoded,
// in the order they go out, with what the engine adds, then the body.
class MessagePreview
{
public:
    static QString text(const HeaderList& headers, const QString& body, const QDateTime& now);

    // What the recipient's mail program shows: who from, to whom, the
    // subject, the parts, and the header lines as they go out (their
    // Content-Type naming the structure the message really has).
    struct Shown
    {
        QString from;
        QString to;
        QString subject;
        QString plain;
        QString html;    // empty: the message goes as plain text only
        QList<MessagePictures::Picture> pictures; // those the HTML shows, named by "cid:" and contentId()
        QString raw;     // header lines, an empty line, the plain text
        QString problem; // not empty: the message cannot be sent, and why
    };
    static Shown show(const HeaderList& headers, const QString& body, const QString& html, bool withAttachments,
                      const QDateTime& now, const QList<MessagePictures::Picture>& pictures = {});
};
