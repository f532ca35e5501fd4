/*
 * Shows under the message what is attached and whether formatting is kept, and lets the user ask
 * for a file to be removed. The text is made by listText() from the attachments, and showList()
 * fits it to the label's width. refresh() renews the text, the tooltip and the Remove menu; a
 * resize of the bar or of the label only fits the text again. The bar never changes the
 * attachments: it emits removeRequested() with an index, and refresh() has to be called after any
 * change to them.
 */
#include "gui/sending/AttachmentBar.h"

#include "gui/common/AccessKeys.h"

#include "core/composing/MessageAttachments.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

// Only the pointer is kept, and it is read at every refresh and resize, so the attachments must
// outlive the bar.
AttachmentBar::AttachmentBar(MessageAttachments* attachments, QWidget* parent)
    : QWidget(parent)
    , m_attachments(attachments)
{
    setObjectName(QStringLiteral("attachmentBar"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(6);
    m_formatting = new QCheckBox(QCoreApplication::translate("AttachmentBar", "&Keep formatting"), this);
    m_formatting->setObjectName(QStringLiteral("chkFormatted"));
    m_formatting->setToolTip(QCoreApplication::translate("AttachmentBar", "Sends the message's fonts, bold, italic, colours, lists, links and pictures as "
                                                                          "well (HTML), with the plain text for mail programs that show no "
                                                                          "formatting"));
    m_list = new QLabel(this);
    m_list->setObjectName(QStringLiteral("lblAttachments"));
    m_list->setTextFormat(Qt::PlainText);
    // An explicit minimum overrides the label's own, which is the width of its text and would stop
    // the bar from getting narrower. showList() counts on the same 40 pixels.
    m_list->setMinimumWidth(40);
    // The line is fitted to the label's own width, known once the row has
    // placed it (the bar's resize comes first).
    m_list->installEventFilter(this);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("cmdRemoveAttachment"));
    m_remove->setText(tr("Remove"));
    m_remove->setAccessibleName(QCoreApplication::translate("AttachmentBar", "Remove an attachment"));
    m_remove->setPopupMode(QToolButton::InstantPopup);
    m_remove->setAutoRaise(true);
    m_remove->setMenu(new QMenu(m_remove));
    row->addWidget(m_formatting);
    row->addWidget(m_list, 1);
    row->addWidget(m_remove);
    refresh();
}

bool AttachmentBar::keepsFormatting() const
{
    return m_formatting->isChecked();
}

QString AttachmentBar::listText() const
{
    const RecipientAttachment& own = m_attachments->perRecipient();
    const QString ownText = own.isSet()
        ? QCoreApplication::translate("AttachmentBar", "each recipient's own file from \"%1\"").arg(own.field)
        : QString();
    // Without files the line is the per-recipient text alone or "No attachments", with no total
    // after it.
    if (m_attachments->isEmpty())
        return own.isSet() ? ownText : QCoreApplication::translate("AttachmentBar", "No attachments");
    QStringList files;
    for (const MessageAttachments::File& f : m_attachments->files()) {
        // A file kept from an earlier run may have gone or changed since.
        switch (MessageAttachments::stateOf(f)) {
        case MessageAttachments::FileState::Missing:
            files << QCoreApplication::translate("AttachmentBar", "%1 (MOVED OR DELETED)").arg(QFileInfo(f.path).fileName());
            break;
        case MessageAttachments::FileState::Changed:
            // A changed file shows its size on disk now, an unchanged one the size stored with it.
            // Both names go in through the two-argument arg(), which fills both places at once:
            // with chained calls, a name such as "50%2.pdf" would have its own %2 replaced by the
            // size.
            files << QCoreApplication::translate("AttachmentBar", "%1 (%2, CHANGED since it was attached)")
                         .arg(QFileInfo(f.path).fileName(), MessageAttachments::sizeText(QFileInfo(f.path).size()));
            break;
        case MessageAttachments::FileState::Same:
            files << QStringLiteral("%1 (%2)").arg(QFileInfo(f.path).fileName(), MessageAttachments::sizeText(f.size));
            break;
        }
    }
    if (own.isSet())
        files << ownText;
    return files.join(QStringLiteral(", ")) + QStringLiteral(" · ")
           + QCoreApplication::translate("AttachmentBar", "%1 in all").arg(MessageAttachments::sizeText(m_attachments->totalSize()));
}

void AttachmentBar::refresh()
{
    const QString text = listText();
    showList(text);
    m_list->setToolTip(text);
    m_list->setAccessibleName(QCoreApplication::translate("AttachmentBar", "Attachments: %1").arg(text));
    QMenu* menu = m_remove->menu();
    // clear() deletes the old actions, which belong to the menu. Each new one carries its file's
    // place in files(), right only until that list changes.
    menu->clear();
    const QList<MessageAttachments::File>& files = m_attachments->files();
    for (int i = 0; i < files.size(); ++i) {
        // A single & in a menu text marks an access key, so "R&D.txt" is written "R&&D.txt" to be
        // shown as it is.
        menu->addAction(QCoreApplication::translate("AttachmentBar", "Remove %1").arg(QFileInfo(files[i].path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))), this,
                        [this, i] { emit removeRequested(i); });
    }
    AccessKeys::giveTo(menu);
    m_remove->setVisible(!files.isEmpty());
}

void AttachmentBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showList(listText());
}

bool AttachmentBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::Resize)
        showList(listText());
    return QWidget::eventFilter(watched, event);
}

void AttachmentBar::showList(const QString& text)
{
    // Whole where it fits; else, with several files, how many and their
    // size, which a cut list of names would hide. The tooltip holds it whole.
    const int room = std::max(40, m_list->contentsRect().width());
    const QFontMetrics metrics = m_list->fontMetrics();
    QString shown = text;
    // A file chosen per recipient counts as one: two files and such a field make "3 attachments".
    // A single attachment is never replaced by a count.
    const qsizetype count = m_attachments->files().size() + (m_attachments->perRecipient().isSet() ? 1 : 0);
    if (metrics.horizontalAdvance(text) > room && count > 1 && !m_attachments->isEmpty())
        shown = QCoreApplication::translate("AttachmentBar", "%1 attachments · %2 in all")
                    .arg(count)
                    .arg(MessageAttachments::sizeText(m_attachments->totalSize()));
    // Cutting in the middle keeps the start of the name and the size at the end; a text that fits
    // comes back unchanged.
    m_list->setText(metrics.elidedText(shown, Qt::ElideMiddle, room));
}
