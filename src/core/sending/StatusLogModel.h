#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The status log: plain text lines, appended one at a time. Appending costs
// the same whether the log holds ten lines or three hundred thousand.
class StatusLogModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void append(const QString& line);
    void clear();
    int count() const { return static_cast<int>(m_lines.size()); }
    const QString& line(int row) const { return m_lines.at(row); }

private:
    QStringList m_lines;
};
