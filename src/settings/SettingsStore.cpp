#include "settings/SettingsStore.h"

#include "settings/AppTitle.h"
#include "settings/Conversions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStorageInfo>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

#include <ctime>
#include <utility>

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

constexpr int kTurnWaitMs = 5000;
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
    // A fresh QSettings reads the file again whenever it changed on disk, so a value written
    // by another copy of the program, or by hand, is seen at once.
    const QSettings settings(fileName(application), QSettings::IniFormat);
    const QVariant value = settings.value(keyPath(section, key));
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
    // QSettings tells that another process changed the file by its size and its modification
    // time in milliseconds: two writes of the same size within one millisecond look like no
    // change, and the second writer would put back the value the first one had replaced.
    // Writers therefore take turns, and each writes in a later millisecond than the file's
    // last change. A turn that cannot be had (a folder not made yet) only loses that guarantee.
    QLockFile turn(file + QStringLiteral(".turn"));
    turn.tryLock(kTurnWaitMs);
    waitPastLastChange(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(keyPath(section, key), text);
    // sync() takes the file's lock, merges this one key into what is on disk and replaces the
    // file in one rename, so another copy of the program never sees half a file.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    reportWriteFailure(file);
    return false;
}

void SettingsStore::reportWriteFailure(const QString& file) {
    if (m_failureReported)
        return;
    m_failureReported = true;
    const QString message =
        QStringLiteral("%1 could not save its settings to %2 (%3). Your changes will be lost when you close.")
            .arg(kTitle, QDir::toNativeSeparators(file), failureReason(file));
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
                    fallback, fallback ? QStringLiteral("1") : QStringLiteral("0"));
}

QString SettingsStore::readText(const QString& section, const QString& key,
                                const QString& fallback) const {
    return read(kTitle, section, key, fallback);
}

bool SettingsStore::writeText(const QString& section, const QString& key, const QString& text) {
    return write(kTitle, section, key, text);
}
