#pragma once

#include "HeaderList.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// The seven headers of one message, in their order: To, CC (empty), From,
// Subject, Message-Id, Content-Type, Content-Length.
class MessageComposer
{
public:
    struct Input
    {
        QString recipient;  // the "To" address
        QString sender;     // the "From" address, taken when the batch started
        QString subject;
        QString body;       // the body's plain text
        QString emailField; // the Options e-mail field as it is now
        QDateTime now;
        QLocale locale;
    };

    static void compose(HeaderList& headers, const Input& input);

    // "<Vardelo.<short date>.<seconds since midnight>.<e-mail field>>", with
    // every character a message identifier cannot hold turned into "-".
    static QString messageId(const Input& input);
    // The seconds since midnight as a single-precision number, at most seven
    // significant digits, in the locale's number format without grouping.
    static QString secondsText(const QTime& time, const QLocale& locale);
};
