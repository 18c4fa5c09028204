// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The window's dark look (Tuner > Dark): its controls in the displays' dark colours.

#include <QPalette>

// `light` (the window's own palette) with the dark look's colours for windows, text and buttons.
QPalette darkPalette(const QPalette& light);
