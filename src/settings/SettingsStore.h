// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The per-user settings store: text values under (application, section, key).
//
// Kept in an INI file (on Linux ~/.config/Sonorel/Sonorel.conf), read and written by
// IniDocument. Nothing is cached: every read goes to the file and every write is saved at once,
// replacing the file in one rename, with the user's comments and order kept.
//
// A hand-edited file is never a trap. A line the store cannot read is named (on stderr and
// through the problem handler) and passed over; every other value is used. At the next save the
// file is first kept beside itself as Sonorel.conf.bad-YYYYMMDD-HHMMSS, then written afresh
// without that line. A byte-order mark and comment lines are read as the INI convention allows.
// The file is opened without blocking and only when it is a regular file of at most
// kMaxFileBytes: anything else (a pipe, a folder, a huge file, one that cannot be read) is
// reported, leaves the defaults in use and is never replaced.
//
// No write during a run waits more than kLockWaitMs for another writer. A value that cannot be
// written (the file or folder read-only, the disk full, the writers' lock unusable or taken) is
// not dropped: it is kept in memory, where reads see it, and goes with the next write that
// succeeds, or with flush(), which the main window calls when it closes. The reason given is the
// cause the system gave (permission, disk full, lock), and settings are named as the user knows
// them (SettingsKeys.h: "window position", "instrument"). A lock still unusable, or taken for all
// of kFlushLockWaitMs, at flush() is passed by: the file is replaced in one rename either way, so
// at worst a value another copy wrote in the same instant is overwritten, while ours would
// otherwise be lost.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Something the store could not do, for the user.
struct SettingsProblem {
    enum class Kind {
        Parse,       // lines of the file could not be read; the rest is used
        Unreadable,  // the file itself cannot be read (not a regular file, too large, an I/O error)
        Permission,  // access is denied, or the file, its folder or the disk is read-only
        DiskFull,    // no space left (or the disk quota used up)
        Lock,        // the writers' lock is unusable or stayed taken
        Other,       // any other failure, with the system's reason
    };
    Kind kind = Kind::Other;
    QString file;          // with native separators
    QString reason;        // the cause in words: "the disk is full"
    QStringList settings;  // the settings concerned, as the user knows them, once each
    bool lost = false;     // from flush(): these settings are not saved
    int line = 0;          // Parse: the first line that could not be read
    QString message;       // one or two sentences, ready to show: file, reason and settings
};

class SettingsStore {
public:
    // Longest wait for the writers' lock, in milliseconds.
    static constexpr int kLockWaitMs = 200;
    // At flush() the wait is longer: going ahead without the lock replaces the file with one
    // read before another copy's write, which that write would lose. Another copy holds the
    // lock only while it writes a few hundred bytes, so the lock is free long before this.
    static constexpr int kFlushLockWaitMs = 5000;
    // A settings file is a few hundred bytes; anything larger than this is not read or replaced.
    static constexpr std::int64_t kMaxFileBytes = 1 << 20;

    // The store in the user's configuration directory.
    SettingsStore();
    // A store kept in `iniFile` (tests).
    explicit SettingsStore(QString iniFile);
    // Values still unsaved get their last chance (flush()).
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultText) const;
    // Returns false when the value could not be written now (it is kept for flush()).
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& text);

    // Typed reads for application "Sonorel": a value that does not convert (no number; outside
    // the 16-bit range for readInt16) gives `fallback`, and a line on stderr says so. Numbers
    // are read with "." as the decimal separator and rounded half to even.
    float readSingle(const QString& section, const QString& key, float fallback) const;
    std::int16_t readInt16(const QString& section, const QString& key, std::int16_t fallback) const;
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    QString readText(const QString& section, const QString& key, const QString& fallback) const;
    bool writeText(const QString& section, const QString& key, const QString& text);
    // "1" or "0", which readBool reads back.
    bool writeBool(const QString& section, const QString& key, bool value);

    // Hears of each problem once, as it is found: a file or lines that cannot be read (at the
    // read that finds them), a write that fails (the first failure of each kind). Problems found
    // before a handler is set are handed to it when it is set. Every problem is also written on
    // stderr. setErrorHandler is the same for a handler that takes the message alone.
    void setProblemHandler(std::function<void(const SettingsProblem&)> handler);
    void setErrorHandler(std::function<void(const QString&)> handler);

    // Writes the values kept back, once, waiting at most kFlushLockWaitMs for the lock and then
    // going ahead without it. Returns what could still not be saved, one problem per file, `lost` set
    // (also written on stderr); empty when everything is saved.
    std::vector<SettingsProblem> flushProblems();
    // flushProblems()' messages, one a line; "" when everything is saved.
    QString flush();
    bool hasUnsaved() const { return !m_pending.empty(); }

    // The file that holds the values of `application`.
    QString fileName(const QString& application) const;

private:
    struct Pending {
        QString file;
        QString section;
        QString key;
        QString text;
    };
    struct Outcome {
        bool written = false;
        bool lockUnusable = false;  // a folder in its place, or it cannot be made
        bool lockBusy = false;      // another copy of the program held it all the while
        SettingsProblem::Kind kind = SettingsProblem::Kind::Other;
        QString reason;  // why not, in words
    };

    // The key's text, or nullopt when the key is absent.
    std::optional<QString> lookup(const QString& application, const QString& section,
                                  const QString& key) const;
    // Writes every pending value of `file` in one replacement of the file.
    Outcome writePending(const QString& file, bool passUnusableLock, int lockWaitMs);
    void reportWriteFailure(const QString& file, const Outcome& outcome);
    // Says `problem` on stderr and to the handler, unless a problem with the same `signature`
    // was said already.
    void report(SettingsProblem problem, const QString& signature) const;
    QStringList pendingTitles(const QString& file) const;

    // Empty for the user's store, where each application has a file of its own.
    QString m_iniFile;
    std::function<void(const SettingsProblem&)> m_handler;
    std::vector<Pending> m_pending;      // in the order written; one entry per file, section and key
    std::vector<QString> m_lockUnusable; // files whose lock could not be had: no more waiting before flush()
    // Reads report what they find; these keep each problem to one report.
    mutable QStringList m_reported;
    mutable std::vector<SettingsProblem> m_unheard;  // found before a handler was set
};
