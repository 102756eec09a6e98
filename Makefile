# The two front doors: `make play` and `make test`. Both install what is
# missing first, so they work on a fresh machine.
JOBS ?= $(shell nproc)
# The workshop (scene 5) until the title screen and menus exist.
PLAY_SCENE ?= 5
PLAY_ARGS ?=

.PHONY: play test deps release dev bench format clean

deps:
	@scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

play: release
	./build/release/kraylo --scene $(PLAY_SCENE) $(PLAY_ARGS)

# Every test in both builds, then the benchmarks in their short mode so they
# cannot rot.
test: release dev
	ctest --preset release -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	@scripts/run-benchmarks --short build/release

bench: release
	@scripts/run-benchmarks build/release

format:
	@find app src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
