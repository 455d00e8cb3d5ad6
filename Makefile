# Front door: `make play` builds and runs the game, `make test` builds and runs every test.
# Both install the Debian packages they need first (scripts/install-deps is a no-op when they are there).
JOBS ?= $(shell nproc)
PRESET ?= dev

.PHONY: deps build play test bench release format tidy clean web-deps web web-serve web-test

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

# The page build (docs/web.md): build/web/ holds index.html, the program and its data.
WEB_PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

web-deps:
	./scripts/install-deps web
	./scripts/web-deps

web: web-deps
	cmake -S . -B build/web-build -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$(shell command -v node) -DCMAKE_BUILD_TYPE=Release \
	  -DHD_BUILD_TESTS=OFF -DHD_BUILD_BENCH=OFF -DHD_DEV_TOOLS=OFF -DHD_WEB_OUTPUT_DIR=$(CURDIR)/build/web >/dev/null
	cmake --build build/web-build -j $(JOBS) --target hexderby

web-serve: web
	./scripts/web-serve build/web $(WEB_PORT)

web-test: web
	cd web && node test/page-test.mjs ../build/web

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# clang-tidy over engine/ and game/ (scripts/tidy: every file, or `scripts/tidy --changed` for a change's)
tidy: deps
	JOBS=$(JOBS) ./scripts/tidy

clean:
	rm -rf build
