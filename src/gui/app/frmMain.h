#pragma once

#include "gui/mailbox/MailboxDialog.h"

#include "core/composing/MessagePreview.h"
#include "gui/app/HelpWindow.h"
#include "gui/common/DesignPlacements.h"
#include "gui/common/CommonDialog.h"
#include "core/recipients/DoNotMailList.h"
#include "core/recipients/RecipientListHistory.h"
#include "core/recipients/RecipientListModel.h"
#include "gui/recipients/RecipientListView.h"
#include "gui/recipients/frmRecipient.h"
#include "core/settings/Settings.h"
#include "gui/settings/AccountAccess.h"
#include "gui/settings/SignInPasswords.h"
#include "core/mailbox/SentCopy.h"
#include "core/batch/BatchSender.h"
#include "core/journal/DeliveryJournal.h"
#include "core/batch/SendingOptions.h"
#include "core/batch/BatchSchedule.h"
#include "smtp/MailTransfer.h"
#include "core/composing/MergeBranches.h"
#include "core/composing/MergeTemplate.h"
#include "core/mailing/Mailing.h"
#include "core/journal/JournalAccess.h"
#include "core/mailing/MailingKeeper.h"
#include "core/composing/MessageAttachments.h"
#include "core/composing/MessageComposer.h"
#include "core/composing/OutgoingMessage.h"
#include "core/batch/SendController.h"
#include "gui/sending/MessageEditor.h"
#include "core/batch/StatusLogModel.h"

#include <QHostAddress>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTextEdit;
class QTimer;
class QTreeView;
class LineListBox;

class TabbedPages;
class MailPage;
class RecipientsPage;
class OptionsPage;
class StatusPage;
class FormattingBar;
class StatusProgress;
class LaterSending;
class TestMessage;
class CheckSendingDialog;
class AttachmentBar;
class RecipientStore;
class JournalTidying;

// The main window: the Mail, Recipients, Options and Status pages, the five
// command buttons, the file dialog and the mail transfer component.
class PartSendCommands;
class QMenu;

class frmMain : public QWidget
{
    Q_OBJECT

public:
    enum Page { MailPage = 0, RecipientsPage = 1, OptionsPage = 2, StatusPage = 3 };

    // Takes ownership of the transfer component; without one, it makes its own.
    explicit frmMain(MailTransfer* transfer = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    // The Send command: checks its inputs, then starts the batch.
    void OnSendMail();
    // The same for part of the list: these rows (from 0), which are that part.
    void sendToPart(DeliveryJournal::Part part, const QList<qsizetype>& rows);
    PartSendCommands* partSendCommands() const { return m_partSend; }
    // Cancels any transfer, saves the settings and ends the process.
    void OnExit();
    // Exit or the window's close: while a batch runs, the user is asked
    // first. False when the user chose to keep sending.
    bool exitRequested();
    // Send Later...: the batch starts at the time the user chooses.
    void sendLater();
    // At the start of a run: a batch kept for later is taken up again.
    void takeUpSchedule();
    // Send for a batch whose time came, without a press of Send.
    void sendScheduled(const BatchSchedule& schedule);
    LaterSending* laterSending() const { return m_later; }
    void OnInsertRecipient();
    void OnChangeRecipient();
    void OnDeleteRecipient();
    // Removes the rows that repeat an earlier row's address.
    void removeDuplicates();
    // Adds files that go with every message.
    void attachFiles();
    // Imports a list file, a spreadsheet's CSV or an address book, as Import does.
    void importFile(const QString& fileName);
    // Adds the files to the mailing's attachments.
    void attach(const QStringList& files);
    const MessageAttachments& attachments() const { return m_attachments; }
    // Replaces the list with the recipients of a list file.
    void ReadListFromTextFile(const QString& strFName);
    // Adds a row at the end, or at position intIndex (1 to count + 1), and
    // selects it.
    void AddToRecipientList(const QString& strEMail, const QString& strFirstName, const QString& strLastName,
                            std::optional<int> intIndex = std::nullopt);
    // Appends one line to the status log and selects it.
    void ShowStatus(const QString& strLine);
    void SaveListToTextFile(const QString& strFName);
    // A row at position (1 to count + 1), selected and in view.
    void addRecipient(const Recipient& recipient, int position);

    RecipientListModel* recipientList() const { return m_recipients; }
    // Every change the user makes to the list, for Undo and Redo.
    RecipientListHistory* listHistory() const { return m_history; }
    StatusLogModel* statusLog() const { return m_statusLog; }
    // The help viewer, once help has been asked for.
    HelpWindow* helpWindow() const { return m_helpWindow; }
    // Where the help file is: "Vardelo.HLP" in the program's folder (a build
    // tree), else in ../share/vardelo/ from it (an installed tree).
    static QString helpFilePath();
    static QString helpFilePathFor(const QString& programFolder, const QString& language = {});
    // The recipient dialog, once a command has created it.
    frmRecipient* recipientDialog() const { return m_frmRecipient; }
    CommonDialog* commonDialog() const { return dlgCommon.get(); }

    // How the process ends; tests replace it to watch the exit.
    void setProcessEnder(std::function<void()> ender);
    BatchSender* batch() const { return m_batch; }
    const AccountAccess& accountAccess() const { return m_accountAccess; }
    // The delivery journal, opened on first use; nothing when it cannot be
    // used (the user is shown why, once).
    DeliveryJournal* journal();
    RecipientStore* recipientStore() const { return m_store; }
    // Writes a batch's results as CSV; asks where. 0: the last batch.
    void exportResults(std::int64_t batchId = 0);

    // The mailing on the Mail page, kept between runs and in files.
    Mailing mailing() const;
    QString mailingId() const { return m_keeper->id(); }
    // Tests give the token secret without a keyring.
    void setTokenSecretSource(std::function<Result<QByteArray>()> source) { m_tokenSecretSource = std::move(source); }
    // Tests give the mailbox's password and certificate authority.
    void setMailboxAccess(MailboxDialog::Passwords passwords, const QList<QSslCertificate>& authorities)
    {
        m_mailboxPasswords = std::move(passwords);
        m_mailboxAuthorities = authorities;
    }
    // Check My Sending: the domain's records, TLS, the test message read back.
    void checkSending(QWidget* parent = nullptr);
    CheckSendingDialog* checkSendingDialog() const;
    // Tests point the check's look-ups at a name server of their own and
    // shorten its waits.
    void setCheckNameserver(const QHostAddress& address) { m_checkNameserver = address; }
    void setCheckWait(int totalMs, int intervalMs, double timeoutScale)
    {
        m_checkWait = {totalMs, intervalMs};
        m_checkTimeoutScale = timeoutScale;
    }
    void newMailing();
    void openMailing();
    void saveMailingAs();
    // Writes the kept mailing now, if it changed since it was last written.
    void keepMailing();


protected:
    void showEvent(QShowEvent* event) override;
    // Files dropped on the window: a list to import on the Recipients page,
    // attachments on the Mail page.
    enum class DropUse { None, Import, Attach };
    DropUse dropUse(const QMimeData* mime) const;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindow();
    // The pages build their controls; the window wires them.
    void wireMailPage();
    void wireRecipientsPage();
    void wireOptionsPage();
    void wireStatusPage();
    void setFocusOrder();
    void applyPlacements();

    void LoadSteps();
    // The list as the last run left it.
    void restoreList();
    // The mailing as the last run left it.
    void restoreMailing();
    void showMailing(const Mailing& mailing);
    void mailingChanged();
    // The user agrees to let the Mail page's mailing go (it is kept in no file).
    bool mailingMayGo();
    Settings settingsFromFields() const;

    void OnShortcutKey(std::int16_t keyCode);
    void OnHelp();
    // Preview: the message as each recipient receives it; Send Test from there.
    void showPreview();
    // The message's conditional text, read for the preview.
    MergeBranches mergeBranches() const;
    MessagePreview::Shown renderForPreview(int position) const;
    // The attachments as the preview lists them: "agenda.pdf (120 KB)".
    QStringList attachmentLines() const;
    // "invoice-0042.pdf (80 KB, this recipient's own)", or that the row names none.
    QString ownAttachmentLine(int position) const;
    // Mailing, Attachment per Recipient...
    void choosePerRecipientAttachment();
    // With ended, nothing is shown: it hears whether the message went and its Message-ID.
    void sendTest(int position, std::function<void(bool ok, const QByteArray& messageId, const QString& reason)> ended = {});
    void insertField(const QString& name);
    // "{If name}" before the selection (or at the cursor), "{End If}" after it.
    void insertCondition(const QString& name);
    void showAbout();
    int GetSelectedIndex() const;
    frmRecipient& ensureRecipientDialog();
    void onImportClicked();
    // Puts imported recipients in the list and selects the last one.
    void showImported(RecipientRows recipients, bool replace);
    void onExportClicked();
    void onBrowseClicked();
    // What every message is made from, from the fields as they are now;
    // without formatting for the preview, which shows the plain text.
    MailingContent mailingContent(bool withFormatting) const;
    // The token secret when the mailing needs it and it is not read yet;
    // false (and shown) when it cannot be had.
    bool readTokenSecret();
    // The pictures of the text, when the formatted part (which shows them) goes.
    QList<MessagePictures::Picture> sentPictures() const;
    // Marks the list's rows that are on the do-not-mail list; the list as
    // it stands, for a batch.
    // The list the batch skips, also marked on the rows; nothing when it cannot be read.
    std::optional<QHash<QString, DoNotMailList::Entry>> showDoNotMail();
    // Send's way on when no do-not-mail list could be read: one imported from a CSV file.
    bool importDoNotMailToSend();
    void showDoNotMailList();
    // Check Mailbox: reads the sender's mailbox for bounces and requests.
    void checkMailbox(QWidget* parent);
    void addToDoNotMail(int position);
    // After a batch: the addresses its server said do not exist, offered for the do-not-mail list.
    void offerUnknownAddresses();
    // The mailbox's sign-in for a connection now; nothing when it was not given.
    std::optional<MailboxCheck::Credentials> mailboxCredentials();
    // A copy in the mailbox's Sent folder, when a mailbox is set and copies are wanted.
    // With each, the messages it keeps go instead of the one copy.
    void copyToSent(const QByteArray& copy, const QString& what, std::shared_ptr<CopySpool> each = nullptr);
    void copyBatchToSent();
    void setSending(bool sending);
    // While a batch runs the list, the mailing and the sender's fields stay
    // as the batch started with them: their commands disabled, their fields
    // read only, each saying why.
    void holdForBatch(bool held);
    // "The list can be changed when the batch has ended or been stopped."
    static QString listHeldText();
    static QString mailingHeldText();
    // While a batch runs: says why the list (or the mailing) cannot change
    // now and gives true.
    bool listHeld();
    bool mailingHeld();
    void onSecurityClicked();
    void onSendingClicked();
    // Starts forgetting the batches past those the settings keep.
    void tidyJournal();
    void onUnsubscribeClicked(QWidget* parent);
    void showStatusMenu(const QPoint& where);
    void showListMenu(const QPoint& where);
    // The list menu's narrowing to the value of this cell, and Send to part of the list.
    void addPartCommands(QMenu& menu, const QModelIndex& cell);
    // Send: the fields as they are now, for the send controller.
    SendController::Snapshot snapshot() const;
    // Switches to the refusal's page and warns; false.
    bool refuse(const SendController::Refusal& refusal);
    // Asks the controller's questions until it answers with a plan; nothing when
    // it refused (shown) or the user declined.
    std::optional<SendController::Plan> planWith(SendController& controller);
    void askQuestion(SendController& controller, const SendController::Question& question);
    // The keyring's (or this run's) password of the sign-in user on this
    // server, else the one the user types; nothing when cancelled.
    std::optional<QString> askPassword(const QString& server, const QString& prompt);
    // A live access token for the account sign-in, signing in when needed;
    // nothing when the user cancelled or the service refused (shown in a box).
    std::optional<QString> accountToken(const OAuthProvider& provider, const QString& clientId);
    // After "Review": where the user reviews.
    void reviewDeclined(SendController::Question::Kind declined);
    void start(const SendController::Plan& plan);

    // The pages, and the controls the window wires and reads: owned by the
    // window through their parents.
    TabbedPages* tabMail = nullptr;
    ::MailPage* m_mailPage = nullptr;
    ::RecipientsPage* m_recipientsPage = nullptr;
    ::OptionsPage* m_optionsPage = nullptr;
    ::StatusPage* m_statusPage = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdSendLater = nullptr;
    QLabel* lblSchedule = nullptr;        // the Status page's line: when a batch starts or goes on
    QPushButton* cmdCancelSchedule = nullptr;
    QLineEdit* txtSubject = nullptr;
    MessageEditor* rtxtBody = nullptr;
    QPushButton* cmdAttach = nullptr;
    AttachmentBar* m_attachmentBar = nullptr; // in the editor's frame
    FormattingBar* m_formattingBar = nullptr; // in the editor's frame, over the text
    bool m_toldPlainText = false;
    bool m_placing = false;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdInsertField = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdMailing = nullptr;
    RecipientListView* lstvwRecipients = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QGroupBox* fraSender = nullptr;
    QGroupBox* fraServer = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtOrganization = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtSMTPServer = nullptr;
    QLineEdit* txtSMTPPort = nullptr;
    QPushButton* cmdUseDefault = nullptr;
    QPushButton* cmdSecurity = nullptr;
    QPushButton* cmdSending = nullptr;
    LineListBox* lstStatus = nullptr;
    QPushButton* cmdExportResults = nullptr;
    StatusProgress* m_progress = nullptr; // child of the Status page
    StatusLogModel* m_statusLog = nullptr; // child of the window

    std::unique_ptr<CommonDialog> dlgCommon;
    MailTransfer* smtpCtrl = nullptr; // child of the window
    RecipientListModel* m_recipients = nullptr; // child of the window
    RecipientListHistory* m_history = nullptr;  // child of the window
    QPointer<frmRecipient> m_frmRecipient;      // child of the window, made on first use
    QPointer<HelpWindow> m_helpWindow;          // child of the window, made on first use

    BatchSender* m_batch = nullptr;       // child of the window
    LaterSending* m_later = nullptr;      // child of the window
    // While Send runs for a schedule: how its questions are answered.
    std::optional<BatchSchedule> m_automatic;

    // Connection security and sign-in; passwords live in memory only, each
    // for its server and user.
    SmtpSecurity::Mode m_securityMode = SmtpSecurity::Mode::None;
    QString m_signInUser;
    SignInPasswords m_passwords;
    AccountSettings m_account;
    MailboxSettings m_mailbox;
    QString m_replyTo;
    bool m_toldListFileFields = false; // the list file's missing fields shown this run
    QChar m_csvDelimiter = u','; // of the list's CSV export, as chosen in its dialog
    MailboxDialog::Passwords keyringPasswords();
    // The mailbox's account sign-in, kept apart from the mail server's:
    // another scope, another refresh token.
    AccountAccess m_mailboxAccess{QStringLiteral("mailbox sign-in ")};
    MailboxDialog::Passwords m_mailboxPasswords = keyringPasswords();
    QList<QSslCertificate> m_mailboxAuthorities;
    AccountAccess m_accountAccess;
    Unsubscribe m_unsubscribe;
    SendingOptions m_sendingOptions;
    MessageAttachments m_attachments;
    SentCopy* m_sentCopy = nullptr; // child of the window
    bool m_exporting = false;              // Export Results is writing a file
    JournalTidying* m_tidying = nullptr;   // child of the window, once it has loaded
    std::unique_ptr<JournalAccess> m_journal;
    // Whether the do-not-mail list could be read, once a press of Send (and
    // again after an import): reading a long list costs.
    mutable std::optional<bool> m_doNotMailKnown;
    PartSendCommands* m_partSend = nullptr; // child of the window
    // The part of the list this press of Send is for; the whole list by default.
    DeliveryJournal::Part m_sendPart = DeliveryJournal::Part::Whole;
    QList<qsizetype> m_sendPartRows;
    RecipientListModel* m_partList = nullptr; // child of the window: the rows a batch for part of the list goes through
    std::unique_ptr<MailingKeeper> m_keeper;
    // The {Unsubscribe Token} secret, read from the keyring once a run when
    // the mailing first needs it.
    std::optional<QByteArray> m_tokenSecret;
    std::function<Result<QByteArray>()> m_tokenSecretSource;
    QTimer* m_mailingSaver = nullptr; // child of the window: writes the kept mailing after a change
    bool m_showingMailing = false;
    RecipientStore* m_store = nullptr; // child of the window, once the journal is open

    // Merge fields go where the user last typed: the subject or the message.
    QPointer<QWidget> m_fieldTarget;
    QMetaObject::Connection m_focusWatch;
    TestMessage* m_testMessage = nullptr; // child of the window
    QPointer<CheckSendingDialog> m_checkSending; // child of the window while it is open
    QHostAddress m_checkNameserver;
    std::pair<int, int> m_checkWait{60000, 5000};
    double m_checkTimeoutScale = 1.0;

    bool m_importing = false;
    bool m_held = false; // a batch runs: holdForBatch()
    // The tooltips the held controls had before they showed why.
    std::vector<std::pair<QPointer<QWidget>, QString>> m_heldToolTips;
    bool m_loaded = false;
    bool m_exiting = false;
    std::function<void()> m_endProcess;
    DesignPlacements m_placements;
};
