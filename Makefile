# Two commands: `make run` plays, `make test` checks. Each installs what is
# missing first, then configures and builds through the CMake presets.
PRESET  ?= release
# Every step stamps the last commit's time, not the build's, so that two
# builds of one commit are the same byte for byte.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
export SOURCE_DATE_EPOCH
BUILD   := build/$(PRESET)
QUIET    = > $(BUILD).log 2>&1 || { cat $(BUILD).log; exit 1; }

.PHONY: all bootstrap configure build run check test test-asan test-fuzz test-windows windows run-windows web run-web test-web fuzz fuzz-merge bench screenshot screenshot-web install package reproducible clean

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

# The Linux unit and window tests alone, built and run in about a minute:
# what to run between two edits. `make test` is the whole check.
check: configure
	@cmake --build --preset release --target quick_tests $(QUIET)
	@ctest --preset release -L quick

test: build
	@ctest --preset $(PRESET)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz
	@$(MAKE) --no-print-directory test-windows
	@$(MAKE) --no-print-directory test-web

# The Windows build: KobbletSimp.exe, cross-built with MinGW-w64, its zip and its installer.
windows: bootstrap
	@mkdir -p build
	@cmake --preset windows > build/windows.log 2>&1 || { cat build/windows.log; exit 1; }
	@cmake --build --preset windows >> build/windows.log 2>&1 || { cat build/windows.log; exit 1; }
	@ls build/windows/Kobblet-*-windows.zip build/windows/Kobblet-*-setup.exe

# Its tests under Wine, in a prefix and an X server of their own.
# The Linux build comes first: the same-scene check plays its scene script.
test-windows: windows
	@$(MAKE) --no-print-directory PRESET=release build
	@ctest --preset windows

# The Windows program under Wine, on this display, in a prefix of its own.
run-windows: windows
	@if [ -z "$$DISPLAY" ]; then \
	    echo "KobbletSimp.exe needs a display; on a machine without one try: xvfb-run -a make run-windows" >&2; \
	    exit 1; \
	fi
	@tools/run-windows build/windows/KobbletSimp.exe

# The browser build: build/web/KobbletSimp.html, one page that plays from
# disk or any static host.
web: bootstrap
	@mkdir -p build
	@cmake --preset web > build/web.log 2>&1 || { cat build/web.log; exit 1; }
	@cmake --build --preset web >> build/web.log 2>&1 || { cat build/web.log; exit 1; }
	@ls build/web/KobbletSimp.html

# Its tests: under node, and in headless Chromium.
test-web: web
	@$(MAKE) --no-print-directory PRESET=release build
	@ctest --preset web

# The page in the default browser, where there is one.
run-web: web
	@if command -v xdg-open > /dev/null && { [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; }; then \
	    xdg-open build/web/KobbletSimp.html; \
	else \
	    echo "Open $(CURDIR)/build/web/KobbletSimp.html in a browser to play."; \
	fi

# The unit and window tests again, under AddressSanitizer and UBSan.
test-asan:
	@$(MAKE) --no-print-directory PRESET=asan build
	@ctest --preset asan

# The engine fuzzers for half a minute each from their committed corpora
# (tests/fuzz/corpus-drawing, tests/fuzz/corpus-rules).
test-fuzz:
	@$(MAKE) --no-print-directory PRESET=fuzz build
	@ctest --preset fuzz

# A fuzzer until stopped (Ctrl-C): FUZZ=rules (the default, fast) or
# FUZZ=drawing. New inputs go to build/fuzz/corpus-$(FUZZ), inputs that break
# the game to build/fuzz/crash-*; keep those in tests/fuzz/corpus-$(FUZZ) as
# regression inputs. `make fuzz-merge` minimises the committed corpora.
FUZZ ?= rules
FUZZ_BINARY = $(if $(filter drawing,$(FUZZ)),engine_fuzz,rules_fuzz)
FUZZ_MAX_LEN = $(if $(filter drawing,$(FUZZ)),1024,64)
fuzz:
	@$(MAKE) --no-print-directory PRESET=fuzz build
	@mkdir -p build/fuzz/corpus-$(FUZZ)
	@cd build/fuzz && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    ./tests/fuzz/$(FUZZ_BINARY) -max_len=$(FUZZ_MAX_LEN) -timeout=10 corpus-$(FUZZ) $(CURDIR)/tests/fuzz/corpus-$(FUZZ)

# Keeps only the inputs of each committed corpus that add coverage. A merge
# that fails (a crash, a leak at exit) leaves the corpus as it was; whatever
# libFuzzer writes of its own goes to build/fuzz.
fuzz-merge:
	@$(MAKE) --no-print-directory PRESET=fuzz build
	@for t in drawing rules; do \
	    b=$$( [ $$t = drawing ] && echo engine_fuzz || echo rules_fuzz ); \
	    n=$$( [ $$t = drawing ] && echo 1024 || echo 64 ); \
	    rm -rf build/fuzz/merged-$$t && mkdir -p build/fuzz/merged-$$t && \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    build/fuzz/tests/fuzz/$$b -merge=1 -max_len=$$n -artifact_prefix=build/fuzz/ \
	        build/fuzz/merged-$$t tests/fuzz/corpus-$$t 2>build/fuzz/merge-$$t.log && \
	    [ -n "$$(ls build/fuzz/merged-$$t)" ] && \
	    rm -f tests/fuzz/corpus-$$t/* && cp build/fuzz/merged-$$t/* tests/fuzz/corpus-$$t/ && \
	    echo "$$t: $$(ls tests/fuzz/corpus-$$t | wc -l) inputs kept" || \
	    { echo "$$t: the merge failed, the corpus is left as it was (build/fuzz/merge-$$t.log)"; exit 1; }; \
	done

bench: build
	@$(BUILD)/bench/kobblet_bench

screenshot: build
	@tests/e2e/screenshot.sh $(BUILD)/KobbletSimp docs/screenshot.png

# The README's pictures of the page: docs/page-*.png.
screenshot-web: web
	@KOBBLET_NPM=$(CURDIR)/build/web/npm node tests/web/page-screenshots.js build/web/KobbletSimp.html docs

# `make install PREFIX=/some/where` (default /usr/local; sudo may be needed).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

# A .deb in build/release/, from the release build.
# CPack writes the .deb's members with the modes its umask gives them: 022,
# whatever the builder's.
package: build
	@cd $(BUILD) && umask 022 && cpack -G DEB > package.log 2>&1 || { cat package.log; exit 1; }
	@ls $(BUILD)/*.deb

# Two fresh clones of HEAD built under different builders' conditions: each
# artefact must come out the same byte for byte (tools/reproducible).
reproducible:
	@tools/reproducible

clean:
	@rm -rf build
