// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The instrument field: a drop-down of the 70 instruments, sorted without regard to case, whose
// text can also be typed into.
//
// A pick from the list chooses an instrument. Typing suggests the instruments whose words start
// with the words typed ("horn f" finds "Horn - F (most common)"); Enter, leaving the field or a
// suggestion taken chooses the instrument the text names, in any case, or the only one its words
// fit. A text that names none turns red with a tooltip and changes nothing; Esc puts back the
// instrument in force. The instrument in force is what the tuner reads for and what is stored.

#include <QComboBox>
#include <QString>

#include "tuning/Instruments.h"

class QCompleter;
class QStringListModel;

class InstrumentPicker : public QComboBox {
    Q_OBJECT

public:
    explicit InstrumentPicker(QWidget* parent = nullptr);

    // Shows `name` (a stored text) as the instrument in force when it names one, in any case,
    // under its proper name. A text that names none stays in the field, marked, and the default
    // instrument is in force. This is no pick: instrumentChosen is not raised.
    void restore(const QString& name);
    // The instrument in force, by its name in the table.
    QString instrument() const { return m_instrument; }
    std::int16_t transposition() const;
    bool refused() const { return m_refused; }

signals:
    void instrumentChosen(const sonorel::Instrument& instrument);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(const sonorel::Instrument& instrument);
    void pickIndex(int index);
    void suggest(const QString& text);
    void commitText();
    void showRefused(bool refused);
    void fitList();

    QString m_instrument;
    bool m_refused = false;
    QStringListModel* m_matches = nullptr;  // owned through Qt parenting
    QCompleter* m_completer = nullptr;
};
