// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The main window: it builds the form (the capture switch, the instrument field, the sound
// input frame, the tuning meter or strobe, both staves, the keyboard), the menus and the status
// bar, and wires them to the parts that do the work:
//   CaptureController  the recorder, its devices and the Off / Starting / On switch
//   TuningPresenter    the tuning session and the options; one reading out, to every view
//   InstrumentPicker   the instrument field
//   ReferenceTone      the tone played to tune by ear
//   WindowPlacement    the window's stored place and size, and full screen
//   StatusBar          the capture panel, the notices by kind, the date and time
//   ReadingReadout     the reading in words for screen readers, in the Tab order
//   ReadingSpeaker     Tuner > Speak readings
//
// Everything runs on the user-interface thread, the recorder's events included. Tests build it
// with a scripted recorder, a store in a temporary INI file and a help path of their choosing,
// then call load() as the start-up routine does.

#include <QList>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <array>

#include "display/ShownReading.h"

#include "help/HelpMenu.h"
#include "shell/CaptureController.h"
#include "shell/WindowMenus.h"
#include "shell/WindowPlacement.h"

class CaptureFrame;
class CentsGauge;
class DesignLayout;
class HelpViewer;
class HistoryView;
class HistoryWindow;
class InstrumentPicker;
class KeyboardView;
class QAction;
class QPushButton;
class ReadingReadout;
class ReadingSpeaker;
class ReferenceTone;
class SettingsDialog;
class SettingsStore;
class StaffView;
class StageView;
class QStackedWidget;
class StatusBar;
class StringMode;
class StringPanel;
class StrobeView;
class TuningPresenter;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(SettingsStore& store, const CaptureController::RecorderFactory& makeRecorder, QString helpFile,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Restores the place, the size and the options from the store; the start-up routine runs it
    // once, before the window is shown.
    void load();

    CaptureController& capture() { return *m_capture; }
    TuningPresenter& presenter() { return *m_presenter; }
    const TuningPresenter& presenter() const { return *m_presenter; }
    ReferenceTone& referenceTone() { return *m_tone; }
    StringMode& stringMode() { return *m_strings; }
    ReadingSpeaker& speaker() { return *m_speaker; }
    // Blocks received since the window opened (the capture panel's count).
    std::int32_t blockCount() const { return m_blockCount; }
    // The instrument whose transposition is in force (the field may show a refused text).
    QString instrument() const;
    // The capture panel's text, and the notice the status bar shows ("" when none).
    QString statusText() const;
    QString noticeText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void buildMenus();
    void wire();
    void showCaptureState(CaptureController::State state);
    void onBlock();
    void showStrobe(bool strobe);
    void showStage(bool on);
    void setDark(bool dark);
    void setGermanNames(bool on);
    // Every view of the reading, on both pages and in the history's window.
    std::array<sonorel::display::ReadingView*, 8> views() const;
    void openSettings();
    void openHistory();
    void openHelp(sonorel::help::HelpCommand command);
    void toggleReferenceTone(bool on);
    void showStringMode();
    // What the meter, the strobe and the stage view show: the presenter's reading, or in string
    // mode the lit string's.
    void showMeters(const sonorel::display::ShownReading& reading);
    void unload();

    SettingsStore& m_store;
    QString m_helpFile;
    WindowPlacement m_placement;
    CaptureController* m_capture = nullptr;  // the parts: owned through Qt parenting
    TuningPresenter* m_presenter = nullptr;
    StringMode* m_strings = nullptr;
    ReferenceTone* m_tone = nullptr;
    ReadingSpeaker* m_speaker = nullptr;
    std::int32_t m_blockCount = 0;
    bool m_unloaded = false;

    // Windows opened from this one, oldest first; closed newest first when this one closes.
    QList<QPointer<QWidget>> m_openWindows;
    QPointer<HelpViewer> m_helpViewer;
    QPointer<SettingsDialog> m_settingsDialog;

    QPalette m_lightPalette;
    QStackedWidget* m_pages = nullptr;  // the form, and the stage view
    DesignLayout* m_design = nullptr;
    QPushButton* m_captureButton = nullptr;
    InstrumentPicker* m_instrumentPicker = nullptr;
    CaptureFrame* m_captureFrame = nullptr;
    CentsGauge* m_meter = nullptr;
    ReadingReadout* m_readout = nullptr;  // over the meter: the reading for screen readers
    StrobeView* m_strobe = nullptr;  // in the meter's place, shown instead of it
    StaffView* m_trebleStaff = nullptr;
    StaffView* m_bassStaff = nullptr;
    KeyboardView* m_keyboard = nullptr;
    QWidget* m_keyboardNote = nullptr;
    StringPanel* m_stringPanel = nullptr;  // in the keyboard's place in string mode
    HistoryWindow* m_historyWindow = nullptr;  // the history's own window
    HistoryView* m_history = nullptr;  // in it, fed every reading while hidden too
    StageView* m_stage = nullptr;
    StrobeView* m_stageStrobe = nullptr;  // under the stage view while the strobe is chosen
    StatusBar* m_statusBar = nullptr;
    WindowMenus m_menus;
};
