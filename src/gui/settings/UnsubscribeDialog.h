#pragma once

#include "base/Result.h"
#include "core/composing/Unsubscribe.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Unsubscribe": the address and web address through which recipients
// leave the list, and whether a footer line names it, with the mailing's
// words for that line. OK keeps them only when they can be used.
class UnsubscribeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UnsubscribeDialog(QWidget* parent = nullptr);

    void setUnsubscribe(const Unsubscribe& unsubscribe);
    Unsubscribe unsubscribe() const;
    // The list's further fields, which the templates may use.
    void setListFields(const QStringList& fields) { m_listFields = fields; }
    // Where Copy Token Secret takes the secret from (the keyring).
    void setTokenSecretSource(std::function<Result<QByteArray>()> source) { m_secretSource = std::move(source); }

    QLineEdit* txtUnsubscribeMail = nullptr;
    QLineEdit* txtUnsubscribeWeb = nullptr;
    QCheckBox* chkFooter = nullptr;
    QLineEdit* txtFooterText = nullptr;
    QLabel* lblProblem = nullptr;
    QPushButton* cmdCopySecret = nullptr;
    QLabel* lblSecret = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copySecret();

    std::function<Result<QByteArray>()> m_secretSource;
    QStringList m_listFields;
};
