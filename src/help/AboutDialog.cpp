// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "help/AboutDialog.h"

#include "help/BuildConfig.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Designer units are 1/1440 inch; 15 make a pixel at 96 dots per inch.
constexpr int px(int twips) { return twips / 15; }

QRect place(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

// The etched rule under the text: a grey line with a white one drawn over it, a pixel lower
// at its wider stroke, so it reads as a groove in the grey face.
class EtchedRule : public QWidget {
public:
    using QWidget::QWidget;

    void render(QPainter& painter, const QRectF& area) const {
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.drawLine(QPointF(area.left(), area.top() + 0.5), QPointF(area.right(), area.top() + 0.5));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(QPointF(area.left(), area.top() + 1.5),
                         QPointF(area.right() - 1, area.top() + 1.5));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        render(painter, rect());
    }
};

}  // namespace

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutDialog");
    setWindowTitle(tr("About Sonorel"));
    setFixedSize(px(5865), px(2520));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setGeometry(place(240, 240, 540, 540));
    const QIcon icon = owner ? owner->windowIcon() : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(picIcon->size()));

    auto* lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(place(1050, 240, 4092, 480));
    QFont titleFont = font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    auto* lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setGeometry(place(1050, 780, 4092, 225));

    auto* lblDescription = new QLabel(this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setGeometry(place(1050, 1125, 4095, 510));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setText(tr("A chromatic tuner for musicians.\n"
                               "Free software: GNU GPL, version 3 or later."));

    for (QLabel* label : {lblTitle, lblVersion, lblDescription}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
    }

    auto* Line1 = new EtchedRule(this);
    Line1->setObjectName("Line1");
    Line1->setGeometry(px(300), px(1860), px(5732) - px(300) + 1, 3);

    auto* cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(place(4245, 2040, 1467, 345));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Esc already rejects a QDialog, which makes OK the cancel button as well.

    Form_Load();
}

void AboutDialog::Form_Load() {
    findChild<QLabel*>("lblVersion")
        ->setText(QStringLiteral("Version %1.%2.%3")
                      .arg(sonorel::build::kVersionMajor)
                      .arg(sonorel::build::kVersionMinor)
                      .arg(sonorel::build::kVersionRevision));
    findChild<QLabel*>("lblTitle")->setText(QString::fromUtf8(sonorel::build::kAppTitle));
}
