#pragma once

#include <QString>
#include <QStringList>

// One complete reply of an SMTP server: a three-digit code and its lines.
struct SmtpReply
{
    int code = 0;
    QStringList lines;

    int kind() const { return code / 100; } // 2 success, 3 go on, 4 temporary, 5 permanent

    // The enhanced status code (RFC 3463) the reply starts with, e.g. "5.1.1".
    QString enhancedCode() const;
    // The whole reply as a user may read it: "550 5.1.1 User unknown".
    QString text() const;
};
