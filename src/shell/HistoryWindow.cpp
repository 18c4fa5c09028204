// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/HistoryWindow.h"

#include "display/HistoryView.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

HistoryWindow::HistoryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("historyWindow");
    setWindowTitle(tr("History"));
    m_view = new HistoryView(this);
    m_view->setObjectName("history");

    auto* bar = new QMenuBar(this);
    bar->setObjectName("historyMenuBar");
    // The index-based picks below rely on this copy, PNG, CSV order: File gets PNG and CSV, Edit
    // gets copy.
    const QList<QAction*>& exports = m_view->exportActions();  // copy, PNG, CSV
    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(exports.at(1));
    file->addAction(exports.at(2));
    file->addSeparator();
    QAction* close = file->addAction(tr("&Close"), this, &QWidget::close);
    close->setObjectName("historyClose");
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->addAction(exports.at(0));
    QMenu* view = bar->addMenu(tr("&View"));
    view->addMenu(m_view->lengthMenu());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As the layout's menu bar, the bar sits above the view and takes no share of the view's
    // space.
    layout->setMenuBar(bar);
    layout->addWidget(m_view);
    // The opening size is the view's preferred size plus the bar's height, so the view starts at
    // its own size and is not squeezed by the menu.
    resize(m_view->sizeHint() + QSize(0, bar->sizeHint().height()));
}
