# The two front doors: `make play` and `make test`. Both install what is
# missing first, so they work on a fresh machine.
JOBS ?= $(shell nproc)
# The title screen; PLAY_SCENE=5 goes straight to the endless run.
PLAY_SCENE ?= 0
PLAY_ARGS ?=
# Where `make install` puts the game: PREFIX/bin, PREFIX/share/kraylo, ...
PREFIX ?= /usr/local

.PHONY: play install screenshots test test-builds deps release dev fuzz bench format format-check clean

deps:
	@scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# The readers' fuzz targets (clang); `make test` runs each for a few seconds,
# scripts/fuzz for as long as asked.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

play: release
	./build/release/kraylo --scene $(PLAY_SCENE) $(PLAY_ARGS)

install: release
	cmake --install build/release --prefix "$(PREFIX)"

# The README's pictures, taken by the game itself into docs/.
screenshots: release
	scripts/screenshots build/release/kraylo

# The format check first, then every test in both builds, the fuzz targets'
# short form, then the benchmarks in their short mode so they cannot rot. `make test-builds` is
# the same without the format check.
test: format-check
	@$(MAKE) --no-print-directory test-builds

test-builds: release dev
	ctest --preset release -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz
	ctest --preset fuzz -j $(JOBS)
	@scripts/run-benchmarks --short build/release

bench: release
	@scripts/run-benchmarks build/release

# The sources clang-format keeps in the project's style (.clang-format).
FORMAT_FILES = find app src tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0

format: deps
	@$(FORMAT_FILES) | xargs -0 clang-format -i

# Fails, naming the first misformatted line of each file, where `make format`
# would change something.
format-check: deps
	@$(FORMAT_FILES) | xargs -0 clang-format --dry-run -Werror --ferror-limit=1 || \
	  { echo "format-check: files above differ from their clang-format style; 'make format' fixes them"; \
	    exit 1; }

clean:
	rm -rf build
