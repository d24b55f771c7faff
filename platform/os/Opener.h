#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace os {

// Opening files and web addresses with the desktop's handler (xdg-open) and starting programs,
// always with argument lists, never through a shell.
class Opener {
public:
    // An absolute http or https address with a host.
    static bool isWebUrl(const QString& address);

    // Whether the desktop's handler (xdg-open) is on PATH.
    static bool hasHandler();
    // core::IoError when xdg-open cannot be started; what the handler then does is not followed.
    static void openFile(const QString& fileName);
    // Opens only web addresses (isWebUrl) and returns false, starting nothing, for any other.
    // core::IoError when xdg-open cannot be started.
    static bool openUrl(const QString& url);

    // Starts a program on its own, not as a child to wait for, in the working folder given (none:
    // this process's); false when it could not start.
    static bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

    // Starts this program again (or the one set in its place) with the arguments, on its own;
    // false when it could not start.
    static bool startAgain(const QStringList& arguments);
    // The program startAgain starts instead of this one (a test's stand-in); empty: this one.
    static void setRestartProgram(const QString& program);
    static QString restartProgram();
    // startAgain, then ends this process at once with the exit code set (0 unless a test set
    // another), whether or not the new one started. Nothing is closed or saved.
    [[noreturn]] static void restartApplication(const QStringList& arguments);
    // The exit code restartApplication ends with, and a line it writes to stderr first (a test
    // executable's, so that a restart inside a case is a failure, not a quiet end of the run).
    static void setRestartExit(int code, const QString& line);
};

} // namespace os
