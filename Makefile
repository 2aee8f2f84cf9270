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

# Every bench runs in turn, its own output kept in build/default/bench-logs; then the rows of all their
# tables are printed as one (figure, reference, ratio, goal, met), with the machine's load. A bench that
# finds its measured code and its reference did not do the same work fails, and so does the target.
bench: configure
	@cmake --build --preset default --target benchmarks -j $(JOBS)
	@mkdir -p build/default/bench-logs; failed=0; \
	for b in build/default/bin/bench_*; do \
		echo "== $$b"; \
		$$b > build/default/bench-logs/$$(basename $$b).log 2>&1 || { failed=1; echo "   FAILED"; }; \
	done; \
	echo; echo "load average (1, 5, 15 min): $$(cut -d' ' -f1-3 /proc/loadavg) on $$(nproc) processors"; \
	printf '| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n' bench figure reference ratio goal met; \
	grep -h '^| ' build/default/bench-logs/*.log | grep -v '^| bench '; \
	exit $$failed

check-floors: configure
	@scripts/check-floors build/default

check-awaits:
	@scripts/check-awaits

clean:
	rm -rf build
