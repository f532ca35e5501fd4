#pragma once

#include <QWidget>

class MessageAttachments;
class QCheckBox;
class QLabel;
class QToolButton;

// The line under the message: whether the formatting goes with it, and the
// files attached (each name and size, the total, and a way to remove one).
class AttachmentBar : public QWidget
{
    Q_OBJECT

public:
    AttachmentBar(MessageAttachments* attachments, QWidget* parent = nullptr);

    bool keepsFormatting() const;
    QCheckBox* formattingBox() const { return m_formatting; }
    QToolButton* removeButton() const { return m_remove; }
    // Shows the list as it is now.
    void refresh();
    // "report.pdf (1.2 MB), notes.txt (3 KB) · 1.2 MB in all"
    QString listText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void removeRequested(int index);

private:
    void showList(const QString& text);

    MessageAttachments* m_attachments;
    QCheckBox* m_formatting;
    QLabel* m_list;
    QToolButton* m_remove;
};
