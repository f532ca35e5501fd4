// The do-not-mail list kept twice, and the kept list's checksums: how long
// one change takes with its file written, what the first open costs to
// bring the two copies in step (and to restore a lost database's list),
// what Send pays to read the list, and what the CRC-32 adds to a chunk.
#include "core/common/Checksum.h"
#include "core/recipients/DoNotMailList.h"
#include "core/recipients/RecipientStore.h"
#include "core/journal/JournalAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is not a number makes toInt() return 0, so count is then 0, not the default.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    QList<DoNotMailList::Entry> entries;
    // No address repeats, so the list's size can be checked exactly below. The reasons go round
    // the values 0, 1 and 2 and the times lie a millisecond apart: entry 5 gets reason 2 and the
    // base time plus 5 ms.
    for (int i = 0; i < count; ++i)
        entries.append({QStringLiteral("left.%1@example-choir.org").arg(i), DoNotMailList::Reason(i % 3),
                        QDateTime::fromMSecsSinceEpoch(1'790'000'000'000 + i, Qt::UTC), 0, {}, {}});
    QElapsedTimer timer;
    double addAll = 0, addOne = 0, sendRead = 0, settleSound = 0, restore = 0;
    {
        // The block ends this JournalAccess before the next one opens the same path, so each later
        // open starts afresh.
        JournalAccess access(path);
        DeliveryJournal* journal = access.open();
        if (!journal)
            return 1;
        DoNotMailList list(journal->database());
        timer.start();
        if (!list.addAll(entries))
            return 1;
        addAll = ms(timer);
        timer.restart();
        if (!list.add({QStringLiteral("one.more@example-choir.org"), DoNotMailList::Reason::ByHand, {}, 0, {}, {}}))
            return 1;
        addOne = ms(timer);
        timer.restart();
        const auto listed = access.doNotMail();
        sendRead = ms(timer);
        if (!listed || listed->size() != count + 1)
            return 1;
    }
    {
        JournalAccess access(path);
        timer.start();
        access.open();
        settleSound = ms(timer);
    }
    // Only the database goes. The list's own file, at DoNotMailList::filePath(path), stays, and
    // the next open has to bring the entries back from it.
    QFile::remove(path);
    {
        JournalAccess access(path);
        timer.start();
        access.open();
        restore = ms(timer);
        // Checked after the clock was read, so these reads are not in the restore time. With
        // 100000 entries, 100001 must be back: the imported ones and the one added by hand.
        if (!access.doNotMail() || access.doNotMail()->size() != count + 1)
            return 1;
    }
    const qint64 fileBytes = QFile(DoNotMailList::filePath(path)).size();

    // One chunk of the kept list, as RecipientStore writes and reads it.
    RecipientRows rows;
    // 997 and 1009 share no factor, so a pair of names comes again only after 997 * 1009 =
    // 1,005,973 rows; row 1000 gets Firstname3 and Lastname1000.
    for (int i = 0; i < RecipientStore::ChunkRows; ++i)
        rows.append(QStringLiteral("member.%1@example-choir.org").arg(i), QStringLiteral("Firstname%1").arg(i % 997),
                    QStringLiteral("Lastname%1").arg(i % 1009));
    constexpr int rounds = 20;
    timer.start();
    QByteArray chunk;
    // The last round's chunk is kept, as the decoding and the checksum below both work on it.
    for (int r = 0; r < rounds; ++r)
        chunk = RecipientStore::encode(rows);
    const double encode = ms(timer) / rounds;
    timer.restart();
    for (int r = 0; r < rounds; ++r)
        if (!RecipientStore::decode(chunk))
            return 1;
    const double decode = ms(timer) / rounds;
    timer.restart();
    quint32 sum = 0;
    for (int r = 0; r < rounds; ++r)
        sum = Checksum::crc32(chunk);
    const double crc = ms(timer) / rounds;

    std::printf("do-not-mail entries:          %d (its file %.1f MB)\n", count, fileBytes / 1e6);
    std::printf("import of all, file written:  %.1f ms\n", addAll);
    std::printf("one added, file written:      %.1f ms\n", addOne);
    std::printf("read for a batch (checked):   %.1f ms\n", sendRead);
    std::printf("open, copies in step:         %.1f ms\n", settleSound);
    std::printf("open, database lost, restored:%.1f ms\n", restore);
    std::printf("kept-list chunk:              %d rows, %.1f MB\n", int(RecipientStore::ChunkRows), chunk.size() / 1e6);
    // The checksum was timed on its own and is not taken off the other two. Bytes / 1e3 / ms gives
    // MB/s: 2,000,000 bytes in 1 ms are 2000 MB/s.
    std::printf("  encode %.2f ms, decode %.2f ms, of which CRC-32 %.2f ms (%.0f MB/s) [%08x]\n", encode, decode, crc,
                chunk.size() / 1e3 / crc, sum);
    return 0;
}
