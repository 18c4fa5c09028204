// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-scripted: the real program with the scripted driver (TestScript.h); tests only.
#include "TestScript.h"
#include "shell/Startup.h"

int main(int argc, char** argv) { return sonorel::shell::runApplication(argc, argv, TestScript::runIfRequested); }
