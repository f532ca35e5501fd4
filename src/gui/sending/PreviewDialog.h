#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Preview": the message exactly as one recipient of the list will receive
// it, headers and merged body as text, with Previous and Next to step
// through the list. It never sends to the list; "Send Test to Me" sends the
// message shown to the user's own address.
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    struct Source
    {
        std::function<int()> count;                    // recipients in the list now
        std::function<QString(int position)> label;    // "ann@example.org (Ann Lee)"
        std::function<QString(int position)> render;   // the message as text
        std::function<void(int position)> sendTest;    // to the user's own address
    };

    PreviewDialog(Source source, int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    void showPosition(int position);

    QLabel* lblRecipient = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdSendTest = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Source m_source;
    int m_position = 1;
};
