# The two set-up commands: `make run` builds and starts the main program on the built-in
# defaults; `make test` builds and runs every test, then the unit tests under sanitizers.
JOBS ?= $(shell nproc)

.PHONY: run test deps build asan bench format clean

run: build
	./build/tools/tessel/tessel

test: build
	ctest --preset default -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

deps:
	scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

bench: build
	scripts/run-benchmarks

format: deps
	cmake --preset default
	cmake --build --preset default --target format

clean:
	rm -rf build build-asan
