#pragma once

#include "base/Result.h"
#include "core/mailing/Mailing.h"

#include <QByteArray>
#include <QString>

// The mailing file: UTF-8 JSON, an object with "format": "vardelo-mailing"
// and "version": 1 (docs/MAILING-FORMAT.md). A file of a later version, or
// one that cannot be read as a mailing, is refused whole: nothing of it is
// taken.
class MailingFile
{
public:
    static constexpr int Version = 1;
    // Larger files are not mailings (the text is read whole).
    static constexpr qint64 LargestFile = 64 * 1024 * 1024;

    // The mailing on the Mail page, kept between runs: "mailing.json" in
    // the user's data folder.
    static QString keptPath();

    static Result<Mailing> read(const QString& path);
    static Result<Mailing> parse(const QByteArray& data);
    // Written whole or not at all: an existing file stays as it was when
    // the write fails.
    static Result<void> write(const QString& path, const Mailing& mailing);
    static QByteArray serialize(const Mailing& mailing);
};
