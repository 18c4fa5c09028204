// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsDialog.h"

#include "QStringPrinter.h"
#include "settings/SettingsStore.h"
#include "ModalHelper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// What OK handed on to the main window, from the dialog's signals.
struct Applied {
    // Stays empty unless the dialog emits a4Applied, so an empty value means the dialog handed no
    // frequency on.
    std::optional<int> a4;
    std::optional<bool> middleC;
};

// Records the last message box the OK handler answered, plus how many appeared; count stays 0 when
// OK opens none.
struct MessageSeen {
    int count = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QList<QAbstractButton*>::size_type buttons = 0;
};

// Each test gets its own temporary folder and settings file, with a tuning of 442 stored before
// any dialog opens.
class SettingsDialogTest : public ::testing::Test {
protected:
    // A temporary folder that could not be made would leave the store with no file to write.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // A tuning other than the default, so that a change, or the lack of one, shows.
        ASSERT_TRUE(m_store.writeText("Startup", "tuning_freq", "442"));
    }

    // The dialog is made without a parent and shown non-modally, so the test keeps control; it
    // deletes itself on close, so callers never delete it. Every dialog opened here reports into
    // the one m_applied, so a later OK overwrites an earlier one.
    SettingsDialog* open() {
        auto* dialog = new SettingsDialog(m_store);
        QObject::connect(dialog, &SettingsDialog::a4Applied, [this](int hz) { m_applied.a4 = hz; });
        QObject::connect(dialog, &SettingsDialog::middleCApplied, [this](bool shown) { m_applied.middleC = shown; });
        dialog->show();
        return dialog;
    }

    // findChild returns null when no child has that object name, so a renamed control fails at the
    // dereference that follows.
    static QLineEdit* a4Edit(SettingsDialog* d) { return d->findChild<QLineEdit*>("a4Edit"); }
    static QCheckBox* middleCCheck(SettingsDialog* d) { return d->findChild<QCheckBox*>("middleCCheck"); }

    // Presses OK, answering the message box should one come, and checks that the dialog is gone.
    MessageSeen pressOk(SettingsDialog* dialog) {
        // Captured by reference in the timer's lambda, so it must outlive the click below.
        MessageSeen seen;
        QTimer answer;
        // click() does not return while a modal box's own event loop runs, so this timer is the
        // only code that can answer the box; with no box, it never fires before stop().
        answer.setInterval(1);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // Only a QMessageBox is answered; any other modal widget is left alone.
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
        // The QPointer goes null once the dialog is deleted, which lets the check below see the
        // close without touching a freed pointer.
        const QPointer<SettingsDialog> guard(dialog);
        dialog->findChild<QPushButton*>("okButton")->click();
        answer.stop();
        // WA_DeleteOnClose deletes through a posted deferred-delete event; without running it here
        // the dialog would still exist and the guard would not be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "OK must close the dialog";
        return seen;
    }

    // "(absent)" lets a check tell a key that was never written from one written as empty text.
    QString stored(const char* key) const { return m_store.readText("Startup", key, "(absent)"); }

    // Declared before m_store so it is built first: m_store's file path is taken from it.
    QTemporaryDir m_dir;
    SettingsStore m_store{m_dir.filePath("Sonorel.conf")};
    Applied m_applied;
};

// Sizes and places are checked to the pixel, so any layout change must update these numbers.
TEST_F(SettingsDialogTest, LayoutAndCaptions) {
    SettingsDialog* dialog = open();
    EXPECT_EQ(dialog->objectName(), "settingsDialog");
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    // 391 x 141 for the reference and the middle-C mark, grown below for the temperament and the reference tone.
    EXPECT_EQ(dialog->size(), QSize(391, 252));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));

    struct Control {
        const char* name;
        QRect place;
        QString text;
    };
    // The edit's text is 442 because SetUp stored that tuning.
    const std::vector<Control> controls = {
        {"a4Edit", {16, 24, 33, 21}, "442"},
        {"hzLabel", {56, 28, 21, 21}, "Hz"},
        {"a4Caption", {84, 28, 321, 21}, "&A4 frequency: every note is tuned from it."},
        {"middleCCheck", {16, 60, 285, 21}, "Show \"Middle &C\" on piano keyboard"},
    };
    for (const auto& c : controls) {
        auto* widget = dialog->findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        EXPECT_EQ(widget->property("text").toString(), c.text) << c.name;
    }
    EXPECT_FALSE(middleCCheck(dialog)->isTristate());

    // Defaults, OK and Cancel in a standard button box across the foot, below every row.
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    // The button box must sit lower than timbreCombo, the last row.
    EXPECT_GT(box->y(), dialog->findChild<QWidget*>("timbreCombo")->geometry().bottom());
    EXPECT_LE(box->geometry().bottom(), dialog->height());
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->button(QDialogButtonBox::Ok)->objectName(), "okButton");
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->objectName(), "cancelButton");
    EXPECT_EQ(box->button(QDialogButtonBox::RestoreDefaults)->text(), "&Defaults");
    EXPECT_TRUE(box->button(QDialogButtonBox::Ok)->isDefault());
    // Every control can be reached with an access key: the labels name their controls.
    for (const char* name : {"a4Caption", "temperamentLabel", "keyLabel", "timbreLabel"}) {
        auto* label = dialog->findChild<QLabel*>(name);
        EXPECT_TRUE(label->text().contains('&')) << name;
        EXPECT_NE(label->buddy(), nullptr) << name;
    }
    // Tab goes down the rows, then to the buttons.
    QStringList order;
    // Walks the focus chain from a4Edit and keeps only widgets reachable by Tab, until eight names
    // are collected.
    for (QWidget* w = a4Edit(dialog); order.size() < 8; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
    EXPECT_EQ(order.mid(0, 8), QStringList({"a4Edit", "middleCCheck", "temperamentCombo", "keyCombo", "timbreCombo",
                                            "defaultsButton", "okButton", "cancelButton"}));

    // Every caption fits its control at the dialog's own size.
    auto* caption = dialog->findChild<QLabel*>("a4Caption");
    // Measures the raw text, ampersand included, so the width is never smaller than what is drawn.
    const int captionEnd = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
    EXPECT_LE(captionEnd, dialog->width()) << "the caption is cut off";
    // Setting SONOREL_SETTINGS_PNG to a path saves a picture of the dialog there.
    if (const QString png = qEnvironmentVariable("SONOREL_SETTINGS_PNG"); !png.isEmpty())
        dialog->grab().save(png);
    dialog->close();
}

// An empty tuningFreq or middleC means that key is not written. The edit shows the stored text
// unchanged, even "abc" or "442.6". Of the middle_c values tried, only "0" leaves the box
// unticked; absent, "2" and "junk" all tick it.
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
        // Made directly rather than through open(): it is never shown and has no signals
        // connected, so it is deleted here by hand.
        auto* dialog = new SettingsDialog(store);
        EXPECT_EQ(a4Edit(dialog)->text(), c.shown);
        EXPECT_EQ(middleCCheck(dialog)->checkState(), c.ticked ? Qt::Checked : Qt::Unchecked) << c.middleC.toStdString();
        delete dialog;
    }
}

// The entry is rounded to the nearest whole number before the range check. For example, "400.6"
// becomes 401 and is kept, while "499.6" becomes 500 and is refused. Surrounding spaces are
// ignored, so " 445 " gives 445.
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
        // Both the recorded signals and the stored tuning are reset, because an accepted OK in the
        // previous case overwrote them.
        m_applied = {};
        ASSERT_TRUE(m_store.writeText("Startup", "tuning_freq", "442"));
        SettingsDialog* dialog = open();
        a4Edit(dialog)->setText(c.entry);
        middleCCheck(dialog)->setChecked(c.ticked);

        const MessageSeen seen = pressOk(dialog);
        // A refused entry emits no a4Applied at all, not the old value.
        EXPECT_EQ(m_applied.a4, c.refused ? std::nullopt : std::optional<int>(c.expected));
        EXPECT_EQ(stored("tuning_freq"), QString::number(c.expected));
        // The middle-C choice is applied and stored whether or not the frequency was accepted.
        EXPECT_EQ(m_applied.middleC, c.ticked);
        EXPECT_EQ(stored("middle_c"), c.ticked ? "1" : "0");
        // Each refused entry brings exactly one message box, and an accepted one brings none.
        EXPECT_EQ(seen.count, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(seen.title, "Sonorel");
            EXPECT_EQ(seen.text, "You must put in a tuning frequency greater than 400Hz and less than 500Hz");
            EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
            EXPECT_EQ(seen.buttons, 1);
        }
    }
}

// middle_c is stored as "0" so that Defaults ticking the box is a visible change.
TEST_F(SettingsDialogTest, DefaultsResetsTheControlsOnly) {
    m_store.writeText("Startup", "middle_c", "0");
    SettingsDialog* dialog = open();
    a4Edit(dialog)->setText("455");
    const QPointer<SettingsDialog> guard(dialog);
    dialog->findChild<QPushButton*>("defaultsButton")->click();
    // Defaults puts back 440 and a ticked box, whatever was stored or typed.
    EXPECT_EQ(a4Edit(dialog)->text(), "440");
    EXPECT_EQ(middleCCheck(dialog)->checkState(), Qt::Checked);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored("tuning_freq"), "442");
    EXPECT_EQ(stored("middle_c"), "0");
    // Defaults neither stores nor emits anything; both happen only at the OK below.
    EXPECT_FALSE(m_applied.a4 || m_applied.middleC);

    EXPECT_EQ(pressOk(dialog).count, 0);
    EXPECT_EQ(m_applied.a4, 440);
    EXPECT_EQ(m_applied.middleC, true);
    EXPECT_EQ(stored("tuning_freq"), "440");
    EXPECT_EQ(stored("middle_c"), "1");
}

TEST_F(SettingsDialogTest, TheCloseBoxEscapeAndCancelApplyNothing) {
    // 0 closes through close(), 1 presses Escape, 2 clicks Cancel.
    for (const int way : {0, 1, 2}) {
        // Used only to label a failing check.
        const bool escape = way == 1;
        SettingsDialog* dialog = open();
        const QPointer<SettingsDialog> guard(dialog);
        a4Edit(dialog)->setText("480");
        middleCCheck(dialog)->setChecked(true);
        if (way == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (way == 2)
            dialog->findChild<QPushButton*>("cancelButton")->click();
        else
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "escape " << escape;
        EXPECT_FALSE(m_applied.a4 || m_applied.middleC);
        EXPECT_EQ(stored("tuning_freq"), "442");
        // SetUp never writes middle_c, so it stays absent when nothing is saved.
        EXPECT_EQ(stored("middle_c"), "(absent)");
    }
}

// Each dialog keeps its own control values until its OK. A dialog reads the store when it is made,
// so the third dialog shows what the second one's OK saved.
TEST_F(SettingsDialogTest, SeveralDialogsActIndependentlyAndTheLastOkHolds) {
    SettingsDialog* first = open();
    SettingsDialog* second = open();
    a4Edit(first)->setText("450");
    middleCCheck(first)->setChecked(false);
    a4Edit(second)->setText("460");
    middleCCheck(second)->setChecked(true);

    pressOk(second);
    EXPECT_EQ(stored("tuning_freq"), "460");
    // A dialog opened after an OK shows what that OK stored, before the main window closes.
    SettingsDialog* third = open();
    EXPECT_EQ(a4Edit(third)->text(), "460");
    EXPECT_EQ(middleCCheck(third)->checkState(), Qt::Checked);
    third->close();

    // The first dialog still holds 450 and an unticked box, and its later OK overwrites both the
    // store and m_applied.
    pressOk(first);
    EXPECT_EQ(m_applied.a4, 450);
    EXPECT_EQ(m_applied.middleC, false);
    EXPECT_EQ(stored("tuning_freq"), "450");
    EXPECT_EQ(stored("middle_c"), "0");
}

// ---- temperament, key and reference tone, below the reference and the middle-C mark ----

namespace {

// Returns null when no combo box has that object name.
QComboBox* combo(SettingsDialog* d, const char* name) { return d->findChild<QComboBox*>(name); }

// Writes a Scala file into `dir` and returns its path.
QString writeScale(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
}

// Scala form: a "!" comment line, a description, a count of 12, then twelve pitches ending with
// 2/1. The description becomes the combo text, as the check below shows.
const QByteArray kQuarterComma =
    "! qc.scl\nQuarter-comma from a file\n12\n76.049\n193.157\n310.265\n386.314\n503.422\n579.471\n"
    "696.578\n772.627\n889.735\n1006.843\n1082.892\n2/1\n";

}  // namespace

// These settings are stored in the "Settings" section, unlike the tuning and middle-C mark, which
// are stored in "Startup".
TEST_F(SettingsDialogTest, TemperamentKeyAndTimbreLoadApplyAndReset) {
    SettingsDialog* dialog = open();
    // Below the reference and the middle-C mark, which keep their places above.
    for (const char* name : {"temperamentCombo", "keyCombo", "timbreCombo"})
        EXPECT_GT(dialog->findChild<QWidget*>(name)->y(), dialog->findChild<QWidget*>("okButton")->geometry().bottom()) << name;
    EXPECT_EQ(combo(dialog, "temperamentCombo")->currentText(), "Equal");
    EXPECT_EQ(combo(dialog, "keyCombo")->currentText(), "C");
    EXPECT_EQ(combo(dialog, "timbreCombo")->currentData().toString(), "sine");
    EXPECT_EQ(combo(dialog, "temperamentCombo")->count(), 9) << "eight temperaments and \"Scala file...\"";
    dialog->close();

    ASSERT_TRUE(m_store.writeText("Settings", "temperament", "werckmeister3"));
    ASSERT_TRUE(m_store.writeText("Settings", "temperament_key", "Eb"));
    ASSERT_TRUE(m_store.writeText("Settings", "reference_timbre", "soft"));
    dialog = open();
    EXPECT_EQ(combo(dialog, "temperamentCombo")->currentText(), "Werckmeister III");
    // A key's data is its semitone count from C: "Eb" gives 3, and D, chosen below, gives 2.
    EXPECT_EQ(combo(dialog, "keyCombo")->currentData().toInt(), 3);
    EXPECT_TRUE(dialog->findChild<QLabel*>("temperamentSource")->text().contains("Musicalische Temperatur (1691)"));
    EXPECT_EQ(combo(dialog, "keyCombo")->itemText(11), "B");
    dialog->close();
    // With German note names the keys are spelt as the window spells the notes.
    ASSERT_TRUE(m_store.writeBool("Settings", "german_note_names", true));
    dialog = open();
    EXPECT_EQ(combo(dialog, "keyCombo")->itemText(11), "H");
    EXPECT_EQ(combo(dialog, "keyCombo")->itemText(10), QString::fromUtf8("A\u266F / B"));
    EXPECT_EQ(combo(dialog, "timbreCombo")->currentData().toString(), "soft");

    combo(dialog, "temperamentCombo")->setCurrentIndex(3);  // meantone
    combo(dialog, "keyCombo")->setCurrentIndex(2);          // D
    std::vector<sonorel::tuning::Temperament> applied;
    QString timbre;
    QObject::connect(dialog, &SettingsDialog::temperamentApplied, [&](const auto& t) { applied.push_back(t); });
    QObject::connect(dialog, &SettingsDialog::timbreApplied, [&](const QString& t) { timbre = t; });
    // 500 is refused, yet the temperament and timbre are still emitted and stored.
    a4Edit(dialog)->setText("500");  // refused: the temperament is applied all the same
    EXPECT_EQ(pressOk(dialog).count, 1);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].name, "meantone");
    EXPECT_EQ(applied[0].key, 2);
    EXPECT_EQ(timbre, "soft");
    // The key is stored as its name, "D", not as its index.
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), "meantone");
    EXPECT_EQ(m_store.readText("Settings", "temperament_key", ""), "D");

    // Defaults resets all three combo boxes but stores nothing, so closing afterwards leaves
    // "meantone" in the store.
    dialog = open();
    dialog->findChild<QPushButton*>("defaultsButton")->click();
    EXPECT_EQ(combo(dialog, "temperamentCombo")->currentText(), "Equal");
    EXPECT_EQ(combo(dialog, "keyCombo")->currentText(), "C");
    EXPECT_EQ(combo(dialog, "timbreCombo")->currentData().toString(), "sine");
    dialog->close();
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), "meantone") << "Defaults store nothing";
}

TEST_F(SettingsDialogTest, AScalaFileIsAddedOrRefusedWithItsLineAndTheChoiceKept) {
    SettingsDialog* dialog = open();
    // setCurrentIndex does not emit activated, which only user interaction sends, so the test
    // emits it itself to make the choice the dialog acts on.
    combo(dialog, "temperamentCombo")->setCurrentIndex(4);  // Werckmeister III
    emit combo(dialog, "temperamentCombo")->activated(4);
    const QString broken = writeScale(m_dir, "broken.scl", "Broken\n12\n100.0\n2/0\n");
    QString shown;
    // The callback gets the widget that opens next; it must be a QMessageBox, and its main and
    // informative text are kept for the check below.
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text() + "\n" + box->informativeText();
    });
    EXPECT_FALSE(dialog->chooseScalaFile(broken));
    EXPECT_TRUE(shown.contains("broken.scl: line 4: the ratio '2/0' must have a positive numerator and denominator"))
        << shown.toStdString();
    EXPECT_EQ(combo(dialog, "temperamentCombo")->currentText(), "Werckmeister III") << "the choice stays";

    const QString good = writeScale(m_dir, "qc.scl", kQuarterComma);
    // The description and the file name in brackets make up the new item's text, and "Scala
    // file..." remains the last item.
    ASSERT_TRUE(dialog->chooseScalaFile(good));
    EXPECT_EQ(combo(dialog, "temperamentCombo")->currentText(), "Quarter-comma from a file (qc.scl)");
    EXPECT_EQ(combo(dialog, "temperamentCombo")->itemText(combo(dialog, "temperamentCombo")->count() - 1), "Scala file...");
    std::vector<sonorel::tuning::Temperament> applied;
    QObject::connect(dialog, &SettingsDialog::temperamentApplied, [&](const auto& t) { applied.push_back(t); });
    pressOk(dialog);
    ASSERT_EQ(applied.size(), 1u);
    // The applied offset comes from the file's pitches rather than from a built-in temperament.
    EXPECT_NEAR(applied[0].offset(4), -3.42, 0.01);
    // A Scala choice is stored as the file's absolute path, not as a temperament name.
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), QFileInfo(good).absoluteFilePath());

    // The file spoilt since: listed as it is, kept by OK, and nothing applied from it.
    writeScale(m_dir, "qc.scl", "spoilt");
    dialog = open();
    // The item is listed by file name with "(cannot be read)" after it.
    EXPECT_EQ(combo(dialog, "temperamentCombo")->currentText(), "qc.scl (cannot be read)");
    applied.clear();
    QObject::connect(dialog, &SettingsDialog::temperamentApplied, [&](const auto& t) { applied.push_back(t); });
    // OK keeps the stored path but emits no temperament from the unreadable file.
    pressOk(dialog);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(m_store.readText("Settings", "temperament", ""), QFileInfo(good).absoluteFilePath());
}

}  // namespace
