// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/Startup.h"

int main(int argc, char** argv) { return sonorel::shell::runApplication(argc, argv); }
