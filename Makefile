# Front door: `make play` builds and runs the game, `make test` builds and runs every test.
# Both install the Debian packages they need first (scripts/install-deps is a no-op when they are there).
JOBS ?= $(shell nproc)
PRESET ?= dev

.PHONY: deps build play test bench release format tidy clean

deps:
	./scripts/install-deps

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

play: deps
	./scripts/play

test: build
	ctest --preset $(PRESET) -j $(JOBS)

release:
	$(MAKE) build PRESET=release

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./scripts/run-benchmarks

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

tidy:
	git ls-files 'engine/*.cpp' 'game/*.cpp' | xargs clang-tidy -p build/dev --quiet

clean:
	rm -rf build
