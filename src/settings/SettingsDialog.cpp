// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/SettingsDialog.h"

#include "analysis/NoteNaming.h"
#include "settings/AppTitle.h"
#include "settings/Conversions.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/TableTexts.h"
#include "tuning/ReferenceTone.h"
#include "tuning/TuningOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QDir>
#include <QPalette>
#include <QPointer>

namespace {

namespace keys = sonorel::settings;

// The stored frequency's fallback, the edit's first text and what Defaults puts back, all written
// from one number so the three always agree.
const QString kDefaultTuningFreq = QString::number(sonorel::tuning::kA4Default);
// Keys as a musician names them; the store keeps the sharp spelling ("C#").
const char* const kKeyTitles[12] = {"C", "C\u266F / D\u266D", "D", "D\u266F / E\u266D", "E", "F",
                                    "F\u266F / G\u266D", "G", "G\u266F / A\u266D", "A", "A\u266F / B\u266D", "B"};

// Places are laid out in twips; Qt's high-DPI scaling does the rest.
using sonorel::twipsToPixels;
// Each of the four values is converted on its own, so a position and a width round independently
// of each other.
QRect fromTwips(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace

// Static, so the text can be built without a dialog; tr() still translates it against this class's
// context.
QString SettingsDialog::rangeMessage() {
    return tr("You must put in a tuning frequency greater than 400Hz and less than 500Hz");
}

// No parent and deletion on close: the dialog lives on its own after show(), and any pointer held
// to it goes stale once it is closed.
SettingsDialog::SettingsDialog(SettingsStore& store) : QDialog(nullptr), m_store(store) {
    setObjectName(QStringLiteral("settingsDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("Settings"));
    // A first size only; the controls built below need more height, and the size is set again once
    // the button box is placed.
    resize(twipsToPixels(5865), twipsToPixels(2115));
    // The places below were laid out for an 8-point sans serif of Arial's width (11 pixels at
    // 96 dots per inch); the wider default sans would cut the caption off at the dialog's edge.
    QFont font = this->font();
    // The first family found on the system is used; the style hint covers a system that has none
    // of them.
    font.setFamilies({QStringLiteral("FreeSans"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, so the text keeps the width the twip layout was measured for.
    font.setPixelSize(11);
    setFont(font);

    // Only a placeholder until load() at the end of the constructor puts in the stored text.
    m_a4Edit = new QLineEdit(kDefaultTuningFreq, this);
    m_a4Edit->setObjectName(QStringLiteral("a4Edit"));
    m_a4Edit->setGeometry(fromTwips(240, 360, 495, 315));

    auto* hzLabel = new QLabel(tr("Hz"), this);
    hzLabel->setObjectName(QStringLiteral("hzLabel"));
    hzLabel->setGeometry(fromTwips(840, 420, 315, 315));
    hzLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The '&' makes Alt+A move focus to the buddy, the frequency box, because the label itself
    // cannot take focus.
    auto* a4Caption = new QLabel(tr("&A4 frequency: every note is tuned from it."), this);
    a4Caption->setObjectName(QStringLiteral("a4Caption"));
    a4Caption->setGeometry(fromTwips(1260, 420, 4815, 315));
    a4Caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    a4Caption->setBuddy(m_a4Edit);

    m_middleCCheck = new QCheckBox(tr("Show \"Middle &C\" on piano keyboard"), this);
    m_middleCCheck->setObjectName(QStringLiteral("middleCCheck"));
    m_middleCCheck->setGeometry(fromTwips(240, 900, 4275, 315));
    // Two states only, which is what load() and accept() expect: they set and test just Checked
    // and Unchecked.
    m_middleCCheck->setTristate(false);

    // Must run before the tab order below and before load(), since both use the combos it creates.
    buildTuningControls();

    // OK, Cancel and Defaults where the desktop puts them, at the foot: Enter is OK (also in the
    // frequency box), Esc is Cancel.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setGeometry(fromTwips(240, 3210, 5385, 375));
    // The stock button texts are replaced, so the labels, and the '&D' mnemonic on Defaults, do
    // not depend on the desktop's translations.
    m_okButton = m_buttons->button(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setText(tr("OK"));
    // As the default button, OK is pressed by Enter wherever focus is, the line edit included.
    m_okButton->setDefault(true);
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setText(tr("Cancel"));
    m_defaultsButton = m_buttons->button(QDialogButtonBox::RestoreDefaults);
    m_defaultsButton->setObjectName(QStringLiteral("defaultsButton"));
    m_defaultsButton->setText(tr("&Defaults"));
    // Without this, focusing Defaults with Tab would make it take over Enter.
    m_defaultsButton->setAutoDefault(false);
    // Connected to the buttons' clicked rather than to the box's accepted and rejected signals, so
    // OK runs the overridden accept() directly.
    connect(m_okButton, &QPushButton::clicked, this, &SettingsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &SettingsDialog::reject);
    connect(m_defaultsButton, &QPushButton::clicked, this, &SettingsDialog::restoreDefaults);
    // The final height, enough for the button box, which ends 3585 twips down.
    resize(twipsToPixels(5865), twipsToPixels(3780));

    // Tab follows the rows, top to bottom, then the buttons.
    setTabOrder(m_a4Edit, m_middleCCheck);
    setTabOrder(m_middleCCheck, m_temperamentCombo);
    setTabOrder(m_temperamentCombo, m_keyCombo);
    setTabOrder(m_keyCombo, m_timbreCombo);
    setTabOrder(m_timbreCombo, m_defaultsButton);
    setTabOrder(m_defaultsButton, m_okButton);
    setTabOrder(m_okButton, cancel);

    // Last, once every control exists: load() sets the edit, the check box and all three combos.
    load();
}

// Below the reference and the middle-C mark: the temperament with its key and source, and the
// reference tone's timbre. The dialog grows to hold them.
void SettingsDialog::buildTuningControls() {
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("tuningRule"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(fromTwips(240, 1395, 5385, 30));

    auto* temperamentLabel = new QLabel(tr("&Temperament:"), this);
    temperamentLabel->setObjectName(QStringLiteral("temperamentLabel"));
    temperamentLabel->setGeometry(fromTwips(240, 1575, 1215, 255));
    m_temperamentCombo = new QComboBox(this);
    m_temperamentCombo->setObjectName(QStringLiteral("temperamentCombo"));
    m_temperamentCombo->setGeometry(fromTwips(1500, 1515, 2655, 315));
    // Each named temperament carries its name as item data; "Scala file..." carries an empty
    // string, which is how onTemperamentActivated tells it apart, and it must stay last because
    // temperamentIndex inserts just before it.
    for (const auto& t : sonorel::tuning::namedTemperaments())
        m_temperamentCombo->addItem(sonorel::settings::temperamentTitle(t.title), QString::fromUtf8(t.name));
    m_temperamentCombo->addItem(tr("Scala file..."), QString());
    m_temperamentCombo->setToolTip(tr("Tune to a historical temperament or a Scala .scl scale; "
                                                  "the meter, strobe and history then read from its notes"));
    // activated fires only on a user's choice, so the setCurrentIndex calls elsewhere never open
    // the file dialog.
    connect(m_temperamentCombo, &QComboBox::activated, this, &SettingsDialog::onTemperamentActivated);
    temperamentLabel->setBuddy(m_temperamentCombo);

    auto* keyLabel = new QLabel(tr("&Key:"), this);
    keyLabel->setObjectName(QStringLiteral("keyLabel"));
    keyLabel->setGeometry(fromTwips(4260, 1575, 435, 255));
    m_keyCombo = new QComboBox(this);
    m_keyCombo->setObjectName(QStringLiteral("keyCombo"));
    m_keyCombo->setGeometry(fromTwips(4740, 1515, 885, 315));
    // The item data equals the row, 0 to 11, so load() can choose a key by passing its pitch class
    // as the index.
    for (int pc = 0; pc < 12; ++pc) m_keyCombo->addItem(QString::fromUtf8(kKeyTitles[pc]), pc);
    m_keyCombo->setToolTip(tr("The note the temperament is built on (its 1/1); A stays at the reference"));
    keyLabel->setBuddy(m_keyCombo);

    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("temperamentSource"));
    m_source->setGeometry(fromTwips(240, 1920, 5385, 660));
    m_source->setWordWrap(true);
    m_source->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A grey text colour sets the source note apart from the controls above it.
    QPalette grey = m_source->palette();
    grey.setColor(QPalette::WindowText, QColor(90, 90, 90));
    m_source->setPalette(grey);

    auto* timbreLabel = new QLabel(tr("&Reference tone:"), this);
    timbreLabel->setObjectName(QStringLiteral("timbreLabel"));
    timbreLabel->setGeometry(fromTwips(240, 2700, 1215, 255));
    m_timbreCombo = new QComboBox(this);
    m_timbreCombo->setObjectName(QStringLiteral("timbreCombo"));
    m_timbreCombo->setGeometry(fromTwips(1500, 2640, 2655, 315));
    for (const auto& timbre : sonorel::tuning::kTimbres)
        m_timbreCombo->addItem(sonorel::settings::timbreTitle(timbre.title), QString::fromUtf8(timbre.name));
    timbreLabel->setBuddy(m_timbreCombo);
}

// Returns the row already holding this data when there is one, so choosing the same file twice
// adds no second row. Otherwise it inserts a new row: with five named entries plus "Scala file..."
// the count is 6, the new row goes in at 5, and "Scala file..." moves to 6.
int SettingsDialog::temperamentIndex(const QString& nameOrPath, const QString& title) {
    const int found = m_temperamentCombo->findData(nameOrPath);
    if (found >= 0) return found;
    const int at = m_temperamentCombo->count() - 1;  // before "Scala file..."
    m_temperamentCombo->insertItem(at, title, nameOrPath);
    return at;
}

// Three cases, tried in order: a named temperament shows its source from the table texts, a scale
// file that was read shows its path, and anything else is a stored scale file that could not be
// read.
void SettingsDialog::showSource() {
    const QString chosen = m_temperamentCombo->currentData().toString();
    if (const auto* named = sonorel::tuning::findTemperament(chosen.toStdString())) {
        m_source->setText(sonorel::settings::tableText("Temperament", named->source));
    } else if (m_scales.contains(chosen)) {
        m_source->setText(tr("Scala file %1").arg(QDir::toNativeSeparators(chosen)));
    } else {
        m_source->setText(tr("The scale file %1 cannot be read; the main window tunes in equal "
                                         "temperament until it can.").arg(QDir::toNativeSeparators(chosen)));
    }
}

// The list is put back on the last real choice before the file dialog opens, so cancelling it, or
// a refused file, leaves the earlier entry shown rather than "Scala file...".
void SettingsDialog::onTemperamentActivated(int index) {
    if (m_temperamentCombo->itemData(index).toString().isEmpty()) {  // "Scala file..."
        m_temperamentCombo->setCurrentIndex(m_temperamentShown);
        const QString path = QFileDialog::getOpenFileName(this, tr("Choose a Scala scale"), QString(),
                                                          tr("Scala scales (*.scl);;All files (*)"));
        if (!path.isEmpty()) chooseScalaFile(path);
        return;
    }
    // Remembered so that a later refused or cancelled scale file can return to this entry.
    m_temperamentShown = index;
    showSource();
}

bool SettingsDialog::chooseScalaFile(const QString& path) {
    std::string error;
    // The file is read against the key now chosen; accept() sets the key again on its copy in any
    // case.
    const auto scale = sonorel::tuning::resolveTemperament(QFileInfo(path).absoluteFilePath().toStdString(),
                                                           m_keyCombo->currentData().toInt(), error);
    if (!scale) {
        // On failure the previous choice comes back before the warning opens, and the resolver's
        // error text goes under the message.
        m_temperamentCombo->setCurrentIndex(m_temperamentShown);
        auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(sonorel::settings_build::kAppTitle),
                                    tr("This scale cannot be used, and the temperament stays as it was."),
                                    QMessageBox::Ok, this);
        box->setInformativeText(QString::fromStdString(error));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->exec();
        return false;
    }
    const QString key = QString::fromStdString(scale->name);
    // Kept under the name the resolver returns, which is also the row's item data, so showSource()
    // and accept() find the scale by currentData().
    m_scales.insert(key, *scale);
    const QString title = QStringLiteral("%1 (%2)").arg(QString::fromStdString(scale->title), QFileInfo(path).fileName());
    m_temperamentShown = temperamentIndex(key, title);
    // Also needed when the row already existed: it replaces a "(cannot be read)" title left by
    // load() once the file reads.
    m_temperamentCombo->setItemText(m_temperamentShown, title);
    m_temperamentCombo->setCurrentIndex(m_temperamentShown);
    showSource();
    return true;
}

void SettingsDialog::load() {
    const QString tuningFreq = m_store.readText(keys::kStartup, keys::kTuningFreq, kDefaultTuningFreq);
    const bool middleC = m_store.readBool(keys::kStartup, keys::kMiddleC, keys::kMiddleCDefault);
    // The text as stored, not its rounded value: what the user sees is what the file holds.
    m_a4Edit->setText(tuningFreq);
    m_middleCCheck->setCheckState(middleC ? Qt::Checked : Qt::Unchecked);

    const QString temperament = m_store.readText(keys::kSettings, keys::kTemperament, QString::fromUtf8(sonorel::tuning::kTemperamentDefault));
    // nullopt when the stored text names no key; the key combo then falls back to the default key.
    const auto key = sonorel::tuning::parseKey(m_store.readText(keys::kSettings, keys::kTemperamentKey, keys::kTemperamentKeyDefault).toStdString());
    // Spelt as the window spells the notes.
    const auto spelling = m_store.readBool(keys::kSettings, keys::kGermanNoteNames, keys::germanNoteNamesDefault())
                              ? sonorel::NoteSpelling::German
                              : sonorel::NoteSpelling::English;
    // Only the texts are respelt; the data stays the pitch class, so what is stored does not
    // depend on the spelling.
    for (int pc = 0; pc < 12; ++pc)
        m_keyCombo->setItemText(pc, QString::fromStdString(sonorel::spellKey(kKeyTitles[pc], spelling)));
    m_keyCombo->setCurrentIndex(key.value_or(sonorel::tuning::kKeyDefault));
    int index = m_temperamentCombo->findData(temperament);
    // A stored value that is neither a listed entry nor a known temperament name is taken as a
    // scale file's path.
    if (index < 0 && !sonorel::tuning::findTemperament(temperament.toStdString())) {
        // A scale file: listed whether or not it can be read now, so OK never loses it.
        std::string error;
        const auto scale = sonorel::tuning::resolveTemperament(temperament.toStdString(), key.value_or(0), error);
        // The row is added even when the file fails to read, so pressing OK writes the same path
        // back instead of losing it.
        QString title = tr("%1 (cannot be read)").arg(QFileInfo(temperament).fileName());
        if (scale) {
            m_scales.insert(temperament, *scale);
            title = QStringLiteral("%1 (%2)").arg(QString::fromStdString(scale->title), QFileInfo(temperament).fileName());
        }
        index = temperamentIndex(temperament, title);
    }
    // A stored name that has no row (findData gives -1) falls to row 0.
    m_temperamentShown = std::max(0, index);
    m_temperamentCombo->setCurrentIndex(m_temperamentShown);
    showSource();
    const int timbre = m_timbreCombo->findData(m_store.readText(keys::kSettings, keys::kReferenceTimbre, keys::kReferenceTimbreDefault));
    // An unknown stored timbre falls to the first timbre listed, in the same way.
    m_timbreCombo->setCurrentIndex(std::max(0, timbre));
}

void SettingsDialog::restoreDefaults() {
    m_a4Edit->setText(kDefaultTuningFreq);
    m_middleCCheck->setCheckState(keys::kMiddleCDefault ? Qt::Checked : Qt::Unchecked);
    // Scala rows added earlier stay in the list and in m_scales; only the choice moves back to row
    // 0.
    m_temperamentShown = 0;  // equal
    m_temperamentCombo->setCurrentIndex(0);
    m_keyCombo->setCurrentIndex(sonorel::tuning::kKeyDefault);
    m_timbreCombo->setCurrentIndex(0);
    showSource();
}

void SettingsDialog::accept() {
    // A text that is no number, or a number beyond 32 bits, is refused like one out of range.
    const auto hz = sonorel::toInt32(m_a4Edit->text().toStdString());
    // Only an accepted number is applied and written back, in its plain form from QString::number.
    if (hz && sonorel::tuning::isValidA4(*hz)) {
        emit a4Applied(*hz);
        m_store.writeText(keys::kStartup, keys::kTuningFreq, QString::number(*hz));
    } else {
        // On the heap and owned by the dialog: the box runs an event loop, in which the main
        // window's close steps may delete this dialog, and the box with it; exec() copes with
        // that, and then there is nothing left to apply.
        auto* box = new QMessageBox(QMessageBox::NoIcon,
                                    QString::fromUtf8(sonorel::settings_build::kAppTitle),
                                    rangeMessage(), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Taken before exec(), so it becomes null if the dialog is deleted while the box runs.
        const QPointer<SettingsDialog> self(this);
        box->exec();
        if (!self)
            return;
    }

    const bool middleC = m_middleCCheck->checkState() == Qt::Checked;
    emit middleCApplied(middleC);
    m_store.writeBool(keys::kStartup, keys::kMiddleC, middleC);

    const QString temperament = m_temperamentCombo->currentData().toString();
    const int key = m_keyCombo->currentData().toInt();
    m_store.writeText(keys::kSettings, keys::kTemperament, temperament);
    // The key is stored as its name from keyName(), not as the combo's number.
    m_store.writeText(keys::kSettings, keys::kTemperamentKey, QString::fromStdString(sonorel::tuning::keyName(key)));
    // A named temperament is built fresh with the chosen key; a scale file that was read is copied
    // from m_scales. For a stored file that cannot be read, nothing is emitted, although its path
    // and key are still written above.
    if (auto named = sonorel::tuning::makeTemperament(temperament.toStdString(), key)) {
        emit temperamentApplied(*named);
    } else if (m_scales.contains(temperament)) {
        sonorel::tuning::Temperament scale = m_scales.value(temperament);
        // The copy takes the key chosen now, which may differ from the key in force when the file
        // was read.
        scale.key = key;
        emit temperamentApplied(scale);
    }
    const QString timbre = m_timbreCombo->currentData().toString();
    m_store.writeText(keys::kSettings, keys::kReferenceTimbre, timbre);
    emit timbreApplied(timbre);
    // With WA_DeleteOnClose, closing deletes the dialog, so nothing may be added after this line
    // that touches its members.
    close();
}
