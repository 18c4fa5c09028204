// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The settings dialog: the reference frequency of A4, whether the keyboard marks middle C, the
// temperament with its key, and the reference tone's timbre.
//
// Opened from Tuner > Settings and shown with show(), never exec(): it is not modal and has no
// parent, so the main window stays usable. It deletes itself when closed. It fills its controls
// from the store when created; OK stores the values at once and hands them to the main window
// through the *Applied signals, which the window passes to its tuning presenter; Cancel, Esc and
// the close box leave without applying anything.

#include <QDialog>
#include <QMap>

#include "tuning/Temperament.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsStore;

class SettingsDialog : public QDialog {  // shown with show(), never exec(): not modal, no parent
    Q_OBJECT
public:
    // `store` must outlive the dialog.
    explicit SettingsDialog(SettingsStore& store);

    // The refusal shown for a frequency outside 401 to 499 Hz, or for a text that is no number.
    static QString rangeMessage();

    // Reads the Scala file at `path` and, when it is a scale Sonorel can tune by, adds it to the
    // temperament list and chooses it; otherwise says why (its line and the reason) and keeps
    // the choice as it was. The list's "Scala file..." entry asks for the path, then calls this.
    bool chooseScalaFile(const QString& path);

public slots:
    // OK: applies and stores the frequency when it is accepted, else says why not; applies and
    // stores the middle-C choice, the temperament and the timbre in either case; closes.
    void accept() override;
    // Defaults: puts 440 and a ticked box (and equal temperament on C, the sine tone) into the
    // controls; applies and stores nothing.
    void restoreDefaults();

signals:
    // OK accepted a new reference, in Hz.
    void a4Applied(int hz);
    void middleCApplied(bool shown);
    // OK applied a temperament (always, also when unchanged; not for a stored scale file that
    // cannot be read, which the main window keeps as it is).
    void temperamentApplied(const sonorel::tuning::Temperament& temperament);
    // OK applied the reference tone's timbre: "sine" or "soft".
    void timbreApplied(const QString& timbre);

private:
    void load();
    void buildTuningControls();
    void onTemperamentActivated(int index);
    // The list entry of `nameOrPath`, added for a scale file not listed yet.
    int temperamentIndex(const QString& nameOrPath, const QString& title);
    void showSource();

    SettingsStore& m_store;
    QLineEdit* m_a4Edit = nullptr;
    QCheckBox* m_middleCCheck = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_defaultsButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QComboBox* m_temperamentCombo = nullptr;  // item data: a temperament's name or a .scl path
    QComboBox* m_keyCombo = nullptr;          // item data: pitch class
    QComboBox* m_timbreCombo = nullptr;       // item data: "sine", "soft"
    QLabel* m_source = nullptr;
    int m_temperamentShown = 0;               // to go back to when a scale file is refused
    QMap<QString, sonorel::tuning::Temperament> m_scales;  // scale files read, by path
};
