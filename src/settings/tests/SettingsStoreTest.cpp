// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsStore.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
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
        EXPECT_TRUE(messages[0].startsWith("Sonorel could not save the A4 reference frequency to " + c.file + " ("))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.reason)) << messages[0].toStdString();
        // Nothing is dropped: this run goes on with the values it could not save.
        EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 445);
        EXPECT_TRUE(store.hasUnsaved());

        const QString last = store.flush();
        EXPECT_TRUE(last.contains(c.file) && last.contains(c.reason)) << last.toStdString();
        EXPECT_TRUE(last.endsWith("Not saved: A4 reference frequency, Middle C mark.")) << last.toStdString();
        EXPECT_FALSE(store.hasUnsaved());
        EXPECT_EQ(store.flush(), "");
    }
}

// A lock that is a folder made Qt's settings wait for ever, and a writers' turn that cannot be
// had used to cost five seconds a write. Shown by construction: a write that waited on such a
// lock would never return here, and the values are saved all the same.
TEST_F(SettingsStoreTest, LocksThatCannotBeHadNeverHoldAWriteUp) {
    for (const char* lock : {"Sonorel.conf.lock", "Sonorel.conf.turn"}) {
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(lock));
        const QString file = dir.filePath("Sonorel.conf");
        {
            SettingsStore store(file);
            for (int i = 1; i <= 3; ++i) store.writeText("Startup", "noise_filter", QString::number(i));
            EXPECT_EQ(store.flush(), "") << lock;
        }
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

// The hand edits that used to stop every save for good, or lose a value: each keeps every value
// it can read, names the line it cannot, and the next save succeeds, keeping the file as it
// was beside it and writing it afresh.
TEST_F(SettingsStoreTest, HandEditedFilesKeepTheirValuesAndNeverStopASave) {
    struct Case {
        const char* name;
        QByteArray content;
        int badLine;          // 0: nothing to say
        const char* setting;  // a setting named as keeping its default, or ""
    };
    const std::vector<Case> cases = {
        {"comment", "# mine\n; also mine\n[Startup]\ntuning_freq=442\n", 0, ""},
        {"byte-order mark", "\xEF\xBB\xBF[Startup]\ntuning_freq=442\n", 0, ""},
        {"line without =", "[Settings]\nstrobe 0\n[Startup]\ntuning_freq=442\n", 2, ""},
        {"unclosed section", "[Settings\nstrobe=1\n[Startup]\ntuning_freq=442\n", 1, ""},
        {"stray quote", "[Settings]\nhistory_seconds=\"30\n[Startup]\ntuning_freq=442\n", 2, "history length"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath("Sonorel.conf");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        SettingsStore store(file);
        std::vector<SettingsProblem> problems;
        store.setProblemHandler([&](const SettingsProblem& p) { problems.push_back(p); });
        EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 442) << c.name;
        EXPECT_EQ(store.readInt16("Startup", "noise_filter", 500), 500) << c.name;  // read again: said once
        if (c.badLine == 0) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front().message.toStdString();
        } else {
            ASSERT_EQ(problems.size(), 1U) << c.name;
            EXPECT_EQ(problems[0].kind, SettingsProblem::Kind::Parse) << c.name;
            EXPECT_EQ(problems[0].line, c.badLine) << c.name;
            EXPECT_TRUE(problems[0].message.contains(QStringLiteral("line %1 of %2").arg(c.badLine).arg(file)))
                << problems[0].message.toStdString();
            if (*c.setting != 0) {
                EXPECT_TRUE(problems[0].settings.contains(c.setting)) << problems[0].message.toStdString();
            }
        }

        ASSERT_TRUE(store.writeText("Startup", "noise_filter", "600")) << c.name;
        EXPECT_FALSE(store.hasUnsaved()) << c.name;
        const QStringList kept = QDir(dir.path()).entryList({"Sonorel.conf.bad-*"}, QDir::Files);
        ASSERT_EQ(kept.size(), c.badLine == 0 ? 0 : 1) << c.name;
        if (!kept.isEmpty()) {
            QFile copy(dir.filePath(kept.front()));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), c.content) << c.name << ": the copy kept is the file as it was";
        }
        std::vector<SettingsProblem> later;
        SettingsStore fresh(file);
        fresh.setProblemHandler([&](const SettingsProblem& p) { later.push_back(p); });
        EXPECT_EQ(fresh.readInt16("Startup", "tuning_freq", 440), 442) << c.name;
        EXPECT_EQ(fresh.readInt16("Startup", "noise_filter", 500), 600) << c.name;
        EXPECT_TRUE(later.empty()) << c.name << ": the file written afresh reads without a problem";
    }
}

// A settings file that is a pipe, a folder or far too large is not read (a pipe would hold the
// window up for ever) nor replaced: the defaults are used and the reason is said once.
TEST_F(SettingsStoreTest, AFileThatIsNoSettingsFileIsNeitherWaitedForNorReplaced) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("pipe.conf")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.conf"));
    {
        QFile huge(m_dir.filePath("huge.conf"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(SettingsStore::kMaxFileBytes + 1));
    }
    for (const char* name : {"pipe.conf", "folder.conf", "huge.conf"}) {
        const QString file = m_dir.filePath(name);
        SettingsStore store(file);
        std::vector<SettingsProblem> problems;
        store.setProblemHandler([&](const SettingsProblem& p) { problems.push_back(p); });
        EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 440) << name;
        EXPECT_EQ(store.readBool("Startup", "middle_c", true), true) << name;
        ASSERT_EQ(problems.size(), 1U) << name;
        EXPECT_TRUE(problems[0].message.contains(file)) << problems[0].message.toStdString();
        EXPECT_FALSE(store.writeText("Startup", "tuning_freq", "445")) << name;
        EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 445) << name << ": the value is kept for this run";
        EXPECT_FALSE(store.flush().isEmpty()) << name;
    }
    EXPECT_TRUE(QFileInfo(m_dir.filePath("pipe.conf")).isFile() == false && QFileInfo::exists(m_dir.filePath("pipe.conf")));
    EXPECT_EQ(QFileInfo(m_dir.filePath("huge.conf")).size(), SettingsStore::kMaxFileBytes + 1);
}

// What the settings file held before this store read it itself (Qt's INI form) reads the same,
// and what it writes Qt reads the same: an older Sonorel keeps working beside a newer one.
TEST_F(SettingsStoreTest, FilesReadAndWriteAsQtsIniSettingsDo) {
    const QStringList values = {"440", "Horn in F, alto \"old\" @home", " padded ", "a;b=c", "tab\tand\nline",
                                "@sign", "Gr\u00FC\u00DFe \u266A", "", "C:\\scales\\x.scl", "x,y"};
    {
        QSettings qt(iniPath(), QSettings::IniFormat);
        for (qsizetype i = 0; i < values.size(); ++i) qt.setValue(QStringLiteral("Startup/v%1").arg(i), values[i]);
    }
    const SettingsStore store(iniPath());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(store.readText("Startup", QStringLiteral("v%1").arg(i), "?"), values[i]) << readRaw().toStdString();

    QTemporaryDir other;
    const QString ours = other.filePath("Sonorel.conf");
    SettingsStore writer(ours);
    for (qsizetype i = 0; i < values.size(); ++i) ASSERT_TRUE(writer.writeText("Startup", QStringLiteral("v%1").arg(i), values[i]));
    const QSettings qt(ours, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(qt.value(QStringLiteral("Startup/v%1").arg(i)).toString(), values[i]);
}

// A full disk is said as a full disk, at once and at the end, never as the lock; the file on it
// is left as it was. The disk is a tiny file system of a private mount namespace, filled up.
TEST_F(SettingsStoreTest, AFullDiskIsSaidAsAFullDiskAndTheFileIsKept) {
    if (QProcess::execute("unshare", {"-rm", "true"}) != 0) GTEST_SKIP() << "no private mount namespace here";
    const QString disk = m_dir.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=16k none '%1' || exit 90; printf '[Startup]\\nnoise_filter=1\\n' > '%1/Sonorel.conf';"
                       "dd if=/dev/zero of='%1/fill' bs=1k count=64 2>/dev/null;"
                       "'%2' --write-settings '%1/Sonorel.conf' noise_filter 3; echo \"exit $?\"; cat '%1/Sonorel.conf'")
            .arg(disk, QCoreApplication::applicationFilePath());
    QProcess run;
    run.start("unshare", {"-rm", "sh", "-c", script});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.readAllStandardError());
    if (out.isEmpty() && run.exitCode() == 90) GTEST_SKIP() << "cannot mount a file system here";
    EXPECT_TRUE(out.startsWith("exit 1\n")) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(out.endsWith("[Startup]\nnoise_filter=1\n")) << out.toStdString();
    EXPECT_TRUE(err.contains("could not save the noise filter to " + disk + "/Sonorel.conf (the disk is full)")) << err.toStdString();
    EXPECT_TRUE(err.contains("(the disk is full). Not saved: noise filter.")) << err.toStdString();
    EXPECT_FALSE(err.contains("lock")) << err.toStdString();
    EXPECT_FALSE(err.contains(".XXXXXX")) << err.toStdString();
}

// Problems found before the window sets its handler reach it when it does; each is said once.
TEST_F(SettingsStoreTest, ProblemsFoundBeforeAHandlerIsSetReachItWhenSet) {
    writeRaw("[Startup]\ntuning_freq 445\n");
    SettingsStore store(iniPath());
    EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 440);
    QStringList messages;
    store.setErrorHandler([&](const QString& message) { messages << message; });
    EXPECT_EQ(store.readInt16("Startup", "tuning_freq", 440), 440);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Sonorel could not read line 2 of " + iniPath() + " (\"tuning_freq 445\": it has no '='"))
        << messages[0].toStdString();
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
