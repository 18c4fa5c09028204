// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// One QCoreApplication for the whole binary: the recorders deliver through its event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
