# Two commands: `make run` plays, `make test` checks. Each installs what is
# missing first, then configures and builds through the CMake presets.
PRESET  ?= release
BUILD   := build/$(PRESET)
QUIET    = > $(BUILD).log 2>&1 || { cat $(BUILD).log; exit 1; }

.PHONY: all bootstrap configure build run test test-asan test-fuzz fuzz bench screenshot install package clean

all: build

bootstrap:
	@tools/bootstrap

configure: bootstrap
	@mkdir -p build
	@cmake --preset $(PRESET) $(QUIET)

build: configure
	@cmake --build --preset $(PRESET) $(QUIET)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "KobbletSimp needs a display; on a machine without one try: xvfb-run -a make run" >&2; \
	    exit 1; \
	fi
	@$(BUILD)/KobbletSimp

test: build
	@ctest --preset $(PRESET)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

# The unit and window tests again, under AddressSanitizer and UBSan.
test-asan:
	@$(MAKE) --no-print-directory PRESET=asan build
	@ctest --preset asan

# The engine fuzzer for 60 s from the committed corpus (tests/fuzz/corpus).
test-fuzz:
	@$(MAKE) --no-print-directory PRESET=fuzz build
	@ctest --preset fuzz

# The engine fuzzer until stopped (Ctrl-C); new inputs go to build/fuzz/corpus,
# inputs that break the game to build/fuzz/crash-*. Keep those in
# tests/fuzz/corpus as regression inputs.
fuzz:
	@$(MAKE) --no-print-directory PRESET=fuzz build
	@mkdir -p build/fuzz/corpus
	@cd build/fuzz && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    ./tests/fuzz/engine_fuzz -max_len=1024 -timeout=10 corpus $(CURDIR)/tests/fuzz/corpus

bench: build
	@$(BUILD)/bench/kobblet_bench

screenshot: build
	@tests/e2e/screenshot.sh $(BUILD)/KobbletSimp docs/screenshot.png

# `make install PREFIX=/some/where` (default /usr/local; sudo may be needed).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

# A .deb in build/release/, from the release build.
package: build
	@cd $(BUILD) && cpack -G DEB > package.log 2>&1 || { cat package.log; exit 1; }
	@ls $(BUILD)/*.deb

clean:
	@rm -rf build
