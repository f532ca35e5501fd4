#include "gui/app/MailPage.h"

#include "gui/common/DesignPlacements.h"
#include "gui/sending/AttachmentBar.h"
#include "gui/sending/FormattingBar.h"
#include "gui/sending/MessageEditor.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <utility>

MailPage::MailPage(MessageAttachments* attachments, DesignPlacements& placements, QWidget* reference)
    : QWidget(reference)
{
    using Follow = DesignPlacements::Follow;
    txtSubject = placements.field(this, "txtSubject", reference, QRect(960, 480, 6015, 285), Follow::Widens);
    rtxtBody = new MessageEditor(this);
    rtxtBody->setObjectName(QStringLiteral("rtxtBody"));
    rtxtBody->setAcceptRichText(true);
    rtxtBody->setTabChangesFocus(true);
    rtxtBody->setLineWrapMode(QTextEdit::WidgetWidth);
    rtxtBody->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rtxtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The text in the desktop's own font at a size read without effort;
    // the message goes without it (the recipient's reader uses its own).
    QFont bodyFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    bodyFont.setPointSizeF(MessageEditor::TextPointSize);
    rtxtBody->document()->setDefaultFont(bodyFont);
    placements.place(rtxtBody, reference, QRect(960, 840, 6015, 2775), Follow::Widens | Follow::Deepens);
    // Under the text, inside the editor's frame: formatting and attachments.
    attachmentBar = new AttachmentBar(attachments);
    rtxtBody->setFooter(attachmentBar);
    // Over the text: the formatting commands. Using one means the message
    // goes with its formatting.
    formattingBar = new FormattingBar(rtxtBody);
    rtxtBody->setHeader(formattingBar);
    connect(formattingBar, &FormattingBar::formatted, this, [this] { attachmentBar->formattingBox()->setChecked(true); });
    connect(rtxtBody, &MessageEditor::pictureInserted, this, [this] { attachmentBar->formattingBox()->setChecked(true); });
    placements.label(this, tr("Subject: "), txtSubject, reference, QRect(120, 480, 735, 255))
        ->setObjectName(QStringLiteral("lblSubject"));
    placements.label(this, tr("Message: "), rtxtBody, reference, QRect(120, 840, 735, 255))
        ->setObjectName(QStringLiteral("lblMessage"));
    cmdBrowse = placements.button(this, "cmdBrowse", tr("&Browse"), reference, QRect(120, 1200, 735, 375));
    // Below Browse: merge fields for the subject or the message, and the
    // preview of what each recipient receives.
    cmdInsertField = placements.button(this, "cmdInsertField", tr("Fi&eld"), reference, QRect(120, 1680, 735, 375));
    cmdInsertField->setAccessibleName(tr("Insert field"));
    cmdInsertField->setToolTip(tr("Inserts a merge field, filled in for each recipient"));
    fieldsMenu = new QMenu(cmdInsertField);
    cmdInsertField->setMenu(fieldsMenu);
    cmdPreview = placements.button(this, "cmdPreview", tr("Pre&view"), reference, QRect(120, 2160, 735, 375));
    cmdAttach = placements.button(this, "cmdAttach", tr("Atta&ch..."), reference, QRect(120, 2640, 735, 375));
    cmdAttach->setToolTip(tr("Adds files that go with every message"));
    cmdPreview->setToolTip(tr("Shows the message as each recipient will receive it"));
    // Below Attach: the mailing as a whole, kept in files of its own.
    cmdMailing = placements.button(this, "cmdMailing", tr("Mailin&g"), reference, QRect(120, 3120, 735, 375));
    cmdMailing->setToolTip(tr("Starts a new mailing, or opens or saves one as a file"));
    auto* mailingMenu = new QMenu(cmdMailing);
    const auto action = [mailingMenu](const QString& caption, const char* name) {
        QAction* added = mailingMenu->addAction(caption);
        added->setObjectName(QString::fromLatin1(name));
        return added;
    };
    actNewMailing = action(tr("&New Mailing"), "actNewMailing");
    actOpenMailing = action(tr("&Open Mailing..."), "actOpenMailing");
    actSaveMailingAs = action(tr("&Save Mailing As..."), "actSaveMailingAs");
    actSendLater = action(tr("Send &Later..."), "actSendLater");
    mailingMenu->addSeparator();
    actAttachmentPerRecipient = action(tr("Attachment per &Recipient..."), "actAttachmentPerRecipient");
    // The footer's sentence and "[picture: ...]" go out in the mailing's language.
    mnuMailingLanguage = mailingMenu->addMenu(tr("Language of the &Messages"));
    mnuMailingLanguage->setObjectName(QStringLiteral("mnuMailingLanguage"));
    auto* languages = new QActionGroup(mnuMailingLanguage);
    for (const auto& [code, name] : {std::pair{"en", "&English"}, std::pair{"de", "&Deutsch"}, std::pair{"fr", "&Français"}}) {
        QAction* choice = mnuMailingLanguage->addAction(QString::fromUtf8(name));
        choice->setObjectName(QStringLiteral("actMailingLanguage_") + QLatin1String(code));
        choice->setData(QString::fromLatin1(code));
        choice->setCheckable(true);
        languages->addAction(choice);
    }
    // Who is never mailed, and the replies that say who should not be.
    mailingMenu->addSeparator();
    actMailingDoNotMailList = action(tr("&Do-Not-Mail List..."), "actMailingDoNotMailList");
    actMailingCheckMailbox = action(tr("Check Mail&box..."), "actMailingCheckMailbox");
    cmdMailing->setMenu(mailingMenu);
    // The caption fills the narrow button; the menu's arrow would cover it.
    cmdMailing->setStyleSheet(QStringLiteral("QPushButton::menu-indicator { image: none; width: 0px; }"));
}
