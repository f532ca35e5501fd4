/*
 * Makes a mailing's id: a random UUID written without braces.
 */
#include "core/mailing/Mailing.h"

#include <QUuid>

QString Mailing::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
