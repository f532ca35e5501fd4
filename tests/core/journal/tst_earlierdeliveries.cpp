// Where a list stands in earlier batches, read a slice at a time, against
// the plain reading of every row of the batches.
#include "core/journal/DeliveryJournal.h"
#include "core/journal/EarlierDeliveries.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

using Outcome = DeliveryJournal::Outcome;

// More than two slices' worth, so that a lookup has to carry its counts from one slice to the
// next.
const qsizetype Rows = 2 * EarlierDeliveries::SliceRows + 321;

RecipientRows listOf(const QStringList& emails)
{
    RecipientRows rows;
    for (const QString& email : emails)
        rows.append(email, u"First", u"Last");
    return rows;
}

QStringList batchEmails()
{
    QStringList emails;
    for (qsizetype i = 0; i < Rows; ++i)
        emails << QStringLiteral("member.%1@example.org").arg(i);
    return emails;
}

// The list sent to, changed as a user may have changed it since.
QStringList changed(const QString& how)
{
    // An unknown or empty `how` falls through all the branches and gives the list unchanged, which
    // the row "as it was" uses.
    QStringList emails = batchEmails();
    if (how == "reversed") {
        std::reverse(emails.begin(), emails.end());
    } else if (how == "rows put in front") {
        // Every earlier row moves down by seven, so a lookup by row number would match the wrong
        // people.
        for (int i = 0; i < 7; ++i)
            emails.prepend(QStringLiteral("new.%1@example.org").arg(i));
    } else if (how == "some gone, some new") {
        // Removing from the end backwards keeps the positions still to be visited from shifting.
        for (qsizetype i = emails.size() - 1; i >= 0; i -= 13)
            emails.removeAt(i);
        for (qsizetype i = 0; i < emails.size(); i += 101)
            emails.insert(i, QStringLiteral("other.%1@example.org").arg(i));
    } else if (how == "letter case and spaces") {
        // Every third address gets capitals and two leading blanks, so it is found only if both
        // sides are compared by a normalised key.
        for (qsizetype i = 0; i < emails.size(); i += 3)
            emails[i] = QStringLiteral("  ") + emails[i].toUpper();
    } else if (how == "doubled rows") {
        for (qsizetype i = 0; i + 5 < emails.size(); i += 17) {
            // Copied first, since the insertion moves the list's elements. In the first round
            // member.5 is put at the front and then stands at positions 0 and 6.
            const QString again = emails.at(i + 5);
            emails.insert(i, again);
        }
    }
    return emails;
}

// A batch of the whole list, each row's outcome by its number.
std::int64_t sentBatch(DeliveryJournal& journal, const QByteArray& digest, const QString& mailing,
                       Outcome (*outcomeOf)(qsizetype))
{
    const RecipientRows rows = listOf(batchEmails());
    const std::int64_t id =
        journal.beginBatch(digest, "me@example.org", "News", "smtp.example.org", 587, rows.toList(), mailing);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Outcome outcome = outcomeOf(i);
        // Pending rows are not recorded; they stay as beginBatch() left them. Row numbers in the
        // journal start at 1, hence i + 1.
        if (outcome != Outcome::Pending)
            journal.record({id, int(i + 1), rows.at(i), outcome, 1, 250, {}, {}});
    }
    journal.endBatch(id, DeliveryJournal::State::Stopped);
    return id;
}

Outcome mixed(qsizetype i)
{
    // Eleven outcomes repeat over the first half of the batch: row 2 is Refused, row 5 Uncertain,
    // row 8 Earlier, and row 11 starts again with Sent. The second half stays Pending, like a
    // batch stopped midway.
    static const Outcome outcomes[] = {Outcome::Sent,    Outcome::Sent,      Outcome::Refused, Outcome::Pending,
                                       Outcome::Sent,    Outcome::Uncertain, Outcome::Skipped, Outcome::Pending,
                                       Outcome::Earlier, Outcome::Sent,      Outcome::Pending};
    return i < Rows / 2 ? outcomes[i % 11] : Outcome::Pending;
}

Outcome firstThird(qsizetype i)
{
    return i < Rows / 3 ? Outcome::Sent : Outcome::Pending;
}

// Rows 0, 5, 10 and so on are Uncertain, which overlaps only partly with mixed(), so some people
// are reached by one version and not the other.
Outcome everyFifth(qsizetype i)
{
    return i % 5 == 0 ? Outcome::Uncertain : Outcome::Pending;
}

// Uncertain and Sending count as reached because the message may have gone out. Refused, Skipped
// and Pending do not.
bool reached(Outcome o)
{
    return o == Outcome::Sent || o == Outcome::Uncertain || o == Outcome::Sending || o == Outcome::Earlier;
}

} // namespace

class tst_EarlierDeliveries : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so without a usable folder
    // none of them runs.
    void init() { QVERIFY(m_dir.isValid()); }

    void listChangedSinceTheBatch_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("as it was") << "";
        QTest::newRow("reversed") << "reversed";
        QTest::newRow("rows put in front") << "rows put in front";
        QTest::newRow("some gone, some new") << "some gone, some new";
        QTest::newRow("letter case and spaces") << "letter case and spaces";
        QTest::newRow("doubled rows") << "doubled rows";
    }
    // Every row is found by its address, wherever it now stands.
    void listChangedSinceTheBatch()
    {
        QFETCH(QString, how);
        // Each data row gets a database of its own (1.sqlite, 2.sqlite and so on), so batches from
        // an earlier row cannot be found.
        DeliveryJournal journal(m_dir.filePath(QString::number(++m_files) + ".sqlite"));
        QVERIFY(journal.open());
        const std::int64_t batch = sentBatch(journal, "this", "mailing", mixed);
        // Same mailing but another digest, which makes it another version. toContinue() has to
        // ignore it, while ofVersions() has to count it.
        const std::int64_t otherVersion = sentBatch(journal, "that", "mailing", everyFifth);
        const RecipientRows list = listOf(changed(how));

        // What reading every row says.
        const QHash<QString, Outcome> known = journal.outcomes(batch);
        const QHash<QString, Outcome> other = journal.outcomes(otherVersion);
        int alreadySent = 0, remaining = 0, received = 0, notReceived = 0;
        QStringList uncertain, refused;
        // Works out the expected numbers row by row, so an address standing twice in the list
        // counts twice. Addresses new to the list are in neither hash and fall back to Pending.
        for (qsizetype row = 0; row < list.size(); ++row) {
            const QString key = Recipient::addressKey(list.email(row));
            switch (known.value(key, Outcome::Pending)) {
            case Outcome::Sent:
            case Outcome::Earlier: ++alreadySent; break;
            case Outcome::Uncertain: uncertain << list.at(row).label(); break;
            case Outcome::Refused: refused << list.at(row).label(); break;
            default: ++remaining;
            }
            // Either version is enough. Member.10 is Pending in this version but Uncertain in the
            // other, so it counts as received and yet as remaining above; member.2, Refused here
            // and Pending there, counts as not received.
            ++(reached(known.value(key, Outcome::Pending)) || reached(other.value(key, Outcome::Pending)) ? received
                                                                                                           : notReceived);
        }

        // The latest batch of "this" is the one Continue takes up.
        EarlierDeliveries lookup = EarlierDeliveries::toContinue(journal, "this", list);
        int steps = 0;
        // Starts below zero so that a first progress of 0 passes; after that it may stand still
        // but not go back.
        int progress = -1;
        while (lookup.step()) {
            QVERIFY(lookup.progress() >= progress);
            progress = lookup.progress();
            ++steps;
        }
        // One step comes on top of those for the slices. The division rounds up, so rows left over
        // after the last full slice take a step of their own.
        QCOMPARE(steps, 1 + int((list.size() + EarlierDeliveries::SliceRows - 1) / EarlierDeliveries::SliceRows));
        QVERIFY(lookup.resumable());
        QCOMPARE(lookup.resumable()->batch.id, batch);
        QCOMPARE(lookup.resumable()->alreadySent, alreadySent);
        QCOMPARE(lookup.resumable()->remaining, remaining);
        // The labels are compared in order, so they must follow the list as it stands now, across
        // slice borders too, and not the order of the batch.
        QCOMPARE(lookup.resumable()->uncertain, uncertain);
        QCOMPARE(lookup.resumable()->refused, refused);

        EarlierDeliveries versions = EarlierDeliveries::ofVersions(journal, "mailing", "this", list);
        // The work is done in the condition; the result is looked at once step() returns false.
        while (versions.step()) {
        }
        QVERIFY(versions.versions());
        QCOMPARE(versions.versions()->received, received);
        QCOMPARE(versions.versions()->notReceived, notReceived);
    }

    // Only this version went to anyone: nothing to ask, and the list is not
    // gone through; another version's batch that went to nobody of this
    // list asks nothing either.
    void versionsAskedOnlyWhenAnotherReachedTheList()
    {
        DeliveryJournal journal(m_dir.filePath("versions.sqlite"));
        QVERIFY(journal.open());
        sentBatch(journal, "this", "mailing", firstThird);
        const RecipientRows list = listOf(batchEmails());
        EarlierDeliveries same = EarlierDeliveries::ofVersions(journal, "mailing", "this", list);
        // The very first step already reports that nothing is left, and progress then stands at
        // its end value of 1000.
        QVERIFY(!same.step());
        QCOMPARE(same.progress(), 1000);
        QVERIFY(!same.versions());

        sentBatch(journal, "that", "mailing", firstThird);
        // One address is foreign to the batch; the other follows its naming pattern but has a
        // number meant to lie beyond the rows sent to.
        const RecipientRows others = listOf({"someone@example.org", "member.99999@example.org"});
        EarlierDeliveries elsewhere = EarlierDeliveries::ofVersions(journal, "mailing", "this", others);
        while (elsewhere.step()) {
        }
        QVERIFY(!elsewhere.versions());
        // Another mailing's batches do not count.
        EarlierDeliveries otherMailing = EarlierDeliveries::ofVersions(journal, "another mailing", "this", list);
        // The list is the one both batches went to, so the mailing's name alone decides here.
        QVERIFY(!otherMailing.step());
        QVERIFY(!otherMailing.versions());
    }

    // A long list left out slice by slice while it is recorded: those an
    // earlier version went to, wherever they stand in the new list.
    void passedOverWhileRecorded()
    {
        DeliveryJournal journal(m_dir.filePath("passover.sqlite"));
        QVERIFY(journal.open());
        sentBatch(journal, "that", "mailing", firstThird);
        // A decoy: it reached every fifth member, but for another mailing, so those beyond the
        // first third must still come out Pending.
        sentBatch(journal, "other", "another mailing", everyFifth);
        // Reversed, the third that was sent to stands at the end of the new list, so matching by
        // position would pass over the wrong rows.
        const RecipientRows list = listOf(changed("reversed"));
        const std::int64_t id = journal.openBatch("this", "me@example.org", "News", "smtp.example.org", 587, "mailing");
        // Each slice ends before its upper bound, where the next one begins; std::min() cuts the
        // last one to the length of the list. The batch is started only after all slices are
        // recorded.
        for (qsizetype from = 0; from < list.size(); from += 1000)
            QVERIFY(journal.recordSlice(id, list, from, std::min(list.size(), from + 1000), "mailing"));
        QVERIFY(journal.startBatch(id, "this", "mailing", false));
        const QHash<QString, Outcome> outcomes = journal.outcomes(id);
        // Pending rows are in the result as well, so its size shows that no row was lost between
        // slices.
        QCOMPARE(outcomes.size(), Rows);
        for (qsizetype i = 0; i < Rows; ++i)
            QCOMPARE(outcomes.value(QStringLiteral("member.%1@example.org").arg(i)),
                     i < Rows / 3 ? Outcome::Earlier : Outcome::Pending);
    }

private:
    QTemporaryDir m_dir;
    // Qt Test runs all slots and data rows on one object, so the count goes on from row to row and
    // no file name comes twice.
    int m_files = 0;
};

QTEST_GUILESS_MAIN(tst_EarlierDeliveries)
#include "tst_earlierdeliveries.moc"
