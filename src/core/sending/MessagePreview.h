#pragma once

#include "smtp/HeaderList.h"

#include <QDateTime>
#include <QString>

// A message as its recipient's mail program shows it: the headers decoded,
// in the order they go out, with what the engine adds, then the body.
class MessagePreview
{
public:
    static QString text(const HeaderList& headers, const QString& body, const QDateTime& now);
};
