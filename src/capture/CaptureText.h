// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What the capture layer tells a person (a device gone, a server that does not answer), in the
// interface's language: CaptureText::tr("..."). A program without a translator, as sonorel-cli
// is, gets the English text.

#include <QCoreApplication>

namespace sonorel::capture {

struct CaptureText {
    Q_DECLARE_TR_FUNCTIONS(CaptureText)
};

}  // namespace sonorel::capture
