// SPDX-License-Identifier: GPL-3.0-or-later
// "Save and run": the emulator that runs the saved disc image.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace quill::app {

// The program and its arguments for the command line `commandLine` (split as
// QProcess::splitCommand does, quotes included; no shell) run on `image`:
// every "%f" in an argument becomes the image's path, and a command line
// without one gets the path as its last argument. Empty for an empty line.
QStringList emulatorArguments(const QString& commandLine, const QString& image);

// The usual command line of an emulator found on PATH ("/usr/bin/PPSSPPSDL %f"):
// PPSSPPSDL, PPSSPPQt or ppsspp for a PSP image, pcsx2-qt or pcsx2 for a PS2
// one, the first found. Empty when none is.
QString usualEmulatorCommand(bool ps2);

// An emulator started apart from the editor, which goes on when the editor
// ends. Where the system lets it be seen (Unix), its end is told.
class EmulatorRun : public QObject {
    Q_OBJECT

public:
    explicit EmulatorRun(QObject* parent = nullptr);

    // Starts `arguments` (program first). False, with the reason in
    // `failure`, when it could not be started.
    bool start(const QStringList& arguments, QString& failure);

signals:
    // The program started last has ended; `program` is its name.
    void ended(const QString& program);

private:
    void look();

    QTimer* watch_;
    qint64 pid_ = 0;
    QString program_;
};

} // namespace quill::app
