// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The settings dialog: the reference frequency of A4 and whether the keyboard marks middle C.
//
// Opened from Tuner > Settings, a new one each time, shown with show(), never exec(): it is not
// modal and has no parent, so the main window stays usable and several dialogs may be open at
// once. It deletes itself when closed. It fills its controls from the store when created; OK
// applies the values to the main window's displays and stores them at once; the close box
// leaves without applying anything.

#include <QDialog>
#include <QMap>
#include <QPointer>

#include "tuning/Temperament.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsStore;

class KeyboardView; class StaffView; class CentsGauge;
// The main window's displays the dialog applies its values to, and the window it repaints.
struct SettingsTargets {
    KeyboardView* KeyboardView1 = nullptr;
    StaffView* StaffView1 = nullptr;
    StaffView* StaffView2 = nullptr;
    CentsGauge* CentsGauge1 = nullptr;
    QWidget* mainWindow = nullptr;
};

class SettingsDialog : public QDialog {   // shown with show(), never exec(): not modal, no parent
    Q_OBJECT
public:
    // `store` must outlive the dialog. A target that is gone by the time OK is pressed is skipped.
    SettingsDialog(SettingsStore& store, const SettingsTargets& targets);

    // The refusal shown for a frequency outside 401 to 499 Hz, or for a text that is no number.
    static QString rangeMessage();

    // Reads the Scala file at `path` and, when it is a scale Sonorel can tune by, adds it to the
    // temperament list and chooses it; otherwise says why (its line and the reason) and keeps
    // the choice as it was. The list's "Scala file..." entry asks for the path, then calls this.
    bool chooseScalaFile(const QString& path);

public slots:
    // OK: applies and stores the frequency when it is accepted, else says why not; applies and
    // stores the middle-C choice in either case; repaints the main window; closes.
    void Command1_Click();
    // Defaults: puts 440 and a ticked box into the controls; applies and stores nothing.
    void Command2_Click();

signals:
    // OK accepted a new reference: the main window's tuning session re-reads the held note with it.
    void tuningFreqApplied(qint16 hz);
    // OK applied a temperament (always, also when unchanged; not for a stored scale file that
    // cannot be read, which the main window keeps as it is).
    void temperamentApplied(const sonorel::tuning::Temperament& temperament);
    // OK applied the reference tone's timbre: "sine" or "soft".
    void timbreApplied(const QString& timbre);

private:
    void Load();
    void buildTuningControls();
    void TemperamentCombo_Click(int index);
    // The list entry of `nameOrPath`, added for a scale file not listed yet.
    int temperamentIndex(const QString& nameOrPath, const QString& title);
    void showSource();

    SettingsStore& m_store;
    QPointer<KeyboardView> m_keyboardView1;
    QPointer<StaffView> m_staffView1;
    QPointer<StaffView> m_staffView2;
    QPointer<CentsGauge> m_centsGauge1;
    QPointer<QWidget> m_mainWindow;

    QLineEdit* m_text1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command1 = nullptr;
    QComboBox* m_temperamentCombo = nullptr;  // item data: a temperament's name or a .scl path
    QComboBox* m_keyCombo = nullptr;          // item data: pitch class
    QComboBox* m_timbreCombo = nullptr;       // item data: "sine", "soft"
    QLabel* m_source = nullptr;
    int m_temperamentShown = 0;               // to go back to when a scale file is refused
    QMap<QString, sonorel::tuning::Temperament> m_scales;  // scale files read, by path
};
