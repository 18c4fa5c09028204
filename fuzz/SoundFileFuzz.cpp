// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The sound file reader on arbitrary bytes: whatever the file holds, opening and reading it
// ends, in words or in samples, without a crash, a hang or undefined behaviour. The bytes are
// given to the reader as a file (an anonymous memory file), so the reader's own open path runs.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/SoundFile.h"
#include "analysis/SoundFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("sonorel-fuzz", MFD_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    {
        sonorel::SoundFileReader reader("/proc/self/fd/" + std::to_string(fd));
        if (reader.isOpen()) {
            // Blocks of a size the input picks, as the CLI (kBlockLength) and the benchmarks read them.
            const std::size_t block = size > 0 ? 1 + data[size - 1] * 37U : static_cast<std::size_t>(sonorel::kBlockLength);
            std::size_t total = 0;
            for (auto chunk = reader.read(block); !chunk.empty(); chunk = reader.read(block)) {
                if (chunk.size() > block) std::abort();
                total += chunk.size();
                // A file of a few kilobytes can declare hours of sound at a low rate: the
                // converter would make them all, slowly; a few seconds tell as much.
                if (total > static_cast<std::size_t>(sonorel::kSampleRate) * 10) break;
            }
        } else if (reader.error().empty()) {
            std::abort();  // a refusal always says why
        }
    }
    ::close(fd);
    return 0;
}
