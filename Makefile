# The whole set-up: `make run` and `make test` install what is missing, build and go.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 60
# `make fuzz-long`: seconds per fuzzer, and how many run at the same time
# (empty: all of them).
FUZZ_LONG_SECONDS ?= 600
FUZZ_JOBS ?=

.PHONY: all deps configure build run test check-fresh bench fuzz fuzz-smoke fuzz-long install deb \
  web gallery web-long-run soak-frontends web-run format tidy clean windows windows-package

all: build

deps:
	scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)
	@echo "make build: the program, its modules, the tests and the benchmarks are in build/"

# Only the program and its modules, not the tests: a first run shows sooner.
run: configure
	cmake --build --preset default -j $(JOBS) --target linefigs
	@echo "make run: build/linefigs"
	./build/linefigs -C data

# Every stage runs even after one failed, so one run shows all that is wrong.
# The headless stage builds without the window and the terminal, as a machine
# without SDL2, X11 or chafa would; the windows stage cross-builds
# linefigs.exe and runs its tests under wine, in a wine prefix of its own.
test: build
	@failed=""; \
	ctest --preset default || failed="$$failed tests"; \
	{ cmake --preset headless && cmake --build --preset headless -j $(JOBS) && ctest --preset headless; } || \
	  failed="$$failed headless"; \
	{ cmake --preset asan && cmake --build --preset asan -j $(JOBS) && ctest --preset asan; } || \
	  failed="$$failed sanitizers"; \
	{ cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) && scripts/fuzz 60 build-fuzz; } || \
	  failed="$$failed fuzz"; \
	scripts/test-windows build/linefigs $(JOBS) || failed="$$failed windows"; \
	if [ -n "$$failed" ]; then echo "make test: failed:$$failed" >&2; exit 1; fi

# `make test` on a clean clone of HEAD in an environment that inherits
# nothing of the caller's; not part of `make test`, as it runs that again.
check-fresh: deps
	scripts/check-fresh

bench: configure
	cmake --build --preset default -j $(JOBS) --target linefigs-bench
	./build/bench/linefigs-bench

# Each libFuzzer target for FUZZ_SECONDS from its committed seed corpus.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz $(FUZZ_SECONDS) build-fuzz

# A minute per fuzzer, the run `make test` makes as its last stage.
fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=60

# The deep run: every fuzzer for FUZZ_LONG_SECONDS (10 minutes by default),
# then its executions, coverage and findings.
fuzz-long: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz $(FUZZ_LONG_SECONDS) build-fuzz $(FUZZ_JOBS)

# The launcher entry names the data folder of the prefix, so the install is
# built for its prefix, in a tree of its own (build-install/) that leaves
# build/ as it was, and without the tests.
install: deps
	cmake -S . -B build-install -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINEFIGS_WERROR=ON \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DLINEFIGS_TESTS=OFF -DLINEFIGS_BENCH=OFF
	cmake --build build-install -j $(JOBS)
	cmake --install build-install
	@echo "make install: installed into $(PREFIX); the list of files is build-install/install_manifest.txt"

# A Debian package of the install, in build-deb/ (see scripts/build-deb).
deb: deps
	@deb=$$(JOBS=$(JOBS) scripts/build-deb build-deb) && echo "make deb: $$deb"

# The web page, built with emscripten into build-web/ (its CMake tree is
# build-web/.cmake, which a static host need not be given).
WEB_PORT ?= 8080
WEB_NATIVE ?= build
# Link-time optimisation: lineTo about 8 % faster in the browser (scripts/measure-web);
# -msimd128 and -mbulk-memory were tried and did not help measurably.
WEB_CXX_FLAGS ?= -flto
web:
	NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} emcmake cmake -S . -B build-web/.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DLINEFIGS_WERROR=ON -DLINEFIGS_TESTS=OFF -DLINEFIGS_BENCH=OFF \
	  "-DCMAKE_CXX_FLAGS=$(WEB_CXX_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(WEB_CXX_FLAGS)"
	NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} cmake --build build-web/.cmake -j $(JOBS)
	@# The icons are drawn by the native program; WEB_NATIVE names a build tree that has it.
	native=$(WEB_NATIVE); if [ ! -x $$native/linefigs-icon ] || [ ! -x $$native/linefigs ]; then \
	  cmake --preset default >/dev/null && \
	  cmake --build --preset default --target linefigs linefigs-icon -j $(JOBS) && native=build; fi; \
	host/web/make_offline_files.sh build-web $$native
	@echo "make web: the page is build-web/index.html"

# linefigs.exe for 64-bit Windows, cross-built with mingw-w64 into build-windows/
# (docs/windows.md): the libraries Debian has no Windows build of are built
# first from Debian's own sources, once.
windows: deps
	JOBS=$(JOBS) scripts/windows-libraries build-windows/libraries
	@# The icon's native tools are built by the Windows build itself (cmake/WindowsIcon.cmake).
	cmake --preset windows -DLINEFIGS_NATIVE_TOOLS=
	cmake --build --preset windows -j $(JOBS)
	@echo "make windows: build-windows/linefigs.exe"

# The zip and the 64-bit installer of the Windows programs, in build-windows/package/.
windows-package: windows
	@scripts/windows-package build-windows | sed 's/^/make windows-package: /'

# Every first figure, drawn by the headless program, on a page beside the
# web page that links each to it: build-web/gallery.html. Only the program is
# built for it, not the tests.
gallery: configure
	cmake --build --preset default -j $(JOBS) --target linefigs
	scripts/make-gallery build/linefigs data build-web

# The page at top speed for 10,000 figures, its memory held flat (about a minute).
web-long-run:
	scripts/web-long-run

# The window and the screensaver at --speed max under Xvfb for 20,000 figures
# each (SOAK_FIGURES), their memory, descriptors and X resources flat from
# the hundredth figure to the last; `make test` runs a short version.
SOAK_FIGURES ?= 20000
soak-frontends: build
	scripts/soak-frontends $(SOAK_FIGURES)

web-run: web
	@echo "linefigs: the page is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory build-web $(WEB_PORT)

# Every C++ file in place as .clang-format says; `make test` checks it.
format:
	scripts/format

# clang-tidy with .clang-tidy over the default build's files; a few minutes.
tidy: deps
	JOBS=$(JOBS) scripts/tidy

clean:
	rm -rf build build-asan build-headless build-fuzz build-install build-deb build-web build-windows
