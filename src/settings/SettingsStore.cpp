// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsStore.h"

#include "settings/AppTitle.h"
#include "settings/Conversions.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStorageInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

namespace {

const QString kTitle = QString::fromUtf8(sonorel::settings_build::kAppTitle);

// Why `file` could not be written, as far as the file system shows it.
QString failureReason(const QString& file) {
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("a folder has that name");
    QString nearest = info.absolutePath();
    while (!QFileInfo::exists(nearest) && QFileInfo(nearest).absolutePath() != nearest)
        nearest = QFileInfo(nearest).absolutePath();
    const QFileInfo folder(nearest);
    if (!folder.isDir())
        return QStringLiteral("%1 is a file, not a folder").arg(QDir::toNativeSeparators(nearest));
    if (info.exists() && !info.isWritable())
        return QStringLiteral("the file is read-only");
    if (!folder.isWritable())
        return QStringLiteral("the folder is read-only");
    const QStorageInfo storage(nearest);
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("the disk is read-only");
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return QStringLiteral("the disk is full");
    return QStringLiteral("the file could not be written");
}

QString keyPath(const QString& section, const QString& key) { return section + u'/' + key; }

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// A file stamped in the future (the clock set back) is not waited for beyond this.
constexpr int kLongestClockWaitMs = 20;

// The clock the kernel stamps files with: it ticks coarser than the real-time clock, every
// few milliseconds, so it is the one to wait on.
qint64 fileClockMs() {
    timespec now{};
#ifdef CLOCK_REALTIME_COARSE
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
#else
    clock_gettime(CLOCK_REALTIME, &now);
#endif
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// QLockFile::tryLock(timeout) looks again only after 100 ms, then 200 ms: a writer that takes
// the lock again right after each write would keep it from us for the whole wait. Looking
// every millisecond finds the gaps between another copy's writes.
bool takeTurn(QLockFile& turn) {
    QDeadlineTimer deadline(SettingsStore::kLockWaitMs);
    while (true) {
        if (turn.tryLock(0))
            return true;
        if (turn.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

void waitPastLastChange(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return;
    const qint64 changed = info.lastModified().toMSecsSinceEpoch();
    for (int waited = 0; fileClockMs() <= changed && waited < kLongestClockWaitMs; ++waited)
        QThread::msleep(1);
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(QString iniFile) : m_iniFile(std::move(iniFile)) {}

QString SettingsStore::fileName(const QString& application) const {
    if (!m_iniFile.isEmpty())
        return m_iniFile;
    // The folder is Qt's per-user one (honouring XDG_CONFIG_HOME); the name ends in ".conf",
    // the usual ending of configuration files on Linux, where Qt would say ".ini".
    const QString qtName =
        QSettings(QSettings::IniFormat, QSettings::UserScope, application, application).fileName();
    return QFileInfo(qtName).dir().filePath(application + QStringLiteral(".conf"));
}

std::optional<QString> SettingsStore::lookup(const QString& application, const QString& section,
                                             const QString& key) const {
    const QString file = fileName(application);
    const QString path = keyPath(section, key);
    for (const Pending& p : m_pending)
        if (p.file == file && p.key == path)
            return p.text;
    // A fresh QSettings reads the file again whenever it changed on disk, so a value written
    // by another copy of the program, or by hand, is seen at once.
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant value = settings.value(path);
    if (!value.isValid())
        return std::nullopt;
    // A hand-written value with unquoted commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& defaultText) const {
    return lookup(application, section, key).value_or(defaultText);
}

bool SettingsStore::write(const QString& application, const QString& section, const QString& key,
                          const QString& text) {
    const QString file = fileName(application);
    const QString path = keyPath(section, key);
    const auto same = [&](const Pending& p) { return p.file == file && p.key == path; };
    std::erase_if(m_pending, same);
    m_pending.push_back({file, path, text});
    // Once the lock was found unusable, waiting for it at every write would only make each
    // click slow: the values wait for flush().
    if (std::find(m_lockUnusable.begin(), m_lockUnusable.end(), file) != m_lockUnusable.end())
        return false;
    const Outcome outcome = writePending(file, false);
    if (outcome.written)
        return true;
    // A lock another copy of the program holds is only busy: the value waits for the next
    // write or for flush(), and nobody needs to hear of it unless it is lost in the end.
    if (outcome.lockBusy)
        return false;
    if (outcome.lockUnusable)
        m_lockUnusable.push_back(file);
    reportWriteFailure(file, outcome.reason);
    return false;
}

SettingsStore::Outcome SettingsStore::writePending(const QString& file, bool passUnusableLock) {
    std::vector<Pending> mine;
    std::copy_if(m_pending.begin(), m_pending.end(), std::back_inserter(mine),
                 [&](const Pending& p) { return p.file == file; });
    if (mine.empty())
        return {true, false, false, {}};

    // A settings file kept as a link elsewhere (a dotfiles folder) stays a link: its target is
    // what gets replaced.
    const QFileInfo linkInfo(file);
    const QString target = linkInfo.isSymLink() && !linkInfo.canonicalFilePath().isEmpty()
                               ? linkInfo.canonicalFilePath()
                               : file;
    const QFileInfo info(target);
    if (info.isDir() || !QDir().mkpath(info.absolutePath()))
        return {false, false, false, failureReason(target)};

    // QSettings::sync() would wait on its own lock with no limit (for ever, if the lock is a
    // folder), so the file is never synced in place: the new content is made in a private copy
    // and renamed over the file. Writers take turns on a lock of our own, with a bounded wait.
    // QSettings tells that another process changed the file by its size and its modification
    // time in milliseconds: two writes of the same size within one millisecond would look like
    // no change, so each writer also writes in a later millisecond than the file's last change.
    QLockFile turn(target + QStringLiteral(".turn"));
    if (!takeTurn(turn) && !passUnusableLock) {
        const QString lockFile = QDir::toNativeSeparators(target + QStringLiteral(".turn"));
        const bool folder = QFileInfo(lockFile).isDir();
        if (turn.error() == QLockFile::LockFailedError && !folder)
            return {false, false, true, QStringLiteral("its lock %1 stayed taken for %2 ms").arg(lockFile).arg(kLockWaitMs)};
        return {false, true, false,
                QStringLiteral("its lock %1 %2").arg(lockFile, folder ? QStringLiteral("is a folder") : QStringLiteral("cannot be made"))};
    }
    waitPastLastChange(target);
    if (info.exists() && !info.isWritable())
        return {false, false, false, QStringLiteral("the file is read-only")};

    QTemporaryFile copy(target + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return {false, false, false, failureReason(target)};
    if (info.exists()) {
        QFile current(target);
        if (!current.open(QIODevice::ReadOnly))
            return {false, false, false, QStringLiteral("the file cannot be read")};
        if (copy.write(current.readAll()) < 0 || !copy.flush())
            return {false, false, false, failureReason(target)};
        copy.setPermissions(current.permissions());
    }
    copy.close();
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        for (const Pending& p : mine)
            settings.setValue(p.key, p.text);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return {false, false, false, failureReason(target)};
    }
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        return {false, false, false, error == EISDIR ? QStringLiteral("a folder has that name")
                                              : QString::fromLocal8Bit(std::strerror(error))};
    }
    copy.setAutoRemove(false);
    std::erase_if(m_pending, [&](const Pending& p) { return p.file == file; });
    return {true, false, false, {}};
}

QString SettingsStore::flush() {
    QStringList messages;
    while (!m_pending.empty()) {
        const QString file = m_pending.front().file;
        QStringList keys;
        for (const Pending& p : m_pending)
            if (p.file == file)
                keys << p.key;
        const Outcome outcome = writePending(file, true);
        std::erase(m_lockUnusable, file);
        if (outcome.written)
            continue;
        std::erase_if(m_pending, [&](const Pending& p) { return p.file == file; });
        messages << QStringLiteral("%1 could not save its settings to %2 (%3). Not saved: %4.")
                        .arg(kTitle, QDir::toNativeSeparators(file), outcome.reason, keys.join(QStringLiteral(", ")));
    }
    const QString message = messages.join(u'\n');
    if (!message.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    return message;
}

SettingsStore::~SettingsStore() {
    if (!m_pending.empty())
        flush();
}

void SettingsStore::reportWriteFailure(const QString& file, const QString& reason) {
    if (m_failureReported)
        return;
    m_failureReported = true;
    const QString message =
        QStringLiteral("%1 could not save its settings to %2 (%3). It will try again when it closes.")
            .arg(kTitle, QDir::toNativeSeparators(file), reason);
    if (m_errorHandler)
        m_errorHandler(message);
    else
        qWarning("%s", qUtf8Printable(message));
}

void SettingsStore::setErrorHandler(std::function<void(const QString&)> handler) {
    m_errorHandler = std::move(handler);
}

namespace {

// A stored value that does not convert is replaced by the default; say so on stderr, since
// the user may have edited the file by hand and wonder why the edit has no effect.
template <typename T>
T fallBack(const SettingsStore& store, const QString& section, const QString& key,
           const QString& text, const char* expected, T fallback, const QString& fallbackText) {
    qWarning("%s: the setting %s/%s in %s is \"%s\", which is not %s; using %s instead.",
             qUtf8Printable(kTitle), qUtf8Printable(section), qUtf8Printable(key),
             qUtf8Printable(QDir::toNativeSeparators(store.fileName(kTitle))), qUtf8Printable(text),
             expected, qUtf8Printable(fallbackText));
    return fallback;
}

}  // namespace

float SettingsStore::readSingle(const QString& section, const QString& key, float fallback) const {
    const auto text = lookup(kTitle, section, key);
    if (!text)
        return fallback;
    if (const auto value = sonorel::toSingle(text->toStdString()))
        return *value;
    return fallBack(*this, section, key, *text, "a number", fallback,
                    QString::fromStdString(sonorel::formatSingle(fallback)));
}

std::int16_t SettingsStore::readInt16(const QString& section, const QString& key,
                                      std::int16_t fallback) const {
    const auto text = lookup(kTitle, section, key);
    if (!text)
        return fallback;
    if (const auto value = sonorel::toInt16(text->toStdString()))
        return *value;
    return fallBack(*this, section, key, *text, "a number from -32768 to 32767", fallback,
                    QString::number(fallback));
}

bool SettingsStore::readBool(const QString& section, const QString& key, bool fallback) const {
    const auto text = lookup(kTitle, section, key);
    if (!text)
        return fallback;
    if (const auto value = sonorel::toBool(text->toStdString()))
        return *value;
    return fallBack(*this, section, key, *text, "a number (0 for no, anything else for yes)",
                    fallback, boolText(fallback));
}

QString SettingsStore::readText(const QString& section, const QString& key,
                                const QString& fallback) const {
    return read(kTitle, section, key, fallback);
}

bool SettingsStore::writeText(const QString& section, const QString& key, const QString& text) {
    return write(kTitle, section, key, text);
}

bool SettingsStore::writeBool(const QString& section, const QString& key, bool value) {
    return writeText(section, key, boolText(value));
}
