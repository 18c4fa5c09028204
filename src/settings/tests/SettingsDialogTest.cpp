// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsDialog.h"

#include "QStringPrinter.h"
#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "settings/SettingsStore.h"
#include "ModalHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the main window: the four real displays the dialog applies its values to.
class StandInMainForm : public QWidget {
public:
    StandInMainForm()
        : m_keyboard(new KeyboardView(this)),
          m_treble(new StaffView(this)),
          m_bass(new StaffView(this)),
          m_gauge(new CentsGauge(this)) {}

    SettingsTargets targets() const { return {m_keyboard, m_treble, m_bass, m_gauge, const_cast<StandInMainForm*>(this)}; }

    void tuneAll(qint16 hz) {
        m_keyboard->setTuningFreq(hz);
        m_treble->setTuningFreq(hz);
        m_bass->setTuningFreq(hz);
        m_gauge->setTuningFreq(hz);
    }
    std::vector<qint16> tunings() const {
        return {m_keyboard->TuningFreq(), m_treble->TuningFreq(), m_bass->TuningFreq(),
                m_gauge->TuningFreq()};
    }
    KeyboardView* keyboard() const { return m_keyboard; }

private:
    KeyboardView* m_keyboard;
    StaffView* m_treble;
    StaffView* m_bass;
    CentsGauge* m_gauge;
};

struct MessageSeen {
    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QList<QAbstractButton*>::size_type buttons = 0;
};

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // A tuning other than the default, so that a change, or the lack of one, shows.
        m_main.tuneAll(442);
        m_main.keyboard()->HideMiddleC();
        ASSERT_TRUE(m_store.writeText("Startup", "tuning_freq", "442"));
    }

    SettingsDialog* open() {
        auto* dialog = new SettingsDialog(m_store, m_main.targets());
        dialog->show();
        return dialog;
    }

    static QLineEdit* text1(SettingsDialog* d) { return d->findChild<QLineEdit*>("Text1"); }
    static QCheckBox* check1(SettingsDialog* d) { return d->findChild<QCheckBox*>("Check1"); }

    // Presses OK, answering the message box should one come, and checks that the dialog is gone.
    MessageSeen pressOk(SettingsDialog* dialog) {
        MessageSeen seen;
        QTimer answer;
        answer.setInterval(1);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++seen.count;
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                seen.buttons = box->buttons().size();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start();
        const QPointer<SettingsDialog> guard(dialog);
        dialog->findChild<QPushButton*>("Command1")->click();
        answer.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "OK must close the dialog";
        return seen;
    }

    QString stored(const char* key) const { return m_store.readText("Startup", key, "(absent)"); }

    QTemporaryDir m_dir;
    SettingsStore m_store{m_dir.filePath("Sonorel.conf")};
    StandInMainForm m_main;
};

TEST_F(SettingsDialogTest, LayoutAndCaptions) {
    SettingsDialog* dialog = open();
    EXPECT_EQ(dialog->objectName(), "SettingsDialog");
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    // The given 391 x 141, grown below to hold the temperament and the reference tone.
    EXPECT_EQ(dialog->size(), QSize(391, 252));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));

    struct Control {
        const char* name;
        QRect place;
        QString text;
    };
    const std::vector<Control> controls = {
        {"Text1", {16, 24, 33, 21}, "442"},
        {"Label2", {56, 28, 21, 21}, "Hz"},
        {"Label1", {84, 28, 321, 21}, "Equal temperament tuning bases on A (octave 4) frequency."},
        {"Check1", {16, 60, 285, 21}, "Show \"Middle C\" on piano keyboard"},
        {"Command2", {204, 100, 81, 25}, "Defaults"},
        {"Command1", {292, 100, 73, 25}, "OK"},
    };
    for (const auto& c : controls) {
        auto* widget = dialog->findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        EXPECT_EQ(widget->property("text").toString(), c.text) << c.name;
    }
    EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 2) << "no Cancel button";
    EXPECT_FALSE(check1(dialog)->isTristate());

    // Every caption fits its control at the dialog's own size.
    auto* label1 = dialog->findChild<QLabel*>("Label1");
    const int captionEnd = label1->x() + label1->fontMetrics().horizontalAdvance(label1->text());
    EXPECT_LE(captionEnd, dialog->width()) << "Label1 is cut off";
    if (const QString png = qEnvironmentVariable("SONOREL_SETTINGS_PNG"); !png.isEmpty())
        dialog->grab().save(png);
    dialog->close();
}

TEST_F(SettingsDialogTest, LoadShowsTheStoredTextAsIs) {
    struct Case {
        QString tuningFreq;  // empty: absent
        QString middleC;
        QString shown;
        bool ticked;
    };
    const std::vector<Case> cases = {
        {"", "", "440", true}, {"445", "1", "445", true}, {"442.6", "0", "442.6", false},
        {"abc", "2", "abc", true}, {"450", "junk", "450", true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath("Sonorel.conf"));
        if (!c.tuningFreq.isEmpty())
            store.writeText("Startup", "tuning_freq", c.tuningFreq);
        if (!c.middleC.isEmpty())
            store.writeText("Startup", "middle_c", c.middleC);
        auto* dialog = new SettingsDialog(store, m_main.targets());
        EXPECT_EQ(text1(dialog)->text(), c.shown);
        EXPECT_EQ(check1(dialog)->checkState(), c.ticked ? Qt::Checked : Qt::Unchecked) << c.middleC.toStdString();
        delete dialog;
    }
}

TEST_F(SettingsDialogTest, OkAcceptsOnlyWholeHertzFrom401To499) {
    struct Case {
        const char* entry;
        bool ticked;
        qint16 expected;  // 442, the tuning before, when refused
        bool refused;
    };
    const std::vector<Case> cases = {
        {"401", true, 401, false},     {"499", false, 499, false},   {"400", true, 442, true},
        {"500", false, 442, true},     {"499.6", true, 442, true},   {"400.6", true, 401, false},
        {"440.4", false, 440, false},  {" 445 ", true, 445, false},  {"abc", false, 442, true},
        {"", true, 442, true},         {"4294967736", true, 442, true}, {"-440", true, 442, true},
        {"1e40", true, 442, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("entry \"") + c.entry + "\"");
        m_main.tuneAll(442);
        ASSERT_TRUE(m_store.writeText("Startup", "tuning_freq", "442"));
        SettingsDialog* dialog = open();
        text1(dialog)->setText(c.entry);
        check1(dialog)->setChecked(c.ticked);

        const MessageSeen seen = pressOk(dialog);
        EXPECT_EQ(m_main.tunings(), std::vector<qint16>(4, c.expected));
        EXPECT_EQ(stored("tuning_freq"), QString::number(c.expected));
        // The middle-C choice is applied and stored whether or not the frequency was accepted.
        EXPECT_EQ(m_main.keyboard()->middleCShown(), c.ticked);
        EXPECT_EQ(stored("middle_c"), c.ticked ? "1" : "0");
        EXPECT_EQ(seen.count, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(seen.title, "Sonorel");
            EXPECT_EQ(seen.text, "You must put in a tuning frequency greater than 400Hz and less than 500Hz");
            EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
            EXPECT_EQ(seen.buttons, 1);
        }
    }
}

TEST_F(SettingsDialogTest, DefaultsResetsTheControlsOnly) {
    m_store.writeText("Startup", "middle_c", "0");
    SettingsDialog* dialog = open();
    text1(dialog)->setText("455");
    const QPointer<SettingsDialog> guard(dialog);
    dialog->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(text1(dialog)->text(), "440");
    EXPECT_EQ(check1(dialog)->checkState(), Qt::Checked);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored("tuning_freq"), "442");
    EXPECT_EQ(stored("middle_c"), "0");
    EXPECT_EQ(m_main.tunings(), std::vector<qint16>(4, 442));

    EXPECT_EQ(pressOk(dialog).count, 0);
    EXPECT_EQ(m_main.tunings(), std::vector<qint16>(4, 440));
    EXPECT_TRUE(m_main.keyboard()->middleCShown());
    EXPECT_EQ(stored("tuning_freq"), "440");
    EXPECT_EQ(stored("middle_c"), "1");
}

TEST_F(SettingsDialogTest, TheCloseBoxAndEscapeApplyNothing) {
    for (const bool escape : {false, true}) {
        SettingsDialog* dialog = open();
        const QPointer<SettingsDialog> guard(dialog);
        text1(dialog)->setText("480");
        check1(dialog)->setChecked(true);
        if (escape)
            dialog->reject();
        else
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "escape " << escape;
        EXPECT_EQ(m_main.tunings(), std::vector<qint16>(4, 442));
        EXPECT_FALSE(m_main.keyboard()->middleCShown());
        EXPECT_EQ(stored("tuning_freq"), "442");
        EXPECT_EQ(stored("middle_c"), "(absent)");
    }
}

TEST_F(SettingsDialogTest, SeveralDialogsActIndependentlyAndTheLastOkHolds) {
    SettingsDialog* first = open();
    SettingsDialog* second = open();
    text1(first)->setText("450");
    check1(first)->setChecked(false);
    text1(second)->setText("460");
    check1(second)->setChecked(true);

    pressOk(second);
    EXPECT_EQ(stored("tuning_freq"), "460");
    // A dialog opened after an OK shows what that OK stored, before the main window closes.
    SettingsDialog* third = open();
    EXPECT_EQ(text1(third)->text(), "460");
    EXPECT_EQ(check1(third)->checkState(), Qt::Checked);
    third->close();

    pressOk(first);
    EXPECT_EQ(m_main.tunings(), std::vector<qint16>(4, 450));
    EXPECT_FALSE(m_main.keyboard()->middleCShown());
    EXPECT_EQ(stored("tuning_freq"), "450");
    EXPECT_EQ(stored("middle_c"), "0");
}

// ---- temperament, key and reference tone, below the given controls ----

namespace {

QComboBox* combo(SettingsDialog* d, const char* name) { return d->findChild<QComboBox*>(name); }

// Writes a Scala file into `dir` and returns its path.
QString writeScale(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
}

const QByteArray kQuarterComma =
    "! qc.scl\nQuarter-comma from a file\n12\n76.049\n193.157\n310.265\n386.314\n503.422\n579.471\n"
    "696.578\n772.627\n889.735\n1006.843\n1082.892\n2/1\n";

}  // namespace

TEST_F(SettingsDialogTest, TemperamentKeyAndTimbreLoadApplyAndReset) {
    SettingsDialog* dialog = open();
    // Below the given controls, which keep their places above.
    for (const char* name : {"TemperamentCombo", "KeyCombo", "TimbreCombo"})
        EXPECT_GT(dialog->findChild<QWidget*>(name)->y(), dialog->findChild<QWidget*>("Command1")->geometry().bottom()) << name;
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->currentText(), "Equal");
    EXPECT_EQ(combo(dialog, "KeyCombo")->currentText(), "C");
    EXPECT_EQ(combo(dialog, "TimbreCombo")->currentData().toString(), "sine");
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->count(), 9) << "eight temperaments and \"Scala file...\"";
    dialog->close();

    ASSERT_TRUE(m_store.writeText("Settings", "temperament", "werckmeister3"));
    ASSERT_TRUE(m_store.writeText("Settings", "temperament_key", "Eb"));
    ASSERT_TRUE(m_store.writeText("Settings", "reference_timbre", "soft"));
    dialog = open();
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->currentText(), "Werckmeister III");
    EXPECT_EQ(combo(dialog, "KeyCombo")->currentData().toInt(), 3);
    EXPECT_TRUE(dialog->findChild<QLabel*>("Label5")->text().contains("Musicalische Temperatur (1691)"));
    EXPECT_EQ(combo(dialog, "TimbreCombo")->currentData().toString(), "soft");

    combo(dialog, "TemperamentCombo")->setCurrentIndex(3);  // meantone
    combo(dialog, "KeyCombo")->setCurrentIndex(2);          // D
    std::vector<sonorel::tuning::Temperament> applied;
    QString timbre;
    QObject::connect(dialog, &SettingsDialog::temperamentApplied, [&](const auto& t) { applied.push_back(t); });
    QObject::connect(dialog, &SettingsDialog::timbreApplied, [&](const QString& t) { timbre = t; });
    text1(dialog)->setText("500");  // refused: the temperament is applied all the same
    EXPECT_EQ(pressOk(dialog).count, 1);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].name, "meantone");
    EXPECT_EQ(applied[0].key, 2);
    EXPECT_EQ(timbre, "soft");
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), "meantone");
    EXPECT_EQ(m_store.readText("Settings", "temperament_key", ""), "D");

    dialog = open();
    dialog->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->currentText(), "Equal");
    EXPECT_EQ(combo(dialog, "KeyCombo")->currentText(), "C");
    EXPECT_EQ(combo(dialog, "TimbreCombo")->currentData().toString(), "sine");
    dialog->close();
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), "meantone") << "Defaults store nothing";
}

TEST_F(SettingsDialogTest, AScalaFileIsAddedOrRefusedWithItsLineAndTheChoiceKept) {
    SettingsDialog* dialog = open();
    combo(dialog, "TemperamentCombo")->setCurrentIndex(4);  // Werckmeister III
    emit combo(dialog, "TemperamentCombo")->activated(4);
    const QString broken = writeScale(m_dir, "broken.scl", "Broken\n12\n100.0\n2/0\n");
    QString shown;
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text() + "\n" + box->informativeText();
    });
    EXPECT_FALSE(dialog->chooseScalaFile(broken));
    EXPECT_TRUE(shown.contains("broken.scl: line 4: the ratio '2/0' must have a positive numerator and denominator"))
        << shown.toStdString();
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->currentText(), "Werckmeister III") << "the choice stays";

    const QString good = writeScale(m_dir, "qc.scl", kQuarterComma);
    ASSERT_TRUE(dialog->chooseScalaFile(good));
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->currentText(), "Quarter-comma from a file (qc.scl)");
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->itemText(combo(dialog, "TemperamentCombo")->count() - 1), "Scala file...");
    std::vector<sonorel::tuning::Temperament> applied;
    QObject::connect(dialog, &SettingsDialog::temperamentApplied, [&](const auto& t) { applied.push_back(t); });
    pressOk(dialog);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NEAR(applied[0].offset(4), -3.42, 0.01);
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), QFileInfo(good).absoluteFilePath());

    // The file spoilt since: listed as it is, kept by OK, and nothing applied from it.
    writeScale(m_dir, "qc.scl", "spoilt");
    dialog = open();
    EXPECT_EQ(combo(dialog, "TemperamentCombo")->currentText(), "qc.scl (cannot be read)");
    applied.clear();
    QObject::connect(dialog, &SettingsDialog::temperamentApplied, [&](const auto& t) { applied.push_back(t); });
    pressOk(dialog);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), QFileInfo(good).absoluteFilePath());
}

TEST_F(SettingsDialogTest, DisplaysGoneBeforeOkAreSkipped) {
    SettingsDialog* dialog = open();
    text1(dialog)->setText("445");
    delete m_main.keyboard();
    EXPECT_EQ(pressOk(dialog).count, 0);
    EXPECT_EQ(stored("tuning_freq"), "445");
    EXPECT_EQ(stored("middle_c"), "1");
}

}  // namespace
