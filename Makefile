# The README's commands. Everything else is CMake presets.
FUZZ_SECONDS := 60
FUZZ_DIR := build/fuzz
WEB_PORT := 8000

.PHONY: play test check fuzz deps deps-fuzz deps-windows deps-wine windows package-windows \
	test-windows format footprint package screenshot test-stress build-release build-asan \
	build-fuzz build-windows build-windows-64 deps-web build-web test-web web play-web bench-web

play:
	@scripts/deps build
	cmake --preset release >/dev/null
	cmake --build --preset release --target snake
	./build/release/app/snake

# Both presets, built and tested; scripts/test says in which order, and times each phase.
test:
	scripts/test

# The inner loop: the release build and every test that needs no display, install or package.
check: deps
	cmake --preset release >/dev/null
	cmake --build --preset check
	ctest --preset check

deps:
	@scripts/deps

deps-fuzz:
	@scripts/deps fuzz

deps-windows:
	@scripts/deps windows

deps-wine:
	@scripts/deps windows wine

deps-web:
	@scripts/deps web

build-release build-asan build-fuzz build-windows build-windows-64 build-web: build-%:
	cmake --preset $* >/dev/null
	cmake --build --preset $*

# The form description reader under libFuzzer for FUZZ_SECONDS. It adds what it finds to a
# scratch copy of the committed corpus; an input that makes it fail goes to $(FUZZ_DIR)/artifacts,
# and, once the fault is mended, into tests/fuzz/crashes/, which every test run replays.
fuzz: deps-fuzz build-fuzz
	rm -rf $(FUZZ_DIR)/corpus
	mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/artifacts
	cp tests/fuzz/corpus/* $(FUZZ_DIR)/corpus/
	$(FUZZ_DIR)/tests/fuzz/FormDescriptionFuzz $(FUZZ_DIR)/corpus \
		-dict=tests/fuzz/FormDescription.dict -max_total_time=$(FUZZ_SECONDS) \
		-timeout=10 -rss_limit_mb=2048 -max_len=4096 \
		-artifact_prefix=$(FUZZ_DIR)/artifacts/ -print_final_stats=1

# The Debian packages, in build/release: snake_<version>_amd64.deb, and the board's development
# package once its files are installed.
package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release --target package

# The README's picture of the game, taken from the real program on a virtual display.
screenshot: deps
	cmake --preset release >/dev/null
	cmake --build --preset release --target snake snake_screenshot
	scripts/screenshot build/release docs/screenshot.png

# The game for 32-bit Windows, which runs on 64-bit Windows too, cross-built:
# build/windows/app/snake.exe, and the zip with it.
windows: deps-windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target snake

package-windows: deps-windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target package_windows

# The Windows build's tests, under 32-bit Wine, in a Wine prefix made afresh for the run, and one
# start of the game in a 64-bit prefix. A machine whose kernel runs no 32-bit programs runs the
# same tests built as 64-bit programs, in a 64-bit prefix.
test-windows: deps-wine
	@preset=windows; \
	if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then \
		echo "This machine runs no 32-bit programs: the tests run as 64-bit ones."; \
		scripts/deps windows-64 && preset=windows-64 || exit 1; \
	fi; \
	$(MAKE) --no-print-directory build-$$preset && \
	rm -rf build/$$preset/wine build/$$preset/wine.lock build/$$preset/wine-64 \
		build/$$preset/wine-64.lock && \
	ctest --preset $$preset

# The game in a browser: build/web/, a folder that any web server can serve as it is.
web: deps-web
	cmake --preset web >/dev/null
	cmake --build --preset web --target snake web_icon

# Serves build/web on this machine only, until Ctrl+C.
play-web: web
	@echo "snake is at http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory build/web $(WEB_PORT)

# The browser's figures: page to first picture against a bare page, in headless Chromium, and a
# tick's time with and without Asyncify, under Node; not part of `test-web`.
bench-web: web
	cmake --build --preset web --target web_bench
	bench/web/first-picture build/web build/emscripten/bench/web/bare 15
	node --no-experimental-fetch build/emscripten/bench/web/web_tick_bench.js
	node --no-experimental-fetch build/emscripten/bench/web/web_tick_bench_plain.js

# The browser's build and its tests: the window system, framework, board and program suites
# under Node, and the game's page in headless Chromium.
test-web: deps-web build-web
	ctest --preset web

# The SDL host, end-to-end and Wayland suites ten times in a row on a busy machine; not part of
# `test`.
test-stress: deps
	$(MAKE) --no-print-directory build-release build-asan
	scripts/stress 10

# Start-up time, memory and processor use of the real game; not part of `test`.
footprint: deps build-release
	bench/footprint

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
