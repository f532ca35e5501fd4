#pragma once

#include "core/composing/MessagePreview.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

// "Preview": the message as one recipient of the list will see it: sender,
// recipient and subject on top, the formatted part rendered (nothing is
// fetched from elsewhere), the plain-text part, the attachments with their
// sizes, and the header lines behind "Show Headers". Previous, Next and a
// find box step through the list; a message with conditional text says
// which way each condition goes, and Next Different jumps to the next
// recipient whose message goes another way. It never sends to the list; "Send Test to
// Me" sends the message shown to the user's own address.
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    struct Source
    {
        std::function<int()> count;                                // recipients in the list now
        std::function<QString(int position)> label;                // "ann@example.org (Ann Lee)"
        std::function<MessagePreview::Shown(int position)> render; // the message of that recipient
        std::function<void(int position)> sendTest;                // to the user's own address
        QStringList attachments = {};                              // "agenda.pdf (120 KB)"
        // The recipient's own file, "invoice-0042.pdf (80 KB)"; empty: none.
        std::function<QString(int position)> ownAttachment = {};
        // "Conditions: {If Company}: yes, ..." for that recipient; empty: the
        // message has no conditional text.
        std::function<QString(int position)> conditions = {};
        // The next recipient after that one whose conditional text goes
        // another way (from the top again after the last); 0: none.
        std::function<int(int position)> nextDifferent = {};
    };

    PreviewDialog(Source source, int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    void showPosition(int position);
    // The row selected in the list, one click away (the preview opens at
    // the first recipient); 0 or 1: none offered.
    void setSelectedRow(int position);
    // The next recipient, after the one shown, whose address or name holds
    // the text (from the top again after the last); false when none does.
    bool findNext(const QString& text);
    // The next recipient whose conditional text goes another way than the
    // one shown; false (and shown) when every recipient's goes the same.
    bool nextDifferent();

    QLabel* lblRecipient = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QLabel* lblSubject = nullptr;
    QLabel* lblConditions = nullptr; // hidden when the message has no conditional text
    QTabWidget* tabParts = nullptr;
    QTextEdit* txtFormatted = nullptr;
    QPlainTextEdit* txtPlain = nullptr;
    QLabel* lblAttachments = nullptr;
    QListWidget* lstAttachments = nullptr;
    QCheckBox* chkShowHeaders = nullptr;
    QPlainTextEdit* txtMessage = nullptr; // the header lines and the plain text, as they go out
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdSelectedRow = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdNextDifferent = nullptr;
    QPushButton* cmdSendTest = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Source m_source;
    int m_position = 1;
    int m_selectedRow = 0;
};
