// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The main window: capture switch, sound input frame, instrument choice and the four note
// displays, with the load steps that set it up from the settings and the close steps that
// store them again.
//
// Everything runs on the user-interface thread, the recorder's events included, so the fields
// below need no locks. Tests build it with a scripted recorder, a store in a temporary INI
// file and a help path of their choosing, then call Form_Load() as the start-up routine does.

#include "capture/AudioRecorder.h"
#include "help/HelpMenu.h"
#include "shell/DeviceListModel.h"
#include "settings/Conversions.h"
#include "tuning/Instruments.h"
#include "tuning/TuningSession.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class CentsGauge;
class DesignLayout;
class SettingsDialog;
class HelpViewer;
class HistoryView;
class PulsePlayer;
class StrobeView;
class KeyboardView;
class QComboBox;
class QCompleter;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QStringListModel;
class QTimer;
class SettingsStore;
class StaffView;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Creates the capture component in load step 3, parented to the window that passes itself.
    using RecorderFactory = std::function<AudioRecorder*(QObject* parent)>;

    MainWindow(SettingsStore& store, RecorderFactory makeRecorder, QString helpFile,
            QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load steps; the start-up routine runs them once, before the window is shown.
    void Form_Load();

    void ToggleCapture();
    void REC_EndArrayRecord(std::int64_t number, const SampleBlock& block);

    // The switch is on: capture runs, or is starting (Starting()).
    bool Recording() const { return m_Recording; }
    bool Starting() const { return m_Recording && (m_startWhenListed || (m_REC != nullptr && m_REC->isStarting())); }
    std::int16_t NoiseLevel() const { return m_NoiseLevel; }
    std::int16_t Transpose() const { return m_Transpose; }
    // The instrument whose transposition is in force (the field may show a refused text).
    QString instrument() const { return m_instrument; }
    std::int32_t BlockCount() const { return m_BlockCount; }
    // The reading the displays show now.
    sonorel::tuning::Reading reading() const { return m_session.reading(); }
    bool steadyNeedle() const { return m_session.options().steady; }
    const sonorel::tuning::Temperament& temperament() const { return m_session.options().temperament; }
    // The frequency the reference tone gives `midiNote` at the current reference and temperament.
    double referenceFrequency(int midiNote) const;
    // The note the reference tone plays, -1 when it is off.
    int referenceNote() const { return m_referenceNote; }
    AudioRecorder* REC() const { return m_REC; }
    // The first status panel's text.
    QString statusText() const;
    // Why capture is not possible or stopped, as shown in the status bar ("" when all is well).
    QString noticeText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildMenus();
    void buildStatusBar();
    // With nothing stored: at (1000, 1000), just large enough for every control and both bars.
    sonorel::TwipsRect firstStartPlacement() const;
    void restorePlacement();
    void savePlacement();
    void setFullScreen(bool on);
    // Steps 9 and 10 of the load; false when there is no device (yet) and they stopped at step 9.
    bool setUpCapture();
    // The steps after the device set-up, run once a device is there.
    void finishLoad();
    void fillInputs();
    // The device's inputs in Combo1, the chosen one current; the recorder is left as it is.
    void showInputs();
    QString noDeviceNotice() const;
    void clearDeviceNotice();
    void fillInstruments(const QString& savedName);
    void Form_Unload();

    void DeviceCombo_Click();
    void Combo1_Click();
    void InstrumentCombo_Click(int index);
    void pickInstrument(const sonorel::Instrument& instrument);
    // The instrument's transposition, to the tuning session and the displays that transpose.
    void applyTranspose(std::int16_t semitones);
    void fitInstrumentList();
    void suggestInstruments(const QString& text);
    void commitInstrumentText();
    void showInstrumentRefused(bool refused);
    void Slider1_Change(int value);
    void REC_Timer(int level);
    void REC_Failed(const QString& reason);
    void REC_Started();
    void REC_DevicesChanged();
    void mnuSettings_Click();
    void mnuSteady_Click(bool checked);
    void mnuStrobe_Click(bool checked);
    void mnuHistory_Click();
    void mnuPlayReference_Click(bool checked);
    void KeyboardView1_KeyClicked(int note);
    void showStrobe(bool strobe);
    // Seconds of sound analysed: the history's clock, a block's length per block.
    double blockTime() const;
    void loadTemperament();
    void applyTemperament(const sonorel::tuning::Temperament& temperament);
    void stopReference();
    // Hands the session's reading to the four displays.
    void showReading(const sonorel::tuning::Reading& reading);
    void applyTuningFreq(std::int16_t hz);
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();
    void openHelp(sonorel::help::HelpCommand command);

    void showOffLook();
    void showStartingLook();
    void showNotice(const QString& text);
    void updateClock();

    SettingsStore& m_store;
    RecorderFactory m_makeRecorder;
    QString m_helpFile;

    AudioRecorder* m_REC = nullptr;  // owned through Qt parenting, for the window's whole life
    bool m_Recording = false;
    std::int32_t m_SampleRate = 0;
    std::int32_t m_Channels = 0;
    std::int16_t m_NoiseLevel = 0;
    std::int16_t m_Transpose = 0;
    std::int32_t m_BlockCount = 0;
    sonorel::tuning::TuningSession m_session;
    sonorel::tuning::ReadingState m_shownState = sonorel::tuning::ReadingState::None;
    // The place read at load, in designer units and in the pixels it became: a side the user
    // did not change is written back as read, so 12005 does not drift to 12000 (800 px * 15).
    std::array<float, 4> m_loadedTwips{};
    std::array<int, 4> m_loadedPixels{};
    QString m_savedInstrument;       // the `transpose` text read at load
    QString m_instrument;            // the instrument in force, by its name in the table
    bool m_instrumentRefused = false;
    std::array<int, 4> m_beforeFullScreen{};  // place and size full screen was entered from
    bool m_maximizedBeforeFullScreen = false;
    bool m_captureSetUp = false;     // load got past the device check
    DeviceListModel m_devices;       // what the device and input lists show, by the server's names
    bool m_startWhenListed = false;  // ON was pressed before the server had listed its devices
    bool m_unloaded = false;

    // Windows opened from this one, oldest first; closed newest first when this one closes.
    QList<QPointer<QWidget>> m_openWindows;
    QPointer<HelpViewer> m_helpViewer;
    QPointer<SettingsDialog> m_settingsDialog;

    DesignLayout* m_design = nullptr;
    QPushButton* m_Command1 = nullptr;
    QStringListModel* m_instrumentMatches = nullptr;
    QCompleter* m_instrumentCompleter = nullptr;
    QLabel* m_noiseFigure = nullptr;
    QComboBox* m_InstrumentCombo = nullptr;
    QWidget* m_mic = nullptr;
    QLabel* m_stat_label = nullptr;
    QProgressBar* m_progress = nullptr;
    QSlider* m_Slider1 = nullptr;
    QComboBox* m_DeviceCombo = nullptr;
    QComboBox* m_Combo1 = nullptr;
    CentsGauge* m_CentsGauge1 = nullptr;
    StaffView* m_StaffView1 = nullptr;
    StaffView* m_StaffView2 = nullptr;
    KeyboardView* m_KeyboardView1 = nullptr;
    QLabel* m_panelStatus = nullptr;
    QLabel* m_panelNotice = nullptr;
    QLabel* m_panelDate = nullptr;
    QLabel* m_panelTime = nullptr;
    QTimer* m_clock = nullptr;
    QAction* m_mnuOn = nullptr;
    QAction* m_mnuOff = nullptr;
    QAction* m_mnuSteady = nullptr;
    QAction* m_fullScreen = nullptr;
    QAction* m_leaveFullScreen = nullptr;
    QAction* m_mnuStrobe = nullptr;
    QAction* m_mnuPlayReference = nullptr;
    StrobeView* m_StrobeView1 = nullptr;  // in the meter's place, shown instead of it
    HistoryView* m_History = nullptr;     // a window of its own, fed every block while hidden too
    PulsePlayer* m_player = nullptr;      // made when the reference tone is first played
    QString m_timbre;                     // of the reference tone: "sine" or "soft"
    int m_referenceNote = -1;
};
