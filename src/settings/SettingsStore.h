#pragma once
// The per-user settings store: text values under (application, section, key).
//
// Backed by an INI file (on Linux ~/.config/Sonorel/Sonorel.conf). Nothing is cached: every
// read goes to the file and every write is flushed at once. A write that fails is reported
// once through the error handler, in words, and the program goes on.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class SettingsStore {
public:
    // The store in the user's configuration directory.
    SettingsStore();
    // A store kept in `iniFile` (tests).
    explicit SettingsStore(QString iniFile);

    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultText) const;
    // Returns false when the value could not be written.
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

    // Called with a message for the user the first time a write fails. Without a handler the
    // message goes to stderr.
    void setErrorHandler(std::function<void(const QString&)> handler);

    // The file that holds the values of `application`.
    QString fileName(const QString& application) const;

private:
    // The key's text, or nullopt when the key is absent.
    std::optional<QString> lookup(const QString& application, const QString& section,
                                  const QString& key) const;
    void reportWriteFailure(const QString& file);

    // Empty for the user's store, where each application has a file of its own.
    QString m_iniFile;
    std::function<void(const QString&)> m_errorHandler;
    bool m_failureReported = false;
};
