# The README's commands. Everything else is CMake.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench install package clean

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
	bench/corpus/make_corpus.py $(BUILD_DIR)/bench/corpus/audio
	bench/corpus/score.py $(BUILD_DIR)/bench/corpus/audio $(BUILD_DIR)/src/cli/sonorel-cli
	bench/cost-vs-aubio $(BUILD_DIR)/src/cli/sonorel-cli

install: build
	cmake --install $(BUILD_DIR)

# A Debian package of what install installs, under /usr: $(BUILD_DIR)/sonorel_VERSION_ARCH.deb
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR)
