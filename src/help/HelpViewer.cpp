// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "help/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Item data role under which each Contents entry keeps the page URL it opens when clicked.
constexpr int kUrlRole = Qt::UserRole;

// A file that is missing or cannot be opened gives an empty string. A missing style.css then
// leaves the default look, and such a page matches no keyword tag.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

// Qt::Window makes this a top-level window even when it has a parent. The owner deletes it, but it
// is shown and closed apart from the owner.
HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpViewer");
    setWindowTitle(tr("Sonorel Help"));
    resize(820, 560);

    m_contents = new QListWidget;
    m_contents->setObjectName("helpContents");
    m_contents->setWordWrap(true);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* prompt = new QLabel(tr("&Type the first letters of a word:"));
    m_search = new QLineEdit;
    m_search->setObjectName("helpSearch");
    m_search->setClearButtonEnabled(true);
    // The buddy link lets the label's access key (Alt+T) move the focus into the search field.
    prompt->setBuddy(m_search);
    m_keywords = new QListWidget;
    m_keywords->setObjectName("helpKeywords");
    indexLayout->addWidget(prompt);
    indexLayout->addWidget(m_search);
    indexLayout->addWidget(m_keywords);

    m_tabs = new QTabWidget;
    m_tabs->addTab(m_contents, tr("&Contents"));
    m_tabs->addTab(indexPage, tr("&Index"));

    m_browser = new QTextBrowser;
    m_browser->setObjectName("helpBrowser");
    // Links to outside addresses open in the system browser. Relative links to other help pages
    // stay in this browser.
    m_browser->setOpenExternalLinks(true);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Only the browser stretches, so a resize gives the extra width to the page and leaves the tab
    // column at its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 580});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    // Esc and Ctrl+W close the help, as in a browser tab; the tuner's window is left as it was.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // A QShortcut's default context is the whole window. Esc therefore closes the help from
        // the search field or a list too, not only from the browser.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    connect(m_search, &QLineEdit::textChanged, this, &HelpViewer::filterIndex);
    // Enter in the search field opens the top listed keyword, which is the first match in
    // case-blind order. Nothing happens when the filter has emptied the list.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_keywords->count() > 0) openKeyword(m_keywords->item(0)->text());
    });
    // Keyboard activation and a single click both open the page, so one click on a keyword is
    // enough.
    connect(m_keywords, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openKeyword(item->text()); });
    connect(m_keywords, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openKeyword(item->text()); });
    connect(m_contents, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_browser->setSource(item->data(kUrlRole).toUrl());
    });
}

void HelpViewer::setHelpFile(const QString& indexFile) {
    // The same file is reloaded only when it produced no keywords. A help that was missing, or had
    // no keyword tags, is read again on the next call, so files put in place since then are picked
    // up.
    if (indexFile == m_indexFile && !m_keywordPages.isEmpty()) return;
    m_indexFile = indexFile;
    loadIndex();
}

void HelpViewer::loadIndex() {
    // Both lists are emptied before the existence check, so a missing file leaves no entries from
    // an earlier help behind.
    m_contents->clear();
    m_keywordPages.clear();
    const QFileInfo start(m_indexFile);
    if (!start.exists()) {
        // Escaping keeps a path containing '<' or '&' from being read as markup on the not-found
        // page.
        m_browser->setHtml(tr("<h2>Help not found</h2><p>The help file <b>%1</b> could not be found. "
                              "Reinstall Sonorel, or ask whoever built it where its help was put.</p>")
                               .arg(m_indexFile.toHtmlEscaped()));
        return;
    }

    // QTextBrowser does not follow <link rel="stylesheet">; the pages' look comes from here.
    m_browser->document()->setDefaultStyleSheet(readText(start.absoluteDir().filePath("style.css")));
    const QString startHtml = readText(start.absoluteFilePath());
    const QUrl startUrl = QUrl::fromLocalFile(start.absoluteFilePath());
    // Matches only relative links to .html pages. '#' and ':' are excluded, which skips anchors
    // and addresses such as "https:". The link text must hold no tags: `<a
    // href="tune.html">Tuning</a>` gives the entry "Tuning".
    static const QRegularExpression link(R"re(<a\s+href="([^"#:]+\.html)"[^>]*>([^<]+)</a>)re",
                                         QRegularExpression::CaseInsensitiveOption);
    // The first entry is always the start page itself, ahead of the links in their page order.
    auto* home = new QListWidgetItem(tr("Contents"), m_contents);
    home->setData(kUrlRole, startUrl);
    for (auto it = link.globalMatch(startHtml); it.hasNext();) {
        const auto m = it.next();
        auto* item = new QListWidgetItem(m.captured(2).simplified(), m_contents);
        // Resolved against the start page's URL, so "tune.html" points to the file beside
        // index.html.
        item->setData(kUrlRole, startUrl.resolved(QUrl(m.captured(1))));
    }

    static const QRegularExpression keywords(R"re(<meta\s+name="keywords"\s+content="([^"]*)")re",
                                             QRegularExpression::CaseInsensitiveOption);
    const QDir dir = start.absoluteDir();
    // Pages are read in name order, and the contains() check keeps the first page that lists a
    // keyword. A keyword in both a.html and b.html therefore opens a.html. Keys compare
    // case-sensitively, so "Meter" and "meter" are both kept.
    for (const QString& name : dir.entryList({"*.html"}, QDir::Files, QDir::Name)) {
        const auto m = keywords.match(readText(dir.filePath(name)));
        if (!m.hasMatch()) continue;
        // "cents, A4, Meter" gives the three keywords "cents", "A4" and "Meter". Empty pieces and
        // blank-only pieces are skipped.
        for (const QString& word : m.captured(1).split(',', Qt::SkipEmptyParts)) {
            const QString key = word.trimmed();
            if (!key.isEmpty() && !m_keywordPages.contains(key))
                m_keywordPages.insert(key, QUrl::fromLocalFile(dir.filePath(name)));
        }
    }
    // Re-applies whatever is in the search field, so the list shows the newly loaded keywords.
    filterIndex(m_search->text());
}

void HelpViewer::showContents() {
    m_tabs->setCurrentIndex(0);
    // When the file is missing, the not-found page set by loadIndex stays in view.
    if (QFileInfo::exists(m_indexFile)) m_browser->setSource(QUrl::fromLocalFile(m_indexFile));
    show();
    raise();
    activateWindow();
}

void HelpViewer::showKeywordSearch(const QString& keyword) {
    m_tabs->setCurrentIndex(1);
    m_search->setText(keyword);
    // Called directly so the list is rebuilt even when the field already held `keyword` and
    // setText changes nothing.
    filterIndex(keyword);
    // The page being read is kept; the start page loads only when nothing has been shown yet.
    if (QFileInfo::exists(m_indexFile) && m_browser->source().isEmpty())
        m_browser->setSource(QUrl::fromLocalFile(m_indexFile));
    show();
    raise();
    activateWindow();
    m_search->setFocus();
}

void HelpViewer::filterIndex(const QString& text) {
    m_keywords->clear();
    // QMap order is case-sensitive, with every capital before every small letter. The list is
    // therefore re-sorted case-blind.
    QStringList words = m_keywordPages.keys();
    // Case-blind order reads like a book index: "A4" next to "a4 reference".
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& word : words) {
        // A case-blind prefix test on the trimmed text. An empty or blank search lists every
        // keyword, and "ME" lists "Meter" and "metronome".
        if (word.startsWith(text.trimmed(), Qt::CaseInsensitive)) m_keywords->addItem(word);
    }
}

void HelpViewer::openKeyword(const QString& keyword) {
    // An exact, case-sensitive lookup. Callers pass list item texts, which are the map's own keys.
    const auto it = m_keywordPages.constFind(keyword);
    if (it != m_keywordPages.cend()) m_browser->setSource(*it);
}

QStringList HelpViewer::visibleKeywords() const {
    QStringList out;
    // Item texts in the order shown, which is the case-blind sorted order.
    for (int i = 0; i < m_keywords->count(); ++i) out << m_keywords->item(i)->text();
    return out;
}

QUrl HelpViewer::currentPage() const { return m_browser->source(); }
