// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StringPanel.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "display/StringRowView.h"
#include "settings/TableTexts.h"
#include "shell/StringMode.h"

// Each combo item shows the set's translated title and carries its name as data. Lookups and
// choices go by name, so translated wording never decides which set is chosen.
StringPanel::StringPanel(StringMode& mode, QWidget* parent) : QWidget(parent), m_mode(mode) {
    setObjectName("stringPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* label = new QLabel(tr("St&ring set:"), this);
    m_sets = new QComboBox(this);
    m_sets->setObjectName("stringSetCombo");
    m_sets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_sets->setToolTip(tr("The instrument and tuning whose strings are tuned"));
    // The buddy lets the label's mnemonic move focus to the combo.
    label->setBuddy(m_sets);
    m_edit = new QPushButton(tr("&Edit sets\u2026"), this);
    m_edit->setObjectName("editStringSetsButton");
    m_edit->setToolTip(tr("Make, change and remove string sets of your own"));
    top->addWidget(label);
    top->addWidget(m_sets);
    top->addWidget(m_edit);
    top->addStretch(1);
    layout->addLayout(top);
    m_row = new StringRowView(this);
    m_row->setObjectName("stringRow");
    m_row->setToolTip(tr("The string being played lights up and gets a mark once in tune. Click a string, or press "
                         "its number (1 to 9), to tune that one alone even when it is far off; again, or 0, to let go."));
    // The stretch factor lets the string row take all the spare height.
    layout->addWidget(m_row, 1);

    // activated fires only on a choice made by the user, not when showMode() sets the index.
    connect(m_sets, &QComboBox::activated, this, [this](int index) { m_mode.chooseSet(m_sets->itemData(index).toString()); });
    connect(m_edit, &QPushButton::clicked, this, &StringPanel::editRequested);
    connect(m_row, &StringRowView::stringClicked, this, &StringPanel::stringClicked);
    // The keys 1 to 9 choose a string as a click does, 0 lets go; while string mode is on.
    for (int key = 0; key <= 9; ++key) {
        auto* lock = new QAction(this);
        lock->setObjectName(QStringLiteral("stringKey%1Action").arg(key));
        lock->setShortcut(QKeySequence(Qt::Key_0 + key));
        lock->setEnabled(false);
        addAction(lock);
        connect(lock, &QAction::triggered, this, [this, key] {
            // Key 0 unlocks directly. Keys 1 to 9 emit indexes 0 to 8, the same signal a click on
            // a string emits.
            if (key == 0)
                m_mode.unlock();
            else
                emit stringClicked(key - 1);
        });
        connect(&m_mode, &StringMode::changed, lock, [this, lock] { lock->setEnabled(m_mode.isOn()); });
    }
    connect(&m_mode, &StringMode::setsChanged, this, &StringPanel::fillSets);
    connect(&m_mode, &StringMode::changed, this, &StringPanel::showMode);
    // The combo is filled from the library as it stands at construction and refilled on each
    // setsChanged().
    fillSets();
}

void StringPanel::setDark(bool dark) { m_row->setDark(dark); }

void StringPanel::fillSets() {
    // The blocker keeps clearing and refilling from emitting the combo's index signals.
    const QSignalBlocker quiet(m_sets);
    m_sets->clear();
    for (const auto& set : m_mode.library().sets())
        m_sets->addItem(sonorel::settings::stringSetTitle(set.title), QString::fromStdString(set.name));
    // After a refill, the chosen set is selected again and the row redrawn.
    showMode();
}

void StringPanel::showMode() {
    // A chosen set missing from the list gives -1, which leaves the combo with no selection.
    const int index = m_sets->findData(QString::fromStdString(m_mode.set().name));
    if (index != m_sets->currentIndex()) {
        const QSignalBlocker quiet(m_sets);
        m_sets->setCurrentIndex(index);
    }
    // The row is rebuilt from the mode on every change.
    m_row->showRow(m_mode.row());
}
