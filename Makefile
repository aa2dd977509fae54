# The two commands of the README, and the benchmarks.
#   make run    installs what is missing, builds, starts Quillora under Wine
#   make test   installs what is missing, builds both builds, runs every tier
#   make bench  builds and runs the benchmarks, printing their figures
JOBS ?= $(shell nproc)
NATIVE := build/native
WIN32 := build/win32
BENCH := build/bench

.PHONY: deps native win32 test test-native test-wine run bench clean

deps:
	@scripts/install-deps.sh

native: deps
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON >/dev/null
	@cmake --build $(NATIVE) -j$(JOBS)

win32: deps
	@cmake -S . -B $(WIN32) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WIN32) -j$(JOBS)

test-native: native
	@echo "== tier 1: native tests (headless back end, sanitizers)"
	@cd $(NATIVE) && ctest --output-on-failure -j$(JOBS)

test-wine: win32
	@echo "== tiers 2 and 3: Windows tests and end-to-end under Wine"
	@scripts/wine-session.sh $(WIN32) ctest --test-dir $(WIN32) --output-on-failure

test: test-native test-wine

run: win32
	@scripts/run.sh $(WIN32)

bench: win32
	@cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH) -j$(JOBS)
	@scripts/bench.sh $(BENCH)
	@scripts/wine-session.sh $(WIN32) scripts/bench.sh $(WIN32)

clean:
	rm -rf build
