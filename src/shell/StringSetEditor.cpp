// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StringSetEditor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "display/DisplayStyle.h"
#include "settings/TableTexts.h"
#include "shell/StringMode.h"
#include "tuning/StringSets.h"

namespace {
// Item data role holding the set's name, which the library finds sets by; the item's text is the
// title and notes, so every lookup reads this role rather than the text.
constexpr int kNameRole = Qt::UserRole;
// Item data role that is true for a player's own set and false for a built-in one; it decides
// whether Save changes the set in place and whether Remove is enabled.
constexpr int kOwnRole = Qt::UserRole + 1;
}  // namespace

// The save and remove buttons are made before the list is filled, because showSelected sets their
// text and enabled state; the selection signal is connected first too, so the fields follow the
// row fillList picks.
StringSetEditor::StringSetEditor(StringMode& mode, QWidget* parent) : QDialog(parent), m_mode(mode) {
    setObjectName("stringSetEditor");
    setWindowTitle(tr("String Sets"));
    auto* layout = new QVBoxLayout(this);
    auto* listLabel = new QLabel(tr("&Sets:"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName("stringSetList");
    listLabel->setBuddy(m_list);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);

    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName("stringSetName");
    // Names longer than the library's longest allowed name cannot be typed at all.
    m_name->setMaxLength(static_cast<int>(sonorel::tuning::kLongestSetName));
    m_notes = new QLineEdit(this);
    m_notes->setObjectName("stringSetNotes");
    m_notes->setPlaceholderText(QStringLiteral("E2 A2 D3 G3 B3 E4"));
    m_notes->setToolTip(tr("The open strings in sounding pitch, lowest string first (or as they lie): "
                           "a letter, a sharp (#) or flat (b), and the octave, e.g. \"D2 A2 D3 G3 A3 D4\""));
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("N&otes:"), m_notes);
    layout->addLayout(form);
    m_problem = new QLabel(this);
    m_problem->setObjectName("stringSetProblem");
    m_problem->setWordWrap(true);
    // The problem label draws its text in the alert red through its own palette, so it stands
    // apart from the fields.
    QPalette warning = m_problem->palette();
    warning.setColor(QPalette::WindowText, sonorel::display::kAlertRed);
    m_problem->setPalette(warning);
    layout->addWidget(m_problem);

    auto* buttons = new QDialogButtonBox(this);
    auto* add = buttons->addButton(tr("&New"), QDialogButtonBox::ActionRole);
    add->setObjectName("newStringSetButton");
    m_save = buttons->addButton(tr("S&ave"), QDialogButtonBox::ActionRole);
    m_save->setObjectName("saveStringSetButton");
    m_remove = buttons->addButton(tr("&Remove"), QDialogButtonBox::ActionRole);
    m_remove->setObjectName("removeStringSetButton");
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, &StringSetEditor::startNew);
    connect(m_save, &QPushButton::clicked, this, &StringSetEditor::save);
    connect(m_remove, &QPushButton::clicked, this, &StringSetEditor::remove);
    // Close carries the reject role, so closing the dialog goes through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change of row refills the fields from the library; a row of -1 empties them.
    connect(m_list, &QListWidget::currentRowChanged, this, &StringSetEditor::showSelected);
    fillList(QString::fromStdString(m_mode.set().name));
    resize(420, 420);
}

QString StringSetEditor::problem() const { return m_problem->text(); }

// Rebuilds the list from the library, one item per set reading "title — notes", and makes current
// the set whose name matches `select`; with no match no row is current and the fields are empty.
void StringSetEditor::fillList(const QString& select) {
    m_list->clear();
    for (const auto& set : m_mode.library().sets()) {
        const QString title = sonorel::settings::stringSetTitle(set.title);
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 \u2014 %2").arg(title, QString::fromStdString(sonorel::tuning::formatStringNotes(set.notes))),
            m_list);
        item->setData(kNameRole, QString::fromStdString(set.name));
        item->setData(kOwnRole, !set.builtIn);
        // The match ignores case; if two names differ only in case, the later one stays current.
        if (QString::fromStdString(set.name).compare(select, Qt::CaseInsensitive) == 0) m_list->setCurrentItem(item);
    }
    // Called once more at the end, so the fields and buttons match the selection even when no row
    // change was signalled.
    showSelected();
}

QString StringSetEditor::selectedName() const {
    const QListWidgetItem* item = m_list->currentItem();
    // Empty when no row is current, so the library finds no set.
    return item != nullptr ? item->data(kNameRole).toString() : QString();
}

bool StringSetEditor::selectedIsOwn() const {
    const QListWidgetItem* item = m_list->currentItem();
    // False when no row is current, so a new set is saved by adding it.
    return item != nullptr && item->data(kOwnRole).toBool();
}

void StringSetEditor::showSelected() {
    // Null when nothing is selected or the name is not in the library; both leave the fields
    // empty.
    const auto* set = m_mode.library().find(selectedName().toStdString());
    // A built-in set is a start for a new one: its notes, and a name to change.
    m_name->setText(set == nullptr ? QString()
                                   : set->builtIn ? tr("My %1").arg(sonorel::settings::stringSetTitle(set->title))
                                                  : QString::fromStdString(set->name));
    m_notes->setText(set == nullptr ? QString() : QString::fromStdString(sonorel::tuning::formatStringNotes(set->notes)));
    m_remove->setEnabled(selectedIsOwn());
    // Only an own set is changed in place; a built-in set or none is saved by adding a new one,
    // and the button says so.
    m_save->setText(selectedIsOwn() ? tr("S&ave") : tr("S&ave as new"));
    m_problem->clear();
}

void StringSetEditor::startNew() {
    // Clearing the row also fires showSelected; the fields and buttons are then set again here for
    // a new set.
    m_list->setCurrentRow(-1);
    m_name->clear();
    m_notes->clear();
    m_save->setText(tr("S&ave as new"));
    m_remove->setEnabled(false);
    m_problem->clear();
    m_name->setFocus();
}

void StringSetEditor::report(const QString& error) {
    // The library's reasons start in lower case, to follow a name; here they stand alone.
    QString text = error;
    // A reason "x is wrong" shows as "X is wrong."; an empty reason clears the label.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    m_problem->setText(text.isEmpty() ? QString() : text + u'.');
}

// An own set is renamed first and then given its notes under the new name; any other selection
// adds a new set. Only on success is the list refilled with the saved set selected.
void StringSetEditor::save() {
    const QString name = m_name->text().trimmed();
    QString error;
    if (selectedIsOwn()) {
        const QString was = selectedName();
        // The comparison keeps case, so changing only the case of a name counts as a rename.
        const bool renamed = name.compare(was, Qt::CaseSensitive) != 0;
        if (renamed) error = m_mode.renameSet(was, name);
        if (error.isEmpty()) {
            error = m_mode.changeSet(renamed ? name : was, m_notes->text());
            // Notes that do not read leave the set as it was, its name too.
            if (!error.isEmpty() && renamed) m_mode.renameSet(name, was);
        }
    } else {
        error = m_mode.addSet(name, m_notes->text());
    }
    if (!error.isEmpty()) {
        report(error);
        return;
    }
    // Refilling by the trimmed name selects the set just saved, under its new name if renamed.
    fillList(name);
    m_problem->clear();
}

void StringSetEditor::remove() {
    // Built-in sets cannot be removed; the button is disabled for them too.
    if (!selectedIsOwn()) return;
    const QString error = m_mode.removeSet(selectedName());
    if (!error.isEmpty()) {
        report(error);
        return;
    }
    // After a removal the list selects the mode's set in force.
    fillList(QString::fromStdString(m_mode.set().name));
}
