#pragma once

#include "core/composing/MessageAttachments.h"
#include "core/composing/MessagePictures.h"
#include "core/composing/RecipientAttachment.h"
#include "core/composing/Unsubscribe.h"

#include <QList>
#include <QString>

#include <optional>

// What the Mail page holds: one mailing, kept between runs and in files the
// user saves. Its identity stays the same while the text is corrected, so
// that a later Send knows who already received an earlier version.
struct Mailing
{
    QString id; // empty until New Mailing or the first Send gives it one
    QString subject;
    QString text; // the plain text
    QString html; // the same text with its formatting; empty: plain text only
    bool keepFormatting = false;
    QList<MessagePictures::Picture> pictures; // those the formatted text shows
    QList<MessageAttachments::File> attachments;
    RecipientAttachment recipientAttachment; // each recipient's own file, when set
    // The unsubscribe footer's words before the link, merge fields allowed;
    // empty: the program's sentence ("To unsubscribe, visit ...").
    QString footerText;
    // The language of the words the program puts into its messages (the
    // footer's sentence, "[picture: ...]"): "en", "de" or "fr"; empty: the
    // program's.
    QString language;
    // Only in the files the user saves; the kept mailing leaves the Options as they are.
    std::optional<Unsubscribe> unsubscribe;

    static QString newId();
    bool isEmpty() const { return subject.isEmpty() && text.isEmpty() && attachments.isEmpty() && !recipientAttachment.isSet(); }
};
