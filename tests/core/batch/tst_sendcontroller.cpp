/*
 * Exercises SendController the way a window would: it calls next() with a snapshot of the fields,
 * gets back one step, answers it if it is a question or a piece of work, and calls next() again
 * until a refusal, an abandonment or a plan ends the exchange. Fields supplies a sound snapshot
 * for a test to spoil, and describe() turns a step into text that tables can compare. Answers stay
 * in the controller that got them, so a fresh controller stands for a fresh press of Send. Tests
 * with a DeliveryJournal open a real database in a temporary folder and write outcomes by hand in
 * place of a sending run. Long lists also pass through look-up, recording and continuation objects
 * whose step() must be run by the caller before the controller goes on.
 */
#include "core/batch/SendController.h"
#include "core/recipients/DoNotMailList.h"
#include "TestEnvironment.h"
#include "WritesFail.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Kind = SendController::Question::Kind;

// A snapshot that passes every check, for rows to spoil one thing of.
struct Fields
{
    // Two valid rows with no fields of their own, so {First Name} resolves for this list while
    // {Company} counts as unknown until a test calls setFieldNames().
    RecipientRows rows = RecipientRows::fromList({{"ann@example.org", "Ann", "Lee"}, {"bob@example.org", "Bob", "Ray"}});
    MessageAttachments attachments;
    SendController::Snapshot snapshot;

    // The snapshot points at the rows and attachments of this same object. Tests may assign a new
    // list to rows, since its address stays the same, but a copied Fields would still point at the
    // members of the one it was copied from.
    Fields()
    {
        snapshot.subject = "Hello {First Name}";
        snapshot.text = "Dear {First Name},\nnews.";
        snapshot.senderEmail = "me@example.org";
        snapshot.server = "smtp.example.org";
        // The blanks are deliberate: the plan is expected to hold port 587, so the port text has
        // to be trimmed before it is read as a number.
        snapshot.portText = " 587 ";
        snapshot.recipients = &rows;
        snapshot.attachments = &attachments;
    }
};

// What a step is, in a word the table can name.
QString describe(const SendController::Step& step)
{
    // The page of a refusal is optional, so it is tested before it is dereferenced; a refusal that
    // belongs to no page reads "refused on none". The page stands before the text so that a row
    // can check the page alone, as the "bad unsubscribe" row does.
    if (const auto* refusal = std::get_if<SendController::Refusal>(&step)) {
        // Whatever is neither Mail nor Recipients is named Options, so a further page would need a
        // branch here to be told apart in the tables.
        const char* page = !refusal->page ? "none"
                           : *refusal->page == SendController::Page::Mail ? "Mail"
                           : *refusal->page == SendController::Page::Recipients ? "Recipients" : "Options";
        return QStringLiteral("refused on %1: %2").arg(QString::fromLatin1(page), refusal->text);
    }
    if (const auto* question = std::get_if<SendController::Question>(&step)) {
        // No default branch, so that a compiler with the usual warnings can point out a new kind
        // that has no word here. Kinds whose wording a test checks carry their text along; the
        // rest are reduced to a fixed word.
        switch (question->kind) {
        case Kind::MarkedRows: return "question: marked rows";
        case Kind::LargeAttachments: return "question: large attachments";
        case Kind::Password: return "question: password: " + question->text;
        case Kind::ContinueBatch: return "question: continue";
        case Kind::WithoutRecord: return "question: without a record";
        case Kind::LargeBatch: return "question: large batch: " + question->text;
        // Just the first line of the text is kept, so the tables need not repeat the explanation
        // that follows it.
        case Kind::EarlierVersion: return "question: earlier version: " + question->text.section('\n', 0, 0);
        // The client id is appended because the question hands it to whoever runs the sign-in; a
        // row can then check that the id typed in the options reached the question.
        case Kind::AccountSignIn: return "question: account: " + question->text + " client " + question->clientId;
        case Kind::AlreadyReceived: return "question: again: " + question->text;
        case Kind::DoNotMailUnreadable: return "question: do-not-mail list: " + question->text.section('\n', 0, 0);
        case Kind::UncheckedSender: return "question: unchecked sender: " + question->text.section('\n', 0, 0);
        // Both button labels are part of the word, so a row fails if their wording changes or if
        // yes and no trade places.
        case Kind::CopyEach:
            return "question: copies: " + question->text.section('\n', 0, 0) + " [" + question->yes + " | " + question->no + "]";
        }
    }
    if (std::holds_alternative<SendController::Abandoned>(step))
        return "abandoned";
    if (std::holds_alternative<SendController::Recording>(step))
        return "recording";
    if (std::holds_alternative<SendController::LookingUp>(step))
        return "looking up";
    if (std::holds_alternative<SendController::Continuing>(step))
        return "continuing";
    // std::get throws when the step holds some other alternative, so a step type added to the
    // variant needs its own branch above this line.
    const auto& plan = std::get<SendController::Plan>(step);
    // The port is printed from the plan, not from the snapshot's text, so " 587 " comes out as
    // 587.
    return QStringLiteral("plan: %1:%2 from %3").arg(plan.server).arg(plan.port).arg(plan.sender);
}

// The next step after the journal's look-ups of a long list, each run to its end.
SendController::Step afterLookUps(SendController& controller, const SendController::Snapshot& snapshot)
{
    // One call to next() may be followed by another look-up, so the loop goes on until the step is
    // something else and hands that back unanswered. On a list short enough to be looked up at
    // once it returns after the first call.
    for (;;) {
        SendController::Step step = controller.next(snapshot);
        const auto* work = std::get_if<SendController::LookingUp>(&step);
        if (!work)
            return step;
        // step() returns false when there is nothing left to read. The look-up is run to that
        // point first, because answerLookingUp(true) tells the controller that it was finished.
        while (work->lookup->step()) {
        }
        controller.answerLookingUp(true);
    }
}

} // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner whose name ends in _data,
// the partner fills a table first and the test then runs once for each of its rows, fetching the
// columns by name. The tests share no members, so one may be run alone or moved without touching
// the others.
class tst_SendController : public QObject
{
    Q_OBJECT

private slots:
    // A row spoils the sound snapshot with "key=value" items parted by semicolons, which
    // firstAnswer() applies before a single call to next(). Rows that spoil two or three things at
    // once fix the order of the checks: refusals come before questions, the unchecked sender
    // before the do-not-mail list, and that list before the marked rows.
    void firstAnswer_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("expected"); // the start of describe()
        // Nothing is spoiled, which proves that the snapshot from Fields reaches a plan by itself.
        // Without this row a refusal elsewhere in the table might come from the fixture and not
        // from the spoilt item.
        QTest::newRow("all good") << "" << "plan: smtp.example.org:587 from me@example.org";
        QTest::newRow("no text") << "text=" << "refused on Mail: There is no message text to send.";
        // Both the text and the list are empty here, and the refusal names the text: the Mail page
        // is checked before the Recipients page.
        QTest::newRow("no text beats no recipient") << "text=;rows=" << "refused on Mail: There is no message text";
        QTest::newRow("no recipient") << "rows=" << "refused on Recipients: There is no recipient for the message.";
        QTest::newRow("no sender") << "sender=" << "refused on Options: Please specify your E-Mail address.";
        QTest::newRow("no server") << "server=" << "refused on Options: Please specify a SMTP mail server first.";
        QTest::newRow("port letters") << "port=abc" << "refused on Options: Please specify the SMTP server port";
        QTest::newRow("port zero") << "port=0" << "refused on Options: Please specify the SMTP server port";
        // 65536 is one more than the highest port number, 65535, which the next row shows to be
        // accepted. Together with the row for zero they fix the range at 1 to 65535.
        QTest::newRow("port too big") << "port=65536" << "refused on Options: Please specify the SMTP server port";
        QTest::newRow("port highest") << "port=65535" << "plan: smtp.example.org:65535";
        // {Company} is unknown merely because this list has no field of that name. Columns count
        // from 1, so a field at the very start of the subject is at column 1.
        QTest::newRow("unknown field in subject")
            << "subject={Company}" << "refused on Mail: The subject on the Mail page holds an unknown field at column 1: {Company}.";
        QTest::newRow("open field in text")
            << "text=Dear {First Name" << "refused on Mail: The message on the Mail page holds a field that is not closed";
        // The expectation stops after the page, so the wording of the reason may change without
        // touching this row.
        QTest::newRow("bad unsubscribe")
            << "unsubscribe=not an address" << "refused on Options: ";
        QTest::newRow("reply-to not an address")
            << "replyto=the office" << "refused on Options: The Reply-To address \"the office\" is not a valid e-mail address";
        // A header line cannot be slipped in after the address.
        QTest::newRow("reply-to with a line of its own")
            << "replyto=office@example.org\r\nBcc: all@example.net" << "refused on Options: The Reply-To address";
        // Blanks around the address are let through, where the two rows above are refused; the
        // check looks at the address itself and not at how it was typed.
        QTest::newRow("reply-to an address") << "replyto= office@example.org " << "plan: smtp.example.org:";
        // The word after "donotmail=" has no meaning of its own; the key alone marks the list as
        // not known.
        QTest::newRow("do-not-mail list unreadable")
            << "donotmail=lost" << "question: do-not-mail list: The do-not-mail list cannot be read, so nothing is sent";
        QTest::newRow("do-not-mail list asked before marked rows")
            << "donotmail=lost;invalid=1" << "question: do-not-mail list: ";
        QTest::newRow("refusal before the do-not-mail list") << "donotmail=lost;server=" << "refused on Options";
        // "no" is the one value that marks the sender as unchecked; the question names the address
        // so the user sees which one is meant.
        QTest::newRow("unchecked sender")
            << "checked=no" << "question: unchecked sender: Mail from me@example.org has not been checked yet.";
        // Nothing else about the batch is asked before the sender is known to be sound.
        QTest::newRow("unchecked sender asked before the do-not-mail list")
            << "checked=no;donotmail=lost;invalid=1" << "question: unchecked sender: ";
        QTest::newRow("refusal before the unchecked sender") << "checked=no;server=" << "refused on Options";
        QTest::newRow("invalid rows") << "invalid=1" << "question: marked rows";
        QTest::newRow("repeated rows") << "duplicates=2" << "question: marked rows";
        // The missing server ends Send before the invalid row is asked about, so the user does not
        // answer a question for a batch that could not go anyway.
        QTest::newRow("refusal before question") << "invalid=1;server=" << "refused on Options";
        // A user name is what makes the controller ask for a sign-in at all. With no account
        // method set and a server of no known provider, it asks for a password.
        QTest::newRow("sign-in asks the password")
            << "user=ann" << "question: password: Password of ann on smtp.example.org (kept until Vardelo ends):";
        // No method is given, so the provider is found from the server's name, and the client id
        // that comes with it lets the account be used.
        QTest::newRow("Microsoft's server signs in with the account")
            << "user=ann@example.org;server=smtp.office365.com;client=abc"
            << "question: account: Sign in as ann@example.org with your Microsoft account. client abc";
        // The server is still smtp.example.org here, which says nothing about a provider; the
        // chosen method alone decides on Google.
        QTest::newRow("Google's by choice")
            << "user=ann@example.org;method=Google;client=abc"
            << "question: account: Sign in as ann@example.org with your Google account. client abc";
        QTest::newRow("password chosen for Microsoft's server")
            << "user=ann;server=smtp.office365.com;method=Password" << "question: password: Password of ann on smtp.office365.com";
        // Automatic takes the account only with an id for it; a first set-up
        // for Gmail in a build without one signs in with an (app) password.
        QTest::newRow("Gmail without a client id: the password")
            << "user=ann;server=smtp.gmail.com" << "question: password: Password of ann on smtp.gmail.com";
        QTest::newRow("Microsoft 365 without a client id: the password")
            << "user=ann;server=smtp.office365.com" << "question: password: Password of ann on smtp.office365.com";
        // The same server without an id falls back to a password when the method is left open.
        // Once the user has chosen the account, there is no such fallback and Send is refused.
        QTest::newRow("Google account chosen without a client id")
            << "user=ann;server=smtp.gmail.com;method=Google"
            << "refused on Options: Signing in with a Google account needs an application (client) id";
        // The client id is given, so the refusal is about the addresses and scopes, which cannot
        // be known beforehand for a service of the user's own.
        QTest::newRow("other service without its addresses")
            << "user=ann;method=Other;client=abc" << "refused on Options: The sign-in service's addresses and scopes are not set";
    }

    // Applies the row's items to a fresh snapshot, asks a new controller once and compares the
    // start of what describe() makes of the step. A prefix is enough, so a row gives as much of
    // the wording as it means to fix.
    void firstAnswer()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, expected);
        Fields fields;
        SendController::Snapshot& s = fields.snapshot;
        // Skipping empty parts lets the empty spoil text of the "all good" row yield no items,
        // instead of one item with an empty key.
        for (const QString& item : spoil.split(';', Qt::SkipEmptyParts)) {
            const QString key = item.section('=', 0, 0);
            // Takes everything after the first equals sign, so a value may hold further ones.
            // "text=" gives an empty value, which is how a row clears a field. A value cannot hold
            // a semicolon, because that parts the items.
            const QString value = item.section('=', 1);
            // A key takes effect through its branch in this chain, so a new key in the table needs
            // one as well. "rows" ignores its value and puts an empty list in place; the
            // snapshot's pointer still holds, since the object is assigned to and not replaced.
            if (key == "text") s.text = value;
            else if (key == "subject") s.subject = value;
            else if (key == "rows") fields.rows = RecipientRows();
            else if (key == "sender") s.senderEmail = value;
            else if (key == "server") s.server = value;
            else if (key == "port") s.portText = value;
            else if (key == "unsubscribe") s.unsubscribe.mail = value;
            else if (key == "replyto") s.replyTo = QString(value).replace("\\r\\n", "\r\n");
            else if (key == "invalid") s.invalidRows = value.toInt();
            else if (key == "duplicates") s.duplicateRows = value.toInt();
            else if (key == "user") s.signInUser = value;
            else if (key == "method") s.account.method = AccountSettings::methodFromText(value);
            else if (key == "client") s.account.clientId = value;
            else if (key == "donotmail") s.doNotMailKnown = false;
            else if (key == "checked") s.senderChecked = value != "no";
        }
        // Built without a purpose, the controller acts as for a batch: it asks the questions about
        // the sender and the list which a test message passes over.
        SendController controller;
        const QString got = describe(controller.next(s));
        // The whole step is printed on a failure, because the table holds no more than its
        // beginning.
        QVERIFY2(got.startsWith(expected), qPrintable(got));
    }

    // A sender never checked: Check First (no) ends Send, saying which
    // question ended it so the window opens the check; Send Without
    // Checking goes on and is not asked again. The test message, which the
    // check itself sends, is never held up by it.
    void uncheckedSenderAnswers_data()
    {
        QTest::addColumn<bool>("testMessage");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("steps"); // the starts of describe(), one a call
        QTest::newRow("check first")
            << false << false << QStringList{"question: unchecked sender: ", "abandoned"};
        // The third entry calls next() once more after a plan. It must be a plan again, which
        // shows that the answer about the sender is kept in the controller.
        QTest::newRow("send without checking")
            << false << true << QStringList{"question: unchecked sender: ", "plan: smtp.example.org:587", "plan: "};
        // The answer column plays no part in this row: the first step is already the plan, so
        // there is no question to give it to.
        QTest::newRow("test message") << true << false << QStringList{"plan: smtp.example.org:587"};
    }

    // Walks through the expected steps with one controller, calling next() once for each and
    // answering when the step is a question. The snapshot stays the same throughout, so what
    // changes from one step to the next comes from the answer alone.
    void uncheckedSenderAnswers()
    {
        QFETCH(bool, testMessage);
        QFETCH(bool, answer);
        QFETCH(QStringList, steps);
        Fields fields;
        fields.snapshot.senderChecked = false;
        SendController controller(testMessage ? SendController::Purpose::TestMessage : SendController::Purpose::Batch);
        for (const QString& expected : steps) {
            const SendController::Step step = controller.next(fields.snapshot);
            QVERIFY2(describe(step).startsWith(expected), qPrintable(describe(step)));
            // The abandonment carries the kind of the question that was declined. The window
            // depends on it to tell this ending from others and open the check.
            if (const auto* abandoned = std::get_if<SendController::Abandoned>(&step))
                QCOMPARE(abandoned->declined, std::optional<Kind>(Kind::UncheckedSender));
            if (const auto* question = std::get_if<SendController::Question>(&step)) {
                // The labels matter because yes and no are not shown as such: yes means going on
                // without a check, no means checking first. Swapping them would turn the user's
                // choice round. The ampersand marks the letter used with the Alt key.
                QCOMPARE(question->yes, QStringLiteral("Send &Without Checking"));
                QCOMPARE(question->no, QStringLiteral("&Check First"));
                controller.answer(answer);
            }
        }
    }

    // A field the list lacks: the refusal names the fields this list has,
    // its own after the three every list has, a few dozen in part.
    // Conditional text is checked in the subject, the message and the
    // formatted message, each refusal naming where the fault stands.
    void conditionalTextRefusedWhereItStands_data()
    {
        // The columns hold the subject, the plain message, the formatted message and the start of
        // the step. A fault in the subject is placed by column alone, one in either message by
        // line and column, both counted from 1.
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::addColumn<QString>("expected");
        const QString mail = "refused on Mail: The ";
        QTest::newRow("sound blocks") << "{If Company}For {Company}{End If}" << "{If Company}x{Else}\ny{End If}"
                                      << "{If Company}x{Else}\ny{End If}" << "plan: smtp.example.org:587";
        QTest::newRow("an If not closed in the message")
            << "Hi" << "Dear all,\n  {If Company}news" << ""
            << mail + "message on the Mail page holds {If Company} on line 2, column 3 without an {End If} after it. End the "
                      "conditional text with {End If}.";
        // "Hi " takes three columns, so {Else} begins at column 4.
        QTest::newRow("an Else in the subject")
            << "Hi {Else}" << "x" << ""
            << mail + "subject on the Mail page holds {Else} at column 4 outside any conditional text. Put it between {If ...} "
                      "and {End If}, or write {{Else}} for the word in braces.";
        // The plain message is sound here, so the refusal can come from the formatted one alone,
        // and it says so by name.
        QTest::newRow("the formatted message alone")
            << "Hi" << "x" << "x\n{If Company}"
            << mail + "formatted message on the Mail page holds {If Company} on line 2, column 1 without an {End If} after it. "
                      "End the conditional text with {End If}.";
        // Both texts are faulty and one is reported: the subject is looked at first, and the first
        // fault ends the check.
        QTest::newRow("the subject before the message")
            << "{End If}" << "{If Company}" << ""
            << mail + "subject on the Mail page holds {End If} at column 1 without an {If ...} before it. Remove it, or start "
                      "the conditional text with {If ...}.";
        // {If Company} takes columns 1 to 12, "a" is column 13, the first {Else} 14 to 19 and "b"
        // column 20, so the second {Else} stands at column 21.
        QTest::newRow("a second Else")
            << "Hi" << "{If Company}a{Else}b{Else}c{End If}" << ""
            << mail + "message on the Mail page holds a second {Else} on line 1, column 21 in the same conditional text. One "
                      "{Else} goes between {If ...} and {End If}.";
        // Nine blocks within each other, one more than the eight allowed. {If Company} is 12
        // characters long, so the ninth begins at 8 * 12 + 1 = 97. All nine are closed, which
        // leaves the depth as the one fault.
        QTest::newRow("too deep")
            << "Hi" << QString("{If Company}").repeated(9) + QString("{End If}").repeated(9) << ""
            << mail + "message on the Mail page holds {If Company} on line 1, column 97 inside 8 other {If ...}; conditional "
                      "text nests at most 8 deep.";
        // The text to compare with has to stand in quotes; bare Acme makes the condition
        // unreadable, and the refusal quotes it back in full with the forms that are understood.
        QTest::newRow("a condition it cannot read")
            << "Hi" << "{If Company = Acme}x{End If}" << ""
            << mail + "message on the Mail page holds a condition it cannot read on line 1, column 1: {If Company = Acme}. "
                      "Write {If Field}, {If Not Field}, {If Field = \"text\"} or {If Field <> \"text\"}.";
        // The field's name is taken out of the condition and shown as {Compny}, but the column is
        // that of the opening brace of the {If}, which is 1.
        QTest::newRow("a field of a condition the list lacks")
            << "Hi" << "{If Compny}x{End If}" << ""
            << mail + "message on the Mail page holds an unknown field on line 1, column 1: {Compny}. The fields are {First "
                      "Name}, {Last Name}, {E-Mail Address} and {Company}; write {{ and }} for braces of their own.";
    }

    void conditionalTextRefusedWhereItStands()
    {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        QFETCH(QString, expected);
        Fields f;
        // Gives the list the field that the conditions ask for. The two rows themselves have no
        // value for it, and the rows of this table do not need one: the faults are found in the
        // text, before anything is filled in.
        f.rows.setFieldNames({"Company"});
        f.snapshot.subject = subject;
        f.snapshot.text = text;
        f.snapshot.formattedText = formatted;
        // A controller made for one call is enough, as the first step is all that is looked at.
        // describe() returns a string of its own, so nothing of the step is needed after this
        // line.
        const QString got = describe(SendController().next(f.snapshot));
        QVERIFY2(got.startsWith(expected), qPrintable(got));
    }

    void unknownFieldNamesTheListsFields_data()
    {
        QTest::addColumn<QStringList>("listFields");
        QTest::addColumn<QString>("fields"); // as the refusal names them
        const QString start = "{First Name}, {Last Name}";
        QTest::newRow("the three of every list") << QStringList() << start + " and {E-Mail Address}";
        QTest::newRow("one imported") << QStringList{"Ort"} << start + ", {E-Mail Address} and {Ort}";
        QTest::newRow("two imported") << QStringList{"Ort", "Mitglied seit"}
                                      << start + ", {E-Mail Address}, {Ort} and {Mitglied seit}";
        // Together with the three fields of every list these make 18. The refusal names 12 of
        // them, the three and F1 to F9, and counts F10 to F15 as "6 more", so its length stays
        // bounded however wide the imported list is.
        QStringList many;
        for (int i = 1; i <= 15; ++i)
            many << QStringLiteral("F%1").arg(i);
        QTest::newRow("fifteen imported")
            << many
            << start + ", {E-Mail Address}, {F1}, {F2}, {F3}, {F4}, {F5}, {F6}, {F7}, {F8}, {F9} and 6 more (their names "
                       "head the columns on the Recipients page)";
    }
    // Compares the whole refusal, not just its start, because the list of names is followed by the
    // advice on braces and both have to join up.
    void unknownFieldNamesTheListsFields()
    {
        QFETCH(QStringList, listFields);
        QFETCH(QString, fields);
        Fields f;
        f.rows.setFieldNames(listFields);
        // {Stadt} is in none of the tables' field lists. "Dear " fills columns 1 to 5, {First
        // Name} 6 to 17 and " in " 18 to 21, which puts the unknown field at column 22.
        f.snapshot.text = "Dear {First Name} in {Stadt},\nnews.";
        SendController controller;
        QCOMPARE(describe(controller.next(f.snapshot)),
                 "refused on Mail: The message on the Mail page holds an unknown field on line 1, column 22: {Stadt}. The fields are " + fields
                     + "; write {{ and }} for braces of their own.");
        // A field the list has passes.
        if (!listFields.isEmpty()) {
            // The last field is used, so in the row with fifteen of them it is F15, one that the
            // refusal left unnamed. A name cut from the message must still be accepted in the
            // text.
            f.snapshot.text = "Dear {First Name} in {" + listFields.constLast() + "},\nnews.";
            QVERIFY(std::holds_alternative<SendController::Plan>(SendController().next(f.snapshot)));
        }
    }

    // Each question once; "no" ends Send and says which question it was.
    void questionsInTurn()
    {
        Fields fields;
        fields.snapshot.invalidRows = 1;
        fields.snapshot.signInUser = "ann";
        // Not asked about at any point, but it has to arrive in the plan unchanged beside the user
        // name and the password.
        fields.snapshot.security = SmtpSecurity::Mode::StartTls;
        SendController controller;
        QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("question: marked rows"));
        controller.answer(true);
        QVERIFY(describe(controller.next(fields.snapshot)).startsWith("question: password"));
        controller.answerPassword(QStringLiteral("secret"));
        const SendController::Step step = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const auto& plan = std::get<SendController::Plan>(step);
        QCOMPARE(plan.security.mode, SmtpSecurity::Mode::StartTls);
        QCOMPARE(plan.security.userName, QStringLiteral("ann"));
        QCOMPARE(plan.security.password, QStringLiteral("secret"));
        QCOMPARE(plan.run.batch, 0); // no journal

        // A new controller, because the first one already holds a yes for the marked rows and
        // would not ask about them again.
        SendController declining;
        QVERIFY(std::holds_alternative<SendController::Question>(declining.next(fields.snapshot)));
        declining.answer(false);
        const SendController::Step ended = declining.next(fields.snapshot);
        QVERIFY(std::holds_alternative<SendController::Abandoned>(ended));
        // The snapshot would also have called for a password. The kind recorded is that of the
        // question that was answered with no, and nothing further was asked after it.
        QCOMPARE(std::get<SendController::Abandoned>(ended).declined, std::optional<Kind>(Kind::MarkedRows));
    }

    // Without a do-not-mail list no batch is planned: an import that gives
    // one lets Send go on; one that does not, or Cancel, ends it.
    void doNotMailListUnreadable_data()
    {
        // "import" is the answer given to the question, "readableAfter" the state of the list at
        // the next call, and "then" the step that has to follow. They are separate columns because
        // an import may be carried out and still leave no readable list.
        QTest::addColumn<bool>("import");
        QTest::addColumn<bool>("readableAfter");
        QTest::addColumn<QString>("then");
        QTest::newRow("imported") << true << true << "plan: smtp.example.org:587";
        QTest::newRow("import gave no list") << true << false << "question: do-not-mail list: ";
        QTest::newRow("cancelled") << false << false << "abandoned";
    }

    void doNotMailListUnreadable()
    {
        QFETCH(bool, import);
        QFETCH(bool, readableAfter);
        QFETCH(QString, then);
        Fields fields;
        fields.snapshot.doNotMailKnown = false;
        SendController controller;
        QVERIFY(describe(controller.next(fields.snapshot)).startsWith("question: do-not-mail list: "));
        // Yes stands for having imported a list. It is not taken as proof: the next call looks at
        // doNotMailKnown again, and if that is still false the same question returns.
        controller.answer(import);
        fields.snapshot.doNotMailKnown = readableAfter;
        const QString got = describe(controller.next(fields.snapshot));
        QVERIFY2(got.startsWith(then), qPrintable(got));
    }

    // The account's access token goes into the plan, never a password; it
    // too belongs to the server it was given for.
    void accountSignIn()
    {
        Fields fields;
        fields.snapshot.signInUser = "ann@example.org";
        fields.snapshot.server = "smtp.office365.com";
        fields.snapshot.account.clientId = "abc";
        SendController controller;
        const SendController::Step asked = controller.next(fields.snapshot);
        const auto* question = std::get_if<SendController::Question>(&asked);
        QVERIFY(question && question->kind == Kind::AccountSignIn);
        // The provider travels with the question so that the window knows whose sign-in to run
        // without working it out from the server a second time.
        QCOMPARE(question->provider->kind, OAuthProvider::Kind::Microsoft);
        controller.answerAccessToken(QStringLiteral("token-1"));
        const SendController::Step step = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const auto& plan = std::get<SendController::Plan>(step);
        QCOMPARE(plan.security.accessToken, QStringLiteral("token-1"));
        // Token and password exclude each other in the plan: with an account the password stays
        // empty, so the sending side cannot take up the wrong one.
        QCOMPARE(plan.security.password, QString());
        QCOMPARE(plan.account->kind, OAuthProvider::Kind::Microsoft);

        SendController moved;
        QVERIFY(describe(moved.next(fields.snapshot)).startsWith("question: account"));
        // The token is given while the snapshot still names smtp.office365.com, and the server is
        // changed after that. The controller notices at the next call and ends Send instead of
        // handing the token to another server.
        moved.answerAccessToken(QStringLiteral("token-1"));
        fields.snapshot.server = "smtp-mail.outlook.com";
        QCOMPARE(describe(moved.next(fields.snapshot)), QStringLiteral("abandoned"));

        SendController cancelled;
        QVERIFY(describe(cancelled.next(fields.snapshot)).startsWith("question: account"));
        // No value means that the sign-in was cancelled. An empty optional keeps that apart from a
        // token that happens to be an empty string.
        cancelled.answerAccessToken(std::nullopt);
        QCOMPARE(describe(cancelled.next(fields.snapshot)), QStringLiteral("abandoned"));
    }

    // Send Test to Me: the checks and the sign-in, nothing about the list,
    // its size, the attachments' size or the journal.
    void testMessage_data()
    {
        // "user", "server" and "clientId" decide which sign-in is asked for: none without a user,
        // a password without a client id, an account with one. "steps" holds the start of
        // describe() for each call, in order.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("steps"); // each answered with "secret" (or a token), then the next
        QTest::newRow("no sign-in") << "" << "smtp.example.org" << "" << "Hello" << QStringList{"plan: smtp.example.org:587 from me@example.org"};
        QTest::newRow("password") << "ann" << "smtp.example.org" << "" << "Hello"
                                  << QStringList{"question: password: Password of ann on smtp.example.org (kept until Vardelo ends):",
                                                 "plan: smtp.example.org:587 from me@example.org"};
        QTest::newRow("account") << "ann@example.org" << "smtp.office365.com" << "abc" << "Hello"
                                 << QStringList{"question: account: Sign in as ann@example.org with your Microsoft account. client abc",
                                                "plan: smtp.office365.com:587 from me@example.org"};
        // A user is set here, yet no password is asked for: {Nickname} is unknown to the list, and
        // the refusal comes before the sign-in.
        QTest::newRow("checks first") << "ann" << "smtp.example.org" << "" << "Hello {Nickname}"
                                      << QStringList{"refused on Mail: "};
    }

    // Loads the snapshot with everything a batch would stop at, then checks that a controller made
    // for a test message goes straight to the sign-in or the plan.
    void testMessage()
    {
        QFETCH(QString, user);
        QFETCH(QString, server);
        QFETCH(QString, clientId);
        QFETCH(QString, subject);
        QFETCH(QStringList, steps);
        Fields fields;
        // What a batch would ask about first.
        fields.snapshot.invalidRows = 2;
        fields.snapshot.duplicateRows = 1;
        QList<Recipient> many;
        // Counting up to and including LargeBatch gives one recipient more than that number, the
        // smallest list that a batch asks about.
        for (int i = 0; i <= SendingOptions::LargeBatch; ++i)
            many.append({QStringLiteral("r%1@example.org").arg(i), "R", "S"});
        fields.rows = RecipientRows::fromList(many);
        fields.snapshot.sending.askBeforeLargeBatch = true;
        bool journalOpened = false;
        // The callback records that it was called. This is how the test can tell that the journal
        // was left alone, and not merely that it was opened and found to be of no use.
        fields.snapshot.journal = [&journalOpened]() -> DeliveryJournal* {
            journalOpened = true;
            return nullptr;
        };
        fields.snapshot.signInUser = user;
        fields.snapshot.server = server;
        fields.snapshot.account.clientId = clientId;
        fields.snapshot.subject = subject;
        fields.snapshot.security = SmtpSecurity::Mode::StartTls;
        SendController controller(SendController::Purpose::TestMessage);
        // Declared outside the loop so that the last step is still at hand afterwards, for the
        // checks on the plan.
        SendController::Step step;
        for (const QString& expected : steps) {
            step = controller.next(fields.snapshot);
            QVERIFY2(describe(step).startsWith(expected), qPrintable(describe(step)));
            if (const auto* question = std::get_if<SendController::Question>(&step)) {
                // In this table a question is either for a password or for an account, so whatever
                // is not the first gets the token. An answer of the wrong sort would leave the
                // question open and the next expected step would not come.
                if (question->kind == Kind::Password)
                    controller.answerPassword(QStringLiteral("secret"));
                else
                    controller.answerAccessToken(QStringLiteral("token"));
            }
        }
        QVERIFY(!journalOpened);
        // The row that is refused has no plan to look into and is finished at this point.
        if (const auto* plan = std::get_if<SendController::Plan>(&step)) {
            QCOMPARE(plan->security.mode, SmtpSecurity::Mode::StartTls);
            QCOMPARE(plan->security.userName, user);
            // The password is expected where there is a user and no client id, the token where
            // there is a client id. With no user both are empty. The two lines together show that
            // the secret went into the right field and not into both.
            QCOMPARE(plan->security.password, user.isEmpty() || !clientId.isEmpty() ? QString() : QStringLiteral("secret"));
            QCOMPARE(plan->security.accessToken, clientId.isEmpty() ? QString() : QStringLiteral("token"));
        }
    }

    // A password belongs to the server it was given for; the fields are
    // checked again after every question.
    void fieldsChangedUnderAQuestion()
    {
        Fields fields;
        fields.snapshot.signInUser = "ann";
        SendController controller;
        QVERIFY(describe(controller.next(fields.snapshot)).startsWith("question: password"));
        controller.answerPassword(QStringLiteral("secret"));
        // The password was given for smtp.example.org. With another server in the fields the
        // controller ends Send; it neither passes the password on nor uses the old server.
        fields.snapshot.server = "other.example.org";
        QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("abandoned"));

        SendController emptied;
        // Put back first, so that the only thing changed under the second controller is the text.
        fields.snapshot.server = "smtp.example.org";
        QVERIFY(describe(emptied.next(fields.snapshot)).startsWith("question: password"));
        emptied.answerPassword(QStringLiteral("secret"));
        // The password is still good for this server, so the refusal shows that the checks are
        // made afresh on each call and not just before the first question.
        fields.snapshot.text.clear();
        QVERIFY(describe(emptied.next(fields.snapshot)).startsWith("refused on Mail"));
    }

    void attachments()
    {
        // The file has to exist on disk, since its size is read from there. The temporary folder
        // is removed with everything in it when the test ends.
        QTemporaryDir dir;
        const QString big = dir.filePath("big.bin");
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte above the limit. Setting the length saves writing the contents, and the
            // enclosing block closes the file before it is attached.
            QVERIFY(file.resize(MessageAttachments::WarnAbove + 1));
        }
        Fields fields;
        fields.attachments.add({big});
        SendController controller;
        QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("question: large attachments"));
        controller.answer(true);
        const SendController::Step step = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        // The plan holds the encoded attachment, one part for the one file, so it was read before
        // the plan was handed out.
        QCOMPARE(std::get<SendController::Plan>(step).attachmentParts.size(), 1);

        // Attached, then moved away before Send.
        const QString moved = dir.filePath("moved.pdf");
        {
            QFile file(moved);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4");
        }
        Fields gone;
        // The file exists at this moment and is accepted, which add() confirms by returning 1. The
        // refusal below therefore comes from the look at the file during Send, not from attaching
        // it.
        QCOMPARE(gone.attachments.add({moved}), 1);
        QVERIFY(QFile::remove(moved));
        SendController missing;
        QVERIFY(describe(missing.next(gone.snapshot)).startsWith("refused on Mail: "));
    }

    // Each recipient's own file: every row's is looked at before anything
    // goes; a problem refuses the batch, the largest counts toward the
    // size question, and the plan carries the rule, not the files.
    void ownAttachments()
    {
        QTemporaryDir dir;
        // Makes a file of the given length in the folder. The contents do not matter to this test,
        // as only sizes and names are compared.
        const auto write = [&dir](const QString& name, qint64 size) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
        };
        write("ann.pdf", 1000);
        // Chosen to tell the largest file from the sum. On its own it is 500 bytes under the
        // limit; added to ann.pdf with its 1000 bytes it would be 500 over. The first controller
        // must plan without a question, since no recipient gets both files.
        write("bob.pdf", MessageAttachments::WarnAbove - 500);
        Fields fields;
        fields.rows = RecipientRows();
        // The field has to be known before the rows are added, as each of them brings a value for
        // it.
        fields.rows.setFieldNames({"Invoice"});
        fields.rows.append(u"ann@example.org", u"Ann", u"Lee", {"ann.pdf"});
        fields.rows.append(u"bob@example.org", u"Bob", u"Ray", {"bob.pdf"});
        fields.attachments.setPerRecipient({"Invoice", dir.path()});
        {
            SendController controller;
            const SendController::Step step = controller.next(fields.snapshot);
            QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
            const auto& plan = std::get<SendController::Plan>(step);
            // The plan is given the field's name and the folder, from which the file of each
            // recipient can be found as its message is made up. The parts meant for everyone stay
            // empty, as no file is shared yet.
            QCOMPARE(plan.perRecipient, (RecipientAttachment{"Invoice", dir.path()}));
            QVERIFY(plan.attachmentParts.isEmpty());
        }
        // Shared files and the largest own file together pass the limit.
        write("shared.txt", 1000);
        // A shared file goes to everyone, so it is added to the largest own file: 1000 + (limit -
        // 500) is 500 over, and now the question is due. It names bob.pdf so that the user knows
        // which file makes the difference.
        fields.attachments.add({dir.filePath("shared.txt")});
        {
            SendController controller;
            const SendController::Step step = controller.next(fields.snapshot);
            QCOMPARE(describe(step), QStringLiteral("question: large attachments"));
            QVERIFY2(std::get<SendController::Question>(step).text.startsWith(
                         "With the largest of the recipients' own attachments, \"bob.pdf\""),
                     qPrintable(std::get<SendController::Question>(step).text));
            controller.answer(true);
            QVERIFY(std::holds_alternative<SendController::Plan>(controller.next(fields.snapshot)));
        }
        // A file gone: refused on the Recipients page, naming the row.
        QVERIFY(QFile::remove(dir.filePath("bob.pdf")));
        {
            SendController controller;
            const QString said = describe(controller.next(fields.snapshot));
            QVERIFY2(said.startsWith("refused on Recipients: 1 recipient's own attachment (field \"Invoice\") cannot be used"),
                     qPrintable(said));
            // Rows are counted from 1, as a reader of the list would, so the second one appended
            // is row 2.
            QVERIFY(said.contains("Row 2, bob@example.org: \"bob.pdf\" not found"));
        }
        // A field the list does not have.
        fields.attachments.setPerRecipient({"Certificate", dir.path()});
        {
            // bob.pdf is still gone, but the field is what gets reported: without it there are no
            // file names to look at. This refusal points to the Mail page, unlike the one for a
            // file that cannot be used, which points to the Recipients page.
            SendController controller;
            QVERIFY(describe(controller.next(fields.snapshot)).startsWith("refused on Mail: Each recipient's own attachment is to "
                                                                           "come from the field \"Certificate\""));
        }
    }

    // A list made elsewhere that names files of this computer outside the
    // folder, by whole path or through a link in it, is refused whole
    // before anything goes, each such row named with its reason.
    void ownAttachmentsOutsideTheFolder()
    {
        // Two folders side by side: one is the folder for attachments, the other holds a file that
        // really exists but lies outside it. A refusal for that file can then not be mistaken for
        // one that was not found.
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        QFile inside(dir.filePath("ann.pdf"));
        QVERIFY(inside.open(QIODevice::WriteOnly) && inside.write("%PDF") == 4);
        QFile secret(elsewhere.filePath("id_rsa"));
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("KEY") == 3);
        // The link lies within the folder and its name looks like any other file's. To refuse it
        // the check has to follow it to the place it points to, not just compare paths.
        QVERIFY(QFile::link(secret.fileName(), dir.filePath("key.pdf")));
        Fields fields;
        fields.rows = RecipientRows();
        fields.rows.setFieldNames({"Invoice"});
        fields.rows.append(u"ann@example.org", u"Ann", u"Lee", {"ann.pdf"});
        // Of the five rows, one names a file in the folder, three give a whole path to somewhere
        // else and one goes through the link. The three paths cover a system file, a file under
        // /proc and the existing file in the other folder.
        fields.rows.append(u"bob@example.org", u"Bob", u"Ray", {"/etc/passwd"});
        fields.rows.append(u"cy@example.org", u"Cy", u"Fox", {"/proc/self/environ"});
        fields.rows.append(u"dee@example.org", u"Dee", u"Ash", {"key.pdf"});
        fields.rows.append(u"eve@example.org", u"Eve", u"Oak", {secret.fileName()});
        fields.attachments.setPerRecipient({"Invoice", dir.path()});
        SendController controller;
        const QString said = describe(controller.next(fields.snapshot));
        // Four of five: the rows are all examined before the refusal is written, so the user gets
        // the full list at once and not one row at a time.
        QVERIFY2(said.startsWith("refused on Recipients: 4 recipients' own attachments (field \"Invoice\") cannot be used"),
                 qPrintable(said));
        QVERIFY2(said.contains("Row 2, bob@example.org: \"/etc/passwd\" is outside the folder for attachments"), qPrintable(said));
        QVERIFY(said.contains("Row 3, cy@example.org: \"/proc/self/environ\" is outside the folder for attachments"));
        QVERIFY(said.contains("Row 4, dee@example.org: \"key.pdf\" leads out of the folder for attachments through a link"));
        QVERIFY(said.contains("Row 5, eve@example.org: \"" + secret.fileName() + "\" is outside the folder for attachments"));
        // ann.pdf is in order, so its row must not be named among the ones that cannot be used.
        QVERIFY(!said.contains("ann@example.org"));
    }

    // The formatted part's pictures count toward the size question with the
    // attachments, and are encoded once for the batch.
    void pictures()
    {
        QTemporaryDir dir;
        const QString half = dir.filePath("half.bin");
        {
            QFile file(half);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(MessageAttachments::WarnAbove / 2));
        }
        // Half the limit plus one byte, with the attachment at half the limit: neither passes it
        // alone, together they do. The small picture is there to give the formatted message a
        // second part, and by itself it stays far below.
        const MessagePictures::Picture large{"picture:aa", QByteArray(MessageAttachments::WarnAbove / 2 + 1, 'p'), "image/png", {}};
        const MessagePictures::Picture small{"picture:bb", QByteArray(100, 'q'), "image/gif", {}};
        Fields fields;
        fields.attachments.add({half});
        fields.snapshot.pictures = {large, small};
        SendController controller;
        const SendController::Step asked = controller.next(fields.snapshot);
        QCOMPARE(describe(asked), QStringLiteral("question: large attachments"));
        QVERIFY2(std::get<SendController::Question>(asked).text.startsWith("The attachments and the pictures in the message come to 10.0 MB."),
                 qPrintable(std::get<SendController::Question>(asked).text));
        controller.answer(true);
        const SendController::Step step = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const SendController::Plan& plan = std::get<SendController::Plan>(step);
        QCOMPARE(plan.attachmentParts.size(), 1);
        // The attachment and the pictures are kept in separate lists, so the count of each shows
        // that nothing was put among the other's parts.
        QCOMPARE(plan.pictureParts.size(), 2);
        // The id is built from the picture's name, "picture:bb" becoming "bb.picture" before the
        // at sign. The second part is checked, which also shows that the pictures keep their
        // order.
        QVERIFY(plan.pictureParts[1].contains("Content-ID: <bb.picture@vardelo>"));

        // Pictures alone, under the limit: no question.
        Fields alone;
        alone.snapshot.pictures = {small};
        SendController quiet;
        const SendController::Step plain = quiet.next(alone.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(plain), qPrintable(describe(plain)));
        QCOMPARE(std::get<SendController::Plan>(plain).pictureParts.size(), 1);
    }

    // With a journal: a new batch, then the continue question for the same
    // message after part of the list had it.
    void journalPlans()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        // The snapshot holds a function and not the journal itself, so the journal is fetched when
        // the controller comes to need it.
        fields.snapshot.journal = [&journal] { return &journal; };
        SendController first;
        const SendController::Step step = first.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const std::int64_t batch = std::get<SendController::Plan>(step).run.batch;
        // A batch in the journal has a number above zero, while zero stands for a plan without a
        // record.
        QVERIFY(batch > 0);
        // The position is that of the row in the batch, counted from 1. Writing it by hand takes
        // the place of a sending run that got as far as the first recipient.
        DeliveryJournal::Change sent{batch, 1, fields.rows.toList().first(), DeliveryJournal::Outcome::Sent, 1, 250, {}, {}};
        QVERIFY(journal.record(sent));
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Stopped));

        SendController again;
        const SendController::Step question = again.next(fields.snapshot);
        QCOMPARE(describe(question), QStringLiteral("question: continue"));
        QCOMPARE(std::get<SendController::Question>(question).earlier.alreadySent, 1);
        again.answerContinue(SendController::ContinueChoice::Continue);
        const SendController::Step continued = again.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(continued), qPrintable(describe(continued)));
        // Continuing keeps the batch's number, so the outcomes written from here on join those
        // already there. A new number would lose the link to those who have the message.
        QCOMPARE(std::get<SendController::Plan>(continued).run.batch, batch);
        QVERIFY(std::get<SendController::Plan>(continued).run.continuing);

        SendController cancelled;
        QCOMPARE(describe(cancelled.next(fields.snapshot)), QStringLiteral("question: continue"));
        // No value is the third way out beside continuing and starting over: it ends Send without
        // choosing either.
        cancelled.answerContinue(std::nullopt);
        QCOMPARE(describe(cancelled.next(fields.snapshot)), QStringLiteral("abandoned"));
    }

    // A long list is recorded a slice at a time by the window: the batch is
    // the message's only once every recipient is pending; cancelled, or
    // ended by a crash, it is gone and the earlier batch stays as it was.
    void longListIsRecordedInSlices()
    {
        QTemporaryDir dir;
        // Held by pointer because the test closes and reopens it to act out a crash. The
        // snapshot's function refers to this pointer, so after the reopening it hands out the new
        // journal without being set again.
        auto journal = std::make_unique<DeliveryJournal>(dir.filePath("journal.sqlite"));
        QVERIFY(journal->open());
        Fields fields;
        fields.snapshot.sending.askBeforeLargeBatch = false;
        fields.rows = RecipientRows();
        // Above the number that is recorded in one go, by two slices and 17 rows more, so the
        // recording needs several calls and can be interrupted between two of them.
        const qsizetype count = SendController::RecordedAtOnce + 2 * BatchRecording::SliceRows + 17;
        for (qsizetype i = 0; i < count; ++i)
            fields.rows.append(QStringLiteral("m%1@x.org").arg(i), u"F", u"L");
        fields.snapshot.journal = [&journal] { return journal.get(); };
        // An earlier batch of the same message that went to the first row.
        const std::int64_t earlier = journal->beginBatch(DeliveryJournal::messageDigest(fields.snapshot.senderEmail,
                                                                                       fields.snapshot.subject, fields.snapshot.text),
                                                        fields.snapshot.senderEmail, fields.snapshot.subject,
                                                        fields.snapshot.server, 587, fields.rows.toList(0, 10));
        QVERIFY(journal->record({earlier, 1, fields.rows.at(0), DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
        QVERIFY(journal->endBatch(earlier, DeliveryJournal::State::Stopped));

        // Returns the recording by shared pointer, so it lives on after the step it came in, which
        // is a temporary in the calls below. A step of another type gives a null pointer, which
        // the callers check.
        const auto recordingOf = [](const SendController::Step& step) {
            const auto* work = std::get_if<SendController::Recording>(&step);
            return work ? work->recording : std::shared_ptr<BatchRecording>();
        };
        // Cancelled half-way: nothing of it stays, the earlier batch is offered again.
        {
            SendController controller;
            QCOMPARE(describe(afterLookUps(controller, fields.snapshot)), QStringLiteral("question: continue"));
            controller.answerContinue(SendController::ContinueChoice::StartOver);
            const std::shared_ptr<BatchRecording> recording = recordingOf(afterLookUps(controller, fields.snapshot));
            QVERIFY(recording);
            QVERIFY(recording->step() && recording->step());
            // After two slices the progress lies strictly between its ends, which shows that the
            // recording is under way and that cancelling it now has something to undo.
            QVERIFY(recording->progress() > 0 && recording->progress() < 1000);
            controller.answerRecording(false);
            QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("abandoned"));
            // Both sides are checked: the rows of the cut batch are gone, and the journal names
            // the earlier batch as its last one again.
            QCOMPARE(journal->outcomes(recording->batch()).size(), 0);
            QCOMPARE(journal->lastBatchId(), earlier);
        }
        // Ended by a crash half-way: gone at the next open.
        {
            SendController controller;
            afterLookUps(controller, fields.snapshot);
            controller.answerContinue(SendController::ContinueChoice::StartOver);
            const std::shared_ptr<BatchRecording> recording = recordingOf(afterLookUps(controller, fields.snapshot));
            QVERIFY(recording && recording->step());
            // The number is noted while the journal is still open, to look for its rows after the
            // reopening.
            const std::int64_t cut = recording->batch();
            journal.reset();
            journal = std::make_unique<DeliveryJournal>(dir.filePath("journal.sqlite"));
            QVERIFY(journal->open());
            QCOMPARE(journal->outcomes(cut).size(), 0);
            QCOMPARE(journal->lastBatchId(), earlier);
            // The earlier batch can still be taken up for the whole list, so the unfinished
            // recording did not close it.
            QVERIFY(journal->resumable(DeliveryJournal::messageDigest(fields.snapshot.senderEmail, fields.snapshot.subject,
                                                                      fields.snapshot.text),
                                       fields.rows.toList()));
        }
        // To its end: every recipient pending, then the plan; the earlier batch closed.
        SendController controller;
        // The returned step is the continue question, as the first block has shown; it is not
        // looked at again here, just answered.
        afterLookUps(controller, fields.snapshot);
        controller.answerContinue(SendController::ContinueChoice::StartOver);
        const std::shared_ptr<BatchRecording> recording = recordingOf(afterLookUps(controller, fields.snapshot));
        QVERIFY(recording);
        int steps = 0;
        while (recording->step())
            ++steps;
        // One call for each slice, with the division rounded up: rows left over after the last
        // full slice need a call of their own. The count leaves out the final call, which returns
        // false.
        QCOMPARE(steps, int((count + BatchRecording::SliceRows - 1) / BatchRecording::SliceRows));
        QVERIFY(recording->started() && !recording->failed());
        controller.answerRecording(true);
        const SendController::Step step = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const SendController::Plan& plan = std::get<SendController::Plan>(step);
        QCOMPARE(plan.run.batch, recording->batch());
        const QHash<QString, DeliveryJournal::Outcome> outcomes = journal->outcomes(plan.run.batch);
        QCOMPARE(outcomes.size(), count);
        QVERIFY(std::all_of(outcomes.cbegin(), outcomes.cend(), [](DeliveryJournal::Outcome o) { return o == DeliveryJournal::Outcome::Pending; }));
        // Positions run on across the slices: the last row recorded has the position of the last
        // row of the list, so no slice began counting anew.
        QCOMPARE(journal->results(plan.run.batch).constLast().position, int(count));
        // Closed when the new batch took its place, and not sooner: after the two interrupted
        // recordings it could still be continued.
        QCOMPARE(journal->batch(earlier)->state, DeliveryJournal::State::Closed);
    }

    // A long list is looked up in the journal by the window, a slice at a
    // time: a cancel there sends nothing and records nothing; run to its
    // end, it asks what a short list asks, and those who have not had the
    // mailing get it while the others are left out as they are recorded.
    void longListIsLookedUpInSlices()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.snapshot.sending.askBeforeLargeBatch = false;
        fields.snapshot.journal = [&journal] { return &journal; };
        // The mailing's id is what ties versions together once the text differs; the digest alone
        // would take the corrected text for a message of its own.
        fields.snapshot.mailingId = "m1";
        fields.rows = RecipientRows();
        // More rows than are looked up at once, by a slice and 3 rows, so the first step is a
        // look-up for the window to run and not yet a question.
        const qsizetype count = SendController::LookedUpAtOnce + EarlierDeliveries::SliceRows + 3;
        for (qsizetype i = 0; i < count; ++i)
            fields.rows.append(QStringLiteral("m%1@x.org").arg(i), u"F", u"L");
        // The first version went to the first 100 rows.
        const std::int64_t first = journal.beginBatch(
            DeliveryJournal::messageDigest(fields.snapshot.senderEmail, fields.snapshot.subject, fields.snapshot.text),
            fields.snapshot.senderEmail, fields.snapshot.subject, fields.snapshot.server, 587, fields.rows.toList(), "m1");
        // Rows are counted from 0 in the list and from 1 in the journal, hence i + 1. The first
        // hundred, m0 to m99, have the first version.
        for (int i = 0; i < 100; ++i)
            QVERIFY(journal.record({first, i + 1, fields.rows.at(i), DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
        QVERIFY(journal.endBatch(first, DeliveryJournal::State::Stopped));
        // Changes the digest while the mailing's id stays the same. The controller must then ask
        // about an earlier version and not offer to continue the old batch.
        fields.snapshot.text += " Corrected.";

        {
            SendController controller;
            SendController::Step step = controller.next(fields.snapshot);
            QCOMPARE(describe(step), QStringLiteral("looking up"));
            // False says that the look-up was broken off. What it read so far must not be used, as
            // an incomplete look-up could take recipients who have the mailing for ones who do
            // not.
            controller.answerLookingUp(false);
            QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("abandoned"));
            // The last batch is still the first one, so no new batch was begun before the look-up
            // was finished.
            QCOMPARE(journal.lastBatchId(), first);
        }
        SendController controller;
        const SendController::Step asked = afterLookUps(controller, fields.snapshot);
        QCOMPARE(describe(asked), "question: earlier version: 100 recipients already received an earlier version of this mailing.");
        QCOMPARE(std::get<SendController::Question>(asked).versions.notReceived, int(count - 100));
        controller.answerEarlier(SendController::EarlierChoice::ThoseWhoHaveNot);
        // Goes through afterLookUps() again because the answer may call for further look-ups
        // before the recording begins.
        const SendController::Step recordingStep = afterLookUps(controller, fields.snapshot);
        QCOMPARE(describe(recordingStep), QStringLiteral("recording"));
        const std::shared_ptr<BatchRecording> recording = std::get<SendController::Recording>(recordingStep).recording;
        while (recording->step()) {
        }
        controller.answerRecording(true);
        const SendController::Step step = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const QHash<QString, DeliveryJournal::Outcome> outcomes = journal.outcomes(recording->batch());
        QCOMPARE(outcomes.size(), count);
        // Every 37th row is enough to see both sides of the border without comparing the whole
        // list: 0, 37 and 74 have to be Earlier, while 111 and those after it are Pending.
        for (qsizetype i = 0; i < count; i += 37)
            QCOMPARE(outcomes.value(QStringLiteral("m%1@x.org").arg(i)),
                     i < 100 ? DeliveryJournal::Outcome::Earlier : DeliveryJournal::Outcome::Pending);
        // The run leaves them out, read as each slice was recorded, and counts them as having it.
        const BatchSender::Run& run = std::get<SendController::Plan>(step).run;
        QCOMPARE(run.batch, recording->batch());
        QCOMPARE(run.known.value("m7@x.org"), DeliveryJournal::Outcome::Earlier);
        // Pending is given as the default, so the check holds whether the row is listed as pending
        // or not listed at all; either way the run sends to it.
        QCOMPARE(run.known.value("m150@x.org", DeliveryJournal::Outcome::Pending), DeliveryJournal::Outcome::Pending);
        QVERIFY(run.counts);
        // The hundred who have the first version count as reached in the new batch as well, and
        // nobody is left alone or refused, as the three numbers have to account for everyone
        // passed over.
        QCOMPARE(run.counts->alreadySent, 100);
        QCOMPARE(run.counts->leftAlone + run.counts->refusedBefore, 0);
    }

    // A long list takes its batch up again a slice at a time: cancelled, the
    // batch is still there to be continued; run to its end, the run passes
    // over those who had the message, counts them as a short list's run
    // does, and the rows added to the list since join the batch as pending.
    void longListIsContinuedInSlices()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.snapshot.sending.askBeforeLargeBatch = false;
        fields.snapshot.journal = [&journal] { return &journal; };
        RecipientRows before;
        // Beyond the number handled at once, by one reading slice and 3 rows, so that continuing
        // the batch also comes as work to be run by the window.
        const qsizetype count = SendController::RecordedAtOnce + BatchContinuation::ReadRows + 3;
        for (qsizetype i = 0; i < count; ++i)
            before.append(QStringLiteral("m%1@x.org").arg(i), u"F", u"L");
        const QByteArray digest =
            DeliveryJournal::messageDigest(fields.snapshot.senderEmail, fields.snapshot.subject, fields.snapshot.text);
        const std::int64_t batch = journal.beginBatch(digest, fields.snapshot.senderEmail, fields.snapshot.subject,
                                                      fields.snapshot.server, 587, before.toList());
        // Rows 0 to 99 were sent, 100 to 109 refused and 110 to 119 left uncertain. The same
        // function serves for writing the outcomes and, further down, for checking what the run
        // knows.
        const auto reached = [](int i) {
            return i < 100 ? DeliveryJournal::Outcome::Sent
                 : i < 110 ? DeliveryJournal::Outcome::Refused
                           : DeliveryJournal::Outcome::Uncertain;
        };
        for (int i = 0; i < 120; ++i)
            QVERIFY(journal.record({batch, i + 1, before.at(i), reached(i), 1, 250, {}, {}}));
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Stopped));
        // Since then, a new row among those who had the message (the rows
        // after it moved down one) and one at the end.
        fields.rows = RecipientRows();
        for (qsizetype i = 0; i < count; ++i) {
            // The new row goes in front of m60. Positions in the list then no longer match those
            // in the batch, so the continuation has to find its rows by address.
            if (i == 60)
                fields.rows.append(u"new0@x.org", u"N", u"");
            fields.rows.append(before.at(i));
        }
        fields.rows.append(u"new1@x.org", u"N", u"");

        {
            SendController controller;
            QCOMPARE(describe(afterLookUps(controller, fields.snapshot)), QStringLiteral("question: continue"));
            controller.answerContinue(SendController::ContinueChoice::Continue);
            const SendController::Step step = controller.next(fields.snapshot);
            QCOMPARE(describe(step), QStringLiteral("continuing"));
            const auto continuation = std::get<SendController::Continuing>(step).continuation;
            QVERIFY(continuation->step());
            // One slice was done before this. The answer false drops the work; the batch keeps its
            // state and can still be resumed for the changed list, as the checks below show.
            controller.answerContinuing(false);
            QCOMPARE(describe(controller.next(fields.snapshot)), QStringLiteral("abandoned"));
            QVERIFY(!continuation->started());
            QCOMPARE(journal.batch(batch)->state, DeliveryJournal::State::Stopped);
            QVERIFY(journal.resumable(digest, fields.rows));
        }
        SendController controller;
        QCOMPARE(describe(afterLookUps(controller, fields.snapshot)), QStringLiteral("question: continue"));
        controller.answerContinue(SendController::ContinueChoice::Continue);
        const SendController::Step step = controller.next(fields.snapshot);
        QCOMPARE(describe(step), QStringLiteral("continuing"));
        const auto continuation = std::get<SendController::Continuing>(step).continuation;
        int steps = 0;
        while (continuation->step())
            ++steps;
        QVERIFY(continuation->started());
        QVERIFY(steps > 3); // a slice at a time
        // Called straight after the work has run to its end, with no answerContinuing(true) in
        // between: the controller can tell from the finished continuation that the batch was taken
        // up.
        const SendController::Step planned = controller.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(planned), qPrintable(describe(planned)));
        const BatchSender::Run& run = std::get<SendController::Plan>(planned).run;
        QCOMPARE(run.batch, batch);
        QVERIFY(run.continuing);
        QVERIFY(run.counts);
        // Uncertain ones are not sent again unless asked: left alone.
        QCOMPARE(run.counts->alreadySent, 100);
        QCOMPARE(run.counts->refusedBefore, 10);
        QCOMPARE(run.counts->leftAlone, 10);
        // m0 to m59 hold positions 1 to 60 and have all been sent to. new0 comes next at 61, in
        // front of m60, so the run begins with it.
        QCOMPARE(run.startAt, 61); // the new row is the first not left out
        // Samples from both sides of the borders: 0 and 99 sent, 100 refused, 115 uncertain. Rows
        // 120 and the last one were not reached, and the default stands in for them if the run
        // does not list them.
        for (int i : {0, 99, 100, 115, 120, int(count - 1)})
            QCOMPARE(run.known.value(QStringLiteral("m%1@x.org").arg(i)), i < 120 ? reached(i) : DeliveryJournal::Outcome::Pending);
        const QHash<QString, DeliveryJournal::Outcome> outcomes = journal.outcomes(batch);
        // The rows of the first batch plus the two added since, all under the old batch's number.
        QCOMPARE(outcomes.size(), count + 2);
        QCOMPARE(outcomes.value("new1@x.org"), DeliveryJournal::Outcome::Pending);
        QCOMPARE(journal.batch(batch)->state, DeliveryJournal::State::Running);
    }

    // The text corrected after part of the list had the mailing: asked,
    // and answered with the recipients who have not had it, everyone, or
    // nothing. Another mailing, or none, asks nothing.
    void earlierVersionQuestion_data()
    {
        // "mailingAfter" is the id the snapshot has once the text is corrected. An empty "answer"
        // means that no question is expected. "outcome" is a shortened form made by the test,
        // saying whether ann is passed over.
        QTest::addColumn<QString>("mailingAfter");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("outcome");
        const QString asked = "question: earlier version: 1 recipient already received an earlier version of this mailing.";
        QTest::newRow("those who have not") << "m1" << "have not" << "plan: ann passed over";
        QTest::newRow("everyone") << "m1" << "everyone" << "plan: everyone";
        QTest::newRow("cancel") << "m1" << "cancel" << "abandoned";
        QTest::newRow("another mailing") << "m2" << "" << "plan: everyone";
        QTest::newRow("no mailing") << "" << "" << "plan: everyone";
    }

    void earlierVersionQuestion()
    {
        QFETCH(QString, mailingAfter);
        QFETCH(QString, answer);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.snapshot.journal = [&journal] { return &journal; };
        fields.snapshot.mailingId = "m1";
        SendController first;
        const SendController::Step step = first.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const std::int64_t batch = std::get<SendController::Plan>(step).run.batch;
        QVERIFY(journal.record({batch, 1, fields.rows.toList().first(), DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Stopped));

        // Both the text and, in some rows, the mailing change. With the same id the question is
        // due; with another id or none, nothing links the new text to the batch before it.
        fields.snapshot.text += " Corrected.";
        fields.snapshot.mailingId = mailingAfter;
        SendController again;
        SendController::Step next = again.next(fields.snapshot);
        if (!answer.isEmpty()) {
            QCOMPARE(describe(next), "question: earlier version: 1 recipient already received an earlier version of this mailing.");
            const auto& versions = std::get<SendController::Question>(next).versions;
            // One of the two rows has the mailing and one does not. The button's label is built
            // from this number, so it is checked along with it.
            QCOMPARE(versions.notReceived, 1);
            QCOMPARE(SendController::haveNotText(versions), QStringLiteral("Send to the 1 Who Have Not"));
            // The cancel answer is an empty optional, as with the other questions that have more
            // than two ways out.
            again.answerEarlier(answer == "cancel"     ? std::nullopt
                                : answer == "everyone" ? std::optional(SendController::EarlierChoice::Everyone)
                                                       : std::optional(SendController::EarlierChoice::ThoseWhoHaveNot));
            next = again.next(fields.snapshot);
        }
        QString got = describe(next);
        if (const auto* plan = std::get_if<SendController::Plan>(&next)) {
            // A corrected text gets a batch of its own with a higher number, even when those who
            // have the old version are left out. It is not a continuation of the earlier batch.
            QVERIFY(plan->run.batch > batch);
            QVERIFY(!plan->run.continuing);
            // Being passed over shows in what the run knows about ann: Earlier. If she is to get
            // the mailing again, there is no such entry for her.
            got = plan->run.known.value("ann@example.org") == DeliveryJournal::Outcome::Earlier ? "plan: ann passed over"
                                                                                               : "plan: everyone";
        }
        QCOMPARE(got, outcome);
    }

    // The question says only what its buttons do: with nobody left who has
    // no version, there is no "only those who have not".
    void earlierVersionText_data()
    {
        // The first number is how many have a version, the second how many do not. The wording
        // turns on the second being zero and, in that case, on whether one person or several are
        // meant.
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("notReceived");
        QTest::addColumn<QString>("asks");
        QTest::newRow("some have not") << 8 << 12 << "Send it only to those who have not received it yet, or to everyone";
        QTest::newRow("everyone has a version") << 20 << 0 << "Send this version to all of them as well?";
        QTest::newRow("the only one has a version") << 1 << 0 << "Send this version to them as well?";
    }

    void earlierVersionText()
    {
        QFETCH(int, received);
        QFETCH(int, notReceived);
        QFETCH(QString, asks);
        const QString text = SendController::earlierVersionText({received, notReceived});
        // The part before the first blank line tells who has received what; the request itself
        // follows after it, and that is what the rows compare.
        QVERIFY2(text.section("\n\n", 1).startsWith(asks), qPrintable(text));
    }

    // The corrected text after everyone who may be mailed had the first:
    // the row on the do-not-mail list is not one "who has not".
    void earlierVersionLeavesOutTheListed()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        // A third row, whose address is put on the do-not-mail list once the first batch is over.
        fields.rows.append(Recipient{"cy@example.org", "Cy", "Fox"});
        fields.snapshot.journal = [&journal] { return &journal; };
        fields.snapshot.mailingId = "m1";
        SendController first;
        const SendController::Step step = first.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const std::int64_t batch = std::get<SendController::Plan>(step).run.batch;
        const QList<Recipient> list = fields.rows.toList();
        QVERIFY(journal.record({batch, 1, list[0], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
        QVERIFY(journal.record({batch, 2, list[1], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
        // Skipped is how a batch notes a recipient it passed over. All three rows now have an
        // outcome, and the batch can be ended as done.
        QVERIFY(journal.record({batch, 3, list[2], DeliveryJournal::Outcome::Skipped, 1, 0, {}, {}}));
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Done));
        // The do-not-mail list is kept in the same database as the journal, which lets the
        // controller take it into account while counting.
        QVERIFY(DoNotMailList(journal.database()).add({"cy@example.org", DoNotMailList::Reason::Unsubscribed, QDateTime::currentDateTimeUtc(), 0, {}, {}}));
        fields.snapshot.text += " Corrected.";
        SendController again;
        const SendController::Step asked = again.next(fields.snapshot);
        QCOMPARE(describe(asked), QStringLiteral("question: earlier version: 2 recipients already received an earlier version of this mailing."));
        // Three rows less the two who have it would leave one, but that one is on the list and may
        // not be mailed, so the number is 0 and the question offers no sending to those who have
        // not.
        QCOMPARE(std::get<SendController::Question>(asked).versions.notReceived, 0);
    }

    // Send after a batch of this very message: asked before anyone gets a
    // second copy, and those on the do-not-mail list are neither left to
    // send nor among those who have it. outcomes: each row's in the batch
    // (a letter: s sent, k skipped, r refused, p pending), the rows listed
    // as not to be mailed ("3"), and how the question is answered.
    void sendAfterAFinishedBatch_data()
    {
        QTest::addColumn<QString>("outcomes");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        const QString again = "question: again: All 3 recipients already received this mailing. Send it to them again?";
        QTest::newRow("everyone has it, cancelled") << "sss" << "" << "cancel" << again + " / abandoned";
        QTest::newRow("everyone has it, sent again") << "sss" << "" << "yes" << again + " / plan: new batch to 3";
        QTest::newRow("one has it") << "s" << "" << "cancel"
                                    << "question: again: The only recipient already received this mailing. Send it again? / abandoned";
        // Three sent and two skipped, and rows 4 and 5 are both listed. Nobody who may be mailed
        // is left, so the batch counts as having reached all 3, not 3 out of 5.
        QTest::newRow("the rest listed, not to be mailed")
            << "ssskk" << "4,5" << "cancel" << again + " / abandoned";
        // Continue leaves the listed out of its counts.
        QTest::newRow("one left and one listed") << "ssspk" << "5" << "" << "question: continue: 3 have it, 1 left";
        // Nobody is left to send to, yet not everyone has it, so this is still the continue
        // question and not the one about sending again.
        QTest::newRow("one refused") << "sssr" << "" << "" << "question: continue: 3 have it, 0 left";
        // A row skipped for want of its own file is still to be sent.
        QTest::newRow("skipped, not listed") << "sssk" << "" << "" << "question: continue: 3 have it, 1 left";
        // Both are listed and neither has had the mailing. There is nothing to repeat or to
        // continue, so a new batch is made without a question.
        QTest::newRow("nobody had it") << "kk" << "1,2" << "" << "plan: new batch to 2";
    }

    // Plans a batch, writes the row's outcomes into it, puts the listed rows on the do-not-mail
    // list and presses Send again with the message unchanged. When the table gives an answer, the
    // step after it is joined on with a slash.
    void sendAfterAFinishedBatch()
    {
        QFETCH(QString, outcomes);
        QFETCH(QString, listed);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.rows.clear();
        // Counting from 1 makes the number in the address the same as the position in the batch
        // and as the number in the "listed" column.
        for (int i = 1; i <= outcomes.size(); ++i)
            fields.rows.append(Recipient{QStringLiteral("m%1@example.org").arg(i), "M", "Lee"});
        fields.snapshot.journal = [&journal] { return &journal; };
        fields.snapshot.mailingId = "m1";
        SendController first;
        const SendController::Step step = first.next(fields.snapshot);
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        const std::int64_t batch = std::get<SendController::Plan>(step).run.batch;
        const QList<Recipient> list = fields.rows.toList();
        const QHash<QChar, DeliveryJournal::Outcome> outcome{{'s', DeliveryJournal::Outcome::Sent},
                                                             {'k', DeliveryJournal::Outcome::Skipped},
                                                             {'r', DeliveryJournal::Outcome::Refused},
                                                             {'p', DeliveryJournal::Outcome::Pending}};
        for (int i = 0; i < outcomes.size(); ++i)
            QVERIFY(journal.record({batch, i + 1, list[i], outcome.value(outcomes[i]), 1, 250, {}, {}}));
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Done));
        DoNotMailList doNotMail(journal.database());
        // The numbers in the column count from 1 and the list from 0, hence the subtraction. An
        // empty column gives no parts and lists nobody.
        for (const QString& row : listed.split(',', Qt::SkipEmptyParts))
            QVERIFY(doNotMail.add({list[row.toInt() - 1].email, DoNotMailList::Reason::Unsubscribed, QDateTime::currentDateTimeUtc(), 0, {}, {}}));

        // describe() does not show the numbers this table is about, so steps are put into words
        // here. A plan counts as a new batch only with a higher number, not continuing and with
        // nobody passed over; any other plan reads "plan: another" and fails the row.
        const auto said = [&](const SendController::Step& s) {
            if (const auto* plan = std::get_if<SendController::Plan>(&s))
                return plan->run.batch > batch && !plan->run.continuing && plan->run.known.isEmpty()
                           ? QStringLiteral("plan: new batch to %1").arg(fields.rows.size())
                           : QStringLiteral("plan: another");
            if (const auto* question = std::get_if<SendController::Question>(&s); question && question->kind == Kind::ContinueBatch)
                return QStringLiteral("question: continue: %1 have it, %2 left").arg(question->earlier.alreadySent).arg(question->earlier.remaining);
            return describe(s);
        };
        SendController again;
        QString got = said(again.next(fields.snapshot));
        if (!answer.isEmpty()) {
            // The question about sending again takes a plain yes or no, unlike the continue
            // question with its three ways out.
            again.answer(answer == "yes");
            got += " / " + said(again.next(fields.snapshot));
        }
        QCOMPARE(got, expected);
    }

    // More than ten recipients: asked once, with the count, the pace and the
    // time it takes, unless the user said not to ask.
    void largeBatch_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pace");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("first");
        // Ten is the largest list that goes without a question and eleven the smallest that is
        // asked about, so this row and the next fix the border.
        QTest::newRow("ten") << 10 << 30 << true << "plan";
        // At 30 a minute a message goes every 2 seconds, so eleven take about 20 seconds. In the
        // next row 179 come to just under 360 seconds and are given as 6 minutes.
        QTest::newRow("eleven, paced") << 11 << 30 << true << "question: large batch: Send to 11 recipients at 30 a minute, about 20 seconds?";
        QTest::newRow("179 at 30 a minute") << 179 << 30 << true << "question: large batch: Send to 179 recipients at 30 a minute, about 6 minutes?";
        // A pace of 0 means that no pace is set. No time can be worked out then, so the question
        // leaves it out.
        QTest::newRow("unpaced") << 50 << 0 << true << "question: large batch: Send to 50 recipients, as fast as the server takes them?";
        QTest::newRow("not asked") << 179 << 30 << false << "plan";
    }

    void largeBatch()
    {
        QFETCH(int, rows);
        QFETCH(int, pace);
        QFETCH(bool, ask);
        QFETCH(QString, first);
        Fields fields;
        fields.rows.clear();
        for (int i = 0; i < rows; ++i)
            fields.rows.append(Recipient{QStringLiteral("m%1@example.org").arg(i), "M", "Lee"});
        fields.snapshot.sending.pace = pace;
        fields.snapshot.sending.askBeforeLargeBatch = ask;
        // Yes and no need a controller each, because an answer once given is kept. A row that
        // plans at once has no question to answer and leaves the loop after the first turn.
        for (const bool yes : {true, false}) {
            SendController controller;
            const SendController::Step step = controller.next(fields.snapshot);
            const QString got = describe(step);
            // A plan is shortened to one word, since its server and sender are not the point here;
            // a question is compared in full.
            QCOMPARE(got.startsWith("plan") ? QStringLiteral("plan") : got, first);
            if (first == "plan")
                break;
            controller.answer(yes);
            const SendController::Step after = controller.next(fields.snapshot);
            QCOMPARE(yes ? describe(after).startsWith("plan") : describe(after) == "abandoned", true);
        }
    }

    // A copy of each message in the Sent folder: asked once a batch is
    // larger than CopiesAskedAbove, one copy the first (default) choice;
    // never without a journal, which alone tells whose message went.
    void copyEachQuestion_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("copyEach"); // the setting
        QTest::addColumn<bool>("withJournal");
        QTest::addColumn<int>("choice"); // 0: one copy, 1: a copy each, -1: cancel
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("after"); // "each", "one" or "abandoned"
        const QString asked = QStringLiteral("question: copies: Put a copy of each of the %1 messages in the Sent folder? "
                                             "[&One Copy Only | A Copy &Each]");
        QTest::newRow("one copy, the default") << 150 << false << true << 0 << "plan" << "one";
        // At the limit itself a copy of each message is made without asking; the next row has one
        // recipient more and gets the question.
        QTest::newRow("a copy each, small batch") << SendController::CopiesAskedAbove << true << true << 0 << "plan" << "each";
        QTest::newRow("large, one copy") << SendController::CopiesAskedAbove + 1 << true << true << 0
                                         << asked.arg(SendController::CopiesAskedAbove + 1) << "one";
        QTest::newRow("large, a copy each") << 150 << true << true << 1 << asked.arg(150) << "each";
        QTest::newRow("large, cancelled") << 150 << true << true << -1 << asked.arg(150) << "abandoned";
        // The setting asks for a copy each, but with no journal the plan comes at once and holds
        // one copy.
        QTest::newRow("no journal") << 150 << true << false << 0 << "plan" << "one";
        // A journal that cannot record: sent without a record, one copy.
        QTest::newRow("without a record") << 50 << true << true << 0 << "question: without a record" << "one";
    }

    // Expects the first step, answers it according to the row and checks which sort of copy the
    // plan carries. The journal is opened in every row, but the snapshot gets it only where the
    // row says so.
    void copyEachQuestion()
    {
        QFETCH(int, rows);
        QFETCH(bool, copyEach);
        QFETCH(bool, withJournal);
        QFETCH(int, choice);
        QFETCH(QString, first);
        QFETCH(QString, after);
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.rows.clear();
        for (int i = 0; i < rows; ++i)
            fields.rows.append(Recipient{QStringLiteral("m%1@example.org").arg(i), "M", "Lee"});
        // The lists here are well above ten, so the question about a large batch would otherwise
        // come in as well.
        fields.snapshot.sending.askBeforeLargeBatch = false;
        fields.snapshot.copyEach = copyEach;
        if (withJournal)
            fields.snapshot.journal = [&journal] { return &journal; };
        // Writing is made to fail only after the journal has been opened, and only in the row that
        // needs it. The object is kept in the optional so that the failure lasts to the end of the
        // test.
        std::optional<WritesFail> full;
        if (first == "question: without a record")
            full.emplace();
        SendController controller;
        SendController::Step step = controller.next(fields.snapshot);
        const QString got = describe(step);
        QCOMPARE(got.startsWith("plan") ? QStringLiteral("plan") : got, first);
        // In this row the one question is whether to send without a record. No question about
        // copies follows, although the setting asks for one each.
        if (full) {
            controller.answer(true);
            step = controller.next(fields.snapshot);
        } else if (first != "plan") {
            controller.answerCopies(choice < 0 ? std::nullopt
                                               : std::optional(choice == 0 ? SendController::CopiesChoice::OneCopy
                                                                           : SendController::CopiesChoice::CopyEach));
            step = controller.next(fields.snapshot);
        }
        if (after == "abandoned") {
            QCOMPARE(describe(step), QStringLiteral("abandoned"));
            // Cancelling must come before anything is written: 0 is what the journal gives while
            // it holds no batch.
            QCOMPARE(journal.lastBatchId(), 0); // nothing recorded
            return;
        }
        QVERIFY2(std::holds_alternative<SendController::Plan>(step), qPrintable(describe(step)));
        QCOMPARE(std::get<SendController::Plan>(step).copyEach, after == "each");
        // Asked once: the next call (after a recording, say) does not ask again.
        if (first != "plan" && !full)
            QVERIFY(std::holds_alternative<SendController::Plan>(controller.next(fields.snapshot)));
    }

    // The count is who will be sent to: continuing with three of twenty asks nothing.
    void largeBatchCountsWhoIsLeft()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.rows.clear();
        for (int i = 0; i < 20; ++i)
            fields.rows.append(Recipient{QStringLiteral("m%1@example.org").arg(i), "M", "Lee"});
        fields.snapshot.journal = [&journal] { return &journal; };
        SendController first;
        // Twenty recipients are above ten, and the pace is left as the sending options have it,
        // which is unpaced. The large batch has to be agreed to before the first batch exists.
        QCOMPARE(describe(first.next(fields.snapshot)), QStringLiteral("question: large batch: Send to 20 recipients, as fast as the server takes them?"));
        first.answer(true);
        const SendController::Step step = first.next(fields.snapshot);
        const std::int64_t batch = std::get<SendController::Plan>(step).run.batch;
        const QList<Recipient> list = fields.rows.toList();
        // Seventeen of twenty are recorded as sent, which leaves three. Twenty would call for the
        // question again and three do not.
        for (int i = 0; i < 17; ++i)
            QVERIFY(journal.record({batch, i + 1, list[i], DeliveryJournal::Outcome::Sent, 1, 250, {}, {}}));
        QVERIFY(journal.endBatch(batch, DeliveryJournal::State::Stopped));
        SendController again;
        QCOMPARE(describe(again.next(fields.snapshot)), QStringLiteral("question: continue"));
        again.answerContinue(SendController::ContinueChoice::Continue);
        // Asking about the size here would mean that the whole list was counted instead of those
        // still to be sent to.
        QVERIFY(std::holds_alternative<SendController::Plan>(again.next(fields.snapshot)));
    }

    // A journal that cannot record a new batch (a full disk): the batch
    // goes without a record only when the user says so.
    void journalThatCannotRecordAsks()
    {
        QTemporaryDir dir;
        DeliveryJournal journal(dir.filePath("journal.sqlite"));
        QVERIFY(journal.open());
        Fields fields;
        fields.snapshot.journal = [&journal] { return &journal; };
        // Set up after the journal is open, so that opening succeeds and the failure comes when
        // the batch is to be recorded.
        WritesFail full;
        // No is tried first: it leaves no batch behind, so the second controller meets the same
        // failure and asks the same question.
        for (const bool yes : {false, true}) {
            SendController controller;
            const SendController::Step step = controller.next(fields.snapshot);
            QCOMPARE(describe(step), QStringLiteral("question: without a record"));
            QVERIFY2(std::get<SendController::Question>(step).text.contains("could not be written"),
                     qPrintable(std::get<SendController::Question>(step).text));
            controller.answer(yes);
            const SendController::Step after = controller.next(fields.snapshot);
            if (!yes) {
                QCOMPARE(describe(after), QStringLiteral("abandoned"));
                continue;
            }
            QVERIFY2(std::holds_alternative<SendController::Plan>(after), qPrintable(describe(after)));
            // Zero marks a run without a record, the same value that a plan has when the snapshot
            // gives no journal.
            QCOMPARE(std::get<SendController::Plan>(after).run.batch, 0);
        }
    }
};

// Runs the tests under a QCoreApplication, as nothing here opens a window, so no display is
// needed. The include after it brings in the code that moc makes for the class; a Q_OBJECT class
// declared in a .cpp file needs that in the same file.
QTEST_GUILESS_MAIN(tst_SendController)
#include "tst_sendcontroller.moc"
