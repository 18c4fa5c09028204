// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A table's text that people read in the window (a temperament's or a string set's title):
// SONOREL_TEXT("Temperament", "Pythagorean") is the English text itself, so the tables stay free
// of Qt and the command line prints them as they are; the translation tools collect every text
// so marked under its context, and the window shows it in the interface's language
// (settings/TableTexts.h).
#define SONOREL_TEXT(context, text) text
