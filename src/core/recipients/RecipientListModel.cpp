#include "core/recipients/RecipientListModel.h"

#include "core/recipients/MailboxSyntax.h"


#include <algorithm>
#include <cstdint>
#include <vector>

RecipientListModel::RecipientListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_selection(this)
{
}

int RecipientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int RecipientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount + static_cast<int>(m_rows.fieldNames().size());
}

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
    return m_rows.field(index.row(), index.column()).toString();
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

void RecipientListModel::setAt(int position, const Recipient& recipient)
{
    // A field the list lacks adds a column: the views read the list anew.
    if (bringsNewFields(recipient.fieldNames)) {
        beginResetModel();
        m_rows.set(position - 1, recipient);
        endResetModel();
    } else {
        const bool follow = marksFollow();
        const std::uint32_t oldHash = follow ? hashAt(position - 1) : 0;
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
    if (whyByKey == m_doNotMail && marksFollow())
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
        why << tr("Not a valid e-mail address: ") + MailboxSyntax::problem(field(position, EmailColumn));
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
    if (m_duplicateCount == 0)
        return 0;
    const int selected = selectedPosition();
    const bool selectedStays = selected > 0 && m_firstOf.at(selected - 1) == 0;
    int selectedAfter = 0;
    if (selectedStays) {
        for (int i = 0; i < selected - 1; ++i)
            selectedAfter += m_firstOf.at(i) == 0 ? 1 : 0;
        ++selectedAfter;
    }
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

size_t keyHash(QStringView core)
{
    size_t h = 1469598103934665603ULL;
    for (const QChar c : core) {
        h ^= c.toLower().unicode();
        h *= 1099511628211ULL;
    }
    return h;
}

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
    QList<bool> invalid(n, false);
    QList<int> firstOf(n, 0);
    int invalidCount = 0;
    int duplicateCount = 0;
    // Rows ordered by the hash of their address, then by position: rows
    // with one address stand together, the first of them first. Far less
    // memory than a table of the addresses themselves, for long lists.
    std::vector<std::pair<std::uint32_t, int>>& order = m_order; // 8 bytes a row
    order.clear();
    order.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QStringView email = m_rows.email(i);
        if (!MailboxSyntax::isValid(email)) {
            invalid[i] = true;
            ++invalidCount;
        }
        order.emplace_back(hashAt(i), static_cast<int>(i));
    }
    std::sort(order.begin(), order.end());
    for (size_t g = 0; g < order.size();) {
        size_t end = g + 1;
        while (end < order.size() && order[end].first == order[g].first)
            ++end;
        // Within a group of one hash, a row repeats the first earlier row
        // with the same address (different addresses may share a hash).
        for (size_t k = g + 1; k < end; ++k) {
            const QStringView core = addressCore(m_rows.email(order[k].second));
            for (size_t j = g; j < k; ++j) {
                if (firstOf[order[j].second] == 0 && sameKey(core, addressCore(m_rows.email(order[j].second)))) {
                    firstOf[order[k].second] = order[j].second + 1;
                    ++duplicateCount;
                    break;
                }
            }
        }
        g = end;
    }
    QList<bool> listed;
    int listedCount = 0;
    if (!m_doNotMail.isEmpty()) {
        listed.resize(n, false);
        for (qsizetype i = 0; i < n; ++i) {
            if (m_doNotMail.contains(Recipient::addressKey(m_rows.email(i)))) {
                listed[i] = true;
                ++listedCount;
            }
        }
    }
    // Tell the view only about the rows whose mark changed.
    qsizetype low = n;
    qsizetype high = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const bool same = i < m_invalid.size() && m_invalid.at(i) == invalid.at(i) && m_firstOf.at(i) == firstOf.at(i)
                          && (i < m_listed.size() && m_listed.at(i)) == (i < listed.size() && listed.at(i));
        if (!same) {
            low = std::min(low, i);
            high = i;
        }
    }
    const bool countsChanged =
        invalidCount != m_invalidCount || duplicateCount != m_duplicateCount || listedCount != m_listedCount;
    m_listed = std::move(listed);
    m_listedCount = listedCount;
    m_invalid = std::move(invalid);
    m_firstOf = std::move(firstOf);
    m_invalidCount = invalidCount;
    m_duplicateCount = duplicateCount;
    if (high >= low) {
        emit dataChanged(index(static_cast<int>(low), 0), index(static_cast<int>(high), ColumnCount - 1),
                         {MarkRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, Qt::DecorationRole});
    }
    if (countsChanged || high >= low)
        emit marksChanged();
}

std::uint32_t RecipientListModel::hashAt(qsizetype row) const
{
    const size_t h = keyHash(addressCore(m_rows.email(row)));
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool RecipientListModel::regroup(std::uint32_t hash)
{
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
    for (auto& entry : m_order)
        if (entry.second >= r)
            ++entry.second;
    for (int& first : m_firstOf)
        if (first > r)
            ++first;
    const std::uint32_t hash = hashAt(row);
    m_order.insert(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, r}), {hash, r});
    const bool invalid = !MailboxSyntax::isValid(m_rows.email(row));
    m_invalid.insert(row, invalid);
    m_invalidCount += invalid ? 1 : 0;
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
    m_order.erase(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, r}));
    for (auto& entry : m_order)
        if (entry.second > r)
            --entry.second;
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
    if (hash != oldHash) {
        m_order.erase(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{oldHash, r}));
        m_order.insert(std::lower_bound(m_order.begin(), m_order.end(), std::pair<std::uint32_t, int>{hash, r}), {hash, r});
    }
    const bool invalid = !MailboxSyntax::isValid(m_rows.email(row));
    m_invalidCount += (invalid ? 1 : 0) - (m_invalid.at(row) ? 1 : 0);
    m_invalid[row] = invalid;
    if (!m_listed.isEmpty()) {
        const bool listed = m_doNotMail.contains(Recipient::addressKey(m_rows.email(row)));
        m_listedCount += (listed ? 1 : 0) - (m_listed.at(row) ? 1 : 0);
        m_listed[row] = listed;
    }
    if (hash != oldHash)
        regroup(oldHash);
    regroup(hash);
    emit dataChanged(index(r, 0), index(r, ColumnCount - 1),
                     {MarkRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole, Qt::DecorationRole});
    emit marksChanged();
}
