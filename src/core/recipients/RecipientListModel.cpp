/*
 * Presents the recipient rows as a Qt table and marks rows whose address is invalid, on the
 * do-not-mail list or a repeat of an earlier row. An edit is announced to the views, then the
 * marks are brought up to date: in place for a single row when marksFollow() allows it, else by a
 * new look at the whole list. A short list is looked at in one go, a long one in timer slices,
 * with no marks shown until publishMarks() puts the result in. Positions passed in count from 1,
 * rows in m_rows and m_order from 0.
 */
#include "core/recipients/RecipientListModel.h"

#include "core/recipients/AddressSyntax.h"


#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// A look at the whole list: the rows' marks as they are found, before
// they become the list's.
struct RecipientListModel::Marking
{
    // Rows by the hash of their address, then by position, sorted within
    // each run that ends at one of runEnds; one run once merged.
    std::vector<std::pair<std::uint32_t, int>> order;
    std::vector<size_t> runEnds;
    QList<bool> invalid;
    // The position, from 1, of the first row with the same address; 0 for a row that repeats none.
    QList<int> firstOf;
    QList<bool> listed; // empty while the do-not-mail list is
    qsizetype scanned = 0; // rows looked at
    size_t grouped = 0;    // entries of order whose duplicates are found
    int invalidCount = 0;
    int duplicateCount = 0;
    int listedCount = 0;
};

RecipientListModel::RecipientListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_selection(this)
{
    // At interval 0 the timer fires once the events already waiting are handled, so a long look
    // does not block the user.
    m_markTimer.setInterval(0);
    connect(&m_markTimer, &QTimer::timeout, this, &RecipientListModel::markNextSlice);
}

RecipientListModel::~RecipientListModel() = default;

int RecipientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int RecipientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount + static_cast<int>(m_rows.fieldNames().size());
}

// Names are compared without regard to case: a field "TOWN" fits a column "Town" and adds none.
bool RecipientListModel::bringsNewFields(const QStringList& names) const
{
    const QStringList& have = m_rows.fieldNames();
    return std::any_of(names.cbegin(), names.cend(), [&have](const QString& name) {
        return !have.contains(name, Qt::CaseInsensitive);
    });
}

QVariant RecipientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (role == MarkRole)
        return static_cast<int>(markAt(index.row() + 1));
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        const QString why = markText(index.row() + 1);
        return why.isEmpty() ? QVariant() : QVariant(why);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return QVariant();
    if (index.column() < 0 || index.column() >= columnCount())
        return QVariant();
    const QStringView text = m_rows.field(index.row(), index.column());
    // An editor gets the full text, or saving the edit would lose what was cut.
    if (role == Qt::EditRole || text.size() <= ShownChars)
        return text.toString();
    // Cut where a character begins, and marked as cut.
    qsizetype cut = ShownChars;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

QVariant RecipientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    static const char* const headings[] = {"E-Mail Address", "First Name", "Last Name"};
    switch (role) {
    case Qt::DisplayRole:
        return section < ColumnCount ? QString::fromLatin1(headings[section]) : m_rows.fieldNames().at(section - ColumnCount);
    case ColumnKeyRole: return QStringLiteral("i%1").arg(section + 1);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return QVariant();
    }
}

// The position is not checked here; it must be from 1 to count().
void RecipientListModel::setAt(int position, const Recipient& recipient)
{
    // A field the list lacks adds a column: the views read the list anew.
    if (bringsNewFields(recipient.fieldNames)) {
        beginResetModel();
        m_rows.set(position - 1, recipient);
        endResetModel();
    } else {
        const bool follow = marksFollow();
        // After set() the old address is gone, yet markChanged() needs its hash to find the row's
        // entry in m_order.
        const std::uint32_t oldHash = follow ? hashAt(position - 1) : 0;
        emit rowAboutToChange(position);
        m_rows.set(position - 1, recipient);
        emit dataChanged(index(position - 1, 0), index(position - 1, columnCount() - 1));
        if (follow) {
            markChanged(position - 1, oldHash);
            return;
        }
    }
    updateMarks();
}

void RecipientListModel::insertAt(int position, const Recipient& recipient)
{
    if (bringsNewFields(recipient.fieldNames)) {
        beginResetModel();
        m_rows.insert(position - 1, recipient);
        endResetModel();
    } else {
        // Asked before the insert, while marks and rows still match.
        const bool follow = marksFollow();
        beginInsertRows(QModelIndex(), position - 1, position - 1);
        m_rows.insert(position - 1, recipient);
        endInsertRows();
        if (follow) {
            markInserted(position - 1);
            return;
        }
    }
    updateMarks();
}

void RecipientListModel::appendAll(RecipientRows recipients)
{
    if (recipients.isEmpty())
        return;
    if (bringsNewFields(recipients.fieldNames())) {
        beginResetModel();
        m_rows.append(std::move(recipients));
        endResetModel();
    } else {
        // Sizes are read before the rows are moved: 2 rows added to 3 are announced as rows 3 to
        // 4.
        beginInsertRows(QModelIndex(), count(), count() + static_cast<int>(recipients.size()) - 1);
        m_rows.append(std::move(recipients));
        endInsertRows();
    }
    updateMarks();
}

void RecipientListModel::removeAt(int position)
{
    const qsizetype row = position - 1;
    const bool follow = marksFollow();
    // What markRemoved() needs to know of the row is saved before it goes. Without a do-not-mail
    // list m_listed is empty and value() gives false.
    const std::uint32_t hash = follow ? hashAt(row) : 0;
    const bool wasInvalid = follow && m_invalid.value(row);
    const bool wasListed = follow && m_listed.value(row);
    beginRemoveRows(QModelIndex(), position - 1, position - 1);
    m_rows.remove(row);
    endRemoveRows();
    if (follow)
        markRemoved(row, hash, wasInvalid, wasListed);
    else
        updateMarks();
}

void RecipientListModel::removeFrom(int position)
{
    if (position < 1 || position > count())
        return;
    beginRemoveRows(QModelIndex(), position - 1, count() - 1);
    m_rows.keepIf([position](qsizetype row) { return row < position - 1; });
    endRemoveRows();
    updateMarks();
}

void RecipientListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    updateMarks();
}

RecipientRows RecipientListModel::takeAll()
{
    beginResetModel();
    RecipientRows taken = std::exchange(m_rows, RecipientRows());
    endResetModel();
    updateMarks();
    return taken;
}

RecipientRows RecipientListModel::takeFrom(int position)
{
    if (position <= 1)
        return takeAll();
    // Copied before removeFrom() drops them: with 6 rows and position 4, rows 3 to 5 are taken and
    // rows 0 to 2 stay.
    RecipientRows taken = m_rows.copy(position - 1, count());
    removeFrom(position);
    return taken;
}

void RecipientListModel::select(int position)
{
    if (!isValidPosition(position)) {
        m_selection.clear();
        return;
    }
    m_selection.setCurrentIndex(index(position - 1, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int RecipientListModel::selectedPosition() const
{
    const QModelIndexList rows = m_selection.selectedRows();
    return rows.isEmpty() ? 0 : rows.constFirst().row() + 1;
}

// Gives one mark even where several apply: invalid comes before listed, listed before duplicate,
// while markText() gives all the reasons. Rows beyond the published marks, as during a long look,
// have none.
RecipientListModel::Mark RecipientListModel::markAt(int position) const
{
    if (!isValidPosition(position) || position > m_invalid.size())
        return Mark::None;
    if (m_invalid.at(position - 1))
        return Mark::Invalid;
    if (position <= m_listed.size() && m_listed.at(position - 1))
        return Mark::Listed;
    return m_firstOf.at(position - 1) > 0 ? Mark::Duplicate : Mark::None;
}

void RecipientListModel::setDoNotMail(QHash<QString, QString> whyByKey)
{
    // Set again as each batch starts: the marks are looked at only when it changed.
    if (whyByKey == m_doNotMail && (marksFollow() || m_marking))
        return;
    m_doNotMail = std::move(whyByKey);
    updateMarks();
}

QString RecipientListModel::markText(int position) const
{
    if (!isValidPosition(position) || position > m_invalid.size())
        return QString();
    QStringList why;
    if (m_invalid.at(position - 1))
        why << tr("Not a valid e-mail address: %1").arg(AddressSyntax::problem(field(position, EmailColumn)));
    if (position <= m_listed.size() && m_listed.at(position - 1)) {
        why << tr("On the do-not-mail list (%1): sending passes it by.")
                   .arg(m_doNotMail.value(Recipient::addressKey(field(position, EmailColumn))));
    }
    if (const int first = m_firstOf.at(position - 1))
        why << tr("Duplicate: the same address as row %1.").arg(first);
    return why.join(QLatin1Char(' '));
}

int RecipientListModel::removeDuplicates()
{
    finishMarks();
    if (m_duplicateCount == 0)
        return 0;
    const int selected = selectedPosition();
    // A selected duplicate goes away, and selectedAfter stays 0, which clears the selection.
    // Otherwise the rows before it that stay are counted: for addresses A, B, A, C with C
    // selected, m_firstOf is 0, 0, 1, 0, so two stay before it and it moves from position 4 to 3.
    const bool selectedStays = selected > 0 && m_firstOf.at(selected - 1) == 0;
    int selectedAfter = 0;
    if (selectedStays) {
        for (int i = 0; i < selected - 1; ++i)
            selectedAfter += m_firstOf.at(i) == 0 ? 1 : 0;
        ++selectedAfter;
    }
    // Saved here, since updateMarks() sets the count anew.
    const int removed = m_duplicateCount;
    beginResetModel();
    m_rows.keepIf([this](qsizetype row) { return m_firstOf.at(row) == 0; });
    endResetModel();
    updateMarks();
    select(selectedAfter);
    return removed;
}

namespace {

// An address without blanks around it, compared without regard to case.
QStringView addressCore(QStringView email)
{
    return email.trimmed();
}

// Has to agree with sameKey(): both lower each UTF-16 unit by itself, so addresses equal there get
// the same hash and land in one group.
size_t keyHash(QStringView core)
{
    size_t h = 1469598103934665603ULL;
    for (const QChar c : core) {
        h ^= c.toLower().unicode();
        h *= 1099511628211ULL;
    }
    return h;
}

// Two empty keys are equal, so a second row with a blank address counts as a duplicate too.
bool sameKey(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].toLower() != b[i].toLower())
            return false;
    return true;
}

} // namespace

void RecipientListModel::updateMarks()
{
    const qsizetype n = m_rows.size();
    auto marking = std::make_unique<Marking>();
    marking->order.reserve(static_cast<size_t>(n)); // 8 bytes a row: far less than a table of the addresses
    marking->invalid.resize(n, false);
    marking->firstOf.resize(n, 0);
    if (!m_doNotMail.isEmpty())
        marking->listed.resize(n, false);
    if (n <= m_markedAtOnce) {
        m_marking.reset();
        m_markTimer.stop();
        // A slice of all n rows makes a single sorted run, so nothing has to be merged.
        while (!markSlice(*marking, n))
            ;
        publishMarks(*marking);
        return;
    }
    // The rows marked now no longer stand where they did: none is marked
    // until the look is done.
    if (!m_marking) {
        Marking none;
        publishMarks(none);
    }
    // This drops a look already under way; the new one begins at row 0, as the rows may have
    // moved.
    m_marking = std::move(marking);
    m_markTimer.start();
}

// Does one piece of work for each call and returns true only when all is done: it scans a slice of
// rows into a sorted run, then merges two runs at a time, then finds duplicates in the one run
// left. While rows remain to be scanned, the argument must be above 0 or the scan never moves on.
// The list must not change between calls with the same Marking, which stores row numbers.
bool RecipientListModel::markSlice(Marking& m, qsizetype rows) const
{
    const qsizetype n = m_rows.size();
    if (m.scanned < n) {
        const qsizetype end = std::min(n, m.scanned + rows);
        const size_t runStart = m.order.size();
        for (qsizetype i = m.scanned; i < end; ++i) {
            const QStringView email = m_rows.email(i);
            if (!AddressSyntax::isValid(email)) {
                m.invalid[i] = true;
                ++m.invalidCount;
            }
            if (!m_doNotMail.isEmpty() && m_doNotMail.contains(Recipient::addressKey(email))) {
                m.listed[i] = true;
                ++m.listedCount;
            }
            m.order.emplace_back(hashAt(i), static_cast<int>(i));
        }
        std::sort(m.order.begin() + static_cast<std::ptrdiff_t>(runStart), m.order.end());
        m.runEnds.push_back(m.order.size());
        m.scanned = end;
        return false;
    }
    if (m.runEnds.size() > 1) {
        // The two neighbouring runs that are shortest together become one:
        // each row is moved a few times, not once for each run.
        size_t best = 0;
        size_t bestSize = m.order.size() + 1;
        for (size_t r = 0; r + 1 < m.runEnds.size(); ++r) {
            const size_t size = m.runEnds[r + 1] - (r == 0 ? 0 : m.runEnds[r - 1]);
            if (size < bestSize) {
                best = r;
                bestSize = size;
            }
        }
        const auto at = [&m](size_t offset) { return m.order.begin() + static_cast<std::ptrdiff_t>(offset); };
        // With runs ending at 4, 8 and 10 the pairs hold 8 and 6 entries, so best is 1: entries 4
        // to 7 and 8 to 9 are merged and the end 8 is dropped.
        std::inplace_merge(at(best == 0 ? 0 : m.runEnds[best - 1]), at(m.runEnds[best]), at(m.runEnds[best + 1]));
        m.runEnds.erase(m.runEnds.begin() + static_cast<std::ptrdiff_t>(best));
        return false;
    }
    const std::vector<std::pair<std::uint32_t, int>>& order = m.order;
    const size_t stop = m.grouped + static_cast<size_t>(std::max<qsizetype>(rows, 1));
    // The limit is looked at only between groups, so a slice may run past it but never splits a
    // group.
    while (m.grouped < order.size() && m.grouped < stop) {
        const size_t g = m.grouped;
        size_t end = g + 1;
        while (end < order.size() && order[end].first == order[g].first)
            ++end;
        // Within a group of one hash, a row repeats the first earlier row
        // with the same address (different addresses may share a hash).
        for (size_t k = g + 1; k < end; ++k) {
            const QStringView core = addressCore(m_rows.email(order[k].second));
            for (size_t j = g; j < k; ++j) {
                // Only a row that repeats none is matched, so equal addresses in rows 0, 1 and 2
                // give firstOf 0, 1, 1: both repeats point at the first.
                if (m.firstOf[order[j].second] == 0 && sameKey(core, addressCore(m_rows.email(order[j].second)))) {
                    m.firstOf[order[k].second] = order[j].second + 1;
                    ++m.duplicateCount;
                    break;
                }
            }
        }
        m.grouped = end;
    }
    return m.grouped >= order.size();
}

void RecipientListModel::markNextSlice()
{
    if (!m_marking) {
        m_markTimer.stop();
        return;
    }
    if (!markSlice(*m_marking, m_markSliceRows))
        return;
    m_markTimer.stop();
    // Taken out of m_marking before publishing, so code answering the signals finds no look under
    // way.
    const std::unique_ptr<Marking> done = std::move(m_marking);
    publishMarks(*done);
}

// Does the rest of a timed look in one go, for callers that need complete marks now.
void RecipientListModel::finishMarks()
{
    if (!m_marking)
        return;
    m_markTimer.stop();
    const std::unique_ptr<Marking> marking = std::move(m_marking);
    while (!markSlice(*marking, m_rows.size()))
        ;
    publishMarks(*marking);
}

void RecipientListModel::setMarkingForTests(qsizetype atOnce, qsizetype sliceRows)
{
    m_markedAtOnce = atOnce;
    m_markSliceRows = sliceRows;
}

void RecipientListModel::publishMarks(Marking& m)
{
    // Tell the view only about the rows whose mark changed; a row past the
    // end of either is unmarked there.
    const qsizetype n = m_rows.size();
    const auto same = [&](qsizetype i) {
        const auto flag = [i](const QList<bool>& flags) { return i < flags.size() && flags.at(i); };
        const auto first = [i](const QList<int>& firsts) { return i < firsts.size() ? firsts.at(i) : 0; };
        return flag(m_invalid) == flag(m.invalid) && first(m_firstOf) == first(m.firstOf)
               && flag(m_listed) == flag(m.listed);
    };
    // One range covers all changes: if rows 2 and 5 differ, rows 2 to 5 are announced. With no
    // difference high stays -1, below low, and no range is sent.
    qsizetype low = n;
    qsizetype high = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (!same(i)) {
            low = std::min(low, i);
            high = i;
        }
    }
    const bool countsChanged = m.invalidCount != m_invalidCount || m.duplicateCount != m_duplicateCount
                               || m.listedCount != m_listedCount;
    m_order = std::move(m.order);
    m_listed = std::move(m.listed);
    m_listedCount = m.listedCount;
    m_invalid = std::move(m.invalid);
    m_firstOf = std::move(m.firstOf);
    m_invalidCount = m.invalidCount;
    m_duplicateCount = m.duplicateCount;
    if (high >= low) {
        emit dataChanged(index(static_cast<int>(low), 0), index(static_cast<int>(high), ColumnCount - 1),
                         {MarkRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, Qt::DecorationRole});
    }
    // The counts can change though no remaining row does, as when an invalid last row was cut off.
    if (countsChanged || high >= low)
        emit marksChanged();
}

std::uint32_t RecipientListModel::hashAt(qsizetype row) const
{
    const size_t h = keyHash(addressCore(m_rows.email(row)));
    // Folds the upper bits into the 32 that are kept. Different addresses can still get the same
    // value, so sameKey() decides.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Finds the duplicates anew among the rows of one hash, first taking their old marks off
// m_duplicateCount. m_order and m_firstOf must already match the rows, since the entries are used
// as indexes. Returns whether a mark in the group changed.
bool RecipientListModel::regroup(std::uint32_t hash)
{
    // -1 sorts before every row number, so this finds the first entry of the group.
    const auto first = std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, -1});
    auto end = first;
    while (end != m_order.end() && end->first == hash)
        ++end;
    QList<int> before;
    for (auto it = first; it != end; ++it) {
        before << m_firstOf.at(it->second);
        if (m_firstOf.at(it->second) != 0)
            --m_duplicateCount;
        m_firstOf[it->second] = 0;
    }
    // As updateMarks() does: a row repeats the first earlier row of the
    // group with the same address.
    for (auto k = first; k != end; ++k) {
        const QStringView core = addressCore(m_rows.email(k->second));
        for (auto j = first; j != k; ++j) {
            if (m_firstOf.at(j->second) == 0 && sameKey(core, addressCore(m_rows.email(j->second)))) {
                m_firstOf[k->second] = j->second + 1;
                ++m_duplicateCount;
                break;
            }
        }
    }
    bool changed = false;
    qsizetype i = 0;
    for (auto it = first; it != end; ++it, ++i) {
        if (before.at(i) != m_firstOf.at(it->second)) {
            changed = true;
            const QModelIndex at = index(it->second, 0);
            emit dataChanged(at, index(it->second, ColumnCount - 1),
                             {MarkRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, Qt::DecorationRole});
        }
    }
    return changed;
}

void RecipientListModel::markInserted(qsizetype row)
{
    const int r = static_cast<int>(row);
    // Shifting all later rows by one keeps their order, so m_order stays sorted.
    for (auto& entry : m_order)
        if (entry.second >= r)
            ++entry.second;
    // These positions count from 1, so above r means the row at r or later: with r = 2 a 3 becomes
    // 4, while 2 and the 0 of unmarked rows stay.
    for (int& first : m_firstOf)
        if (first > r)
            ++first;
    const std::uint32_t hash = hashAt(row);
    m_order.insert(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, r}), {hash, r});
    const bool invalid = !AddressSyntax::isValid(m_rows.email(row));
    m_invalid.insert(row, invalid);
    m_invalidCount += invalid ? 1 : 0;
    // Only a start value: regroup() settles it, and may turn a later row that was the first of its
    // address into a repeat of this one.
    m_firstOf.insert(row, 0);
    if (!m_doNotMail.isEmpty()) {
        const bool listed = m_doNotMail.contains(Recipient::addressKey(m_rows.email(row)));
        m_listed.insert(row, listed);
        m_listedCount += listed ? 1 : 0;
    }
    const bool changed = regroup(hash);
    if (changed || invalid || m_listed.value(row))
        emit dataChanged(index(r, 0), index(r, ColumnCount - 1),
                         {MarkRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, Qt::DecorationRole});
    emit marksChanged();
}

void RecipientListModel::markRemoved(qsizetype row, std::uint32_t hash, bool wasInvalid, bool wasListed)
{
    const int r = static_cast<int>(row);
    // The entry is found by its old row number, so it has to go before the later ones are shifted.
    m_order.erase(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, r}));
    for (auto& entry : m_order)
        if (entry.second > r)
            --entry.second;
    // regroup() no longer meets this row, so its own share of the count comes off here.
    if (m_firstOf.at(row) != 0)
        --m_duplicateCount;
    m_firstOf.removeAt(row);
    // Rows that repeated the removed one are in its group, counted anew there.
    for (int& first : m_firstOf)
        if (first > r + 1)
            --first;
    m_invalid.removeAt(row);
    m_invalidCount -= wasInvalid ? 1 : 0;
    if (!m_listed.isEmpty()) {
        m_listed.removeAt(row);
        m_listedCount -= wasListed ? 1 : 0;
    }
    regroup(hash);
    emit marksChanged();
}

void RecipientListModel::markChanged(qsizetype row, std::uint32_t oldHash)
{
    const int r = static_cast<int>(row);
    const std::uint32_t hash = hashAt(row);
    // With the same hash, as when only a name was edited, the entry is already in its place.
    if (hash != oldHash) {
        m_order.erase(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{oldHash, r}));
        m_order.insert(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, r}), {hash, r});
    }
    const bool invalid = !AddressSyntax::isValid(m_rows.email(row));
    m_invalidCount += (invalid ? 1 : 0) - (m_invalid.at(row) ? 1 : 0);
    m_invalid[row] = invalid;
    if (!m_listed.isEmpty()) {
        const bool listed = m_doNotMail.contains(Recipient::addressKey(m_rows.email(row)));
        m_listedCount += (listed ? 1 : 0) - (m_listed.at(row) ? 1 : 0);
        m_listed[row] = listed;
    }
    // Rows that repeated the old address need a new first. The changed row has left that group;
    // its old mark stays in the count until regroup(hash) takes it off.
    if (hash != oldHash)
        regroup(oldHash);
    // Needed even when the hash is unchanged, as different addresses can share one.
    regroup(hash);
    emit dataChanged(index(r, 0), index(r, ColumnCount - 1),
                     {MarkRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, Qt::DecorationRole});
    emit marksChanged();
}
