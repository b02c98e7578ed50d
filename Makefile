# The README's commands. Everything else is CMake presets.
PRESETS := release asan
BUILDS := $(addprefix build-,$(PRESETS) fuzz windows)
TESTS := $(addprefix test-,$(PRESETS))
FUZZ_SECONDS := 60
FUZZ_DIR := build/fuzz

.PHONY: play test deps deps-fuzz deps-windows windows package-windows test-windows format footprint package screenshot test-stress $(BUILDS) $(TESTS) test-fuzz

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release --target snake
	./build/release/app/snake

# One after the other, even under -j; the test summaries come last.
test: deps
	$(MAKE) test-fuzz
	$(MAKE) $(TESTS)

deps:
	@scripts/deps

deps-fuzz:
	@scripts/deps fuzz

deps-windows:
	@scripts/deps windows

$(BUILDS): build-%:
	cmake --preset $* >/dev/null
	cmake --build --preset $*

$(TESTS): test-%: build-%
	ctest --preset $*

# The fuzzer adds what it finds to a scratch copy of the seed corpus, never to the committed one.
test-fuzz: deps-fuzz build-fuzz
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

# The game for 64-bit Windows, cross-built: build/windows/app/snake.exe, and the zip with it.
windows: deps-windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target snake

package-windows: deps-windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows --target package_windows

# The Windows build's tests, under Wine, in a Wine prefix made afresh for the run.
test-windows: deps-windows build-windows
	rm -rf build/windows/wine build/windows/wine.lock
	ctest --preset windows

# The SDL host, end-to-end and Wayland suites ten times in a row on a busy machine; not part of
# `test`.
test-stress: deps build-release
	scripts/stress 10 release

# Start-up time, memory and processor use of the real game; not part of `test`.
footprint: deps build-release
	bench/footprint

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
