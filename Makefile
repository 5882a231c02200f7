# Front door for sysops and developers: `make run DOOR=yl`, `make test` and
# `make bench`. `make run` builds only the doors and doorconsole; the tests
# are built by `make test`. The job count fits the machine's cores and its
# free memory (tools/build-jobs). The build dir is a developer's, so
# warnings are errors there.
BUILD ?= build
DOOR ?= yl
JOBS ?= $(shell ./tools/build-jobs)
PROGRAMS = yl ft kv doorconsole

.PHONY: all deps configure build programs test run bench clean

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

clean:
	rm -rf $(BUILD)
