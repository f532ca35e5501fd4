#pragma once

#include <QWidget>

class AttachmentBar;
class DesignPlacements;
class FormattingBar;
class MessageAttachments;
class MessageEditor;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

// The main window's Mail page: the subject, the message with its formatting
// and attachments, and the commands beside them. It builds its controls at
// their designed places; the window wires them.
class MailPage : public QWidget
{
    Q_OBJECT

public:
    // The attachment bar shows these attachments. Made on the page control
    // (reference), whose font and style the controls take as they are made;
    // the window then adds it as a page.
    MailPage(MessageAttachments* attachments, DesignPlacements& placements, QWidget* reference);

    QLineEdit* txtSubject = nullptr;
    MessageEditor* rtxtBody = nullptr;
    AttachmentBar* attachmentBar = nullptr; // in the editor's frame, under the text
    FormattingBar* formattingBar = nullptr; // in the editor's frame, over the text
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdInsertField = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdAttach = nullptr;
    QPushButton* cmdMailing = nullptr;

    // Insert Field's menu, filled by the window as it opens.
    QMenu* fieldsMenu = nullptr;
    // Mailing's menu.
    QAction* actNewMailing = nullptr;
    QAction* actOpenMailing = nullptr;
    QAction* actSaveMailingAs = nullptr;
    QAction* actSendLater = nullptr;
    QAction* actAttachmentPerRecipient = nullptr;
    QMenu* mnuMailingLanguage = nullptr; // English, Deutsch, Français, by code ("en")
    QAction* actMailingDoNotMailList = nullptr;
    QAction* actMailingCheckMailbox = nullptr;
};
