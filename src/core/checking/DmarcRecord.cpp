/*
 * Recognises and reads a DMARC record from the text of a TXT record. parse() first asks isDmarc()
 * about the version, then walks the remaining tags in order. It is strict about the version, the
 * form of each tag and the policy, which decide whether there is a record at all; a bad sp= or
 * pct= only leaves that field at its default, and unknown tags are ignored.
 */
#include "core/checking/DmarcRecord.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DmarcRecord", text);
}

std::optional<DmarcRecord::Policy> policyOf(const QString& value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("none"))
        return DmarcRecord::Policy::None;
    if (v == QLatin1String("quarantine"))
        return DmarcRecord::Policy::Quarantine;
    if (v == QLatin1String("reject"))
        return DmarcRecord::Policy::Reject;
    // Left to the caller to weigh: parse() refuses the record when this comes from p=, but merely
    // leaves sp= unset.
    return std::nullopt;
}

} // namespace

bool DmarcRecord::isDmarc(const QString& text)
{
    // The version tag comes first, exactly (section 6.4), spaces aside.
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("v"), Qt::CaseSensitive))
        return false;
    // Spaces are dropped before comparing, so "v = DMARC1 ; p=none" passes. The whole first tag
    // must match, so "v=DMARC10" does not.
    const QString first = t.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    return first == QLatin1String("v=DMARC1");
}

QString DmarcRecord::policyName(Policy policy)
{
    switch (policy) {
    case Policy::None: return QStringLiteral("none");
    case Policy::Quarantine: return QStringLiteral("quarantine");
    case Policy::Reject: return QStringLiteral("reject");
    }
    return {};
}

Result<DmarcRecord> DmarcRecord::parse(const QString& text)
{
    const auto refuse = [](const QString& why) -> Result<DmarcRecord> {
        return Failure{Failure::Kind::Invalid, why};
    };
    if (!isDmarc(text))
        return refuse(tr("it does not begin with \"v=DMARC1\""));
    DmarcRecord record;
    bool havePolicy = false;
    const QStringList tags = text.split(QLatin1Char(';'));
    // Part 0 is the version tag, which isDmarc() has already checked.
    for (qsizetype i = 1; i < tags.size(); ++i) {
        const QString tag = tags.at(i).trimmed();
        // A closing semicolon leaves an empty part, which is fine. Empty parts still count as
        // positions, though: in "v=DMARC1;; p=none" the policy is at 2 and is refused below.
        if (tag.isEmpty())
            continue;
        const qsizetype equals = tag.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return refuse(tr("\"%1\" is not a tag").arg(tag));
        const QString name = tag.left(equals).trimmed().toLower();
        const QString value = tag.mid(equals + 1).trimmed();
        if (name == QLatin1String("p")) {
            // p= must follow v= at once (section 6.4).
            if (i != 1)
                return refuse(tr("its policy (p=) does not come right after v=DMARC1"));
            const auto policy = policyOf(value);
            if (!policy)
                return refuse(tr("its policy \"%1\" is none of none, quarantine or reject").arg(value));
            record.policy = *policy;
            havePolicy = true;
        } else if (name == QLatin1String("sp")) {
            record.subdomainPolicy = policyOf(value);
        } else if (name == QLatin1String("pct")) {
            bool ok = false;
            const int pct = value.toInt(&ok);
            // Text that is no number, or one outside 0 to 100, leaves the default: "pct=150" still
            // reads as 100.
            if (ok && pct >= 0 && pct <= 100)
                record.percent = pct;
        } else if (name == QLatin1String("rua")) {
            for (const QString& uri : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                record.reportTo << uri.trimmed();
        }
    }
    // Catches a record such as "v=DMARC1" alone, or one with only other tags, where the loop met
    // nothing to refuse.
    if (!havePolicy)
        return refuse(tr("it has no policy (p=)"));
    return record;
}
