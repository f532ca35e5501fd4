/*
 * Makes the token from the address in its key form, so that the spellings which share a key also
 * share a token.
 */
#include "core/composing/UnsubscribeToken.h"

#include "core/recipients/Recipient.h"
#include "core/composing/MergeTemplate.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

QString UnsubscribeToken::forAddress(const QByteArray& secret, QStringView email)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(Recipient::addressKey(email).toUtf8(), secret, QCryptographicHash::Sha256).toHex());
}

QByteArray UnsubscribeToken::newSecret()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // 32 bytes are eight 32-bit numbers, drawn from the system's generator; toHex makes 64
    // characters of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toHex();
}

bool UnsubscribeToken::usedIn(const QString& text)
{
    return MergeTemplate::usesField(text, fieldName());
}
