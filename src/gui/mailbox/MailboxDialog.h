#pragma once

#include "core/mailbox/MailboxCheck.h"
#include "core/mailbox/MailboxSettings.h"
#include "core/composing/Unsubscribe.h"

#include <QDialog>
#include <QSslCertificate>
#include <QTimer>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Check Mailbox": where the sender's mailbox is, a connection test, then
// what the check found (who, why, the server's words, when) for review.
// Apply puts the chosen findings on the do-not-mail list and notes them in
// the journal; nothing in the mailbox changes unless "Move handled
// messages to a folder" is ticked.
class MailboxDialog : public QDialog
{
    Q_OBJECT

public:
    // How the password is read from and kept in the keyring; tests give
    // their own.
    struct Passwords
    {
        std::function<QString(const MailboxSettings&)> read = {};
        // An error text, or empty.
        std::function<QString(const MailboxSettings&, const QString&)> write = {};
        // An access token for the account sign-in; nothing when there is
        // none (the reason already shown).
        std::function<std::optional<QString>(const MailboxSettings&)> token = {};
    };

    MailboxDialog(MailboxCheck& check, const MailboxSettings& settings, const Unsubscribe& unsubscribe,
                  Passwords passwords, QWidget* parent = nullptr);

    MailboxSettings settings() const;
    // Tests trust their own certificate authority.
    void setAuthorities(const QList<QSslCertificate>& authorities) { m_authorities = authorities; }
    // Whether anything was applied while the dialog was open.
    bool applied() const { return m_applied; }
    // Closing stops a check or a test under way.
    void reject() override;

    QLineEdit* txtMailboxServer = nullptr;
    QLineEdit* txtMailboxPort = nullptr;
    QComboBox* cboMailboxSecurity = nullptr;
    QLineEdit* txtMailboxUser = nullptr;
    QLineEdit* txtMailboxPassword = nullptr;
    QCheckBox* chkMailboxAccount = nullptr;
    QLineEdit* txtMailboxFolder = nullptr;
    QPushButton* cmdTestMailbox = nullptr;
    QPushButton* cmdTrustCertificate = nullptr;
    QPushButton* cmdCheck = nullptr;
    QTreeWidget* lstFindings = nullptr;
    QLabel* lblSummary = nullptr;
    QCheckBox* chkMoveHandled = nullptr;
    QLineEdit* txtHandledFolder = nullptr;
    QCheckBox* chkCopyToSent = nullptr;
    QLineEdit* txtSentFolder = nullptr; // empty: the folder marked as Sent
    QComboBox* cboSentCopies = nullptr; // one copy of the mailing (0), or a copy of each message (1)
    QPushButton* cmdApply = nullptr;
    // "Close"; "Cancel" while a test, a check or a move is under way,
    // which it stops at once, leaving the window open.
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void testConnection();
    void runCheck();
    void showFindings();
    void showMoreFindings();
    void showRow(QTreeWidgetItem* row, const MailboxCheck::Item& item);
    void summarize();
    void apply();
    void trustCertificate();
    enum class Work { None, Test, Check, Show, Move };
    void setBusy(Work work);
    void stopWork();
    // The password or token for a connection; nothing when none can be had.
    std::optional<MailboxCheck::Credentials> credentials();
    // The credentials when the server and port are there to use them.
    std::optional<MailboxCheck::Credentials> ready(const MailboxSettings& s);
    QList<QByteArray> trusted() const;
    void showFailure(const Result<>& result, const ImapSession::Report& report);

    MailboxCheck& m_check;
    Unsubscribe m_unsubscribe;
    Passwords m_passwords;
    QList<QSslCertificate> m_authorities;
    QSslCertificate m_refusedCertificate;
    ImapSession* m_probe = nullptr; // child
    QString m_passwordShown;        // as read from the keyring
    bool m_applied = false;
    bool m_busy = false;
    Work m_work = Work::None;
    QTimer m_fill;              // shows the next slice of the review
    qsizetype m_rowsShown = 0;
};
