# Two commands matter: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build run test test-sanitize bench check-floors check-awaits clean

deps:
	@scripts/deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	build/default/bin/carrom $(ARGS)

test: build
	@scripts/check-floors build/default
	@scripts/check-awaits
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	@cmake --build --preset default --target benchmarks -j $(JOBS)
	@for b in build/default/bin/bench_*; do echo "== $$b"; $$b; done

check-floors: configure
	@scripts/check-floors build/default

check-awaits:
	@scripts/check-awaits

clean:
	rm -rf build
