// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The per-user settings store: text values under (application, section, key).
//
// Backed by an INI file (on Linux ~/.config/Sonorel/Sonorel.conf). Nothing is cached: every
// read goes to the file and every write is flushed at once, replacing the file in one rename.
//
// No write waits more than kLockWaitMs for another writer. A value that cannot be written (the
// file is read-only, the writers' lock cannot be made or stays taken) is not dropped: it is kept
// in memory, where reads see it, and goes with the next write that succeeds, or with flush(),
// which the main window calls when it closes. A failure other than a busy lock is reported once
// through the error handler, in words. A lock still unusable or taken at flush() is passed by:
// the file is replaced in one rename either way, so at worst a value another copy wrote in the
// same instant is overwritten, while ours would otherwise be lost.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class SettingsStore {
public:
    // Longest wait for the writers' lock, in milliseconds.
    static constexpr int kLockWaitMs = 200;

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

    // Called with a message for the user the first time a write fails. Without a handler the
    // message goes to stderr.
    void setErrorHandler(std::function<void(const QString&)> handler);

    // Writes the values kept back, once, waiting at most kLockWaitMs for the lock and then going
    // ahead without it. Returns "" when everything is saved; otherwise a message for the user
    // naming the file, the reason and the settings lost, which is also written on stderr.
    QString flush();
    bool hasUnsaved() const { return !m_pending.empty(); }

    // The file that holds the values of `application`.
    QString fileName(const QString& application) const;

private:
    struct Pending {
        QString file;
        QString key;  // "section/key"
        QString text;
    };
    struct Outcome {
        bool written = false;
        bool lockUnusable = false;  // a folder in its place, or it cannot be made
        bool lockBusy = false;      // another copy of the program held it all the while
        QString reason;  // why not, in words
    };

    // The key's text, or nullopt when the key is absent.
    std::optional<QString> lookup(const QString& application, const QString& section,
                                  const QString& key) const;
    // Writes every pending value of `file` in one replacement of the file.
    Outcome writePending(const QString& file, bool passUnusableLock);
    void reportWriteFailure(const QString& file, const QString& reason);

    // Empty for the user's store, where each application has a file of its own.
    QString m_iniFile;
    std::function<void(const QString&)> m_errorHandler;
    bool m_failureReported = false;
    std::vector<Pending> m_pending;      // in the order written; one entry per file and key
    std::vector<QString> m_lockUnusable; // files whose lock could not be had: no more waiting before flush()
};
