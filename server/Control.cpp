/*
 * Turns one line of text into a change of the server's test state. Control::run gives a line that
 * starts with "row" and a tab to the seed file reader; it splits other lines into words, chooses
 * the branch by the first and sets the context's faults, sessions, alerts or log. The helpers read
 * the arguments strictly and throw a ServerError with the usage. Arguments are read in full before
 * a setter is called, so a command of words that is refused changes nothing.
 */
#include "server/Control.h"

#include "server/SeedFile.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"

#include <QtCore/QRegularExpression>

namespace server {

namespace {

// Takes exactly two words and compares case-sensitively, so "ON", a missing word or a third one
// ends in the usage error. The command is used for that message alone.
bool onOff(const QStringList& words, const QString& command)
{
    if (words.size() == 2 && words[1] == u"on")
        return true;
    if (words.size() == 2 && words[1] == u"off")
        return false;
    throw ServerError(QStringLiteral("Usage: %1 on|off").arg(command));
}

// The one number after the verb, not below 0.
int natural(const QStringList& words, const QString& usage)
{
    bool ok = false;
    // An absent word reads as an empty text, which fails to convert and clears ok, so reading it
    // ahead of the size test does no harm.
    const int n = words.value(1).toInt(&ok);
    if (words.size() != 2 || !ok || n < 0)
        throw ServerError(QStringLiteral("Usage: ") + usage);
    return n;
}

// The optional count after the verb and its argument: 1 when absent, "all" every one.
int count(const QStringList& words, const QString& usage = QStringLiteral("drop before|after|served [COUNT|all]"))
{
    // The size counts the verb and its argument too: "drop before" gives 1, "drop before 3" gives
    // 3 and "drop before all" gives Faults::every.
    if (words.size() == 2)
        return 1;
    if (words.size() == 3 && words[2] == u"all")
        return Faults::every;
    bool ok = false;
    // With more than three words ok stays false, so the surplus is refused and not ignored. A
    // count of 0 passes.
    const int n = words.size() == 3 ? words[2].toInt(&ok) : 0;
    if (!ok || n < 0)
        throw ServerError(QStringLiteral("Usage: ") + usage);
    return n;
}

} // namespace

void Control::run(ServerContext& context, const QString& command)
{
    // Tested on the raw line before the split, which would break the fields at their tabs and at
    // blanks inside values.
    if (command.startsWith(QLatin1StringView("row\t"))) {
        SeedFile::apply(context, command, QStringLiteral("control"));
        return;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // A blank command yields no words and an empty verb, and so reaches the unknown command error
    // at the end.
    const QStringList words = command.trimmed().split(blanks, Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    if (verb == u"refuse-logins") {
        bool ok = false;
        // Read here and not through natural, so negative codes are accepted.
        const int code = words.value(1).toInt(&ok);
        if (words.size() != 2 || !ok)
            throw ServerError(QStringLiteral("Usage: refuse-logins CODE"));
        context.faults.setRefusedLoginCode(code);
    } else if (verb == u"expire-session" && words.size() == 2) {
        // The word count is part of this condition: with a client missing, the command falls
        // through to the unknown command error and gets no usage text.
        context.sessions.close(words[1]);
    } else if (verb == u"expire-sessions" && words.size() == 1) {
        context.sessions.closeAll();
    } else if (verb == u"drop" && words.size() >= 2 && (words[1] == u"before" || words[1] == u"after" || words[1] == u"served")) {
        if (words[1] == u"before")
            context.faults.setDropBeforeReply(count(words));
        else if (words[1] == u"served")
            context.faults.setDropServedReply(count(words));
        else
            context.faults.setDropAfterFirstByte(count(words));
    } else if (verb == u"delay" && words.size() >= 2) {
        const QString usage = QStringLiteral("delay MS [COUNT|all]");
        // natural insists on two words, so it gets the first two alone while count sees the whole
        // list: "delay 500 3" gives 500 milliseconds for 3 requests.
        context.faults.setReplyDelay(natural(words.mid(0, 2), usage), count(words, usage));
    } else if (verb == u"version" && words.size() <= 2) {
        context.faults.setVersion(words.value(1));
    } else if (verb == u"unreachable") {
        context.faults.setUnreachable(onOff(words, verb));
    } else if (verb == u"database-down") {
        context.faults.setDatabaseDown(onOff(words, verb));
    } else if (verb == u"down") {
        context.faults.setDown(onOff(words, verb));
    } else if (verb == u"stream-error" && words.size() <= 2) {
        context.faults.setStreamErrorTable(words.value(1));
    } else if (verb == u"refuse-piece") {
        context.faults.setRefusedPiece(natural(words, QStringLiteral("refuse-piece N")));
    } else if (verb == u"refuse-envdoc") {
        context.faults.setRefusedEnvDoc(natural(words, QStringLiteral("refuse-envdoc CODE")));
    } else if (verb == u"refuse-shipment-change") {
        context.faults.setRefusedShipmentChange(onOff(words, verb));
    } else if (verb == u"factrep-pause") {
        context.faults.setFactRepPause(natural(words, QStringLiteral("factrep-pause MS")));
    } else if (verb == u"refuse-factrep") {
        context.faults.setRefusedFactRep(onOff(words, verb));
    } else if (verb == u"pickup-state-error") {
        context.faults.setPickupStateError(natural(words, QStringLiteral("pickup-state-error CODE")));
    } else if (verb == u"pickup-cutoff" && words.size() == 2) {
        const QTime time = QTime::fromString(words[1], QStringLiteral("HH:mm"));
        // "off" does not parse as a time either, so it is let through here by name and becomes an
        // empty cutoff below; "25:00" is refused.
        if (words[1] != u"off" && !time.isValid())
            throw ServerError(QStringLiteral("Usage: pickup-cutoff HH:MM|off"));
        context.faults.setPickupCutoff(time.isValid() ? std::optional<QTime>(time) : std::nullopt);
    } else if (verb == u"reset" && words.size() == 1) {
        context.faults.reset();
    } else if (verb == u"alerts" && (words.size() == Alerts::Count + 1 || words.size() == Alerts::Count + 2)) {
        std::array<int, Alerts::Count> counters{};
        int error = 0;
        for (int i = 1; i < words.size(); ++i) {
            bool ok = false;
            const int n = words[i].toInt(&ok);
            // The words up to Alerts::Count fill the counters from index 0 and one more is the
            // error code: with a count of 16, word 16 goes to counters[15] and word 17 to error.
            // The alerts are set after the loop, so one bad number leaves them as they were.
            if (!ok)
                throw ServerError(QStringLiteral("Usage: alerts N1 ... N16 [ERROR]"));
            (i <= Alerts::Count ? counters[i - 1] : error) = n;
        }
        context.alerts.set(counters, error);
    } else if (verb == u"clear-log" && words.size() == 1) {
        context.log.clear();
    } else {
        // Also reached by known verbs whose number of words did not fit their condition.
        throw ServerError(QStringLiteral("Unknown control command \"%1\"").arg(command.trimmed()));
    }
}

} // namespace server
