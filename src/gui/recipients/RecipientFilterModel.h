#pragma once

#include <QIcon>
#include "core/recipients/RecipientFind.h"

#include <QSortFilterProxyModel>

#include <memory>

// What the list view shows of the recipient list in its order (a
// RecipientOrderModel): narrowed to the rows holding a text, or a field's
// value, with an icon
// on the rows that are marked. Positions in the list itself never change.
class RecipientFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit RecipientFilterModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Narrows to the rows holding the text; a long list a moment later
    // (filterApplied()), with the rows shown before until then.
    void setFindText(const QString& text);
    // The text the rows shown hold.
    QString findText() const { return m_find; }
    bool isFinding() const { return m_finder && m_finder->isFinding(); }
    // While the rows shown are laid out anew (a layout change).
    bool isRefiltering() const { return m_refiltering; }
    // Only the rows marked invalid or duplicate, with the find text too.
    void setMarkedOnly(bool markedOnly);
    bool markedOnly() const { return m_markedOnly; }
    // The marks changed: which rows pass may have changed with them.
    void marksChanged();
    // Only the rows whose field in this column holds this value (letter
    // case and blanks around it aside), with the find text too; a column
    // below 0 shows every value again.
    void setFieldValue(int column, const QString& value);
    int valueColumn() const { return m_valueColumn; }
    QString fieldValue() const { return m_value; }
    // Whether the view shows fewer rows than the list holds for any reason.
    bool isNarrowed() const { return !m_find.isEmpty() || m_markedOnly || m_valueColumn >= 0; }

signals:
    // The rows shown were chosen anew: by the find text, or the marked rows.
    void filterApplied();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void applyFind();
    void refilter();

    QString m_find;
    std::unique_ptr<RecipientFind> m_finder;
    bool m_refiltering = false;
    bool m_markedOnly = false;
    int m_valueColumn = -1;
    QString m_value; // trimmed, case folded
    QIcon m_invalidIcon;
    QIcon m_duplicateIcon;
    QIcon m_listedIcon;
};
