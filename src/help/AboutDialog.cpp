// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "help/AboutDialog.h"

#include "display/DisplayStyle.h"

#include "help/BuildConfig.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Designer units are 1/1440 inch; 15 make a pixel at 96 dots per inch.
constexpr int px(int twips) { return twips / 15; }

// Converts a rectangle given in twips to pixels, truncating each value on its own: place(240, 240,
// 540, 540) gives a 36-pixel square at (16, 16).
QRect place(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

// The etched rule under the text: a grey line with a white one drawn over it, a pixel lower
// at its wider stroke, so it reads as a groove in the grey face.
class EtchedRule : public QWidget {
public:
    using QWidget::QWidget;

    // Draws into whatever area it is given. The 0.5 and 1.5 offsets centre each one-pixel pen on
    // the first and second pixel rows. The white line stops one pixel short of the right edge.
    void render(QPainter& painter, const QRectF& area) const {
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.drawLine(QPointF(area.left(), area.top() + 0.5), QPointF(area.right(), area.top() + 0.5));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(QPointF(area.left(), area.top() + 1.5),
                         QPointF(area.right() - 1, area.top() + 1.5));
    }

protected:
    // Hands render the widget's own rectangle, so the rule fills the three-pixel-high geometry the
    // dialog gives it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        render(painter, rect());
    }
};

}  // namespace

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("aboutDialog");
    setWindowTitle(tr("About Sonorel"));
    // Integer division makes this 391 by 168 pixels.
    setFixedSize(px(5865), px(2520));
    // Without auto-fill the dialog would not paint its background, and the Window colour set below
    // would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, sonorel::display::kWindowGrey);
    setPalette(pal);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName("iconLabel");
    iconLabel->setGeometry(place(240, 240, 540, 540));
    // Takes the owner's icon when there is an owner, otherwise the application-wide icon.
    const QIcon icon = owner ? owner->windowIcon() : QApplication::windowIcon();
    // Requests the pixmap at the label's 36-pixel size.
    iconLabel->setPixmap(icon.pixmap(iconLabel->size()));

    auto* titleLabel = new QLabel(this);
    titleLabel->setObjectName("titleLabel");
    titleLabel->setGeometry(place(1050, 240, 4092, 480));
    QFont titleFont = font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);

    auto* versionLabel = new QLabel(this);
    versionLabel->setObjectName("versionLabel");
    versionLabel->setGeometry(place(1050, 780, 4092, 225));

    auto* descriptionLabel = new QLabel(this);
    descriptionLabel->setObjectName("descriptionLabel");
    descriptionLabel->setGeometry(place(1050, 1125, 4095, 510));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionLabel->setText(tr("A chromatic tuner for musicians.\n"
                                 "Free software: GNU GPL, version 3 or later."));

    // Fixes the text colour to black so the labels keep their contrast on the grey face whatever
    // the system palette is.
    for (QLabel* label : {titleLabel, versionLabel, descriptionLabel}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
    }

    auto* rule = new EtchedRule(this);
    rule->setObjectName("rule");
    // The width is px(5732) - px(300) + 1 = 382 - 20 + 1 = 363, so the rule includes the pixel its
    // right edge falls on. The height of 3 covers both rows that render draws.
    rule->setGeometry(px(300), px(1860), px(5732) - px(300) + 1, 3);

    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(place(4245, 2040, 1467, 345));
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    // OK only accepts. Rejecting on Esc comes from QDialog itself.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Esc already rejects a QDialog, which makes OK the cancel button as well.

    fillLabels();
}

// Finds the labels by the object names the constructor gave them. It must run after they are
// created, and a renamed label would make findChild return null here.
void AboutDialog::fillLabels() {
    findChild<QLabel*>("versionLabel")
        ->setText(QStringLiteral("Version %1.%2.%3")
                      .arg(sonorel::build::kVersionMajor)
                      .arg(sonorel::build::kVersionMinor)
                      .arg(sonorel::build::kVersionRevision));
    findChild<QLabel*>("titleLabel")->setText(QString::fromUtf8(sonorel::build::kAppTitle));
}
