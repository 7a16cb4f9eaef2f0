# Two commands: `make run` plays, `make test` checks. Each installs what is
# missing first, then configures and builds through the CMake presets.
PRESET  ?= release
BUILD   := build/$(PRESET)
QUIET    = > $(BUILD).log 2>&1 || { cat $(BUILD).log; exit 1; }

.PHONY: all bootstrap configure build run test test-asan bench screenshot install package clean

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

# The unit and window tests again, under AddressSanitizer and UBSan.
test-asan:
	@$(MAKE) --no-print-directory PRESET=asan build
	@ctest --preset asan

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
