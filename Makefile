# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# The README's commands. Everything else is CMake.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
SHELL := /bin/bash

.PHONY: all deps configure build run test bench install package clean sanitize tsan fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/shell/sonorel

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/sonorel-bench --benchmark_counters_tabular=true
	$(BUILD_DIR)/bench/sonorel-display-bench
	$(BUILD_DIR)/bench/sonorel-accuracy
	bench/pulse-latency $(BUILD_DIR)/src/cli/sonorel-cli 15
	bench/pulse-latency $(BUILD_DIR)/src/cli/sonorel-cli 15 --after-silence 7
	bench/pulse-latency $(BUILD_DIR)/src/cli/sonorel-cli 15 --after-silence 7 --source paced
	bench/window-cpu $(BUILD_DIR)/src/shell/sonorel-scripted
	bench/corpus/make_corpus.py $(BUILD_DIR)/bench/corpus/audio
	bench/corpus/score.py $(BUILD_DIR)/bench/corpus/audio $(BUILD_DIR)/src/cli/sonorel-cli
	bench/strings/make_strings.py $(BUILD_DIR)/bench/strings/audio
	bench/strings/score_strings.py $(BUILD_DIR)/bench/strings/audio $(BUILD_DIR)/src/cli/sonorel-cli \
	  --notes-corpus $(BUILD_DIR)/bench/corpus/audio
	bench/cost-vs-aubio $(BUILD_DIR)/src/cli/sonorel-cli
	bench/session/make_set.py $(BUILD_DIR)/bench/session/audio
	bench/session/score.py $(BUILD_DIR)/bench/session/audio $(BUILD_DIR)/src/cli/sonorel-cli
	$(BUILD_DIR)/bench/soak/sonorel-soak --corpus $(BUILD_DIR)/bench/corpus/audio

install: build
	cmake --install $(BUILD_DIR)

# A Debian package of what install installs, under /usr: $(BUILD_DIR)/sonorel_VERSION_ARCH.deb
package: build
	cmake --build $(BUILD_DIR) --target package

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
# A finding stops the test that made it. Leak reports are kept except those listed, with the
# reason, in sanitizers/lsan.supp.
SANITIZE_DIR ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSONOREL_SANITIZE=address,undefined,float-cast-overflow $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/sanitizers/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

# The capture tests (the recorders on real and silent servers, block assembly) under
# ThreadSanitizer. Its suppressions, each with why it is a false positive: sanitizers/tsan.supp.
# die_after_fork=0: the tests start servers and players with QProcess, whose child only execs.
TSAN_DIR ?= build-tsan
tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONOREL_SANITIZE=thread \
	  -DSONOREL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target sonorel_capture_tests sonorel_capture_pulse_tests
	cd $(TSAN_DIR) && \
	  TSAN_OPTIONS=suppressions=$(CURDIR)/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0 \
	  ctest --output-on-failure -j $(JOBS) -R '^(BlockAssembler|FileRecorder|Levels|PacedInput|PulseRecorder)'

# Each libFuzzer harness (fuzz/) for FUZZ_SECONDS, with ASan and UBSan, from its seed corpus;
# what it finds new goes to $(FUZZ_DIR)/corpus, a crashing input to $(FUZZ_DIR)/crashes.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_HARNESSES = soundfile settings tuning stringsets
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DSONOREL_FUZZ=ON -DSONOREL_SANITIZE=address,undefined,float-cast-overflow \
	  -DSONOREL_BUILD_TESTS=OFF -DSONOREL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_HARNESSES))
	@for h in $(FUZZ_HARNESSES); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$h $(FUZZ_DIR)/crashes && \
	  echo "== fuzz_$$h for $(FUZZ_SECONDS) s" && \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/sanitizers/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(FUZZ_DIR)/fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/crashes/$$h- \
	    $(FUZZ_DIR)/corpus/$$h fuzz/corpus/$$h 2>&1 | tee $(FUZZ_DIR)/fuzz_$$h.log | grep -E 'DONE|^stat::|ERROR|SUMMARY'; \
	  test $${PIPESTATUS[0]} -eq 0 || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR)
