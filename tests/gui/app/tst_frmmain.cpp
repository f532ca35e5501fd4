/*
 * Checks the main window from the outside: each test builds a fresh window through the fixture,
 * finds controls by object name, acts on them and compares geometry, focus, texts or stored
 * settings. Expected places are written in twips and converted to pixels for the screen in use, so
 * the same tables hold at any DPI. The settings store is the state shared between windows: it is
 * cleared before each test, and tests about a second start save through one window, or directly,
 * and then open another. Controls on a tab page have to be measured while that page is current.
 */
#include "gui/app/frmMain.h"
#include "gui/common/Twips.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/WindowState.h"
#include "MainWindowFixture.h"
#include "TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using Fixture = MainWindowFixture;

// Converts with its own formula instead of calling Twips, so that a mistake there cannot hide in
// the expected values. An inch has 1440 twips: at 96 DPI a button 375 twips high is 375 * 96 /
// 1440 = 25 pixels.
int pixels(int twips)
{
    return static_cast<int>(std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440.0));
}

// Names the child that has the focus within the window, which Qt remembers even while the window
// is not the active one. The tab bar is made by QTabWidget itself and has no name from this
// program, so it is reported as "tabs"; no focus at all gives "(none)".
QString focusName(QWidget* window)
{
    QWidget* focus = window->focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    if (qobject_cast<QTabBar*>(focus))
        return QStringLiteral("tabs");
    return focus->objectName();
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // options or a window place saved by an earlier one.
    void init() { TestEnvironment::clearSettings(); }

    void twipsFollowTheScreenDpi()
    {
        // One inch at 96 DPI gives 96 pixels, and 15 twips give exactly one.
        QCOMPARE(Twips::toPixels(1440, 96), 96);
        QCOMPARE(Twips::toPixels(15, 96), 1);
        QCOMPARE(Twips::toPixels(7335, 96), 489);
        // A result that is not whole is rounded: 7335 * 120 / 1440 = 611.25 gives 611.
        QCOMPARE(Twips::toPixels(7335, 120), 611);
        QCOMPARE(Twips::toPixels(4650, 144), 465);
        QCOMPARE(Twips::toPixels(0, 96), 0);
    }

    void startState()
    {
        Fixture f;
        QWidget& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Vardelo 1.0"));
        QCOMPARE(w.size(), QSize(pixels(7335), pixels(4650)));
        // The window opens on the Recipients page, but the focus is on a button outside the pages.
        QCOMPARE(f.control<QTabWidget>("tabMail")->currentIndex(), 1);
        QCOMPARE(w.focusWidget(), f.control("cmdAbout"));
        QVERIFY(f.control("cmdSend")->isEnabled());
        QVERIFY(!f.control("cmdStop")->isEnabled());
        QVERIFY(f.control("cmdHelp")->isEnabled());
        // overrideCursor returns null when no override is left, so this also fails if a busy
        // pointer was set twice and restored once.
        QVERIFY2(!QApplication::overrideCursor(), "the busy pointer is gone once the window is up");
        QVERIFY(f.control<QLineEdit>("txtSubject")->text().isEmpty());
        QCOMPARE(f.window->statusLog()->count(), 0);

        const QList<QSize> iconSizes = w.windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(16, 16)));
        QVERIFY(iconSizes.contains(QSize(32, 32)));

        const Qt::WindowFlags flags = w.windowFlags();
        // The missing button does not stop the window from being maximised by code, which later
        // tests do with setWindowState.
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);

        // No default button: Enter and Escape mean nothing window-wide.
        for (QPushButton* button : w.findChildren<QPushButton*>()) {
            // Both properties are checked because an autoDefault button in a dialog can become the
            // default one when it gets the focus.
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
        }
    }

    void centredOnScreen()
    {
        Fixture f;
        // Measured against the full screen, not the area left free by panels, and with the
        // window's frame included. One pixel of difference is allowed, since an odd remainder
        // cannot be halved.
        const QRect screen = f.window->screen()->geometry();
        const QRect frame = f.window->frameGeometry();
        QVERIFY2(std::abs(frame.center().x() - screen.center().x()) <= 1, qPrintable(QString::number(frame.x())));
        QVERIFY2(std::abs(frame.center().y() - screen.center().y()) <= 1, qPrintable(QString::number(frame.y())));
    }

    void pagesInOrder()
    {
        Fixture f;
        auto* tabs = f.control<QTabWidget>("tabMail");
        // The other tests pick pages by these numbers, so a new order here means changing their
        // indexes too.
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&Mail"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("&Recipients"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("&Options"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("S&tatus"));
        // Four equal tabs in one row, 300 twips high.
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(bar->tabRect(i).height(), pixels(300));
            // The width seldom divides by four: at 96 DPI the control is 473 pixels wide, which
            // gives 118 for each tab and one pixel left over.
            QVERIFY(std::abs(bar->tabRect(i).width() - tabs->width() / 4) <= 1);
            QCOMPARE(bar->tabRect(i).y(), bar->tabRect(0).y());
        }
    }

    // Each row holds a control, the widget its place is measured from, the place in twips, and the
    // caption for controls that have one. Places on a page count from the corner of tabMail, tab
    // row included, not from the page itself; controls in a group box count from that box.
    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");

        // The control's name is also the row's tag, so a failure names the control. Without a
        // caption the column is an empty string, which matters only for buttons, labels and group
        // boxes.
        const auto row = [](const char* name, const char* ref, QRect r, const char* caption = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(ref) << r
                                << QString::fromLatin1(caption);
        };
        row("tabMail", "frmMain", QRect(120, 120, 7095, 3735));
        row("cmdAbout", "frmMain", QRect(120, 4080, 975, 375), "&About");
        row("cmdHelp", "frmMain", QRect(1200, 4080, 975, 375), "&Help");
        row("cmdSend", "frmMain", QRect(2280, 4080, 975, 375), "&Send");
        row("cmdStop", "frmMain", QRect(3360, 4080, 975, 375), "Sto&p");
        row("cmdExit", "frmMain", QRect(4440, 4080, 975, 375), "E&xit");
        row("lblSubject", "tabMail", QRect(120, 480, 735, 255), "Subject: ");
        row("txtSubject", "tabMail", QRect(960, 480, 6015, 285));
        row("lblMessage", "tabMail", QRect(120, 840, 735, 255), "Message: ");
        row("cmdBrowse", "tabMail", QRect(120, 1200, 735, 375), "&Browse");
        row("cmdInsertField", "tabMail", QRect(120, 1680, 735, 375), "Fi&eld");
        row("cmdPreview", "tabMail", QRect(120, 2160, 735, 375), "Pre&view");
        row("cmdAttach", "tabMail", QRect(120, 2640, 735, 375), "Atta&ch...");
        row("rtxtBody", "tabMail", QRect(960, 840, 6015, 2775));
        row("lstvwRecipients", "tabMail", QRect(120, 480, 6855, 2655));
        row("cmdInsert", "tabMail", QRect(120, 3240, 975, 375), "&Insert");
        row("cmdChange", "tabMail", QRect(1200, 3240, 975, 375), "&Change");
        row("cmdDelete", "tabMail", QRect(2280, 3240, 975, 375), "&Delete");
        row("cmdImport", "tabMail", QRect(4920, 3240, 975, 375), "Im&port");
        row("cmdExport", "tabMail", QRect(6000, 3240, 975, 375), "&Export");
        row("fraSender", "tabMail", QRect(240, 480, 6615, 1575), "Sender Information");
        row("fraServer", "tabMail", QRect(240, 2280, 6615, 1215), "SMTP Mail Server");
        row("lblUserName", "fraSender", QRect(120, 360, 1215, 255), "Name:");
        row("txtUserName", "fraSender", QRect(1320, 360, 5175, 285));
        row("lblOrganization", "fraSender", QRect(120, 720, 1215, 255), "Organization:");
        row("txtOrganization", "fraSender", QRect(1320, 720, 5175, 285));
        row("lblEmail", "fraSender", QRect(120, 1080, 1215, 255), "E-Mail Address:");
        row("txtEmail", "fraSender", QRect(1320, 1080, 5175, 285));
        row("lblSMTPServer", "fraServer", QRect(120, 360, 1095, 255), "Server Name:");
        row("txtSMTPServer", "fraServer", QRect(1320, 360, 5175, 285));
        row("lblSMTPPort", "fraServer", QRect(120, 720, 1095, 255), "Server Port:");
        row("txtSMTPPort", "fraServer", QRect(1320, 720, 735, 285));
        row("cmdUseDefault", "fraServer", QRect(2280, 720, 1215, 375), "&Use Default");
        row("cmdSecurity", "fraServer", QRect(3600, 720, 1215, 375), "Se&curity...");
        row("cmdSending", "fraServer", QRect(4920, 720, 1575, 375), "Sen&ding...");
        row("lstStatus", "tabMail", QRect(240, 600, 6615, 2790));
    }

    void controlsAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, reference);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);

        Fixture f;
        auto* tabs = f.control<QTabWidget>("tabMail");
        QWidget* widget = f.control(qPrintable(name));
        // mapTo needs an ancestor of the widget as its target, so the reference column must name
        // one that really contains the control.
        QWidget* ref = reference == QLatin1String("frmMain") ? f.window.get() : f.control(qPrintable(reference));
        // Show the control's own page, as a user would.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
        }
        // A widget on a page that is not current counts as invisible, so this also proves that the
        // right page was found.
        QVERIFY(widget->isVisible());
        const QRect actual(widget->mapTo(ref, QPoint(0, 0)), widget->size());
        // Position and size are rounded one by one, not as edges. At 96 DPI the subject field
        // (960, 480, 6015, 285) becomes (64, 32, 401, 19).
        const QRect expected(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height()));
        QCOMPARE(actual, expected);

        // Other kinds of widgets have no caption to compare, so their column is ignored.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), caption);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), caption);
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(frame->title(), caption);
    }

    // Larger than designed, the list, the message and the log take the room;
    // buttons keep their size, at their edges; nothing overlaps or leaves
    // the window.
    void largerWindowGivesTheRoomToListMessageAndLog_data()
    {
        QTest::addColumn<QSize>("extra");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("wider and taller") << QSize(300, 200) << false;
        QTest::newRow("only wider") << QSize(250, 0) << false;
        // This row's size is a placeholder: how much a maximised window grows is known only once
        // it has happened.
        QTest::newRow("maximised") << QSize() << true;
    }
    void largerWindowGivesTheRoomToListMessageAndLog()
    {
        QFETCH(QSize, extra);
        QFETCH(bool, maximized);
        Fixture f;
        auto* tabs = f.control<QTabWidget>("tabMail");
        // Gives the control's place in window coordinates. It first turns to the control's page,
        // because a hidden page may still have the geometry from before a resize. The page stays
        // turned afterwards.
        const auto rectOf = [&](const char* name) {
            QWidget* widget = f.control(name);
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(widget))
                    tabs->setCurrentIndex(i);
            }
            return QRect(widget->mapTo(f.window.get(), QPoint(0, 0)), widget->size());
        };
        const char* const names[] = {"tabMail",   "cmdExit",     "cmdSend",     "txtSubject",     "rtxtBody",
                                     "cmdBrowse", "cmdMailing",  "lstvwRecipients", "cmdInsert", "cmdDelete",
                                     "txtFind",   "cmdImport",   "cmdExport",   "fraSender",      "txtEmail",
                                     "fraServer", "txtSMTPPort", "cmdSending",  "lstStatus"};
        // The places have to be recorded before the window is resized; the checks below compare
        // against them.
        QHash<QString, QRect> before;
        for (const char* name : names)
            before.insert(QString::fromLatin1(name), rectOf(name));
        const QSize designed = f.window->size();

        if (maximized) {
            f.window->setWindowState(Qt::WindowMaximized);
            // The window system may carry out the request later, and the state can change before
            // the size does. The test therefore waits for both before it measures the growth.
            QTRY_VERIFY(f.window->isMaximized());
            QTRY_VERIFY(f.window->width() > designed.width() && f.window->height() > designed.height());
            // From here on a maximised window is checked like the others, with the growth it
            // really got.
            extra = f.window->size() - designed;
        } else {
            f.window->resize(designed + extra);
        }
        QCoreApplication::processEvents();
        // The control must be larger by exactly this much with its top left corner unmoved. For
        // the row "only wider" the message grows by 250 pixels in width and by nothing in height.
        // A failed check leaves only the lambda, so the controls after it are still checked.
        const auto grew = [&](const char* name, int dw, int dh) {
            const QRect was = before.value(QString::fromLatin1(name));
            const QRect now = rectOf(name);
            QVERIFY2(now.size() == was.size() + QSize(dw, dh) && now.topLeft() == was.topLeft(), name);
        };
        // The control must have kept its size and shifted by exactly this much; a shift of zero
        // means it did not change at all.
        const auto moved = [&](const char* name, int dx, int dy) {
            const QRect was = before.value(QString::fromLatin1(name));
            QVERIFY2(rectOf(name) == was.translated(dx, dy), name);
        };
        const int w = extra.width();
        const int h = extra.height();
        grew("tabMail", w, h);
        grew("rtxtBody", w, h);
        grew("lstvwRecipients", w, h);
        grew("lstStatus", w, h);
        grew("txtSubject", w, 0);
        grew("fraSender", w, 0);
        grew("txtEmail", w, 0);
        grew("fraServer", w, 0);
        moved("cmdExit", 0, h);
        moved("cmdSend", 0, h);
        moved("cmdInsert", 0, h);
        moved("cmdDelete", 0, h);
        // Import and Export keep to the right edge, so they move sideways as well; the buttons
        // before them stay at the left.
        moved("cmdImport", w, h);
        moved("cmdExport", w, h);
        moved("cmdBrowse", 0, 0);
        moved("cmdMailing", 0, 0);
        moved("txtSMTPPort", 0, 0);
        moved("cmdSending", 0, 0);
        // Only the height of the search field is fixed here; its width and place are left open.
        QCOMPARE(rectOf("txtFind").height(), before.value(QStringLiteral("txtFind")).height());
        // Four equal tabs across the wider page control.
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < 4; ++i)
            QVERIFY2(std::abs(bar->tabRect(i).width() - tabs->width() / 4) <= 1, qPrintable(QString::number(bar->tabRect(i).width())));

        // On each page and on the window: inside, and not on top of each other.
        const auto checkSiblings = [&](QWidget* holder) {
            QList<QWidget*> shown;
            for (QObject* child : holder->children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                // Hidden children take no room, and a child that is a window of its own, such as a
                // dialog, is not laid out in the holder.
                if (widget && widget->isVisible() && !widget->isWindow())
                    shown.append(widget);
            }
            for (QWidget* a : shown) {
                QVERIFY2(holder->rect().contains(a->geometry()), qPrintable(a->objectName()));
                for (QWidget* b : shown) {
                    // Neighbours may touch: a widget covering pixels 0 to 9 does not intersect one
                    // that starts at 10.
                    if (a != b)
                        QVERIFY2(!a->geometry().intersects(b->geometry()),
                                 qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
                }
            }
        };
        checkSiblings(f.window.get());
        for (int i = 0; i < tabs->count(); ++i) {
            // The page must be current before it is checked, as its children would otherwise count
            // as invisible and be left out.
            tabs->setCurrentIndex(i);
            checkSiblings(tabs->widget(i));
        }
        checkSiblings(f.control("fraSender"));
        checkSiblings(f.control("fraServer"));
    }

    void neverSmallerThanDesigned()
    {
        Fixture f;
        const QSize designed = f.window->size();
        // The smallest size is the designed one, so the resize below, 100 pixels too small each
        // way, must have no effect.
        QCOMPARE(f.window->minimumSize(), designed);
        f.window->resize(designed - QSize(100, 100));
        QCOMPARE(f.window->size(), designed);
    }

    // The window comes back where and as it was left; a place off every
    // screen is forgotten.
    void placeKeptBetweenRuns()
    {
        {
            // The block ends the first window's life before the next is made, as between two runs
            // of the program.
            Fixture f;
            f.window->resize(f.window->size() + QSize(120, 80));
            f.window->move(30, 40);
            // Lets the pending move and resize events arrive before the exit saves the place.
            QCoreApplication::processEvents();
            f.control<QPushButton>("cmdExit")->click();
        }
        // This fixture is a temporary that lives only to the end of the statement, so its window
        // is gone before the next one opens.
        const QSize size = Fixture().window->size();
        Fixture again;
        QCOMPARE(again.window->pos(), QPoint(30, 40));
        QCOMPARE(again.window->size(), size);
        QVERIFY(!again.window->isMaximized());
    }

    void placeOffEveryScreenIgnored()
    {
        const QSize designed = Twips::size(7335, 4650);
        // The size saved differs from the designed one, so a restored size can be told from a
        // default. At 96 DPI the designed 489 by 310 is saved as 529 by 330.
        WindowState{QRect(-5000, 3000, designed.width() + 40, designed.height() + 20), false}.save(QStringLiteral("Main Window"));
        Fixture f;
        // Only the position is dropped: the window keeps the saved size and is centred with it.
        QCOMPARE(f.window->size(), designed + QSize(40, 20));
        const QRect screen = f.window->screen()->geometry();
        QVERIFY(std::abs(f.window->frameGeometry().center().x() - screen.center().x()) <= 1);
    }

    void maximizedKeptBetweenRuns()
    {
        {
            Fixture f;
            f.window->setWindowState(Qt::WindowMaximized);
            QTRY_VERIFY(f.window->isMaximized());
            f.control<QPushButton>("cmdExit")->click();
        }
        // Read straight from the store, to see what the exit saved before a second window opens.
        QVERIFY(WindowState::load(QStringLiteral("Main Window")).maximized);
        // The size kept is the one it has when not maximised.
        QCOMPARE(WindowState::load(QStringLiteral("Main Window")).normal.size(), Twips::size(7335, 4650));
        Fixture f;
        QTRY_VERIFY(f.window->isMaximized());
    }

    // Each walk begins and ends at cmdAbout, so it covers the full circle. The first six stops are
    // the same on each page, with the tab bar as a single stop. cmdStop is not in the list because
    // it is disabled while nothing is being sent, and Tab passes over it.
    void focusOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("walk");
        const QStringList buttons{"cmdAbout", "cmdHelp", "cmdSend", "cmdExit", "cmdSendLater", "tabs"};
        // The message is a text edit, so this row also proves that Tab moves on from it instead of
        // being typed.
        QTest::newRow("Mail") << 0 << buttons + QStringList{"txtSubject", "rtxtBody", "chkFormatted", "cmdBrowse",
                                                            "cmdInsertField", "cmdPreview", "cmdAttach", "cmdMailing", "cmdAbout"};
        QTest::newRow("Recipients") << 1 << buttons + QStringList{"lstvwRecipients", "cmdInsert", "cmdChange",
                                                                  "cmdDelete", "txtFind", "cmdImport", "cmdExport", "cmdDoNotMail", "cmdAbout"};
        QTest::newRow("Options") << 2 << buttons + QStringList{"txtUserName", "txtOrganization", "txtEmail",
                                                               "txtSMTPServer", "txtSMTPPort", "cmdUseDefault",
                                                               "cmdSecurity", "cmdSending", "cboLanguage", "cmdAbout"};
        QTest::newRow("Status") << 3 << buttons + QStringList{"lstStatus", "cmdExportResults", "cmdAbout"};
    }

    void focusOrder()
    {
        QFETCH(int, page);
        QFETCH(QStringList, walk);
        Fixture f;
        f.control<QTabWidget>("tabMail")->setCurrentIndex(page);
        f.control("cmdAbout")->setFocus();
        // The start counts as the first stop, so a walk of 15 names, as on the Mail page, takes 14
        // presses of Tab.
        QStringList seen{focusName(f.window.get())};
        for (qsizetype i = 1; i < walk.size(); ++i) {
            // The key goes to whatever has the focus now, so a wrong step changes all that
            // follows. The list is compared as a whole at the end, which shows where the walk
            // first went astray.
            QTest::keyClick(f.window->focusWidget(), Qt::Key_Tab);
            seen << focusName(f.window.get());
        }
        QCOMPARE(seen, walk);
    }

    void everyControlHasASpokenName()
    {
        Fixture f;
        const char* names[] = {"cmdAbout", "cmdHelp", "cmdSend", "cmdStop", "cmdExit", "txtSubject", "rtxtBody",
                               "cmdBrowse", "cmdInsertField", "cmdPreview", "cmdAttach", "chkFormatted", "lstvwRecipients", "cmdInsert", "cmdChange", "cmdDelete", "txtFind", "cmdImport",
                               "cmdExport", "txtUserName", "txtOrganization", "txtEmail", "txtSMTPServer",
                               "txtSMTPPort", "cmdUseDefault", "cmdSecurity", "cmdSending", "lstStatus"};
        for (const char* name : names) {
            // Asks through the interface that screen readers use, so a name that Qt derives from a
            // caption or a label counts as well as one set by hand.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.control(name));
            QVERIFY(face);
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), name);
        }
        // The spoken name is the caption without its marks: no colon after the address, and no &
        // for the shortcut in "Sto&p".
        QCOMPARE(f.control("txtEmail")->accessibleName(), QStringLiteral("E-Mail Address"));
        QCOMPARE(f.control("cmdStop")->accessibleName(), QStringLiteral("Stop"));
        for (QLabel* label : f.window->findChildren<QLabel*>()) {
            // The list's count line, the attachment list and the line of
            // a scheduled batch are status texts, not captions.
            if (label->objectName() == QLatin1String("lblRecipientCount")
                || label->objectName() == QLatin1String("lblAttachments")
                || label->objectName() == QLatin1String("lblSchedule")) {
                QVERIFY(!label->accessibleName().isEmpty());
                continue;
            }
            // A buddy ties the caption to its field, which gives the field its name and lets the
            // caption's shortcut reach it.
            QVERIFY2(label->buddy(), qPrintable(label->text()));
        }
    }

    // With an empty store the text fields are blank, and the port alone has a value.
    void firstStartShowsDefaults()
    {
        Fixture f;
        QCOMPARE(f.control<QLineEdit>("txtUserName")->text(), QString());
        QCOMPARE(f.control<QLineEdit>("txtOrganization")->text(), QString());
        QCOMPARE(f.control<QLineEdit>("txtEmail")->text(), QString());
        QCOMPARE(f.control<QLineEdit>("txtSMTPServer")->text(), QString());
        QCOMPARE(f.control<QLineEdit>("txtSMTPPort")->text(), QStringLiteral("25"));
    }

    void fieldsFilledFromTheStore()
    {
        // The first five values are the name, organization, address, server and port. They must
        // appear exactly as stored: spaces around the name and the comma in the organization stay,
        // and an empty port stays empty instead of turning into 25.
        SettingsStore::saveOptions(SettingsStore::Options{" Ann ", "Org, Inc.", "ann@example.org", "smtp.example.org", "", "None", "", "", "", "No", "No", "0", "Minute", "0"});
        Fixture f;
        QCOMPARE(f.control<QLineEdit>("txtUserName")->text(), QStringLiteral(" Ann "));
        QCOMPARE(f.control<QLineEdit>("txtOrganization")->text(), QStringLiteral("Org, Inc."));
        QCOMPARE(f.control<QLineEdit>("txtEmail")->text(), QStringLiteral("ann@example.org"));
        QCOMPARE(f.control<QLineEdit>("txtSMTPServer")->text(), QStringLiteral("smtp.example.org"));
        QCOMPARE(f.control<QLineEdit>("txtSMTPPort")->text(), QString());
    }

    void fieldsHaveNoLengthLimit()
    {
        Fixture f;
        // QLineEdit cuts text at 32767 characters unless told otherwise, so 40000 are enough to
        // show that the limit was raised.
        const QString longText(40000, QLatin1Char('x'));
        auto* server = f.control<QLineEdit>("txtSMTPServer");
        server->setText(longText);
        QCOMPARE(server->text(), longText);
    }

    void useDefaultSetsThePortOnly()
    {
        // The stored port differs from the default, so the click has a visible effect.
        SettingsStore::saveOptions(SettingsStore::Options{"", "", "", "", "2525", "None", "", "", "", "No", "No", "0", "Minute", "0"});
        Fixture f;
        auto* port = f.control<QLineEdit>("txtSMTPPort");
        QCOMPARE(port->text(), QStringLiteral("2525"));
        f.control<QPushButton>("cmdUseDefault")->click();
        QCOMPARE(port->text(), QStringLiteral("25"));
        QCOMPARE(SettingsStore::loadOptions().port, QStringLiteral("2525")); // the store waits for the exit
    }

    // Both ways out are tried with and without a running transfer; all four must end the same way.
    void exitCancelsSavesAndEnds_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::addColumn<bool>("busy");
        QTest::newRow("Exit button, idle") << false << false;
        QTest::newRow("Exit button, during a transfer") << false << true;
        QTest::newRow("closing the window, idle") << true << false;
        QTest::newRow("closing the window, during a transfer") << true << true;
    }

    void exitCancelsSavesAndEnds()
    {
        QFETCH(bool, byClosing);
        QFETCH(bool, busy);
        Fixture f;
        // The transfer is started before the spy exists, so the spy counts only what is reported
        // from then on.
        if (busy)
            QVERIFY(f.transfer->TransmitMessage(HeaderList(), "body"));
        QSignalSpy notifications(f.transfer, &MailTransfer::TransferState);
        // The values are awkward on purpose: outer spaces, an empty field and a port that is no
        // number. The exit must store them as typed, without trimming or checking.
        f.control<QLineEdit>("txtUserName")->setText("  Ann  ");
        f.control<QLineEdit>("txtOrganization")->setText("");
        f.control<QLineEdit>("txtEmail")->setText("ann@example.org ");
        f.control<QLineEdit>("txtSMTPServer")->setText("mail.example.org");
        f.control<QLineEdit>("txtSMTPPort")->setText("abc");

        if (byClosing)
            f.window->close();
        else
            f.control<QPushButton>("cmdExit")->click();

        // Exactly one cancel is expected, even when nothing was being sent.
        QCOMPARE(f.transfer->cancels, 1);
        QVERIFY(!f.transfer->isBusy());
        // Closing and the Exit button must each end the program once, not twice.
        QCOMPARE(f.processEnds, 1);
        QCOMPARE(SettingsStore::loadOptions(),
                 (SettingsStore::Options{"  Ann  ", "", "ann@example.org ", "mail.example.org", "abc", "None", "", "", "", "No", "No", "0", "Minute", "0"}));
        // The cancel at exit is silent: no change of state is reported while the window goes away.
        QCOMPARE(notifications.count(), 0);
    }

    // Options that cannot be written are shown at exit; the file written
    // before stays as it was.
    void exitSaysWhenTheOptionsCannotBeSaved()
    {
        // A good file has to exist first, with another server than the one typed later, so that a
        // change to it would show.
        SettingsStore::saveOptions(SettingsStore::Options{"Ann", "", "ann@example.org", "old.example.org", "25", "None",
                                                          "", "", "", "No", "No", "0", "Minute", "0"});
        TestEnvironment::skipSenderCheck(); // as the window's fixture writes it, before the file is read
        // This object keeps the file's name and is opened again at the end to read the file a
        // second time.
        QFile before(SettingsStore::fileName());
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray saved = before.readAll();
        before.close();
        Fixture f;
        f.control<QLineEdit>("txtSMTPServer")->setText("new.example.org");
        // The file's place is taken by a folder: nothing can be written there.
        const QString file = SettingsStore::fileName();
        // The file is moved aside, not deleted, so that its content can be compared afterwards.
        QVERIFY(QFile::rename(file, file + ".kept"));
        QVERIFY(QDir().mkdir(file));
        f.control<QPushButton>("cmdExit")->click();
        // A failed save does not keep the program open.
        QCOMPARE(f.processEnds, 1);
        // The file is put back before the message is checked, so a failure there leaves the store
        // in order. rmdir removes only an empty folder, so it also shows that nothing was written
        // inside.
        QVERIFY(QDir().rmdir(file));
        QVERIFY(QFile::rename(file + ".kept", file));
        // One message box is expected, not one for each option.
        QCOMPARE(f.boxes.size(), 1);
        QVERIFY2(f.boxes[0].text.contains("The options could not be saved"), qPrintable(f.boxes[0].text));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), saved);
    }
};

// Makes a main function that runs the private slots of the class. As the class with Q_OBJECT is
// declared in a source file, its moc file has to be included here, after the class.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
