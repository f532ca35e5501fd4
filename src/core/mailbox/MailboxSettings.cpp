#include "core/mailbox/MailboxSettings.h"

int MailboxSettings::portNumber() const
{
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    return ok && number > 0 && number < 65536 ? number : 0;
}

QString MailboxSettings::key() const
{
    return user.trimmed() + QLatin1Char('@') + server.trimmed().toLower() + QLatin1Char(':')
        + QString::number(portNumber()) + QLatin1Char('/') + folder;
}
