# The whole set-up: `make run` and `make test` install what is missing, build and go.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test test-asan bench fuzz fuzz-smoke install deb clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/linefigs -C data

test: build
	ctest --preset default
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	$(MAKE) fuzz-smoke

bench: build
	./build/bench/linefigs-bench

# Each libFuzzer target for FUZZ_SECONDS from its committed seed corpus.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz $(FUZZ_SECONDS) build-fuzz

# The short run the test suite includes.
fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=60

# The data folder that the missing-file hint names is compiled in, so the
# build is configured for the prefix it is installed to.
install: deps
	cmake --preset default -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build --preset default -j $(JOBS)
	cmake --install build

# A Debian package of the install, in build-deb/ (see scripts/build-deb).
deb: deps
	JOBS=$(JOBS) scripts/build-deb build-deb

clean:
	rm -rf build build-asan build-fuzz build-deb
