#pragma once

#include <QIcon>
#include <QSortFilterProxyModel>

// What the list view shows of the recipient list in its order (a
// RecipientOrderModel): narrowed to the rows holding a text, with an icon
// on the rows that are marked. Positions in the list itself never change.
class RecipientFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit RecipientFilterModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setFindText(const QString& text);
    QString findText() const { return m_find; }
    // Only the rows marked invalid or duplicate, with the find text too.
    void setMarkedOnly(bool markedOnly);
    bool markedOnly() const { return m_markedOnly; }
    // The marks changed: which rows pass may have changed with them.
    void marksChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_find;
    bool m_markedOnly = false;
    QIcon m_invalidIcon;
    QIcon m_duplicateIcon;
    QIcon m_listedIcon;
};
