# The README's commands. Everything else is CMake presets.
PRESETS := release asan

.PHONY: play test deps $(addprefix test-,$(PRESETS)) $(addprefix build-,$(PRESETS)) format

play: deps build-release
	./build/release/app/snake

test: deps $(addprefix test-,$(PRESETS))

deps:
	@scripts/deps

build-%:
	cmake --preset $* >/dev/null
	cmake --build --preset $*

test-%: build-%
	ctest --preset $*

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
