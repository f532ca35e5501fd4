/*
 * Builds the options page: a frame for the sender, one for the mail server, and the language
 * choice in the sender frame's title row. Frames are placed against the page control and what they
 * hold against the frame, so a frame must exist before its contents. Apart from the default port
 * and the list of languages, nothing is filled in or connected here.
 */
#include "gui/app/OptionsPage.h"

#include "core/app/ProgramLanguage.h"
#include "core/settings/SettingKeys.h"
#include "gui/common/DesignPlacements.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OptionsPage::OptionsPage(DesignPlacements& placements, QWidget* reference)
    : QWidget(reference)
{
    using Follow = DesignPlacements::Follow;
    fraSender = new QGroupBox(tr("Sender Information"), this);
    fraSender->setObjectName(QStringLiteral("fraSender"));
    placements.place(fraSender, reference, QRect(240, 480, 6615, 1575), Follow::Widens);
    // Fields come before their labels, since each label call takes its field. Left 1320 and width
    // 5175 end at 6495, which leaves 120 of the frame's 6615 at the right.
    txtUserName = placements.field(fraSender, "txtUserName", fraSender, QRect(1320, 360, 5175, 285), Follow::Widens);
    txtOrganization = placements.field(fraSender, "txtOrganization", fraSender, QRect(1320, 720, 5175, 285), Follow::Widens);
    txtEmail = placements.field(fraSender, "txtEmail", fraSender, QRect(1320, 1080, 5175, 285), Follow::Widens);
    placements.label(fraSender, tr("Name:"), txtUserName, fraSender, QRect(120, 360, 1215, 255))
        ->setObjectName(QStringLiteral("lblUserName"));
    placements.label(fraSender, tr("Organization:"), txtOrganization, fraSender, QRect(120, 720, 1215, 255))
        ->setObjectName(QStringLiteral("lblOrganization"));
    placements.label(fraSender, tr("E-Mail Address:"), txtEmail, fraSender, QRect(120, 1080, 1215, 255))
        ->setObjectName(QStringLiteral("lblEmail"));

    fraServer = new QGroupBox(tr("SMTP Mail Server"), this);
    fraServer->setObjectName(QStringLiteral("fraServer"));
    placements.place(fraServer, reference, QRect(240, 2280, 6615, 1215), Follow::Widens);
    txtSMTPServer = placements.field(fraServer, "txtSMTPServer", fraServer, QRect(1320, 360, 5175, 285), Follow::Widens);
    // No Follow is given here or for the buttons beside it, unlike the server name above, which
    // widens.
    txtSMTPPort = placements.field(fraServer, "txtSMTPPort", fraServer, QRect(1320, 720, 735, 285));
    // Only a starting value; this constructor reads no stored port.
    txtSMTPPort->setText(SettingKeys::port.defaultValue());
    placements.label(fraServer, tr("Server Name:"), txtSMTPServer, fraServer, QRect(120, 360, 1095, 255))
        ->setObjectName(QStringLiteral("lblSMTPServer"));
    placements.label(fraServer, tr("Server Port:"), txtSMTPPort, fraServer, QRect(120, 720, 1095, 255))
        ->setObjectName(QStringLiteral("lblSMTPPort"));
    // The three buttons keep gaps of 105: this one ends at 3495 and the next starts at 3600. The
    // last ends at 6495, level with the server name field.
    cmdUseDefault = placements.button(fraServer, "cmdUseDefault", tr("&Use Default"), fraServer, QRect(2280, 720, 1215, 375));
    cmdSecurity = placements.button(fraServer, "cmdSecurity", tr("Se&curity..."), fraServer, QRect(3600, 720, 1215, 375));
    // Beside Security: refusals, pacing, and the list's way out.
    cmdSending = placements.button(fraServer, "cmdSending", tr("Sen&ding..."), fraServer, QRect(4920, 720, 1575, 375));

    // The program's language, in the sender frame's title row at its right.
    cboLanguage = new QComboBox(fraSender);
    cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    // Each item shows the display name and carries the setting's value as its data, so the choice
    // is read from the data and not from the text.
    for (const ProgramLanguage::Choice choice : ProgramLanguage::choices())
        cboLanguage->addItem(ProgramLanguage::displayName(choice), ProgramLanguage::settingValue(choice));
    cboLanguage->setToolTip(tr("The language of the program's windows and help; it changes at the next start"));
    // Ends at 6495 like the fields below, and moves right as they widen, so the edges stay level.
    placements.place(cboLanguage, fraSender, QRect(4680, 0, 1815, 330), Follow::MovesRight);
    lblLanguage = new QLabel(tr("Lan&guage:"), fraSender);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    // The label is made by hand, so its "&" key needs the buddy set here to reach the list.
    lblLanguage->setBuddy(cboLanguage);
    lblLanguage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ends at 4620, 60 short of the list, and moves with it so the two stay together.
    placements.place(lblLanguage, fraSender, QRect(3000, 30, 1620, 270), Follow::MovesRight);
}
