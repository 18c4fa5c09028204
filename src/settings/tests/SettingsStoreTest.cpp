// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsStore.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kApp = QStringLiteral("Sonorel");

class SettingsStoreTest : public ::testing::Test {
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Sonorel.conf")); }

    void writeRaw(const QByteArray& content) const {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QByteArray readRaw() const {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheirDefaults) {
    const SettingsStore store(iniPath());
    EXPECT_EQ(store.read(kApp, "Settings", "MainLeft", "1000"), "1000");
    EXPECT_EQ(store.readText("Startup", "transpose", "Piano"), "Piano");
    EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 440);
    EXPECT_TRUE(store.readBool("Startup", "middle_c", true));
    EXPECT_EQ(store.readSingle("Settings", "MainWidth", 6500.0f), 6500.0f);
    EXPECT_FALSE(QFileInfo::exists(iniPath())) << "reading must not create the file";
}

TEST_F(SettingsStoreTest, WritesGoToTheFileAtOnceInTwoSections) {
    SettingsStore store(m_dir.filePath("sub/folder/Sonorel.conf"));
    EXPECT_TRUE(store.writeText("Settings", "MainLeft", "1234.5"));
    EXPECT_TRUE(store.writeText("Startup", "tuning_freq", "445"));
    EXPECT_TRUE(store.writeText("Startup", "transpose", "Horn in F, alto \"old\" @home"));

    QFile file(m_dir.filePath("sub/folder/Sonorel.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.contains("[Settings]\nMainLeft=1234.5\n")) << content.toStdString();
    EXPECT_TRUE(content.contains("[Startup]")) << content.toStdString();
    EXPECT_TRUE(content.contains("tuning_freq=445\n")) << content.toStdString();

    // Text with commas, quotes and a leading @ comes back exactly, through a second store.
    const SettingsStore other(m_dir.filePath("sub/folder/Sonorel.conf"));
    EXPECT_EQ(other.readText("Startup", "transpose", ""), "Horn in F, alto \"old\" @home");
    EXPECT_EQ(other.readSingle("Settings", "MainLeft", 0), 1234.5f);
}

TEST_F(SettingsStoreTest, TypedReadsConvertOrFallBack) {
    writeRaw("[Startup]\n"
             "tuning_freq=442.6\n"
             "middle_c=2\n"
             "noise_filter=abc\n"
             "big=40000\n"
             "zero=0\n"
             "listy=1, 5\n"
             "[Settings]\n"
             "MainLeft=wide\n"
             "MainTop=-60\n");
    const SettingsStore store(iniPath());
    EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 443);
    EXPECT_EQ(store.readText("Startup", "tuning_freq", "440"), "442.6");
    EXPECT_TRUE(store.readBool("Startup", "middle_c", false));
    EXPECT_FALSE(store.readBool("Startup", "zero", true));
    EXPECT_EQ(store.readInt16("Startup", "noise_filter", 500), 500);
    EXPECT_FALSE(store.readBool("Startup", "noise_filter", false));
    EXPECT_EQ(store.readInt16("Startup", "big", 500), 500);
    EXPECT_EQ(store.readInt16("Startup", "listy", 7), 7);
    EXPECT_EQ(store.readText("Startup", "listy", ""), "1, 5");
    EXPECT_EQ(store.readSingle("Settings", "MainLeft", 1000.0f), 1000.0f);
    EXPECT_EQ(store.readSingle("Settings", "MainTop", 1000.0f), -60.0f);

    // The value that did not convert is replaced at the next save.
    SettingsStore writer(iniPath());
    ASSERT_TRUE(writer.writeText("Startup", "noise_filter", "500"));
    EXPECT_EQ(store.readInt16("Startup", "noise_filter", 0), 500);
}

TEST_F(SettingsStoreTest, NothingIsCached) {
    SettingsStore first(iniPath());
    SettingsStore second(iniPath());
    ASSERT_TRUE(first.writeText("Startup", "tuning_freq", "445"));
    EXPECT_EQ(second.readText("Startup", "tuning_freq", "440"), "445");
    // An edit made outside the program, say by hand, is seen by the next read.
    writeRaw("[Startup]\ntuning_freq=450\nmiddle_c=0\n");
    EXPECT_EQ(first.readText("Startup", "tuning_freq", "440"), "450");
    EXPECT_FALSE(first.readBool("Startup", "middle_c", true));
}

TEST_F(SettingsStoreTest, TwoCopiesShareTheStoreAndTheLastWriteWins) {
    SettingsStore copyA(iniPath());
    SettingsStore copyB(iniPath());
    // Copy A confirms a settings dialog; B starts, then A closes, then B closes.
    ASSERT_TRUE(copyA.writeText("Startup", "tuning_freq", "445"));
    ASSERT_TRUE(copyA.writeText("Startup", "transpose", "Bb Clarinet"));
    ASSERT_TRUE(copyA.writeText("Startup", "noise_filter", "700"));
    ASSERT_TRUE(copyB.writeText("Startup", "transpose", "Piano"));
    ASSERT_TRUE(copyB.writeText("Startup", "noise_filter", "300"));
    const SettingsStore reader(iniPath());
    EXPECT_EQ(reader.readText("Startup", "transpose", ""), "Piano");
    EXPECT_EQ(reader.readText("Startup", "noise_filter", ""), "300");
    EXPECT_EQ(reader.readText("Startup", "tuning_freq", ""), "445") << "B's writes must not drop A's key";
}

TEST_F(SettingsStoreTest, TwoProgramsWritingAtOnceNeverLeaveAHalfWrittenFile) {
    // Two other processes write (as two copies of Sonorel would) while this one reads. The
    // file's lock and its replacement in one rename must keep every read whole and every key.
    constexpr int kWrites = 40;
    {
        SettingsStore seed(iniPath());
        ASSERT_TRUE(seed.writeText("Startup", "a", "0"));
        ASSERT_TRUE(seed.writeText("Startup", "b", "0"));
    }
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* key : {"a", "b"}) {
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        writer->start(QCoreApplication::applicationFilePath(),
                      {"--write-settings", iniPath(), key, QString::number(kWrites)});
        ASSERT_TRUE(writer->waitForStarted());
    }
    const SettingsStore reader(iniPath());
    int reads = 0;
    int badReads = 0;
    while (std::any_of(writers.begin(), writers.end(),
                       [](const auto& w) { return w->state() != QProcess::NotRunning; })) {
        for (const char* key : {"a", "b"})
            badReads += reader.readInt16("Startup", key, -1) < 0 ? 1 : 0;
        ++reads;
        QCoreApplication::processEvents();
    }
    for (const auto& writer : writers) {
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    EXPECT_GT(reads, 1);
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(reader.readInt16("Startup", "a", -1), kWrites);
    EXPECT_EQ(reader.readInt16("Startup", "b", -1), kWrites);
    const QStringList leftovers = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(leftovers, QStringList{"Sonorel.conf"}) << "no lock or temporary file is left behind";
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedOnceKeptAndSaidAgainAtTheEnd) {
    // Root may write anywhere, so make the failure one that permissions cannot lift.
    struct Case {
        QString file;
        QString reason;
    };
    QFile plain(m_dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.conf"));
    const std::vector<Case> cases = {
        {m_dir.filePath("folder.conf"), "a folder has that name"},
        {m_dir.filePath("plain/Sonorel/Sonorel.conf"), "is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SettingsStore store(c.file);
        QStringList messages;
        store.setErrorHandler([&](const QString& message) { messages << message; });
        EXPECT_FALSE(store.writeText("Startup", "tuning_freq", "445"));
        EXPECT_FALSE(store.writeText("Startup", "middle_c", "0"));
        ASSERT_EQ(messages.size(), 1) << c.file.toStdString();
        EXPECT_TRUE(messages[0].startsWith("Sonorel could not save its settings to " + c.file + " ("))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.reason)) << messages[0].toStdString();
        // Nothing is dropped: this run goes on with the values it could not save.
        EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 445);
        EXPECT_TRUE(store.hasUnsaved());

        const QString last = store.flush();
        EXPECT_TRUE(last.contains(c.file) && last.contains(c.reason)) << last.toStdString();
        EXPECT_TRUE(last.endsWith("Not saved: Startup/tuning_freq, Startup/middle_c.")) << last.toStdString();
        EXPECT_FALSE(store.hasUnsaved());
        EXPECT_EQ(store.flush(), "");
    }
}

// A lock that is a folder would make QSettings wait for ever, and a writers' turn that cannot be
// had used to cost five seconds a write. Each case runs in a separate writer process, so a
// hang is a failure here and not a stuck test.
TEST_F(SettingsStoreTest, LocksThatCannotBeHadNeverHoldAWriteUp) {
    for (const char* lock : {"Sonorel.conf.lock", "Sonorel.conf.turn"}) {
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(lock));
        const QString file = dir.filePath("Sonorel.conf");
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {"--write-settings", file, "noise_filter", "3"});
        const bool ended = writer.waitForFinished(10000);
        if (!ended) writer.kill();
        ASSERT_TRUE(ended) << lock << ": three writes took more than 10 s";
        EXPECT_EQ(writer.exitCode(), 0) << lock << ": " << writer.readAllStandardError().toStdString();
        EXPECT_EQ(SettingsStore(file).readInt16("Startup", "noise_filter", 0), 3) << lock;
    }

    // In this process: the unusable turn is said once, writes are kept and visible, and the
    // last chance passes the lock by.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Sonorel.conf.turn"));
    SettingsStore store(iniPath());
    QStringList messages;
    store.setErrorHandler([&](const QString& message) { messages << message; });
    EXPECT_FALSE(store.writeText("Startup", "tuning_freq", "445"));
    EXPECT_FALSE(store.writeText("Startup", "transpose", "Tuba"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Sonorel.conf.turn is a folder")) << messages[0].toStdString();
    EXPECT_EQ(store.readText("Startup", "transpose", ""), "Tuba");
    EXPECT_EQ(store.flush(), "");
    EXPECT_EQ(SettingsStore(iniPath()).readText("Startup", "transpose", ""), "Tuba");
    EXPECT_EQ(SettingsStore(iniPath()).readInt16("Startup", "tuning_freq", 0), 445);
}

TEST(SettingsStoreUser, TheUsersStoreIsSonorelConfInTheConfigurationFolder) {
    // The test program points XDG_CONFIG_HOME at a temporary folder before anything else runs.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty());
    SettingsStore store;
    EXPECT_EQ(store.fileName(kApp), QDir(configHome).filePath("Sonorel/Sonorel.conf"));
    ASSERT_TRUE(store.writeText("Startup", "noise_filter", "650"));
    EXPECT_TRUE(QFileInfo::exists(QDir(configHome).filePath("Sonorel/Sonorel.conf")));
    EXPECT_EQ(SettingsStore().readInt16("Startup", "noise_filter", 500), 650);
}

}  // namespace
