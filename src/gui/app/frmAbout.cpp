/*
 * A fixed-size modal box whose closing is guarded by a flag: the OK button sets m_closing and
 * accepts, and closeEvent() turns away a close that comes without it. Escape is sent through the
 * same button, so both ways out take one path.
 */
#include "gui/app/frmAbout.h"

#include "gui/common/AccessKeys.h"

#include <QCoreApplication>
#include <QSysInfo>

#include "gui/common/DesignFont.h"
#include "gui/common/Twips.h"
#include "gui/common/WindowPlacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// The system is chosen when the program is compiled; just the last branch, for a system not named
// here, asks at run time.
QString frmAbout::platformName()
{
#if defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#else
    return QSysInfo::prettyProductName();
#endif
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About"));
    setModal(true);
    // The box deletes itself once closed, so whoever makes it uses new, does not delete it and
    // does not touch the pointer after exec().
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(DesignFont::windowFont());
    setFixedSize(Twips::size(4320, 3585));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setGeometry(Twips::rect(240, 120, 480, 480));
    QIcon icon;
    icon.addFile(QStringLiteral(":/vardelo/vardelo-32.png"), QSize(32, 32));
    picture->setPixmap(icon.pixmap(picture->size()));
    picture->setAccessibleName(QCoreApplication::translate("frmAbout", "Vardelo icon"));

    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));

    auto* product = new QLabel(QCoreApplication::translate("frmAbout", "Vardelo for %1").arg(platformName()), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    product->setGeometry(Twips::rect(960, 120, 3135, 255));
    QFont productFont = DesignFont::arial(12);
    productFont.setBold(true);
    product->setFont(productFont);
    product->setPalette(blue);

    auto* version = new QLabel(tr("Version 1.0"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(Twips::rect(960, 480, 2655, 255));
    QFont versionFont = DesignFont::windowFont();
    versionFont.setPointSizeF(8.25);
    versionFont.setBold(true);
    version->setFont(versionFont);
    version->setPalette(blue);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("lineRule"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setLineWidth(1);
    rule->setMidLineWidth(1); // 3 pixels: line, middle, line
    // The designed line has no height. The frame is 3 pixels high and starts one pixel above it,
    // so its middle pixel lies on the designed position.
    const QRect ends = Twips::rect(240, 2160, 4080 - 240, 0);
    rule->setGeometry(ends.x(), ends.y() - 1, ends.width(), 3);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(1680, 3000, 852, 372));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that a close event that comes with the closing finds the flag
        // and is let through.
        m_closing = true;
        accept();
    });
    AccessKeys::giveToButtons(this);
}

void frmAbout::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnScreen(*this);
    QDialog::showEvent(event);
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // Nothing to cancel: Escape closes the box as OK does, Enter presses OK.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Clicking the button, instead of leaving Escape to QDialog's reject(), also sets
        // m_closing.
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    // No close box: only OK closes the box.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}
