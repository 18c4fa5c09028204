// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/InstrumentPicker.h"

#include "display/DisplayStyle.h"
#include "tuning/TuningOptions.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QStyle>

#include <algorithm>

namespace {

QString nameOf(const sonorel::Instrument& instrument) { return QString::fromUtf8(instrument.name); }

const sonorel::Instrument* findByName(const QString& text) {
    return sonorel::findInstrumentIgnoringCase(text.trimmed().toStdString());
}

QStringList instrumentsMatching(const QString& typed) {
    QStringList found;
    for (const sonorel::Instrument* instrument : sonorel::instrumentsMatching(typed.toStdString())) found << nameOf(*instrument);
    return found;
}

}  // namespace

InstrumentPicker::InstrumentPicker(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // A typed text is never added to the list; it counts only when it names an instrument.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    QStringList names;
    for (const auto& instrument : sonorel::instruments()) names << nameOf(instrument);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    addItems(names);
    m_instrument = QString::fromUtf8(sonorel::tuning::kInstrumentDefault);
    setCurrentIndex(findText(m_instrument, Qt::MatchExactly | Qt::MatchCaseSensitive));
    connect(this, &QComboBox::activated, this, &InstrumentPicker::pickIndex);

    // Suggestions follow the words typed. The completer is driven from here rather than by the
    // field: the list is refilled on every edit, and no suggestion is highlighted until the
    // user moves into the list, so Enter never takes one the user did not choose.
    setCompleter(nullptr);
    m_matches = new QStringListModel(this);
    m_completer = new QCompleter(m_matches, this);
    m_completer->setObjectName("instrumentCompleter");
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(14);
    m_completer->setWidget(lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, &InstrumentPicker::suggest);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
        setEditText(name);
        commitText();
    });
    connect(lineEdit(), &QLineEdit::returnPressed, this, &InstrumentPicker::commitText);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &InstrumentPicker::commitText);
    installEventFilter(this);
    fitList();
}

std::int16_t InstrumentPicker::transposition() const {
    const sonorel::Instrument* found = findByName(m_instrument);
    return found != nullptr ? found->transpose : std::int16_t(0);
}

void InstrumentPicker::restore(const QString& name) {
    const sonorel::Instrument* found = findByName(name);
    const QString shown = found != nullptr ? nameOf(*found) : name;
    m_instrument = found != nullptr ? shown : QString::fromUtf8(sonorel::tuning::kInstrumentDefault);
    setCurrentIndex(findText(m_instrument, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(shown);
    lineEdit()->setCursorPosition(0);  // a long name reads from its start
    showRefused(found == nullptr);
}

void InstrumentPicker::pickIndex(int index) {
    if (const sonorel::Instrument* instrument = findByName(itemText(index))) pick(*instrument);
}

void InstrumentPicker::pick(const sonorel::Instrument& instrument) {
    m_instrument = nameOf(instrument);
    const int index = findText(m_instrument, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 && index != currentIndex()) setCurrentIndex(index);
    if (currentText() != m_instrument) setEditText(m_instrument);
    lineEdit()->setCursorPosition(0);
    showRefused(false);
    emit instrumentChosen(instrument);
}

// Enter, leaving the field, or a suggestion taken: a text that names an instrument (or the
// words of only one) picks it; any other text is marked as not accepted and changes nothing.
void InstrumentPicker::commitText() {
    const QString text = currentText();
    if (text == m_instrument) {
        lineEdit()->setCursorPosition(0);  // a long name reads from its start
        showRefused(false);
        return;
    }
    if (const sonorel::Instrument* found = sonorel::instrumentForText(text.toStdString())) {
        pick(*found);
    } else {
        showRefused(true);
    }
}

void InstrumentPicker::suggest(const QString& text) {
    showRefused(false);
    const QStringList matches = instrumentsMatching(text);
    m_matches->setStringList(matches);
    QAbstractItemView* popup = m_completer->popup();
    if (matches.isEmpty()) {
        popup->hide();
        return;
    }
    popup->setFont(font());  // as large as the field on a scaled window
    m_completer->setCompletionPrefix(QString());
    // Wide enough for whole names; the field is narrower than the longest ones.
    const QLineEdit* field = lineEdit();
    const int frame = 2 * popup->frameWidth();
    const int scrollBar = matches.size() > m_completer->maxVisibleItems()
                              ? popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int width = std::max(field->width(), popup->sizeHintForColumn(0) + frame + scrollBar + 4);
    m_completer->complete(QRect(0, 0, width, field->height()));
    popup->setCurrentIndex(QModelIndex());
}

void InstrumentPicker::showRefused(bool refused) {
    QLineEdit* field = lineEdit();
    if (field == nullptr || refused == m_refused) return;
    m_refused = refused;
    QPalette p = field->palette();
    p.setColor(QPalette::Text, refused ? sonorel::display::kAlertRed : palette().color(QPalette::Text));
    field->setPalette(p);
    setToolTip(refused ? tr("\"%1\" is not an instrument in the list; the tuner still reads for %2. "
                            "Pick an instrument from the list.").arg(currentText(), m_instrument)
                       : QString());
}

// The list shows whole names, wider than the field when it must be, at any scale.
void InstrumentPicker::fitList() {
    QAbstractItemView* list = view();
    list->setFont(font());
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
}

bool InstrumentPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::FontChange) fitList();
    // Esc in the field puts back the instrument in force.
    if (watched == this && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        currentText() != m_instrument) {
        setEditText(m_instrument);
        lineEdit()->setCursorPosition(0);
        showRefused(false);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
