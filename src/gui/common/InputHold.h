#pragma once

#include <QObject>

#include <functional>

class QWidget;

// While it lives, no click or key reaches any window of the program except
// the box it names (once that box shows): the windows keep painting, but
// nothing in them changes under work or a wait that is not over.
class InputHold : public QObject
{
public:
    // box: the one window that takes input meanwhile; none while it gives null.
    explicit InputHold(std::function<QWidget*()> box);
    ~InputHold() override;

    static bool isUserInput(int eventType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QWidget*()> m_box;
};
