/*
 * Builds the frame's status line from a listing summary. It gives the difference totals, prefixed
 * by the current difference's place when there is one. When the summary counts no difference, it
 * gives the identical notice instead.
 */
#include "matchwin/status_text.h"

namespace zw {
namespace {

QString Count(std::int64_t count, const QString& one, const QString& many) {
    // Takes the singular noun only for exactly one, so 1 gives "1 difference" and 0 gives "0
    // lines".
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

}  // namespace

QString StatusText(const ListingSummary& summary, std::int64_t current, const Settings& options) {
    const std::int64_t total = summary.Differences();
    if (total == 0) return IdenticalNotice(summary, options);
    const QString totals =
        Count(total, QStringLiteral("difference"), QStringLiteral("differences")) +
        QStringLiteral(": ") +
        Count(summary.Deleted, QStringLiteral("line"), QStringLiteral("lines")) +
        QStringLiteral(" deleted, ") + QString::number(summary.Added) + QStringLiteral(" added");
    if (current <= 0) return totals;
    return QStringLiteral("Difference %1 of %2    ").arg(current).arg(total) + totals;
}

QString IdenticalNotice(const ListingSummary& summary, const Settings& options) {
    const bool optionsOn = options.IgnoreCase != 0 || options.IgnoreWSpace != 0;
    // The qualified notice also shows whenever a case or space option is on and FullList is 0,
    // even when TextsDiffer is false.
    if (summary.TextsDiffer || (optionsOn && options.FullList == 0)) {
        return QStringLiteral("The files are identical under the current options");
    }
    return QStringLiteral("The files are identical");
}

}  // namespace zw
