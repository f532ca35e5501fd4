/*
 * Turns a Mailing into JSON and back, and keeps it in a file. read() loads the bytes within a size
 * limit and leaves the checking to parse(), which gives either a Mailing or a Failure that says
 * what is wrong. write() stores what serialize() makes, replacing the old file in one step. The
 * keys in serialize() and parse() must stay the same, and what the one leaves out when empty the
 * other must accept as absent. Attachments are stored as path, size and time, while pictures are
 * stored with their bytes.
 */
#include "core/mailing/MailingFile.h"
#include "core/composing/MailingLanguage.h"


#include <QCoreApplication>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <optional>

namespace {

// Written by serialize() and demanded by parse(): with another name here, files already saved
// would be refused.
const QLatin1String FormatName("vardelo-mailing");

Failure broken(const QString& why)
{
    return Failure{Failure::Kind::Unreadable,
                   QCoreApplication::translate("MailingFile", "It is not a Vardelo mailing file, or it is damaged (%1).").arg(why)};
}

// A file's size in bytes: a whole number from 0 to 2^53 (what a JSON
// number holds exactly); anything else, converted, would be undefined.
std::optional<qint64> sizeOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double size = value.toDouble();
    // The range is tested in the negated form so that a NaN, for which every comparison is false,
    // is refused too. 1024 passes, while -1, 10.5 and 1e300 do not.
    if (!(size >= 0 && size <= 9007199254740992.0) || size != std::floor(size))
        return std::nullopt;
    return static_cast<qint64>(size);
}

} // namespace

QString MailingFile::keptPath()
{
    // Just puts the path together; the folder may not exist yet, and write() creates it.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/mailing.json");
}

Result<Mailing> MailingFile::read(const QString& path)
{
    QFile file(path);
    // Has a kind of its own, so that a caller can tell a file that is not there from one that
    // cannot be read.
    if (!file.exists())
        return Failure{Failure::Kind::Missing, QCoreApplication::translate("MailingFile", "The file does not exist.")};
    if (!file.open(QIODevice::ReadOnly))
        return Failure{Failure::Kind::Unreadable, file.errorString()};
    // Checked before readAll(), so that a huge file is not loaded into memory first.
    if (file.size() > LargestFile)
        return broken(QCoreApplication::translate("MailingFile", "it is far larger than a mailing"));
    const QByteArray data = file.readAll();
    // readAll() returns what it got even when reading breaks off, so the error must be asked for;
    // otherwise half a file would be reported as a damaged one.
    if (file.error() != QFileDevice::NoError)
        return Failure{Failure::Kind::Unreadable, file.errorString()};
    return parse(data);
}

Result<Mailing> MailingFile::parse(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return broken(error.errorString());
    // For a document that is not an object this gives an empty one, so it can be taken before the
    // test below.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QLatin1String("format")).toString() != FormatName)
        return broken(QCoreApplication::translate("MailingFile", "no mailing format named"));
    const QJsonValue version = root.value(QLatin1String("version"));
    // A whole number from 1 up: 0, 1.5 and the string "1" are all refused.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        return broken(QCoreApplication::translate("MailingFile", "no version number"));
    // Comes before the fields are looked at, so that a newer file with changed fields gets this
    // message and not one about damage.
    if (version.toDouble() > Version)
        return Failure{Failure::Kind::Unreadable,
                       QCoreApplication::translate("MailingFile", "It was saved by a newer version of Vardelo (mailing format %1; this "
                                                                  "version reads format %2). Open it with the newer version.")
                           .arg(version.toInt())
                           .arg(Version)};

    // Each field has its type, or the file is not taken.
    QString wrong;
    // An absent key gives an empty string and is no fault, since serialize() leaves some out; a
    // null or a number is one. Reading goes on after a fault, and the check at the end refuses the
    // file, naming the key noted last.
    const auto text = [&root, &wrong](const char* key) {
        const QJsonValue value = root.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isString())
            wrong = QString::fromLatin1(key);
        return value.toString();
    };
    Mailing mailing;
    mailing.id = text("id");
    mailing.subject = text("subject");
    mailing.text = text("text");
    mailing.html = text("html");
    mailing.footerText = text("footerText");
    mailing.language = text("language");
    if (!mailing.language.isEmpty() && !MailingLanguage::languages().contains(mailing.language))
        mailing.language.clear(); // a language this program does not write: its own
    const QJsonValue keep = root.value(QLatin1String("keepFormatting"));
    if (!keep.isUndefined() && !keep.isBool())
        wrong = QStringLiteral("keepFormatting");
    mailing.keepFormatting = keep.toBool();
    const QJsonValue files = root.value(QLatin1String("attachments"));
    if (!files.isUndefined() && !files.isArray())
        wrong = QStringLiteral("attachments");
    // toArray() gives an empty array for anything that is not one, so the loop is skipped in that
    // case.
    for (const QJsonValue& entry : files.toArray()) {
        const QJsonObject file = entry.toObject();
        const QJsonValue path = file.value(QLatin1String("path"));
        const std::optional<qint64> size = sizeOf(file.value(QLatin1String("size")));
        if (!entry.isObject() || !path.isString() || path.toString().isEmpty() || !size) {
            wrong = QStringLiteral("attachments");
            break;
        }
        // The time may be missing or unreadable: the attachment is then kept with an invalid time,
        // whereas a bad path or size refuses the file.
        const QDateTime modified = QDateTime::fromString(file.value(QLatin1String("modified")).toString(), Qt::ISODateWithMs);
        mailing.attachments.append({path.toString(), *size, modified.isValid() ? modified.toUTC() : QDateTime()});
    }
    const QJsonValue pictures = root.value(QLatin1String("pictures"));
    if (!pictures.isUndefined() && !pictures.isArray())
        wrong = QStringLiteral("pictures");
    for (const QJsonValue& entry : pictures.toArray()) {
        const QString name = entry.toObject().value(QLatin1String("name")).toString();
        // By default Qt skips characters that are not base64, which would turn a damaged picture
        // into wrong bytes; with this option the decoding fails instead.
        const auto bytes = QByteArray::fromBase64Encoding(entry.toObject().value(QLatin1String("data")).toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        // !bytes asks whether the decoding failed, not whether the result is empty.
        if (!MessagePictures::isPictureName(name) || !bytes) {
            wrong = QStringLiteral("pictures");
            break;
        }
        // The file holds just the name and the bytes, so the other two members start out empty.
        mailing.pictures.append(MessagePictures::Picture{name, *bytes, {}, {}});
    }
    const QJsonValue own = root.value(QLatin1String("recipientAttachment"));
    // Three cases: an object is read, an absent key leaves the attachment unset, and anything
    // else, null included, is a fault.
    if (own.isObject()) {
        const QJsonObject o = own.toObject();
        if (!o.value(QLatin1String("field")).isString() || !o.value(QLatin1String("folder")).isString())
            wrong = QStringLiteral("recipientAttachment");
        mailing.recipientAttachment = RecipientAttachment{o.value(QLatin1String("field")).toString(),
                                                          o.value(QLatin1String("folder")).toString()};
    } else if (!own.isUndefined()) {
        wrong = QStringLiteral("recipientAttachment");
    }
    const QJsonValue unsubscribe = root.value(QLatin1String("unsubscribe"));
    // An object sets the optional even when its addresses are empty, and an absent key leaves it
    // without a value, so both states survive saving and reading.
    if (unsubscribe.isObject()) {
        const QJsonObject u = unsubscribe.toObject();
        mailing.unsubscribe = Unsubscribe{u.value(QLatin1String("mail")).toString(), u.value(QLatin1String("web")).toString(),
                                          u.value(QLatin1String("footer")).toBool()};
    } else if (!unsubscribe.isUndefined()) {
        wrong = QStringLiteral("unsubscribe");
    }
    // The single place where a wrong field refuses the file; a new field's check has to set wrong
    // before this line.
    if (!wrong.isEmpty())
        return broken(QCoreApplication::translate("MailingFile", "\"%1\" is not what it should be").arg(wrong));
    return mailing;
}

QByteArray MailingFile::serialize(const Mailing& mailing)
{
    QJsonObject root;
    root.insert(QLatin1String("format"), FormatName);
    // The format this program writes, whatever version the mailing was read from. Raising it makes
    // programs with a lower number refuse the file.
    root.insert(QLatin1String("version"), Version);
    root.insert(QLatin1String("id"), mailing.id);
    root.insert(QLatin1String("subject"), mailing.subject);
    root.insert(QLatin1String("text"), mailing.text);
    if (!mailing.html.isEmpty())
        root.insert(QLatin1String("html"), mailing.html);
    root.insert(QLatin1String("keepFormatting"), mailing.keepFormatting);
    if (!mailing.footerText.isEmpty())
        root.insert(QLatin1String("footerText"), mailing.footerText);
    if (!mailing.language.isEmpty())
        root.insert(QLatin1String("language"), mailing.language);
    QJsonArray files;
    for (const MessageAttachments::File& f : mailing.attachments) {
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, the same limit
        // that sizeOf() sets when reading.
        QJsonObject file{{QLatin1String("path"), f.path}, {QLatin1String("size"), static_cast<double>(f.size)}};
        // An invalid time is left out, and parse() turns the absent key back into an invalid one.
        // UTC with milliseconds keeps the moment the same when the file is read in another time
        // zone.
        if (f.modified.isValid())
            file.insert(QLatin1String("modified"), f.modified.toUTC().toString(Qt::ISODateWithMs));
        files.append(file);
    }
    root.insert(QLatin1String("attachments"), files);
    if (!mailing.pictures.isEmpty()) {
        QJsonArray pictures;
        for (const MessagePictures::Picture& picture : mailing.pictures)
            pictures.append(QJsonObject{{QLatin1String("name"), picture.name},
                                        {QLatin1String("data"), QString::fromLatin1(picture.bytes.toBase64())}});
        root.insert(QLatin1String("pictures"), pictures);
    }
    if (mailing.recipientAttachment.isSet())
        root.insert(QLatin1String("recipientAttachment"),
                    QJsonObject{{QLatin1String("field"), mailing.recipientAttachment.field},
                                {QLatin1String("folder"), mailing.recipientAttachment.folder}});
    if (mailing.unsubscribe) {
        root.insert(QLatin1String("unsubscribe"), QJsonObject{{QLatin1String("mail"), mailing.unsubscribe->mail},
                                                              {QLatin1String("web"), mailing.unsubscribe->web},
                                                              {QLatin1String("footer"), mailing.unsubscribe->footer}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Result<void> MailingFile::write(const QString& path, const Mailing& mailing)
{
    // The result is not looked at: if the folder cannot be made, opening the file below fails and
    // gives the error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit(). On a
    // return before that the old file stays as it was.
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses fails here, not unseen in a flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{Failure::Kind::Unwritable, file.errorString()};
    const QByteArray data = serialize(mailing);
    // The order matters: commit() runs only when all bytes were written without an error, so a
    // short write cannot replace a good file.
    if (file.write(data) != data.size() || file.error() != QFileDevice::NoError || !file.commit())
        return Failure{Failure::Kind::Unwritable, file.errorString()};
    return {};
}
