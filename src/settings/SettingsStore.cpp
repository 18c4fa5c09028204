// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsStore.h"

#include "settings/AppTitle.h"
#include "settings/Conversions.h"
#include "settings/IniDocument.h"
#include "settings/SettingsKeys.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

using Kind = SettingsProblem::Kind;
namespace keys = sonorel::settings;

namespace {

const QString kTitle = QString::fromUtf8(sonorel::settings_build::kAppTitle);

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString systemWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// "a", "a and b", "a, b and c".
QString spokenList(const QStringList& items) {
    if (items.size() <= 1) return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// A line of the user's file as a message shows it: control characters as \xHH, a long line cut.
QString shownLine(const std::string& text) {
    constexpr qsizetype kLongest = 60;
    QString shown;
    for (const QChar c : QString::fromUtf8(text)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (shown.size() > kLongest) shown = shown.left(kLongest) + QChar(0x2026);
    return shown;
}

// The nearest folder of `path` that exists, for telling a file that stands where a folder should.
QString nearestExisting(const QString& path) {
    QString nearest = QFileInfo(path).absolutePath();
    while (!QFileInfo::exists(nearest) && QFileInfo(nearest).absolutePath() != nearest)
        nearest = QFileInfo(nearest).absolutePath();
    return nearest;
}

struct Failure {
    Kind kind = Kind::Other;
    QString reason;
};

// The system's error `error` on `path` (the settings file, or a file made beside it) in words.
Failure failureOf(int error, const QString& path) {
    switch (error) {
    case ENOSPC:
        return {Kind::DiskFull, QStringLiteral("the disk is full")};
    case EDQUOT:
        return {Kind::DiskFull, QStringLiteral("your disk quota is used up")};
    case EROFS:
        return {Kind::Permission, QStringLiteral("the disk is read-only")};
    case EACCES:
    case EPERM:
        return {Kind::Permission,
                QStringLiteral("permission denied: the folder %1 is not writable for you").arg(native(QFileInfo(path).absolutePath()))};
    case EISDIR:
        return {Kind::Other, QStringLiteral("a folder has that name")};
    case ENOTDIR:
    case EEXIST: {
        const QString nearest = nearestExisting(path);
        if (!QFileInfo(nearest).isDir()) return {Kind::Other, QStringLiteral("%1 is a file, not a folder").arg(native(nearest))};
        break;
    }
    case EIO:
        return {Kind::Other, QStringLiteral("an input/output error (the disk may be failing)")};
    default:
        break;
    }
    return {Kind::Other, systemWords(error)};
}

// The whole of a settings file, read without blocking: a pipe or a device in its place would
// hold the window up, so only a regular file of at most kMaxFileBytes is read.
struct FileRead {
    bool exists = false;
    std::string bytes;
    std::optional<Failure> failure;
};

FileRead readSettingsFile(const QString& path) {
    FileRead result;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return result;
        result.exists = true;
        result.failure = error == EACCES ? Failure{Kind::Permission, QStringLiteral("permission denied")}
                                         : Failure{Kind::Unreadable, systemWords(error)};
        return result;
    }
    result.exists = true;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.failure = Failure{Kind::Unreadable, systemWords(errno)};
    } else if (S_ISDIR(info.st_mode)) {
        result.failure = Failure{Kind::Unreadable, QStringLiteral("it is a folder")};
    } else if (!S_ISREG(info.st_mode)) {
        result.failure = Failure{Kind::Unreadable, QStringLiteral("it is not a regular file but a pipe, socket or device")};
    } else if (info.st_size > SettingsStore::kMaxFileBytes) {
        result.failure = Failure{Kind::Unreadable, QStringLiteral("at %1 bytes it is too large to be a settings file").arg(info.st_size)};
    } else {
        char buffer[8192];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.failure = Failure{Kind::Unreadable, systemWords(errno)};
                break;
            }
            if (got == 0) break;
            result.bytes.append(buffer, static_cast<std::size_t>(got));
            if (static_cast<std::int64_t>(result.bytes.size()) > SettingsStore::kMaxFileBytes) {
                result.failure = Failure{Kind::Unreadable, QStringLiteral("it is too large to be a settings file")};
                break;
            }
        }
    }
    ::close(fd);
    if (result.failure) result.bytes.clear();
    return result;
}

// Writes `bytes` into the new file open as `fd` (named `path`) and closes it, synced to the
// disk: a full disk shows at the latest when the data is synced. Returns 0 or the system's
// error, having removed the file.
int fillNewFile(int fd, const QByteArray& path, const std::string& bytes, mode_t mode) {
    int error = 0;
    std::size_t done = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.constData());
    return error;
}

int writeNewFile(const QByteArray& path, const std::string& bytes, mode_t mode) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return errno;
    return fillNewFile(fd, path, bytes, mode);
}

// The writers' turn: an exclusive flock on FILE.turn, taken with a bounded wait. The holder
// removes the lock file before it lets go, so none is left behind; whoever opened the old file
// in between sees that it is no longer the one in the folder and opens the new one.
class Turn {
public:
    enum class State { Held, Busy, Failed };

    Turn(const QString& path, int waitMs) : m_path(QFile::encodeName(path)) {
        QDeadlineTimer deadline(waitMs);
        while (true) {
            m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
            if (m_fd < 0) {
                m_error = errno;
                m_state = State::Failed;
                return;
            }
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                struct stat held {};
                struct stat named {};
                if (::fstat(m_fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 && held.st_ino == named.st_ino &&
                    held.st_dev == named.st_dev) {
                    m_state = State::Held;
                    return;
                }
                closeFile();
                continue;
            }
            const int error = errno;
            closeFile();
            if (error != EWOULDBLOCK && error != EINTR) {
                m_error = error;
                m_state = State::Failed;
                return;
            }
            if (deadline.hasExpired()) {
                m_state = State::Busy;
                return;
            }
            // Looking every millisecond finds the gaps between another copy's writes.
            QThread::msleep(1);
        }
    }
    ~Turn() {
        if (m_state == State::Held) ::unlink(m_path.constData());
        closeFile();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    State state() const { return m_state; }
    int error() const { return m_error; }

private:
    void closeFile() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

    QByteArray m_path;
    int m_fd = -1;
    int m_error = 0;
    State m_state = State::Failed;
};

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Where the file that could not be fully read is kept before it is written afresh.
QString backupName(const QString& file) {
    const QString stem = file + QStringLiteral(".bad-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n) name = stem + QStringLiteral("-%1").arg(n);
    return name;
}

// The message for lines `problems` of `file` that could not be read.
SettingsProblem parseProblem(const QString& file, const std::vector<sonorel::settings::IniProblem>& problems) {
    SettingsProblem p;
    p.kind = Kind::Parse;
    p.file = native(file);
    p.line = problems.front().line;
    QStringList numbers;
    QStringList described;
    QStringList defaulted;
    for (const auto& problem : problems) {
        numbers << QString::number(problem.line);
        if (described.size() < 3) {
            const QString what = QStringLiteral("\"%1\": %2")
                                     .arg(shownLine(problem.text), QString::fromStdString(sonorel::settings::describe(problem.fault)));
            described << (problems.size() == 1 ? what : QStringLiteral("line %1, %2").arg(problem.line).arg(what));
        }
        if (problem.fault == sonorel::settings::IniFault::UnclosedQuote) {
            const QString title = keys::settingTitle(QString::fromStdString(problem.section), QString::fromStdString(problem.key));
            if (!defaulted.contains(title)) defaulted << title;
        }
    }
    const auto total = static_cast<qsizetype>(problems.size());
    if (described.size() < total) described << QStringLiteral("and %1 more").arg(total - described.size());
    p.settings = defaulted;
    p.reason = described.join(QStringLiteral("; "));
    const QString lines = numbers.size() == 1 ? QStringLiteral("line %1").arg(numbers.front())
                                              : QStringLiteral("lines %1").arg(spokenList(numbers));
    p.message = QStringLiteral("%1 could not read %2 of %3 (%4).").arg(kTitle, lines, p.file, p.reason);
    if (!defaulted.isEmpty())
        p.message += QStringLiteral(" The %1 %2 its default.")
                         .arg(spokenList(defaulted), defaulted.size() == 1 ? QStringLiteral("keeps") : QStringLiteral("keep"));
    p.message += QStringLiteral(" Every other setting in it is used; at the next save the file is kept beside itself as %1.bad-DATE "
                                "and written afresh.")
                     .arg(QFileInfo(file).fileName());
    return p;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(QString iniFile) : m_iniFile(std::move(iniFile)) {}

QString SettingsStore::fileName(const QString& application) const {
    if (!m_iniFile.isEmpty()) return m_iniFile;
    // Qt's per-user configuration folder (honouring XDG_CONFIG_HOME); the name ends in ".conf",
    // the usual ending of configuration files on Linux.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(application + u'/' + application + QStringLiteral(".conf"));
}

void SettingsStore::report(SettingsProblem problem, const QString& signature) const {
    if (m_reported.contains(signature)) return;
    m_reported << signature;
    std::fprintf(stderr, "%s\n", qUtf8Printable(problem.message));
    if (m_handler)
        m_handler(problem);
    else
        m_unheard.push_back(std::move(problem));
}

std::optional<QString> SettingsStore::lookup(const QString& application, const QString& section,
                                             const QString& key) const {
    const QString file = fileName(application);
    for (const Pending& p : m_pending)
        if (p.file == file && p.section == section && p.key == key) return p.text;
    // The file is read afresh at every read, so a value written by another copy of the
    // program, or by hand, is seen at once.
    const FileRead read = readSettingsFile(file);
    if (read.failure) {
        SettingsProblem p;
        p.kind = read.failure->kind;
        p.file = native(file);
        p.reason = read.failure->reason;
        p.message = QStringLiteral("%1 could not read its settings from %2 (%3), so it uses the defaults and will not "
                                   "replace that file.")
                        .arg(kTitle, p.file, p.reason);
        report(p, file + u'\n' + p.reason);
        return std::nullopt;
    }
    const auto doc = sonorel::settings::IniDocument::parse(read.bytes);
    if (!doc.problems().empty()) {
        QString signature = file;
        for (const auto& problem : doc.problems())
            signature += u'\n' + QString::number(problem.line) + u' ' + QString::fromStdString(problem.text);
        report(parseProblem(file, doc.problems()), signature);
    }
    const auto value = doc.value(section.toStdString(), key.toStdString());
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& defaultText) const {
    return lookup(application, section, key).value_or(defaultText);
}

bool SettingsStore::write(const QString& application, const QString& section, const QString& key,
                          const QString& text) {
    const QString file = fileName(application);
    std::erase_if(m_pending, [&](const Pending& p) { return p.file == file && p.section == section && p.key == key; });
    m_pending.push_back({file, section, key, text});
    // Once the lock was found unusable, waiting for it at every write would only make each
    // click slow: the values wait for flush().
    if (std::find(m_lockUnusable.begin(), m_lockUnusable.end(), file) != m_lockUnusable.end())
        return false;
    const Outcome outcome = writePending(file, false, kLockWaitMs);
    if (outcome.written)
        return true;
    // A lock another copy of the program holds is only busy: the value waits for the next
    // write or for flush(), and nobody needs to hear of it unless it is lost in the end.
    if (outcome.lockBusy)
        return false;
    if (outcome.lockUnusable)
        m_lockUnusable.push_back(file);
    reportWriteFailure(file, outcome);
    return false;
}

SettingsStore::Outcome SettingsStore::writePending(const QString& file, bool passUnusableLock, int lockWaitMs) {
    std::vector<Pending> mine;
    std::copy_if(m_pending.begin(), m_pending.end(), std::back_inserter(mine),
                 [&](const Pending& p) { return p.file == file; });
    if (mine.empty())
        return {true, false, false, Kind::Other, {}};
    const auto fail = [](const Failure& f) { return Outcome{false, false, false, f.kind, f.reason}; };

    // A settings file kept as a link elsewhere (a dotfiles folder) stays a link: its target is
    // what gets replaced.
    const QFileInfo linkInfo(file);
    const QString target = linkInfo.isSymLink() && !linkInfo.canonicalFilePath().isEmpty()
                               ? linkInfo.canonicalFilePath()
                               : file;
    const QString folder = QFileInfo(target).absolutePath();
    std::error_code madeFolder;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), madeFolder);
    if (madeFolder && !QFileInfo(folder).isDir())
        return fail(failureOf(madeFolder.value(), target));
    if (QFileInfo(target).isDir())
        return fail({Kind::Other, QStringLiteral("a folder has that name")});

    // Writers take turns on a lock of their own, with a bounded wait; the new content is made
    // in a private file and renamed over the file, so a reader sees the old file or the new one.
    const QString lockFile = target + QStringLiteral(".turn");
    const Turn turn(lockFile, lockWaitMs);
    if (turn.state() != Turn::State::Held && !passUnusableLock) {
        if (turn.state() == Turn::State::Busy)
            return {false, false, true, Kind::Lock,
                    QStringLiteral("its lock %1 stayed taken for %2 ms").arg(native(lockFile)).arg(lockWaitMs)};
        const Failure cause = failureOf(turn.error(), lockFile);
        // A disk that is full or read-only is the cause, whatever file was first to show it.
        if (cause.kind == Kind::DiskFull || cause.kind == Kind::Permission) return fail(cause);
        const bool isFolder = QFileInfo(lockFile).isDir();
        return {false, true, false, Kind::Lock,
                QStringLiteral("its lock %1 %2")
                    .arg(native(lockFile), isFolder ? QStringLiteral("is a folder")
                                                    : QStringLiteral("cannot be made (%1)").arg(cause.reason))};
    }

    const FileRead current = readSettingsFile(target);
    if (current.failure) {
        // What cannot be read cannot be kept: the file is left as it is.
        return fail({current.failure->kind,
                     QStringLiteral("the file cannot be read (%1), and is not replaced").arg(current.failure->reason)});
    }
    const QByteArray targetName = QFile::encodeName(target);
    if (current.exists && ::access(targetName.constData(), W_OK) != 0)
        return fail({Kind::Permission, errno == EROFS ? QStringLiteral("the disk is read-only") : QStringLiteral("the file is read-only")});
    struct stat info {};
    const mode_t mode = current.exists && ::stat(targetName.constData(), &info) == 0 ? (info.st_mode & 07777) : 0600;

    sonorel::settings::IniDocument doc = sonorel::settings::IniDocument::parse(current.bytes);
    const bool keepBadCopy = !doc.problems().empty();
    for (const Pending& p : mine) doc.set(p.section.toStdString(), p.key.toStdString(), p.text.toStdString());

    QString kept;
    if (keepBadCopy) {
        kept = backupName(target);
        const QByteArray keptName = QFile::encodeName(kept);
        // A second name for the same file costs no space; where links are not allowed, a copy.
        if (::link(targetName.constData(), keptName.constData()) != 0) {
            if (const int error = writeNewFile(keptName, current.bytes, mode); error != 0)
                return fail(failureOf(error, kept));
        }
    }

    QByteArray copyName = targetName + ".XXXXXX";
    const int copyFd = ::mkostemp(copyName.data(), O_CLOEXEC);
    if (copyFd < 0) {
        const int error = errno;
        if (!kept.isEmpty()) ::unlink(QFile::encodeName(kept).constData());
        return fail(failureOf(error, target));
    }
    if (const int error = fillNewFile(copyFd, copyName, doc.text(), mode); error != 0) {
        if (!kept.isEmpty()) ::unlink(QFile::encodeName(kept).constData());
        return fail(failureOf(error, target));
    }
    if (std::rename(copyName.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(copyName.constData());
        if (!kept.isEmpty()) ::unlink(QFile::encodeName(kept).constData());
        return fail(failureOf(error, target));
    }
    if (!kept.isEmpty())
        std::fprintf(stderr, "%s kept the settings file it could not fully read as %s, and wrote it afresh.\n",
                     qUtf8Printable(kTitle), qUtf8Printable(native(kept)));
    std::erase_if(m_pending, [&](const Pending& p) { return p.file == file; });
    return {true, false, false, Kind::Other, {}};
}

QStringList SettingsStore::pendingTitles(const QString& file) const {
    QStringList titles;
    for (const Pending& p : m_pending) {
        const QString title = keys::settingTitle(p.section, p.key);
        if (p.file == file && !titles.contains(title)) titles << title;
    }
    return titles;
}

std::vector<SettingsProblem> SettingsStore::flushProblems() {
    std::vector<SettingsProblem> problems;
    while (!m_pending.empty()) {
        const QString file = m_pending.front().file;
        const QStringList titles = pendingTitles(file);
        const Outcome outcome = writePending(file, true, kFlushLockWaitMs);
        std::erase(m_lockUnusable, file);
        if (outcome.written)
            continue;
        std::erase_if(m_pending, [&](const Pending& p) { return p.file == file; });
        SettingsProblem p;
        p.kind = outcome.kind;
        p.file = native(file);
        p.reason = outcome.reason;
        p.settings = titles;
        p.lost = true;
        p.message = QStringLiteral("%1 could not save its settings to %2 (%3). Not saved: %4.")
                        .arg(kTitle, p.file, p.reason, titles.join(QStringLiteral(", ")));
        std::fprintf(stderr, "%s\n", qUtf8Printable(p.message));
        problems.push_back(std::move(p));
    }
    return problems;
}

QString SettingsStore::flush() {
    QStringList messages;
    for (const SettingsProblem& p : flushProblems()) messages << p.message;
    return messages.join(u'\n');
}

SettingsStore::~SettingsStore() {
    if (!m_pending.empty())
        flush();
}

void SettingsStore::reportWriteFailure(const QString& file, const Outcome& outcome) {
    SettingsProblem p;
    p.kind = outcome.kind;
    p.file = native(file);
    p.reason = outcome.reason;
    p.settings = pendingTitles(file);
    p.message = QStringLiteral("%1 could not save the %2 to %3 (%4). It will try again when it closes.")
                    .arg(kTitle, spokenList(p.settings), p.file, p.reason);
    // Once for each kind of failure: a click that fails again for the same cause says nothing new.
    report(p, file + QStringLiteral("\nwrite %1").arg(static_cast<int>(outcome.kind)));
}

void SettingsStore::setProblemHandler(std::function<void(const SettingsProblem&)> handler) {
    m_handler = std::move(handler);
    if (!m_handler) return;
    std::vector<SettingsProblem> unheard;
    unheard.swap(m_unheard);
    for (const SettingsProblem& p : unheard) m_handler(p);
}

void SettingsStore::setErrorHandler(std::function<void(const QString&)> handler) {
    if (!handler) {
        setProblemHandler({});
        return;
    }
    setProblemHandler([handler = std::move(handler)](const SettingsProblem& p) { handler(p.message); });
}

namespace {

// A stored value that does not convert is replaced by the default; say so on stderr, since
// the user may have edited the file by hand and wonder why the edit has no effect.
template <typename T>
T fallBack(const SettingsStore& store, const QString& section, const QString& key,
           const QString& text, const char* expected, T fallback, const QString& fallbackText) {
    std::fprintf(stderr, "%s: the %s in %s (%s=%s) is not %s; using %s instead.\n", qUtf8Printable(kTitle),
                 qUtf8Printable(keys::settingTitle(section, key)), qUtf8Printable(native(store.fileName(kTitle))),
                 qUtf8Printable(key), qUtf8Printable(shownLine(text.toStdString())), expected,
                 qUtf8Printable(fallbackText));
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
