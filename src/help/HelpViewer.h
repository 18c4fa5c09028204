// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The help window: pages on the right, and on the left a Contents list and a keyword Index
// with a search field that narrows the keywords to those starting with what is typed.
//
// Keywords come from each page's <meta name="keywords" content="a, b, c">; the contents list
// from the links of the start page, in their order.

#include <QMap>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads the help whose start page is `indexFile`; a missing file is shown as a page saying so.
    void setHelpFile(const QString& indexFile);
    QString helpFile() const { return m_indexFile; }

    void showContents();
    // Opens the keyword index with `keyword` in the search field (empty: the whole index).
    void showKeywordSearch(const QString& keyword);

    // The keywords matching the search field, as listed.
    QStringList visibleKeywords() const;
    QUrl currentPage() const;

private:
    void filterIndex(const QString& text);
    void openKeyword(const QString& keyword);
    void loadIndex();

    QString m_indexFile;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_keywords = nullptr;
    QTextBrowser* m_browser = nullptr;
    QMap<QString, QUrl> m_keywordPages;  // keyword (case kept) -> page; QMap keeps them sorted
};
