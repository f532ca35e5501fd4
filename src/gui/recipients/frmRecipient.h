#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QScrollArea;
class TabbedPages;

// The recipient dialog: first name, last name and e-mail address of one
// recipient, and on a page of their own the list's further fields. Created once and then only hidden and shown again, so its place
// and focus carry over. OK and Cancel are neither default nor cancel
// buttons: Enter in a field does not confirm and Escape does not cancel.
class frmRecipient : public QDialog
{
    Q_OBJECT

public:
    explicit frmRecipient(QWidget* parent = nullptr);

    // True when the dialog was last left with OK.
    bool blnOK = false;

    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtEMailAddress = nullptr;

    void reject() override;

    // The list's further fields and this recipient's values: a second page,
    // "Fields", with a line a field, there only when the list has some.
    void setFields(const QStringList& names, const QStringList& values);
    QStringList fieldValues() const;
    // To read a recipient while the list may not change: every field read
    // only and OK disabled, each saying why.
    void setReadOnly(bool readOnly, const QString& why = QString());
    bool isReadOnly() const { return m_readOnly; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOK();
    void onCancel();

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    TabbedPages* tabRecipient = nullptr;
    QScrollArea* m_fieldsPage = nullptr; // on the tabs only while the list has fields
    QStringList m_fieldNames;
    QList<QLineEdit*> m_fieldEdits;
    bool m_placed = false;
    bool m_readOnly = false;
    QString m_whyReadOnly;
};
