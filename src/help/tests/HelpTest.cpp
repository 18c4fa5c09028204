// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "help/HelpMenu.h"
#include "help/HelpViewer.h"
#include "help/AboutDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalHelper.h"

namespace {

// ASSERT_TRUE returns only from this helper. The test that called it records the failure and
// carries on.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}


}  // namespace

// Creates the files step by step, so each call sees one more of the candidates exist.
TEST(HelpFile, ResolvesToTheConfiguredFileThenTheBuildTreeCopy) {
    QTemporaryDir dir;
    const QString installed = dir.filePath("share/index.html");
    const QString appDir = dir.filePath("bin");
    QDir().mkpath(dir.filePath("share"));
    QDir().mkpath(appDir + "/help");

    // An empty path stays empty, and the caller shows the no-help box.
    EXPECT_EQ(sonorel::help::resolveHelpFile("", appDir), "");
    // With neither file present, the configured path comes back unchanged, for the viewer to
    // report as missing.
    EXPECT_EQ(sonorel::help::resolveHelpFile(installed, appDir), installed);  // neither exists
    writeFile(appDir + "/help/index.html", "<html></html>");
    // Only the build tree copy exists at this point, so it is chosen.
    EXPECT_EQ(sonorel::help::resolveHelpFile(installed, appDir), appDir + "/help/index.html");
    writeFile(installed, "<html></html>");
    // Once the configured file exists, it wins over the build tree copy.
    EXPECT_EQ(sonorel::help::resolveHelpFile(installed, appDir), installed);
    // A relative path counts from the program's folder: an install moved to another prefix.
    EXPECT_EQ(sonorel::help::resolveHelpFile("../share/index.html", appDir), installed);
}

// The loop runs once per command, re-arming the modal hook each time, so both menu items are
// checked separately.
TEST(HelpMenu, EmptyPathShowsTheSameNoHelpBoxForBothItems) {
    QWidget owner;
    owner.setWindowTitle("Sonorel");
    for (auto command : {sonorel::help::HelpCommand::Contents, sonorel::help::HelpCommand::Index}) {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The callback records the box's title, text and icon, to be checked once showHelp
        // returns.
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
        });
        EXPECT_EQ(sonorel::help::showHelp(&owner, nullptr, "", command), nullptr);
        EXPECT_EQ(title, "Sonorel");
        EXPECT_EQ(text, "Unable to display Help Contents. There is no Help associated with this project.");
        EXPECT_EQ(icon, QMessageBox::Information);
    }
    // With no help path, no viewer may be created under the owner.
    EXPECT_TRUE(owner.findChildren<HelpViewer*>().isEmpty());
}

// A start page linking two pages, with three pages carrying keyword tags. It drives the Contents
// list, the whole index, prefix filtering and Enter.
TEST(HelpMenu, ContentsOpensTheStartPageAndSearchOpensTheWholeIndex) {
    QTemporaryDir dir;
    writeFile(dir.filePath("index.html"),
              R"(<html><head><meta name="keywords" content="contents"></head>
                 <body><a href="tune.html">Tuning</a> <a href="noise.html">Noise</a></body></html>)");
    writeFile(dir.filePath("tune.html"),
              R"(<html><head><meta name="keywords" content="cents, A4, Meter"></head><body>t</body></html>)");
    writeFile(dir.filePath("noise.html"),
              R"(<html><head><meta name="keywords" content="noise filter, metronome"></head><body>n</body></html>)");
    QWidget owner;

    // A null viewer makes showHelp create one, which must then be visible on the start page.
    HelpViewer* viewer = sonorel::help::showHelp(&owner, nullptr, dir.filePath("index.html"),
                                                 sonorel::help::HelpCommand::Contents);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentPage().toLocalFile(), dir.filePath("index.html"));
    auto* contents = viewer->findChild<QListWidget*>("helpContents");
    // "Contents" for index.html itself, then "Tuning" and "Noise" in link order.
    ASSERT_EQ(contents->count(), 3);  // the start page, then its links in order
    EXPECT_EQ(contents->item(1)->text(), "Tuning");

    // Passing the existing viewer reuses it rather than opening a second window.
    EXPECT_EQ(sonorel::help::showHelp(&owner, viewer, dir.filePath("index.html"),
                                      sonorel::help::HelpCommand::Index),
              viewer);
    EXPECT_EQ(viewer->findChild<QLineEdit*>("helpSearch")->text(), "");
    // Keywords from all three pages, in case-blind order. "contents" comes from index.html's own
    // tag.
    EXPECT_EQ(viewer->visibleKeywords(),
              QStringList({"A4", "cents", "contents", "Meter", "metronome", "noise filter"}));

    // Types "M" then "E". The case-blind prefix leaves only "Meter" and "metronome".
    QTest::keyClicks(viewer->findChild<QLineEdit*>("helpSearch"), "ME");
    EXPECT_EQ(viewer->visibleKeywords(), QStringList({"Meter", "metronome"}));
    // Return opens the top entry, "Meter", which tune.html listed.
    QTest::keyClick(viewer->findChild<QLineEdit*>("helpSearch"), Qt::Key_Return);
    EXPECT_EQ(viewer->currentPage().toLocalFile(), dir.filePath("tune.html"));
}

// The same viewer is reopened for each case after the previous key closed it, so one widget tree
// is tested from four starting controls.
TEST(HelpViewer, EscAndCtrlWCloseItFromAnyOfItsControls) {
    QTemporaryDir dir;
    writeFile(dir.filePath("index.html"), "<html><body><a href=\"a.html\">A</a></body></html>");
    QWidget owner;
    owner.show();
    HelpViewer* viewer = nullptr;
    // The search field keeps its text on Esc: closing is the key's one meaning here.
    const std::pair<const char*, QKeyCombination> cases[] = {
        {"helpBrowser", QKeyCombination(Qt::Key_Escape)}, {"helpSearch", QKeyCombination(Qt::Key_Escape)},
        {"helpSearch", Qt::CTRL | Qt::Key_W}, {"helpContents", Qt::CTRL | Qt::Key_W}};
    for (const auto& [control, keys] : cases) {
        viewer = sonorel::help::showHelp(&owner, viewer, dir.filePath("index.html"), sonorel::help::HelpCommand::Index);
        ASSERT_NE(viewer, nullptr);
        viewer->activateWindow();
        // The shortcuts act in the active window, so the test waits until the viewer is active
        // before pressing keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        QWidget* target = viewer->findChild<QWidget*>(control);
        ASSERT_NE(target, nullptr) << control;
        target->setFocus();
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(viewer->isVisible()) << control << " " << QKeySequence(keys).toString().toStdString();
    }
    // Closing the help must leave the owner window shown.
    EXPECT_TRUE(owner.isVisible());
}

// A path inside a folder that does not exist, so the file cannot exist.
TEST(HelpViewer, MissingHelpFileIsReportedInTheViewer) {
    QTemporaryDir dir;
    HelpViewer viewer;
    viewer.setHelpFile(dir.filePath("gone/index.html"));
    viewer.showContents();
    EXPECT_TRUE(viewer.findChild<QTextBrowser*>("helpBrowser")->toPlainText().contains("could not be found"));
    // A missing help yields no keywords.
    EXPECT_TRUE(viewer.visibleKeywords().isEmpty());
}

TEST(About, ShowsTitleVersionAndClosesOnEnterAndEsc) {
    QWidget owner;
    // A fresh dialog for each key, because the first key closes it.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        AboutDialog about(&owner);
        EXPECT_EQ(about.windowTitle(), "About Sonorel");
        EXPECT_EQ(about.findChild<QLabel*>("titleLabel")->text(), "Sonorel");
        EXPECT_EQ(about.findChild<QLabel*>("versionLabel")->text(), "Version 1.0.0");
        EXPECT_FALSE(about.findChild<QLabel*>("descriptionLabel")->text().isEmpty());
        auto* ok = about.findChild<QPushButton*>("okButton");
        EXPECT_TRUE(ok->isDefault());
        // The dialog's size is fixed and checked exactly, in pixels.
        EXPECT_EQ(about.size(), QSize(391, 168));
        EXPECT_EQ(about.parentWidget(), &owner);
        about.show();
        QTest::keyClick(&about, Qt::Key(key));
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

TEST(HelpContent, EveryPageIsInTheContentsAndEveryLinkAndPictureIsThere) {
    // SONOREL_HELP_CONTENT_DIR is a build definition naming the help folder. This test checks the
    // shipped pages rather than temporary files.
    const QDir content(QStringLiteral(SONOREL_HELP_CONTENT_DIR));
    QFile index(content.filePath("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    // References holding '#' or ':' are left out, so anchors and outside addresses are not looked
    // for as files.
    static const QRegularExpression reference(R"re((?:href|src)="([^"#:]+)")re");
    for (const QString& page : content.entryList({"*.html"}, QDir::Files)) {
        if (page != "index.html") {
            // Every page apart from the start page must be linked from index.html, or it would
            // have no Contents entry.
            EXPECT_TRUE(contents.contains("href=\"" + page + "\"")) << page.toStdString();
        }
        QFile file(content.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto m = reference.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(content.exists(target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
}
