# Front door for sysops and developers: `make run DOOR=yl`, `make test` and
# `make bench`. `make run` builds only the doors and doorconsole; the tests
# are built by `make test`. `make test-arm64` and `make test-armhf` build
# everything for a Raspberry Pi's Linux (64- or 32-bit) in build-ARCH and
# run the tests there under qemu-user; `make test-windows` the same for
# Windows under Wine; `make dist` makes the packages. The job count fits
# the machine's cores and its free memory (tools/build-jobs). The build
# dirs are a developer's, so warnings are errors there.
BUILD ?= build
DOOR ?= yl
JOBS ?= $(shell ./tools/build-jobs)
PROGRAMS = yl ft kv doorconsole

.PHONY: all deps configure build programs test run bench clean windows test-windows dist-windows \
	test-arm64 test-armhf dist dist-deb

all: build

deps:
	@./tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DDOORKIT_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: programs
	@./tools/run-sample $(BUILD) $(DOOR)

bench: build
	@./tools/bench $(BUILD)

CROSS = arm64 armhf
$(CROSS:%=test-%): test-%:
	@./tools/install-deps $*
	@cmake -S . -B build-$* -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/$*.cmake \
	    -DDOORKIT_WERROR=ON >/dev/null
	@cmake --build build-$* -j $(JOBS)
	@ctest --test-dir build-$* --output-on-failure -j $(JOBS)

# The packages: Debian's for amd64, arm64 and armhf in dist/, the zip for
# Windows in the Windows build.
dist: dist-deb dist-windows

dist-deb:
	@JOBS=$(JOBS) ./tools/dist-deb dist amd64 arm64 armhf

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)

# Windows: the kit and the doors cross-built with mingw-w64 (64-bit, and the
# doors for 32-bit Windows too), the tests run under Wine. What Debian ships
# for Linux only (libtelnet, GoogleTest) is built for Windows into the
# build tree first (tools/build-windows-deps).
WINDOWS_BUILD ?= build-windows
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 dpkg-dev zip
TOOLCHAINS = $(CURDIR)/cmake/toolchains

windows:
	@./tools/install-deps $(WINDOWS_PACKAGES)
	@for arch in x86_64 i686; do \
	    deps=$(CURDIR)/$(WINDOWS_BUILD)/deps-$$arch; \
	    ./tools/build-windows-deps $$deps $(TOOLCHAINS)/mingw-w64-$$arch.cmake || exit 1; \
	    tests=$$([ $$arch = x86_64 ] && echo ON || echo OFF); \
	    cmake -S . -B $(WINDOWS_BUILD)/$$arch -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAINS)/mingw-w64-$$arch.cmake \
	        -DDOORKIT_WINDOWS_DEPS=$$deps -DDOORKIT_WERROR=ON -DDOORKIT_TESTS=$$tests >/dev/null || exit 1; \
	    cmake --build $(WINDOWS_BUILD)/$$arch -j $(JOBS) || exit 1; \
	done

# Wine's prefix and server are made by one program before the tests start
# many at once.
test-windows: windows
	@./tools/wine-run $(CURDIR)/$(WINDOWS_BUILD)/x86_64/wine-prefix \
	    $(WINDOWS_BUILD)/x86_64/bin/kv.exe --version >/dev/null
	@ctest --test-dir $(WINDOWS_BUILD)/x86_64 --output-on-failure -j $(JOBS)

dist-windows: windows
	@./tools/dist-windows $(WINDOWS_BUILD)
