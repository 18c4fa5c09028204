// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A private PulseAudio server for a test (scripts/pulse-test-server), in its own temporary
// directory, so test programs can run in parallel. It has a null sink `tone` and two remap
// sources of its monitor, `tonein` ("Tone input", the default) and `tonein2` ("Tone input 2").
// start() points this process at it (PULSE_SERVER); the destructor stops it.
//
// The test program must define SONOREL_PULSE_TEST_SERVER, the path of the script.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <memory>
#include <vector>

class PulseTestServer {
public:
    PulseTestServer() = default;
    PulseTestServer(const PulseTestServer&) = delete;
    PulseTestServer& operator=(const PulseTestServer&) = delete;
    ~PulseTestServer() {
        signalDaemon(SIGCONT);  // a stopped daemon would not hear the stop
        for (auto& player : m_players) {
            player->kill();
            player->waitForFinished(2000);
        }
        script("stop");
    }

    bool start() {
        if (!m_dir.isValid() || !script("start")) return false;
        qputenv("PULSE_SERVER", ("unix:" + m_dir.filePath("native")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
        return true;
    }

    QString dir() const { return m_dir.path(); }

    // Sends `signal` to the daemon (SIGKILL to kill it, SIGSTOP / SIGCONT to stall it).
    void signalDaemon(int signal) {
        QFile pidFile(m_dir.filePath("pulseaudio.pid"));
        if (!pidFile.open(QIODevice::ReadOnly)) return;
        const pid_t pid = pidFile.readAll().trimmed().toInt();
        if (pid > 0) ::kill(pid, signal);
    }

    bool pactl(const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.start("pactl", arguments);
        if (!process.waitForFinished(5000)) return false;
        if (output != nullptr) *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Unloads the module behind source `name`; false if there is none.
    bool unloadSource(const QString& name) {
        QByteArray modules;
        if (!pactl({"list", "modules", "short"}, &modules)) return false;
        for (const QByteArray& line : modules.split('\n'))
            if (line.contains("source_name=" + name.toUtf8() + " ") || line.endsWith("source_name=" + name.toUtf8()))
                return pactl({"unload-module", QString::fromUtf8(line.split('\t').value(0))});
        return false;
    }

    // Loads a remap source of the sink's monitor named `name`, described as `description`.
    bool loadSource(const QString& name, const QString& description) {
        return pactl({"load-module", "module-remap-source", "master=tone.monitor", "source_name=" + name,
                      QStringLiteral("source_properties='device.description=\"%1\"'").arg(description)});
    }

    // The source our (native protocol) recording stream listens to, by name; "" if none.
    QString sourceOfOurStream() {
        QByteArray outputs;
        QByteArray sources;
        if (!pactl({"list", "source-outputs", "short"}, &outputs) || !pactl({"list", "sources", "short"}, &sources))
            return {};
        QByteArray index;
        // The remap sources' own outputs are listed too; ours comes through the native protocol.
        for (const QByteArray& line : outputs.split('\n'))
            if (line.contains("protocol-native")) index = line.split('\t').value(1);
        for (const QByteArray& line : sources.split('\n'))
            if (!index.isEmpty() && line.split('\t').value(0) == index) return QString::fromUtf8(line.split('\t').value(1));
        return {};
    }

    // Starts playing `samples` (mono 44100 Hz) on the sink; the process ends when they have played.
    QProcess* play(const std::vector<std::int16_t>& samples) {
        const QString path = m_dir.filePath(QStringLiteral("play%1.raw").arg(m_players.size()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return nullptr;
        file.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size() * 2));
        file.close();
        auto process = std::make_unique<QProcess>();
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start("pacat", {"-p", "--raw", "--rate=44100", "--channels=1", "--format=s16le", "--latency-msec=100",
                                 "-d", "tone", path});
        m_players.push_back(std::move(process));
        return m_players.back().get();
    }

private:
    bool script(const char* command) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        // The server goes with this process even when the process dies before its destructor runs.
        process.start(SONOREL_PULSE_TEST_SERVER, {command, m_dir.path(), QString::number(QCoreApplication::applicationPid())});
        return process.waitForFinished(30000) && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_players;
};
