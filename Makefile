# The README's commands. Everything else is CMake presets.
PRESETS := release asan
BUILDS := $(addprefix build-,$(PRESETS))
TESTS := $(addprefix test-,$(PRESETS))

.PHONY: play test deps format $(BUILDS) $(TESTS)

play: deps build-release
	./build/release/app/snake

test: deps $(TESTS)

deps:
	@scripts/deps

$(BUILDS): build-%:
	cmake --preset $* >/dev/null
	cmake --build --preset $*

$(TESTS): test-%: build-%
	ctest --preset $*

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
