# The two set-up commands: `make run` builds the game and plays it against local servers (in a
# window, or its demo headless without a display); `make test` builds and runs every test, then
# the unit tests under sanitizers. Each target builds only what it needs: `run` the game, its
# servers and content, `test` the libraries, tools and
# tests (not the benchmarks), its sanitizer pass only the unit test programs.
JOBS ?= $(shell nproc)

.PHONY: run test deps configure build asan bench format clean

run: configure
	cmake --build --preset default -j $(JOBS) --target tessel tessel-devserver sample_content sample_master_files
	scripts/run-game

test: build
	ctest --preset default -j $(JOBS)
	$(MAKE) --no-print-directory asan
	ctest --preset asan -j $(JOBS)

deps:
	scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

bench: configure
	cmake --build --preset default -j $(JOBS) --target benchmarks
	scripts/run-benchmarks

format: configure
	cmake --build --preset default --target format

clean:
	rm -rf build build-asan
