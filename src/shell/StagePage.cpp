// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StagePage.h"

#include <QVBoxLayout>

#include "display/StageView.h"
#include "display/StrobeView.h"

StagePage::StagePage(QWidget* parent) : QWidget(parent) {
    setObjectName("stagePage");
    // The page's content can't push the window larger than the form leaves.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stage = new StageView(this);
    m_stage->setObjectName("stageView");
    m_strobe = new StrobeView(this);
    m_strobe->setObjectName("stageStrobe");
    m_strobe->hide();
    // With the strobe shown, the stage gets about 65% of the height and the strobe 35%; while it
    // is hidden, the stage takes it all.
    layout->addWidget(m_stage, 65);
    layout->addWidget(m_strobe, 35);
}

// Only one indicator is shown at a time: the strobe replaces the stage view's needle.
void StagePage::setStrobeShown(bool shown) {
    m_strobe->setVisible(shown);
    m_stage->setNeedleShown(!shown);
}
