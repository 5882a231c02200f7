# Front door for sysops and developers: `make run DOOR=yl`, `make test` and
# `make bench`. The build dir is a developer's, so warnings are errors there.
BUILD ?= build
DOOR ?= yl
JOBS ?= $(shell nproc)

.PHONY: all deps build test run bench clean

all: build

deps:
	@./tools/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DDOORKIT_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@./tools/run-sample $(BUILD) $(DOOR)

bench: build
	@./tools/bench $(BUILD)

clean:
	rm -rf $(BUILD)
