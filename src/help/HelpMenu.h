// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The Help menu's two help items: open the help at its contents, or at its keyword index.
//
// The help is a folder of HTML pages shown in HelpViewer. An empty help path means the program
// was built without help; both items then say so in an information box.

#include <QString>

class QWidget;
class HelpViewer;

namespace sonorel::help {

enum class HelpCommand {
    Contents,     // the contents page
    Index,   // the keyword index, with the keyword field empty
};

inline constexpr const char* kNoHelpMessage =
    "Unable to display Help Contents. There is no Help associated with this project.";

// The help file to open: `configured` (a relative path counts from `appDir`, so an installed
// tree can be moved to another prefix) when it exists; otherwise the copy a build tree keeps
// beside the binary (`<appDir>/help/index.html`) when that exists, so the help works without
// installing; otherwise `configured` unchanged, which the viewer reports as missing.
// An empty `configured` stays empty.
QString resolveHelpFile(const QString& configured, const QString& appDir);

// Opens the help for `command` in `viewer`, creating it (as a window owned by `owner`) when
// `viewer` is null. Returns the viewer in use, or null when `helpFile` is empty, in which case
// the no-help box, titled with `owner`'s caption, has been shown.
HelpViewer* showHelp(QWidget* owner, HelpViewer* viewer, const QString& helpFile, HelpCommand command);

}  // namespace sonorel::help
