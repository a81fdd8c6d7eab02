# Haulyard: `make run` to build the game and play, `make test` to build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test test-sanitize bench soak fuzz install package refly jitter lint overview prefabs clean

all: build

deps:
	@bash scripts/install-deps.sh

# The build's own make recursion (CMake's Makefiles) stays quiet: no "Entering/Leaving
# directory" lines. MAKEFLAGS reaches the make that cmake --build starts.
MAKEFLAGS += --no-print-directory

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Everything: the game, the tests, the tools.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game is built before it opens; tests and tools are built by `make build`/`make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target haulyard
	$(abspath $(BUILD))/haulyard $(ARGS)

# Window tests need a display: run under Xvfb when there is none.
test: build
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
	  xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); \
	else \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); \
	fi

# Flies every tools/pilots/*.pilot again into data/replays and reports, per pilot, how
# the old replay plays now, how the new flight went and whether its replay changed.
refly: build
	./$(BUILD)/tools/pilot --refly --pilots tools/pilots --replays data/replays -j $(JOBS)

# Writes every generated prefab, sprite sheet and test scene under data/ again from its
# generator in tools/datagen (what prefabs.generated checks in make test).
prefabs:
	python3 tools/datagen

# The level linter over every shipped level (what lint.levels runs in make test).
lint: build
	./$(BUILD)/tools/level_lint --allow tests/tools/lint-allow.txt

# The human-likeness check: every level pilot flown JITTER_SEEDS times with a player's
# imprecision (reaction delay, early and late key releases); a table per level.
JITTER_SEEDS ?= 20
jitter: build
	./$(BUILD)/tools/pilot $(foreach p,$(wildcard tools/pilots/[0-9]*-*.pilot),$(if $(findstring .naive,$(notdir $(p))),,$(p))) --jitter $(JITTER_SEEDS) -j $(JOBS)

# Runs a command under Xvfb when there is no display (window tests, frame benchmarks).
ON_DISPLAY = $(if $(DISPLAY),,$(if $(shell command -v xvfb-run),xvfb-run -a -s "-screen 0 1280x720x24",))

# Overview pictures of every level of world WORLD (the whole level, no HUD, its areas
# marked) and their contact sheet, in $(BUILD)/overview/.
WORLD ?= 1
overview: build
	@mkdir -p $(BUILD)/overview
	@for f in $$(ls data/scenes | grep -E '^$(WORLD)-[0-9]+\.json$$' | sort -t- -k2 -n); do \
	  level=$${f%.json}; \
	  $(ON_DISPLAY) ./$(BUILD)/haulyard --scene $$level --overview --screenshot $(BUILD)/overview/$$level.png \
	    --frames 10 --prefs $(BUILD)/overview/prefs.json >/dev/null 2>&1 || { echo "overview of $$level failed"; exit 1; }; \
	  echo $(BUILD)/overview/$$level.png; \
	done
	@./$(BUILD)/tools/contact_sheet $(BUILD)/overview/world$(WORLD).png \
	  $$(ls $(BUILD)/overview/$(WORLD)-*.png | sort -t- -k2 -n)

# Every test and every shipped replay under AddressSanitizer and UndefinedBehaviorSanitizer.
# Leaks are checked too. Mesa's software GL (no GPU under Xvfb) is kept loaded for the
# whole run: when SDL unloads it, what its globals held would be reported as leaks.
SANITIZE_BUILD ?= build-sanitize
KEEP_GL = $(wildcard /usr/lib/$(shell gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so \
  /usr/lib/$(shell gcc -print-multiarch 2>/dev/null)/libGLX_mesa.so.0)
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/soak/lsan.supp \
  LD_PRELOAD="$(KEEP_GL)"
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULYARD_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@$(ON_DISPLAY) env $(SANITIZE_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Benchmarks: a table on stdout and the figures in $(BENCH_BUILD)/bench.json.
BENCH_BUILD ?= build-bench
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DHAULYARD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target haulyard_bench haulyard
	@$(ON_DISPLAY) ./$(BENCH_BUILD)/bench/haulyard_bench --out $(BENCH_BUILD)/bench.json $(ARGS)

# The long soak: SOAK_SECONDS of run time per playable scene and seed.
SOAK_SECONDS ?= 3600
SOAK_SEEDS ?= 3
soak: build
	HAULYARD_SOAK_SECONDS=$(SOAK_SECONDS) HAULYARD_SOAK_SEEDS=$(SOAK_SEEDS) \
	  ctest --test-dir $(BUILD) -R 'Soak' --output-on-failure -j $(JOBS) --timeout 100000

# Fuzzing (libFuzzer, clang): FUZZ_SECONDS per target, the targets side by side.
FUZZ_SECONDS ?= 600
fuzz:
	@bash scripts/install-fuzz-deps.sh
	@bash fuzz/run.sh $(FUZZ_SECONDS)

# Installs the game under PREFIX (bin/, share/haulyard/, the desktop entry, icons, man page).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the installed tree, in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
