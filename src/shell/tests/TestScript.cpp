// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "TestScript.h"

#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "display/StrobeView.h"
#include "shell/MainWindow.h"
#include "shell/ReadingSpeaker.h"
#include "shell/TuningPresenter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <vector>

namespace TestScript {
namespace {

// Interval between checks of a pending waitnote or waitspoken condition; step() returns it so the
// same line is looked at again after this many milliseconds.
constexpr int kPollMs = 50;

// A key press and release, as the keyboard would deliver them; `combined` is a key with its
// modifiers, or 0 for the plain character `c`.
void sendKey(QWidget* target, int combined, QChar c) {
    // With a combined value, masking off the modifier bits leaves the bare key code, so "Ctrl+W"
    // gives Qt::Key_W. For a plain character, Qt's key codes for letters equal their upper-case
    // Unicode values, so 'a' becomes Qt::Key_A.
    const auto key = combined != 0 ? Qt::Key(combined & ~int(Qt::KeyboardModifierMask))
                                   : Qt::Key(c.toUpper().unicode());
    const auto modifiers = Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask));
    // Only plain characters carry text, which is what makes an edit field insert them; a shortcut
    // such as "Down" sends no text.
    const QString text = combined != 0 ? QString() : QString(c);
    // Both events are delivered synchronously through sendEvent, so the target has handled the
    // whole key before this returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Holds the script's progress between timer ticks; the pending timer lambdas own it through a
// shared_ptr, so it lives as long as the script is still scheduled.
struct Runner {
    // Becomes null once the main window is destroyed, which makes step() stop at once.
    QPointer<MainWindow> window;
    // The control last given the focus: without a window manager (Xvfb) a dialog is not made the
    // active window, so the keys go to it directly rather than to whatever QApplication reports.
    QPointer<QWidget> focused;
    // Trimmed commands with blank and '#' lines already removed; `next` indexes the command to run
    // next.
    QStringList lines;
    int next = 0;
    // Valid only while a waitnote or waitspoken line is pending: started on its first poll and
    // invalidated when it ends, so each wait measures its own timeout.
    QElapsedTimer waiting;
    int spoken = 0;  // readings the voice has finished sounding
    std::vector<std::shared_ptr<QFile>> logs;  // files "watch" writes to, open while the script lives

    // Writes one key=value line per indicator and returns without a word if FILE cannot be opened;
    // it expects every named child to exist in the main window.
    void report(const QString& path) const {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        QTextStream out(&file);
        const auto* gauge = window->findChild<CentsGauge*>("tuningMeter");
        const auto* treble = window->findChild<StaffView*>("trebleStaff");
        const auto* bass = window->findChild<StaffView*>("bassStaff");
        const auto* keys = window->findChild<KeyboardView*>("keyboard");
        out << "gauge.note=" << gauge->noteName() << '\n'
            << "gauge.cents=" << gauge->cents() << '\n'
            << "gauge.frequency=" << gauge->frequency() << '\n'
            << "gauge.description=" << gauge->accessibleDescription() << '\n'
            << "treble.note=" << treble->noteName() << '\n'
            << "bass.note=" << bass->noteName() << '\n'
            << "keyboard.lit=" << keys->litNote() << '\n'
            << "status=" << window->statusText() << '\n'
            << "notice=" << window->noticeText() << '\n'
            << "captureButton=" << window->findChild<QPushButton*>("captureButton")->text() << '\n'
            << "captureStatus=" << window->findChild<QLabel*>("captureStatus")->text() << '\n'
            << "level=" << window->findChild<QProgressBar*>("levelBar")->value() << '\n'
            << "device=" << window->findChild<QComboBox*>("deviceCombo")->currentText() << '\n'
            << "input=" << window->findChild<QComboBox*>("inputCombo")->currentText() << '\n'
            << "blocks=" << window->blockCount() << '\n';
        const auto* strobe = window->findChild<StrobeView*>("strobe");
        out << "strobe.visible=" << strobe->isVisible() << '\n'
            << "strobe.note=" << strobe->noteName() << '\n'
            << "strobe.cents=" << strobe->cents() << '\n'
            << "keyboard.playing=" << keys->playingNote() << '\n'
            << "spoken=" << spoken << '\n';
    }

    // Runs commands until one has to wait; returns the delay before the next call, or -1 at the end.
    int step() {
        // Runs commands back to back until one needs time to pass.
        while (window && next < lines.size()) {
            // Empty words are skipped, so extra spaces change nothing; the argument rejoins the
            // rest with single spaces, e.g. "pick  Grand   Piano" gives "Grand Piano".
            const QStringList words = lines.at(next).split(' ', Qt::SkipEmptyParts);
            const QString command = words.value(0);
            const QString arg = words.mid(1).join(' ');
            // A wait command leaves `next` where it is until it finishes, so each poll re-reads
            // the same line.
            if (command == "waitnote" || command == "waitspoken") {
                if (!waiting.isValid()) waiting.start();
                const bool done = command == "waitnote"
                                      ? !window->findChild<CentsGauge*>("tuningMeter")->noteName().isEmpty()
                                      : spoken > 0;
                // A missing or non-numeric MS reads as 0, which ends the wait at the first check.
                // With "waitnote 3000" the meter is checked every 50 ms for about 3 s, and the
                // script then moves on whether or not a note appeared.
                if (!done && waiting.elapsed() < words.value(1).toInt()) return kPollMs;
                waiting.invalidate();
                ++next;
                continue;
            }
            // Advanced before the command runs, so a "wait" that returns early has already
            // consumed its line.
            ++next;
            if (command == "click") {
                if (auto* button = window->findChild<QPushButton*>(arg)) button->click();
            } else if (command == "wait") {
                // A missing or non-numeric MS gives 0: the next command runs on the next timer
                // tick.
                return words.value(1).toInt();
            } else if (command == "pick") {
                auto* combo = window->findChild<QComboBox*>("instrumentCombo");
                // An exact, case-sensitive match; an unknown name does nothing.
                const int index = combo->findText(arg, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index >= 0) {
                    combo->setCurrentIndex(index);
                    // setCurrentIndex alone does not emit activated(), the signal Qt sends only
                    // for a user's choice, so it is emitted here to act as a user would.
                    emit combo->activated(index);
                }
            } else if (command == "trigger") {
                // Queued: an item that opens a modal box must not stop the script.
                if (auto* action = window->findChild<QAction*>(arg)) QTimer::singleShot(0, action, &QAction::trigger);
            } else if (command == "grabwindow" || command == "closewindow") {
                // Acts on the first visible top-level window with that object name; the file name
                // is the third word, so it cannot contain spaces.
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (top->objectName() != words.value(1) || !top->isVisible()) continue;
                    if (command == "closewindow") top->close();
                    else top->grab().save(words.value(2), "PNG");
                    break;
                }
            } else if (command == "clickkey") {
                // Low on a white key, where no black key lies over it.
                auto* keys = window->findChild<KeyboardView*>("keyboard");
                const QRectF key = keys->keyRect(arg.toInt(), keys->rect());
                QPointF at = key.center();
                // The key's centre may lie under a neighbouring black key; hit-testing it and, on
                // a mismatch, moving to 90% of the key's height lands on the white key's lower
                // part.
                if (keys->noteAt(at, keys->rect()) != arg.toInt()) at.setY(key.top() + 0.9 * key.height());
                QMouseEvent press(QEvent::MouseButtonPress, at, keys->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(keys, &press);
            } else if (command == "type" || command == "key") {
                // Sent as key presses to whatever has the keyboard, a popup list included.
                QWidget* target = QApplication::activePopupWidget();
                // Target order: an open popup list, then the control last given focus by "focus"
                // if still visible, then the application's focus widget, then the main window.
                if (target == nullptr && focused && focused->isVisible()) target = focused;
                if (target == nullptr) target = QApplication::focusWidget();
                if (target == nullptr) target = window;
                if (command == "type") {
                    for (const QChar c : arg) sendKey(target, 0, c);
                } else {
                    const QKeySequence sequence = QKeySequence::fromString(arg);
                    // Only the first key of the sequence is pressed; toCombined packs its key and
                    // modifiers, which sendKey splits apart again.
                    if (!sequence.isEmpty()) sendKey(target, sequence[0].toCombined(), QChar());
                }
            } else if (command == "menu") {
                // Opens the menu bar's menu NAME, as a click on its title does.
                if (auto* menu = window->findChild<QMenu*>(arg)) window->menuBar()->setActiveAction(menu->menuAction());
            } else if (command == "popup") {
                if (auto* combo = window->findChild<QComboBox*>(arg)) combo->showPopup();
            } else if (command == "focus") {
                // In the main window, or else in any other open window (a dialog).
                QWidget* widget = window->findChild<QWidget*>(arg);
                // Searches the main window first, then the first visible top-level window holding
                // a child of that name.
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (widget == nullptr && top->isVisible()) widget = top->findChild<QWidget*>(arg);
                // Set even when nothing was found, so a stale target is dropped rather than kept.
                focused = widget;
                if (widget != nullptr) {
                    widget->window()->activateWindow();
                    widget->setFocus(Qt::OtherFocusReason);
                }
            } else if (command == "resize") {
                // Missing sizes read as 0.
                window->resize(words.value(1).toInt(), words.value(2).toInt());
            } else if (command == "report") {
                report(arg);
            } else if (command == "watch") {
                // Every reading from now on, one line each: time, state, written note, cents.
                auto log = std::make_shared<QFile>(arg);
                if (log->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                    // The file object is the connection's context and is also captured by the
                    // lambda and kept in `logs`, so it stays open for as long as the Runner lives.
                    QObject::connect(&window->presenter(), &TuningPresenter::readingChanged, log.get(),
                                     [log](const sonorel::display::ShownReading& r) {
                                         // Indexed by the state's integer value, so the table's
                                         // order has to follow NoteState's enumerators.
                                         static const char* const kStates[] = {"none", "live", "held"};
                                         // Time and cents are written with two decimals, e.g. time
                                         // 1.234 and cents -4 give "1.23 live <note> -4.00".
                                         log->write(QStringLiteral("%1 %2 %3 %4\n")
                                                        .arg(r.time, 0, 'f', 2)
                                                        .arg(QLatin1String(kStates[static_cast<int>(r.state)]))
                                                        .arg(QString::fromStdString(sonorel::display::writtenName(r)))
                                                        .arg(r.cents, 0, 'f', 2)
                                                        .toUtf8());
                                         // Flushed after each line so the file is complete even
                                         // while the program is still running.
                                         log->flush();
                                     });
                    logs.push_back(log);
                }
            } else if (command == "watchspeech") {
                // What spoken readings say, one line each.
                auto log = std::make_shared<QFile>(arg);
                if (log->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                    // Each said() text becomes one line, flushed at once like the reading log.
                    QObject::connect(&window->speaker(), &ReadingSpeaker::said, log.get(), [log](const QString& text) {
                        log->write((text + QLatin1Char('\n')).toUtf8());
                        log->flush();
                    });
                    logs.push_back(log);
                }
            } else if (command == "snapshot") {
                // Renders only the main window's widgets; grabscreen below captures the whole
                // screen with grabWindow(0), so other windows beside it show too.
                window->grab().save(arg, "PNG");
            } else if (command == "grabscreen") {
                if (QScreen* screen = window->screen()) screen->grabWindow(0).save(arg, "PNG");
            } else if (command == "close") {
                // Runs the window's normal close steps; if the window is then destroyed, the
                // QPointer nulls and the loop ends.
                window->close();
            }
        }
        // Reached when the script runs out or the window is gone; -1 stops the scheduling chain.
        return -1;
    }
};

// Each tick reschedules itself with the delay step() returns; using the window as the timer's
// context drops a pending tick if the window is destroyed.
void schedule(const std::shared_ptr<Runner>& runner, int delayMs) {
    QTimer::singleShot(delayMs, runner->window, [runner] {
        const int delay = runner->step();
        if (delay >= 0) schedule(runner, delay);
    });
}

}  // namespace

// Returns without effect when the variable is unset or empty, or when the file cannot be read.
void runIfRequested(MainWindow& window) {
    const QString path = qEnvironmentVariable("SONOREL_TEST_SCRIPT");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    auto runner = std::make_shared<Runner>();
    runner->window = &window;
    // Holds the Runner only weakly, so this connection does not keep it alive after the script
    // ends; counting starts before the first command runs.
    QObject::connect(&window.speaker(), &ReadingSpeaker::spoken, &window,
                     [weak = std::weak_ptr<Runner>(runner)] {
                         if (auto alive = weak.lock()) ++alive->spoken;
                     });
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Each line is trimmed before it is tested and stored, so indented commands and comment
        // lines work.
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith('#')) runner->lines << line.trimmed();
    }
    // A zero delay still waits for the event loop, so the first command runs after the caller has
    // returned.
    schedule(runner, 0);
}

}  // namespace TestScript
