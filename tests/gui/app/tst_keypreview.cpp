/*
 * Drives a KeyPreview on small test windows and checks which virtual key codes reach its callback.
 * Synthetic key events go into the native window, so they travel through Qt to the focused
 * control, and the callback appends each code to a list that the tests compare. The cases cover
 * key translation, one dispatch per release, the order against the focused control, held keys with
 * and without Qt's repeat flag, and a second window. A native window handle exists only after
 * show(), so each window is shown before events are sent.
 */
#include "gui/app/KeyPreview.h"
#include "gui/common/VirtualKey.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

class tst_KeyPreview : public QObject
{
    Q_OBJECT

    struct Window
    {
        // The layout makes the three controls children of widget, which deletes them; the raw
        // pointers only borrow them. Showing comes last, with the controls and the preview in
        // place.
        Window()
        {
            auto* layout = new QVBoxLayout(&widget);
            layout->addWidget(edit = new QLineEdit);
            layout->addWidget(list = new QListWidget);
            layout->addWidget(button = new QPushButton("OK"));
            // The callback holds this and writes to keys, so a Window has to stay at one address
            // for as long as the preview can call it.
            preview = new KeyPreview(&widget, [this](std::int16_t key) { keys << key; });
            widget.show();
            widget.activateWindow();
        }
        QWidget widget;
        QLineEdit* edit;
        QListWidget* list;
        QPushButton* button;
        KeyPreview* preview;
        QList<std::int16_t> keys;
    };

private slots:
    void qtKeysMapToVirtualKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 45;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
        QTest::newRow("F1") << int(Qt::Key_F1) << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << 123;
        QTest::newRow("A") << int(Qt::Key_A) << 65;
        QTest::newRow("7") << int(Qt::Key_7) << 55;
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << 13;
        // A key with no virtual code gives 0 and not an error.
        QTest::newRow("unknown") << int(Qt::Key_MediaPlay) << 0;
    }

    void qtKeysMapToVirtualKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(int, virtualKey);
        QCOMPARE(int(VirtualKey::fromQtKey(qtKey)), virtualKey);
    }

    void oneReleaseIsOneDispatchWhereverTheFocusIs_data()
    {
        // The target is an index into the array in the test body: 0 is the edit, 1 the list and 2
        // the button.
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("text field") << 0 << int(Qt::NoModifier);
        QTest::newRow("list") << 1 << int(Qt::NoModifier);
        QTest::newRow("button") << 2 << int(Qt::NoModifier);
        QTest::newRow("with Shift") << 1 << int(Qt::ShiftModifier);
        QTest::newRow("with Ctrl and Alt") << 0 << int(Qt::ControlModifier | Qt::AltModifier);
    }

    void oneReleaseIsOneDispatchWhereverTheFocusIs()
    {
        QFETCH(int, target);
        QFETCH(int, modifiers);
        Window w;
        QWidget* targets[] = {w.edit, w.list, w.button};
        targets[target]->setFocus();
        // Sending to the native window lets Qt pick the focused control as it does for real input;
        // sending straight to a widget would skip that step.
        QWindow* native = w.widget.windowHandle();
        QTest::keyPress(native, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        QVERIFY2(!w.keys.contains(VirtualKey::Delete), "a press dispatches nothing");
        QTest::keyRelease(native, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        // QTest sends presses and releases of the modifier keys as well, so keys may hold other
        // codes in the Shift, Ctrl and Alt rows. Counting Delete alone keeps those from mattering.
        QCOMPARE(w.keys.count(VirtualKey::Delete), 1);
    }

    void previewComesBeforeTheFocusedControl()
    {
        struct LoggingEdit : QLineEdit
        {
            QStringList* log = nullptr;
            void keyReleaseEvent(QKeyEvent* event) override
            {
                *log << QStringLiteral("control");
                // The event is passed on after logging, so the edit still behaves as a normal
                // QLineEdit.
                QLineEdit::keyReleaseEvent(event);
            }
        };
        // Declared before the window, so it is destroyed after it; the edit and the callback both
        // write to it.
        QStringList log;
        QWidget window;
        auto* edit = new LoggingEdit;
        edit->log = &log;
        edit->setParent(&window);
        new KeyPreview(&window, [&](std::int16_t) { log << QStringLiteral("dispatcher"); });
        window.show();
        edit->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_Insert);
        // Comparing the whole list checks the order and also that the preview does not swallow the
        // event: the control gets the release exactly once.
        QCOMPARE(log, (QStringList{"dispatcher", "control"}));
    }

    void heldKeyCountsOnce()
    {
        Window w;
        w.list->setFocus();
        QWindow* native = w.widget.windowHandle();
        for (int i = 0; i < 5; ++i) {
            // The last argument sets the auto-repeat flag. QTest's key functions are not used here
            // because the test needs flagged releases too.
            QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier, QString(), true);
            QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(native, &repeatPress);
            QApplication::sendEvent(native, &repeatRelease);
        }
        QVERIFY(w.keys.isEmpty());
        // This release carries no repeat flag, so it is the one that counts: five flagged pairs
        // add nothing and this adds one entry.
        QTest::keyRelease(native, Qt::Key_Insert);
        QCOMPARE(w.keys, QList<std::int16_t>{VirtualKey::Insert});
    }

    // Where Qt does not flag the repeats (it sees the release before the
    // press that follows it): the X server's pairs share a timestamp, and
    // the held key still counts once; the next press counts again.
    void unflaggedRepeatsCountOnce()
    {
        Window w;
        w.list->setFocus();
        QWindow* native = w.widget.windowHandle();
        // The repeat flag stays at its default of false, so the timestamp is all that tells a
        // repeat from a new keystroke.
        const auto send = [native](QEvent::Type type, Qt::Key key, quint64 time) {
            QKeyEvent event(type, key, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(native, &event);
        };
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert}) {
            send(QEvent::KeyPress, key, 1000);
            // Gives 25 pairs, at 1500, 1540 and so on up to 2460, each with its release and press
            // at the same time. Counting each release would put 26 entries in the list for one
            // key.
            for (quint64 t = 1500; t < 2500; t += 40) {
                send(QEvent::KeyRelease, key, t);
                send(QEvent::KeyPress, key, t);
            }
            send(QEvent::KeyRelease, key, 2600);
        }
        // There is no waiting, so both dispatches must have happened by the time the events are
        // sent. The list shows one entry per key, but not which of the releases made it.
        QCOMPARE(w.keys, (QList<std::int16_t>{VirtualKey::Delete, VirtualKey::Insert}));
        // The release comes 90 after its press, and the last release of Delete was at 2600, so no
        // timestamps match and this is a new keystroke.
        send(QEvent::KeyPress, Qt::Key_Delete, 3000);
        send(QEvent::KeyRelease, Qt::Key_Delete, 3090);
        QCOMPARE(w.keys.size(), 3);
    }

    void otherWindowsAreNotPreviewed()
    {
        Window w;
        QWidget dialog;
        auto* field = new QLineEdit(&dialog);
        dialog.show();
        field->setFocus();
        QTest::keyRelease(dialog.windowHandle(), Qt::Key_Delete);
        QVERIFY(w.keys.isEmpty());
        // The same release in the window's own handle is counted, which shows that the empty list
        // above was not due to a preview that hears nothing.
        QTest::keyRelease(w.widget.windowHandle(), Qt::Key_Delete);
        QCOMPARE(w.keys, QList<std::int16_t>{VirtualKey::Delete});
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_KeyPreview)
#include "tst_keypreview.moc"
