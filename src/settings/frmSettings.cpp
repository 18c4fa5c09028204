#include "settings/frmSettings.h"

#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "settings/AppTitle.h"
#include "settings/Conversions.h"
#include "settings/SettingsStore.h"
#include "tuning/TuningOptions.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>

namespace {

const QString kSection = QStringLiteral("Startup");
const QString kTuningFreqKey = QStringLiteral("tuning_freq");
const QString kMiddleCKey = QStringLiteral("middle_c");
const QString kDefaultTuningFreq = QString::number(sonorel::tuning::kA4Default);

// Places are laid out in 1/1440 inch, 15 to a pixel; Qt's high-DPI scaling does the rest.
constexpr int kTwipsPerPixel = 15;
QRect fromTwips(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

}  // namespace

QString frmSettings::rangeMessage() {
    return QStringLiteral("You must put in a tuning frequency greater than 400Hz and less than 500Hz");
}

frmSettings::frmSettings(SettingsStore& store, const SettingsTargets& targets)
    : QDialog(nullptr),
      m_store(store),
      m_keyboardView1(targets.KeyboardView1),
      m_staffView1(targets.StaffView1),
      m_staffView2(targets.StaffView2),
      m_centsGauge1(targets.CentsGauge1),
      m_mainWindow(targets.mainWindow) {
    setObjectName(QStringLiteral("frmSettings"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Settings"));
    resize(5865 / kTwipsPerPixel, 2115 / kTwipsPerPixel);
    // The places below were laid out for an 8-point sans serif of Arial's width (11 pixels at
    // 96 dots per inch); the wider default sans would cut Label1 off at the dialog's edge.
    QFont font = this->font();
    font.setFamilies({QStringLiteral("FreeSans"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    m_text1 = new QLineEdit(kDefaultTuningFreq, this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(fromTwips(240, 360, 495, 315));

    m_label2 = new QLabel(QStringLiteral("Hz"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(fromTwips(840, 420, 315, 315));
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_label1 = new QLabel(QStringLiteral("Equal temperament tuning bases on A (octave 4) frequency."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(fromTwips(1260, 420, 4815, 315));
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_check1 = new QCheckBox(QStringLiteral("Show \"Middle C\" on piano keyboard"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(fromTwips(240, 900, 4275, 315));
    m_check1->setTristate(false);

    m_command2 = new QPushButton(QStringLiteral("Defaults"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(fromTwips(3060, 1500, 1215, 375));
    m_command2->setAutoDefault(false);

    m_command1 = new QPushButton(QStringLiteral("OK"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(fromTwips(4380, 1500, 1095, 375));
    // Enter in the frequency box confirms, as OK is the dialog's one way to apply.
    m_command1->setDefault(true);

    setTabOrder(m_text1, m_check1);
    setTabOrder(m_check1, m_command2);
    setTabOrder(m_command2, m_command1);

    connect(m_command1, &QPushButton::clicked, this, &frmSettings::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmSettings::Command2_Click);

    Load();
}

void frmSettings::Load() {
    const QString tuningFreq = m_store.readText(kSection, kTuningFreqKey, kDefaultTuningFreq);
    const bool middleC = m_store.readBool(kSection, kMiddleCKey, true);
    // The text as stored, not its rounded value: what the user sees is what the file holds.
    m_text1->setText(tuningFreq);
    m_check1->setCheckState(middleC ? Qt::Checked : Qt::Unchecked);
}

void frmSettings::Command2_Click() {
    m_text1->setText(kDefaultTuningFreq);
    m_check1->setCheckState(Qt::Checked);
}

void frmSettings::Command1_Click() {
    // A text that is no number, or a number beyond 32 bits, is refused like one out of range.
    const auto hz = sonorel::toInt32(m_text1->text().toStdString());
    if (hz && sonorel::tuning::isValidA4(*hz)) {
        const auto tuningFreq = static_cast<qint16>(*hz);
        if (m_keyboardView1)
            m_keyboardView1->setTuningFreq(tuningFreq);
        if (m_staffView1)
            m_staffView1->setTuningFreq(tuningFreq);
        if (m_staffView2)
            m_staffView2->setTuningFreq(tuningFreq);
        if (m_centsGauge1)
            m_centsGauge1->setTuningFreq(tuningFreq);
        emit tuningFreqApplied(tuningFreq);
        m_store.writeText(kSection, kTuningFreqKey, QString::number(*hz));
    } else {
        // On the heap and owned by the dialog: the box runs an event loop, in which the main
        // window's close steps may delete this dialog, and the box with it; exec() copes with
        // that, and then there is nothing left to apply.
        auto* box = new QMessageBox(QMessageBox::NoIcon,
                                    QString::fromUtf8(sonorel::settings_build::kAppTitle),
                                    rangeMessage(), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<frmSettings> self(this);
        box->exec();
        if (!self)
            return;
    }

    const bool middleC = m_check1->checkState() == Qt::Checked;
    if (m_keyboardView1) {
        if (middleC)
            m_keyboardView1->ShowMiddleC();
        else
            m_keyboardView1->HideMiddleC();
    }
    m_store.writeText(kSection, kMiddleCKey, middleC ? QStringLiteral("1") : QStringLiteral("0"));

    if (m_mainWindow)
        m_mainWindow->update();
    close();
}
