// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/emulator.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace quill::app {

namespace {

// One check a second of whether the last started program is still running.
constexpr int kWatchMilliseconds = 1000;

// A path with a space gets double quotes so that QProcess::splitCommand keeps it as one argument,
// as "/opt/my emu/ppsspp"; any other path comes back as it is.
QString quoted(const QString& path)
{
    return path.contains(QLatin1Char(' ')) ? QLatin1Char('"') + path + QLatin1Char('"') : path;
}

} // namespace

QStringList emulatorArguments(const QString& commandLine, const QString& image)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return arguments;
    bool placed = false;
    // Starts at 1: the program itself is never rewritten, only the arguments after it.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].contains(QStringLiteral("%f"))) {
            arguments[i].replace(QStringLiteral("%f"), image);
            placed = true;
        }
    }
    // As "ppsspp --fullscreen" on game.iso, which gives ppsspp, --fullscreen, game.iso.
    if (!placed)
        arguments << image;
    return arguments;
}

QString usualEmulatorCommand(bool ps2)
{
    // The order of the names is the order of preference: the first one found on PATH wins.
    const QStringList names = ps2 ? QStringList{QStringLiteral("pcsx2-qt"), QStringLiteral("pcsx2")}
                                  : QStringList{QStringLiteral("PPSSPPSDL"), QStringLiteral("PPSSPPQt"),
                                                QStringLiteral("ppsspp")};
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        // The " %f" marks where emulatorArguments puts the image's path.
        if (!found.isEmpty())
            return quoted(found) + QStringLiteral(" %f");
    }
    return {};
}

EmulatorRun::EmulatorRun(QObject* parent) : QObject(parent), watch_(new QTimer(this))
{
    watch_->setInterval(kWatchMilliseconds);
    connect(watch_, &QTimer::timeout, this, &EmulatorRun::look);
}

bool EmulatorRun::start(const QStringList& arguments, QString& failure)
{
    if (arguments.isEmpty()) {
        failure = tr("the command line is empty");
        return false;
    }
    // The QProcess only describes the program: startDetached runs it apart, so it goes on when
    // this object and the editor are gone.
    QProcess process;
    process.setProgram(arguments.front());
    process.setArguments(arguments.sliced(1));
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        failure = process.errorString();
        return false;
    }
    // A later start overwrites these, so ended() only ever tells of the program started last.
    pid_ = pid;
    program_ = QFileInfo(arguments.front()).fileName();
#ifdef Q_OS_UNIX
    // Only Unix starts the watch; elsewhere ended() is never emitted.
    watch_->start();
#endif
    return true;
}

void EmulatorRun::look()
{
#ifdef Q_OS_UNIX
    // A detached program is no child of ours: whether its process is still
    // there is all that can be seen of it.
    if (pid_ > 0 && ::kill(static_cast<pid_t>(pid_), 0) != 0 && errno == ESRCH) {
        // Signal 0 only probes the pid, and only ESRCH (no such process) counts as the end; the
        // watch stops and pid_ goes to 0 so ended() comes once.
        watch_->stop();
        pid_ = 0;
        emit ended(program_);
    }
#endif
}

} // namespace quill::app
