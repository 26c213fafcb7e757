# The commands players and contributors use. CMake does the building; this file only picks
# the build folders and the order of steps.
#   make play    build and run the game in a window
#   make test    every check: unit tests, the same under sanitizers, the web build in a browser
#   make web     build the web version and serve it on this machine (LAN=1: to the local network too)
#   make bench   build and run the benchmarks
#   make web-frames  frame figures of the web build in headless Chromium (printed, not judged)
#   make fuzz    run every fuzz target for FUZZ_SECONDS (60) each, with clang's libFuzzer
#   make soak    long random play and save-kill runs under the sanitizers (SOAK_FRAMES, KILL_ROUNDS)

#   make levels  remake the level set from tools/make_levels.py; make level-sheet draws docs/levels.png

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
JOBS ?= $(shell nproc)
CMAKE_BUILD = cmake --build $(1) -j $(JOBS)
CTEST = scripts/with-display ctest --test-dir $(1) --output-on-failure -j $(JOBS) --timeout 600
# Debian's emscripten runs its JS optimiser with node, which needs acorn from here.
export NODE_PATH := /usr/share/nodejs

.PHONY: all bootstrap native-configure play test test-native test-asan asan-build test-web web web-frames bench fuzz soak native-release web-release clean levels level-sheet

all: test

bootstrap:
	@scripts/bootstrap

native-configure: bootstrap
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMT_BUILD_TESTS=ON -DMT_BUILD_BENCH=ON

# The benchmarks are built (not run) here too, so a change that breaks one fails make test.
native-release: native-configure
	$(call CMAKE_BUILD,build)

web-release: bootstrap
	emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
	$(call CMAKE_BUILD,build-web)

# Only the game and its data (the same build folder as the tests, so nothing is built twice).
play: native-configure
	$(call CMAKE_BUILD,build) --target merge-trail
	./build/merge-trail

test-native: native-release
	$(call CTEST,build)

asan-build: bootstrap
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMT_SANITIZE=ON -DMT_BUILD_TESTS=ON
	$(call CMAKE_BUILD,build-asan)

test-asan: asan-build
	@# Mesa's software GL keeps no worker threads this way (no rasteriser threads, no shader
	@# cache thread): the leak checker's pass at exit otherwise has to stop them. Mesa is left
	@# to probe for DRI3: with that probe switched off (LIBGL_DRI3_DISABLE) the leak checker
	@# crashed at exit of every offscreen picture the sim draws. No test is run twice: one
	@# that fails, fails the suite.
	LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true $(call CTEST,build-asan)

test-web: web-release native-release
	node tests/e2e/web-page.mjs build-web/web build-web/e2e build/merge-trail
	node tests/e2e/phone.mjs build-web/web build-web/e2e
	node tests/e2e/editor.mjs build-web/web build-web/e2e

test: test-native test-asan test-web

# Not part of make test: the figures depend on the machine's load and are reported, never judged.
web-frames: web-release
	node tests/e2e/web-frames.mjs build-web/web build-web/e2e

# make web LAN=1 also serves on this machine's network addresses, for a phone on the same network.
web: web-release
	node scripts/serve-web.mjs build-web/web $(if $(LAN),--lan)

bench: bootstrap
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMT_BUILD_BENCH=ON -DMT_BUILD_TESTS=OFF
	$(call CMAKE_BUILD,build-bench)
	@# <name> programs print times, <name>_allocations the counts of the same runs. Without a
	@# desktop they get a virtual display, so the GL figures are measured too.
	@display=$$([ -n "$${DISPLAY:-}" ] || echo scripts/with-display); \
	for b in build-bench/bench/*; do \
	  [ -x "$$b" ] && [ -f "$$b" ] || continue; \
	  echo "== $$b"; $$display "$$b"; \
	done

FUZZ_SECONDS ?= 60
fuzz: bootstrap
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMT_FUZZ=ON -DMT_BUILD_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS) --target mt_fuzz_targets
	scripts/run-fuzz build-fuzz $(FUZZ_SECONDS)

# The short forms of both runs are part of make test.
SOAK_FRAMES ?= 1000000
KILL_ROUNDS ?= 500
# The kill test also runs in the plain build: under the sanitizers a killed process seldom gets
# as far as finishing a save, so there most kills land before or inside the first one.
soak: asan-build native-release
	MT_SOAK_FRAMES=$(SOAK_FRAMES) MT_KILL_ROUNDS=$(KILL_ROUNDS) LP_NUM_THREADS=0 MT_DATA=$(CURDIR)/build-asan/data \
	  build-asan/mt_tests --gtest_filter='Soak.*:PreferencesFileTest.KilledWhileSavingLeavesTheOldOrTheNewValue'
	MT_KILL_ROUNDS=$(KILL_ROUNDS) build/mt_tests --gtest_filter='PreferencesFileTest.KilledWhileSavingLeavesTheOldOrTheNewValue'

# The shipped levels, their winning scripts and the scene list, from the generator.
levels: native-release
	tools/make_levels.py build/level-gen

# A contact sheet of every level's start, as the game draws it (on a private display).
level-sheet: native-release
	scripts/with-display build/level-gen sheet --game build/merge-trail --out docs/levels.png \
	  $$(python3 -c 'import json; print(" ".join("assets/levels/%s.json" % s for s in json.load(open("assets/build.json"))["scenes"] if s != "boot"))')

clean:
	rm -rf build build-asan build-web build-bench build-fuzz
