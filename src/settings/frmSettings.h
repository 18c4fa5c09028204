#pragma once
// The settings dialog: the reference frequency of A4 and whether the keyboard marks middle C.
//
// Opened from Tuner > Settings, a new one each time, shown with show(), never exec(): it is not
// modal and has no parent, so the main window stays usable and several dialogs may be open at
// once. It deletes itself when closed. It fills its controls from the store when created; OK
// applies the values to the main window's displays and stores them at once; the close box
// leaves without applying anything.

#include <QDialog>
#include <QPointer>

class QCheckBox;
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

class frmSettings : public QDialog {   // shown with show(), never exec(): not modal, no parent
    Q_OBJECT
public:
    // `store` must outlive the dialog. A target that is gone by the time OK is pressed is skipped.
    frmSettings(SettingsStore& store, const SettingsTargets& targets);

    // The refusal shown for a frequency outside 401 to 499 Hz, or for a text that is no number.
    static QString rangeMessage();

public slots:
    // OK: applies and stores the frequency when it is accepted, else says why not; applies and
    // stores the middle-C choice in either case; repaints the main window; closes.
    void Command1_Click();
    // Defaults: puts 440 and a ticked box into the controls; applies and stores nothing.
    void Command2_Click();

signals:
    // OK accepted a new reference: the main window's tuning session re-reads the held note with it.
    void tuningFreqApplied(qint16 hz);

private:
    void Load();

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
};
