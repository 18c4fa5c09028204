#include "shell/Module1.h"

#include "capture/PulseRecorder.h"
#include "help/BuildConfig.h"
#include "help/HelpMenu.h"
#include "settings/SettingsStore.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QIcon>

namespace Module1 {
namespace {

// The one place the reference lives. Written once by main() below; a window built in a test
// never registers, so tests cannot leak state into each other through it.
frmMain*& mainFormSlot() {
    static frmMain* slot = nullptr;
    return slot;
}

}  // namespace

frmMain* MainForm() { return mainFormSlot(); }

int main(int argc, char** argv, const std::function<void(frmMain&)>& shown) {
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(sonorel::build::kAppTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(sonorel::build::kVersionMajor)
                                            .arg(sonorel::build::kVersionMinor)
                                            .arg(sonorel::build::kVersionRevision));
    QApplication::setDesktopFileName("sonorel");
    QApplication::setWindowIcon(QIcon(":/sonorel/sonorel.svg"));

    SettingsStore store;
    const QString helpFile =
        sonorel::help::resolveHelpFile(QString::fromUtf8(sonorel::build::kHelpFile), QApplication::applicationDirPath());

    frmMain window(store, [](QObject* parent) -> AudioRecorder* { return new PulseRecorder(parent); }, helpFile);
    Q_ASSERT(mainFormSlot() == nullptr);
    mainFormSlot() = &window;
    window.Form_Load();
    window.show();
    if (shown) shown(window);
    return QApplication::exec();
}

}  // namespace Module1
